-- ZELTA_FIS: companies. The classification module only needs the company CNPJ for the
-- traceability service.
--
-- PostgreSQL: the file is sent whole. Identifiers are unquoted, so the upper-case names used by
-- the stations fold to these. Keys are bigint, flags integer, decimals numeric, dates
-- timestamp(0). Functions, triggers and cross-schema views are in routines.sql, grants in
-- grants.sql, both loaded after the seven schema files.

CREATE SCHEMA ZELTA_FIS;

-- Companies of the group. The traceability service authenticates with the company CNPJ, stored
-- here with its punctuation.
CREATE TABLE ZELTA_FIS.EMPRESA (
    CODIGO_EMPRESA integer PRIMARY KEY,
    NOME varchar(100),
    CGC varchar(20)                      -- CNPJ with dots, slash and hyphen
);
