-- ZELTA_RH: staff. The stations only ask whether a login may type badges by hand.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- Staff. The stations only ask whether a database user may type badges by hand.
CREATE TABLE ZELTA_RH.FUNCIONARIO (
    ID_FUNCIONARIO INTEGER PRIMARY KEY,
    NOME TEXT,
    USERNAME TEXT,                        -- database login, upper case
    PERMITE_DIGIT_MANUAL_CRACHA INTEGER   -- 1 = may type badges
);
CREATE INDEX ZELTA_RH.IX_FUNCIONARIO_USERNAME ON FUNCIONARIO (USERNAME);
