-- ZELTA_MAT: materials - warehouses, cold chambers and their storage addresses, and the
-- external API settings with the integration log.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- Warehouses; an address belongs to the company of its warehouse.
CREATE TABLE ZELTA_MAT.ALMOXARIFADO (
    CODIGO_ALMOXARIFADO INTEGER PRIMARY KEY,
    CODIGO_EMPRESA INTEGER,
    DESCRICAO TEXT
);

-- Cold chambers. CAPACIDADE counts carcasses (two halves make one under per-half work).
CREATE TABLE ZELTA_MAT.CAMARA (
    ID_CAMARA INTEGER PRIMARY KEY,
    NUMERO_CAMARA INTEGER,
    DESCRICAO TEXT,
    CAPACIDADE INTEGER,
    SEQUENCIA_ARMAZENAGEM INTEGER,  -- order in which chambers are offered
    ATIVO INTEGER
);

-- Storage addresses inside a chamber. The save looks addresses up by DESCRICAO, hence its index.
CREATE TABLE ZELTA_MAT.ENDERECO_ALMOXARIFADO (
    ID_ENDERECO_ALMOXARIFADO INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    ID_CAMARA INTEGER,
    CODIGO_ALMOXARIFADO INTEGER,
    ATIVO INTEGER,
    TIPO_ENDERECO TEXT,                            -- U single, C collective
    NUMERO_POSICOES INTEGER,
    ALOCADO INTEGER,
    MODO_ARMAZENAGEM TEXT,                         -- C pieces (null counts as C), other = pallets
    PERMITE_MISTURAR_PRODUTOS INTEGER,             -- null counts as 1
    SITUACAO TEXT,                                 -- B = blocked
    BUSCA TEXT
);
CREATE INDEX ZELTA_MAT.IX_ENDERECO_ALMOX_DESCRICAO ON ENDERECO_ALMOXARIFADO (DESCRICAO);
CREATE INDEX ZELTA_MAT.IX_ENDERECO_ALMOX_CAMARA ON ENDERECO_ALMOXARIFADO (ID_CAMARA);

-- Reasons for blocking an address.
CREATE TABLE ZELTA_MAT.MOTIVO_BLOQUEIO_ENDERECO (
    ID_MOTIVO_BLOQUEIO_ENDERECO INTEGER PRIMARY KEY,
    DESCRICAO TEXT
);

-- Block and release history of addresses; the newest B entry explains a blocked address.
CREATE TABLE ZELTA_MAT.HISTORICO_BLOQUEIO_ENDERECO (
    ID_HISTORICO_BLOQUEIO_ENDERECO INTEGER PRIMARY KEY,
    ID_ENDERECO_ALMOXARIFADO INTEGER,
    ID_MOTIVO_BLOQUEIO_ENDERECO INTEGER,
    TIPO TEXT,                                           -- B = block
    DATA DATE,
    USUARIO TEXT,
    OBSERVACAO TEXT
);
CREATE INDEX ZELTA_MAT.IX_HIST_BLOQ_ENDERECO ON HISTORICO_BLOQUEIO_ENDERECO (ID_ENDERECO_ALMOXARIFADO, DATA);

-- External APIs with their credentials and base URL. The credentials are data and never leave the
-- database except in requests.
CREATE TABLE ZELTA_MAT.INTEGRACAO_API (
    ID_INTEGRACAO_API INTEGER PRIMARY KEY,
    NOME TEXT,                              -- e.g. ECOTRACE
    USUARIO TEXT,                           -- e-mail for the traceability service
    SENHA TEXT,
    URL TEXT                                -- scheme://server:port
);

-- Operations of an API. STORED_PROCEDURE holds the service address (full URL or path on the base
-- URL); its key is the log key of every request.
CREATE TABLE ZELTA_MAT.INTEGRACAO_RECURSO (
    ID_INTEGRACAO_RECURSO INTEGER PRIMARY KEY,
    ID_INTEGRACAO_API INTEGER,
    NOME_RECURSO TEXT,
    STORED_PROCEDURE TEXT                       -- service address
);
CREATE INDEX ZELTA_MAT.IX_INTEGRACAO_RECURSO_NOME ON INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO);

-- Integration log written by PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE, one row per request attempt.
-- DATAHORA keeps the client time as the client sent it (text), DATA_REGISTRO the server time of
-- the insert.
CREATE TABLE ZELTA_MAT.INTEGRACAO_LOG (
    ID_INTEGRACAO_LOG INTEGER PRIMARY KEY,  -- from SQ_INTEGRACAO_LOG
    ID_INTEGRACAO_RECURSO INTEGER,
    DATAHORA TEXT,                          -- client time, dd/mm/yyyy  hh:mm:ss
    IDENTIFICADOR TEXT,
    CHAVE INTEGER,
    SITUACAO TEXT,                          -- Executada / Falha na Execução
    JSON_ENVIO TEXT,
    JSON_RETORNO TEXT,
    MENSAGEM_RETORNO TEXT,
    DATA_REGISTRO DATE,
    USUARIO TEXT
);
CREATE INDEX ZELTA_MAT.IX_INTEGRACAO_LOG_RECURSO ON INTEGRACAO_LOG (ID_INTEGRACAO_RECURSO);

-- Sequences. SQLite has none, so NEXTVAL('ZELTA_MAT.SQ_...') (registered by the connection) reads
-- VALOR + 1 from this table and stores it back. NOME is the fully qualified upper-case sequence
-- name.
CREATE TABLE ZELTA_MAT.SEQUENCIAS (
    NOME  TEXT PRIMARY KEY,
    VALOR INTEGER NOT NULL
);
-- keys of INTEGRACAO_LOG
INSERT INTO ZELTA_MAT.SEQUENCIAS (NOME, VALOR) VALUES ('ZELTA_MAT.SQ_INTEGRACAO_LOG', 0);
