-- ZELTA: global configuration of the suite, scratch key lists for IN clauses, the audit log and
-- the server clock offset used by the substitute databases.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- Global settings of the suite, a single row. The stations read single columns by name, so new
-- settings are new columns.
CREATE TABLE ZELTA.CONFIG_ZELTA (
    TIPO_SEQUENCIA_ABATE TEXT,    -- E = sequences numbered per company, so day queries also filter the company
    CODIGO_PAIS_EMPRESA TEXT,     -- 5860 shows the classified / to-classify lists
    ATIVA_LOG_AUDITORIA INTEGER   -- 0 = audit lines are written; 1 or empty = not
);

-- Scratch key lists for IN sub-queries: a caller writes its values under a key, runs the statement
-- and deletes the key again. Exactly one value column is filled per row.
CREATE TABLE ZELTA.CLAUSULA_IN (
    CHAVE INTEGER,  -- list key
    NUMERO REAL,
    DATA DATE,
    CARACTER TEXT
);
CREATE INDEX ZELTA.IX_CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

-- Audit trail of the stations. The audit insert names no key, so the key fills itself.
CREATE TABLE ZELTA.LOG_ZELTA (
    ID_LOG_ZELTA INTEGER PRIMARY KEY,
    USUARIO TEXT,
    DATA DATE,
    FORM TEXT,
    ACTION TEXT,
    OBSERVACAO TEXT
);

-- Offset of the server clock against the machine clock, in seconds. No row means no offset. It
-- lets a test play a server whose clock differs from the workstation (the three-hour check when a
-- station opens). The key only admits the value 1, so the table holds one row at most.
CREATE TABLE ZELTA.SUBSTITUTO_RELOGIO (
    ID_SUBSTITUTO_RELOGIO INTEGER PRIMARY KEY DEFAULT 1 CHECK (ID_SUBSTITUTO_RELOGIO = 1),  -- always 1: keeps the table to a single row
    DESLOCAMENTO_SEGUNDOS INTEGER NOT NULL DEFAULT 0                                        -- seconds added to the machine clock
);
