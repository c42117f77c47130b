-- ZELTA_MAT: materials - warehouses, cold chambers and their storage addresses, and the
-- external API settings with the integration log.
--
-- PostgreSQL: the file is sent whole. Identifiers are unquoted, so the upper-case names used by
-- the stations fold to these. Keys are bigint, flags integer, decimals numeric, dates
-- timestamp(0). Functions, triggers and cross-schema views are in routines.sql, grants in
-- grants.sql, both loaded after the seven schema files.

CREATE SCHEMA ZELTA_MAT;

-- Warehouses; an address belongs to the company of its warehouse.
CREATE TABLE ZELTA_MAT.ALMOXARIFADO (
    CODIGO_ALMOXARIFADO integer PRIMARY KEY,
    CODIGO_EMPRESA integer,
    DESCRICAO varchar(100)
);

-- Cold chambers. CAPACIDADE counts carcasses (two halves make one under per-half work).
CREATE TABLE ZELTA_MAT.CAMARA (
    ID_CAMARA bigint PRIMARY KEY,
    NUMERO_CAMARA integer,
    DESCRICAO varchar(100),
    CAPACIDADE integer,
    SEQUENCIA_ARMAZENAGEM integer,  -- order in which chambers are offered
    ATIVO integer
);

-- Storage addresses inside a chamber. The save looks addresses up by DESCRICAO, hence its index.
CREATE TABLE ZELTA_MAT.ENDERECO_ALMOXARIFADO (
    ID_ENDERECO_ALMOXARIFADO bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    ID_CAMARA bigint,
    CODIGO_ALMOXARIFADO integer,
    ATIVO integer,
    TIPO_ENDERECO varchar(1),                     -- U single, C collective
    NUMERO_POSICOES integer,
    ALOCADO integer,
    MODO_ARMAZENAGEM varchar(1),                  -- C pieces (null counts as C), other = pallets
    PERMITE_MISTURAR_PRODUTOS integer,            -- null counts as 1
    SITUACAO varchar(1),                          -- B = blocked
    BUSCA varchar(100)
);
CREATE INDEX IX_ENDERECO_ALMOX_DESCRICAO ON ZELTA_MAT.ENDERECO_ALMOXARIFADO (DESCRICAO);
CREATE INDEX IX_ENDERECO_ALMOX_CAMARA ON ZELTA_MAT.ENDERECO_ALMOXARIFADO (ID_CAMARA);

-- Reasons for blocking an address.
CREATE TABLE ZELTA_MAT.MOTIVO_BLOQUEIO_ENDERECO (
    ID_MOTIVO_BLOQUEIO_ENDERECO bigint PRIMARY KEY,
    DESCRICAO varchar(100)
);

-- Block and release history of addresses; the newest B entry explains a blocked address.
CREATE TABLE ZELTA_MAT.HISTORICO_BLOQUEIO_ENDERECO (
    ID_HISTORICO_BLOQUEIO_ENDERECO bigint PRIMARY KEY,
    ID_ENDERECO_ALMOXARIFADO bigint,
    ID_MOTIVO_BLOQUEIO_ENDERECO bigint,
    TIPO varchar(1),                                    -- B = block
    DATA timestamp(0),
    USUARIO varchar(60),
    OBSERVACAO varchar(4000)
);
CREATE INDEX IX_HIST_BLOQ_ENDERECO ON ZELTA_MAT.HISTORICO_BLOQUEIO_ENDERECO (ID_ENDERECO_ALMOXARIFADO, DATA);

-- External APIs with their credentials and base URL. The credentials are data and never leave the
-- database except in requests.
CREATE TABLE ZELTA_MAT.INTEGRACAO_API (
    ID_INTEGRACAO_API bigint PRIMARY KEY,
    NOME varchar(100),                     -- e.g. ECOTRACE
    USUARIO varchar(200),                  -- e-mail for the traceability service
    SENHA varchar(200),
    URL varchar(500)                       -- scheme://server:port
);

-- Operations of an API. STORED_PROCEDURE holds the service address (full URL or path on the base
-- URL); its key is the log key of every request.
CREATE TABLE ZELTA_MAT.INTEGRACAO_RECURSO (
    ID_INTEGRACAO_RECURSO bigint PRIMARY KEY,
    ID_INTEGRACAO_API bigint,
    NOME_RECURSO varchar(100),
    STORED_PROCEDURE varchar(500)              -- service address
);
CREATE INDEX IX_INTEGRACAO_RECURSO_NOME ON ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO);

-- Integration log written by PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE, one row per request attempt.
-- DATAHORA keeps the client time as the client sent it (text), DATA_REGISTRO the server time of
-- the insert.
CREATE TABLE ZELTA_MAT.INTEGRACAO_LOG (
    ID_INTEGRACAO_LOG bigint PRIMARY KEY,  -- from SQ_INTEGRACAO_LOG
    ID_INTEGRACAO_RECURSO bigint,
    DATAHORA varchar(30),                  -- client time, dd/mm/yyyy  hh:mm:ss
    IDENTIFICADOR varchar(500),
    CHAVE bigint,
    SITUACAO varchar(30),                  -- Executada / Falha na Execução
    JSON_ENVIO text,
    JSON_RETORNO text,
    MENSAGEM_RETORNO text,
    DATA_REGISTRO timestamp(0),
    USUARIO varchar(60)
);
CREATE INDEX IX_INTEGRACAO_LOG_RECURSO ON ZELTA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_RECURSO);

-- Sequences.
-- keys of INTEGRACAO_LOG
CREATE SEQUENCE ZELTA_MAT.SQ_INTEGRACAO_LOG;
