-- ZELTA_PCP: production - workstation devices, production lines and the printer graphics
-- (GRF) packages with their upload log.
--
-- PostgreSQL: the file is sent whole. Identifiers are unquoted, so the upper-case names used by
-- the stations fold to these. Keys are bigint, flags integer, decimals numeric, dates
-- timestamp(0). Functions, triggers and cross-schema views are in routines.sql, grants in
-- grants.sql, both loaded after the seven schema files.

CREATE SCHEMA ZELTA_PCP;

-- One row per workstation and company: its scale, badge readers, pH meter and label printers. The
-- workstation name is the terminal-services client name or the computer name, upper case.
CREATE TABLE ZELTA_PCP.PARAMETRO_BALANCA (
    ID_PARAMETRO_BALANCA bigint PRIMARY KEY,
    ESTACAO varchar(60),                      -- workstation name, upper case
    CODIGO_EMPRESA integer,
    ARMAZENA_BUFFER integer,
    BALANCA varchar(60),                      -- scale model
    PORTA varchar(60),                        -- scale port
    SLEEP integer,
    CARACTER_ESTAB varchar(10),
    CARACTER_ZERADA varchar(10),
    MASCARA_STRING_PESO varchar(60),
    UTILIZA_ESTABILIZACAO_BALANCA integer,
    UTILIZA_ESTABILIZACAO_BALANCAO integer,
    TAMANHO_STRING integer,
    NUMERO_DECIMAIS integer,
    INICIO_STRING integer,
    FIM_STRING integer,
    POSICOES_PESO integer,
    POSICOES_ESTAB integer,
    QUANTIDADE_VERIFICACAO_PESO integer,
    VARIACAO_VERIFICACAO_PESO numeric(12,3),
    BITS_SEGUNDOS integer,
    BITS_DADOS integer,
    BITS_PARADA numeric(3,1),
    PARIDADE varchar(20),
    CONTROLE_FLUXO varchar(20),
    PORTA_LEITOR varchar(60),
    TIPO_LEITOR varchar(1),                   -- S serial, L keyboard with paste blocked, other keyboard
    STRING_INICIO_LEITOR varchar(20),
    STRING_FIM_LEITOR varchar(20),
    BITS_SEGUNDOS_LEITOR integer,
    BITS_DADOS_LEITOR integer,
    BITS_PARADA_LEITOR numeric(3,1),          -- 1, 1.5 or 2
    PARIDADE_LEITOR varchar(20),              -- NENHUM, PAR, ÍMPAR, MARCA, other = space
    CONTROLE_FLUXO_LEITOR varchar(20),        -- NENHUM, HARDWARE, SOFTWARE
    ENVIAR_FEEDBACK_LEITOR_SERIAL integer,
    ATIVA_LEITOR_2 integer,
    PORTA_LEITOR_2 varchar(60),
    TIPO_LEITOR_2 varchar(1),                 -- S serial, L keyboard with paste blocked, other keyboard
    STRING_INICIO_LEITOR_2 varchar(20),
    STRING_FIM_LEITOR_2 varchar(20),
    BITS_SEGUNDOS_LEITOR_2 integer,
    BITS_DADOS_LEITOR_2 integer,
    BITS_PARADA_LEITOR_2 numeric(3,1),        -- 1, 1.5 or 2
    PARIDADE_LEITOR_2 varchar(20),            -- NENHUM, PAR, ÍMPAR, MARCA, other = space
    CONTROLE_FLUXO_LEITOR_2 varchar(20),      -- NENHUM, HARDWARE, SOFTWARE
    ENV_FEEDBACK_LEITOR_SERIAL_2 integer,
    UTILIZA_LEITOR_PH integer,
    PORTA_LEITOR_PH varchar(60),
    TIPO_LEITOR_PH varchar(1),                -- S serial, L keyboard with paste blocked, other keyboard
    STRING_INICIO_LEITOR_PH varchar(20),
    STRING_FIM_LEITOR_PH varchar(20),
    BITS_SEGUNDOS_LEITOR_PH integer,
    BITS_DADOS_LEITOR_PH integer,
    BITS_PARADA_LEITOR_PH numeric(3,1),       -- 1, 1.5 or 2
    PARIDADE_LEITOR_PH varchar(20),           -- NENHUM, PAR, ÍMPAR, MARCA, other = space
    CONTROLE_FLUXO_LEITOR_PH varchar(20),     -- NENHUM, HARDWARE, SOFTWARE
    TAMANHO_MEDICAO_PH integer,
    POSICAO_INICIO_MEDICAO_PH integer,
    NUMERO_DECIMAIS_MEDICAO_PH integer,
    USA_SPOOL_IMPRESSAO_ETIQUETA integer,     -- loaded, never consulted by the printing paths
    TERMINAL_SEM_PORTA_SERIAL integer,        -- non-zero: only typed badges
    TERMINAL_DIF integer,                     -- 1 = DIF terminal
    QTDE_IMPRESSORAS_ESTACAO integer,
    PORTA_IMPRESSORA_1 varchar(255),
    PORTA_IMPRESSORA_2 varchar(255),
    RESOLUCAO_IMPRESSORA_ZEBRA integer        -- 1 = 203 dpi, 2 = 300 dpi, 3 = 600 dpi
);
CREATE UNIQUE INDEX UX_PARAMETRO_BALANCA_ESTACAO ON ZELTA_PCP.PARAMETRO_BALANCA (ESTACAO, CODIGO_EMPRESA);

-- Production lines. A line that follows a storage plan takes the addressing away from the
-- classification station.
CREATE TABLE ZELTA_PCP.LINHA_PRODUCAO (
    ID_LINHA_PRODUCAO bigint PRIMARY KEY,
    CODIGO_EMPRESA integer,
    DESCRICAO varchar(100),
    UTILIZA_PLANO_ARMAZENAGEM integer      -- 1 = addresses follow a storage plan
);

-- Packages of printer graphics (logos, symbols) used by ZPL templates.
CREATE TABLE ZELTA_PCP.PACOTE_GRF (
    ID_PACOTE_GRF bigint PRIMARY KEY,
    DESCRICAO varchar(100)
);

-- Graphics files of a package. ARQUIVO is sent to the printer byte for byte, so it is binary.
CREATE TABLE ZELTA_PCP.ARQUIVOS_GRF (
    ID_ARQUIVOS_GRF bigint PRIMARY KEY,
    ID_PACOTE_GRF bigint,
    NOME_ARQUIVO varchar(255),
    ARQUIVO bytea                        -- file contents
);
CREATE INDEX IX_ARQUIVOS_GRF_PACOTE ON ZELTA_PCP.ARQUIVOS_GRF (ID_PACOTE_GRF);

-- Upload log, one row per graphics file sent; key from SQ_ARQUIVOS_GRF_IMPRESSAO.
CREATE TABLE ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO (
    ID_ARQUIVOS_GRF_IMPRESSAO bigint PRIMARY KEY,
    ID_ARQUIVOS_GRF bigint,
    DESCRICAO_PACOTE varchar(100),
    NOME_ARQUIVO varchar(255),
    DATA_IMPRESSAO timestamp(0),
    USUARIO_IMPRESSAO varchar(60),
    ESTACAO_TRABALHO varchar(60),
    PORTA_IMPRESSAO varchar(255)
);

-- Sequences.
-- keys of ARQUIVOS_GRF_IMPRESSAO (GRF upload log)
CREATE SEQUENCE ZELTA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO;
