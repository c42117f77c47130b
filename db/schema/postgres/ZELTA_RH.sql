-- ZELTA_RH: staff. The stations only ask whether a login may type badges by hand.
--
-- PostgreSQL: the file is sent whole. Identifiers are unquoted, so the upper-case names used by
-- the stations fold to these. Keys are bigint, flags integer, decimals numeric, dates
-- timestamp(0). Functions, triggers and cross-schema views are in routines.sql, grants in
-- grants.sql, both loaded after the seven schema files.

CREATE SCHEMA ZELTA_RH;

-- Staff. The stations only ask whether a database user may type badges by hand.
CREATE TABLE ZELTA_RH.FUNCIONARIO (
    ID_FUNCIONARIO bigint PRIMARY KEY,
    NOME varchar(100),
    USERNAME varchar(60),                 -- database login, upper case
    PERMITE_DIGIT_MANUAL_CRACHA integer   -- 1 = may type badges
);
CREATE INDEX IX_FUNCIONARIO_USERNAME ON ZELTA_RH.FUNCIONARIO (USERNAME);
