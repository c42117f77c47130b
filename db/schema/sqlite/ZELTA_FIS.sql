-- ZELTA_FIS: companies. The classification module only needs the company CNPJ for the
-- traceability service.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- Companies of the group. The traceability service authenticates with the company CNPJ, stored
-- here with its punctuation.
CREATE TABLE ZELTA_FIS.EMPRESA (
    CODIGO_EMPRESA INTEGER PRIMARY KEY,
    NOME TEXT,
    CGC TEXT                             -- CNPJ with dots, slash and hyphen
);
