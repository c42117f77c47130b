-- ZELTA_PCP: production - workstation devices, production lines and the printer graphics
-- (GRF) packages with their upload log.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- One row per workstation and company: its scale, badge readers, pH meter and label printers. The
-- workstation name is the terminal-services client name or the computer name, upper case.
CREATE TABLE ZELTA_PCP.PARAMETRO_BALANCA (
    ID_PARAMETRO_BALANCA INTEGER PRIMARY KEY,
    ESTACAO TEXT,                              -- workstation name, upper case
    CODIGO_EMPRESA INTEGER,
    ARMAZENA_BUFFER INTEGER,
    BALANCA TEXT,                              -- scale model
    PORTA TEXT,                                -- scale port
    SLEEP INTEGER,
    CARACTER_ESTAB TEXT,
    CARACTER_ZERADA TEXT,
    MASCARA_STRING_PESO TEXT,
    UTILIZA_ESTABILIZACAO_BALANCA INTEGER,
    UTILIZA_ESTABILIZACAO_BALANCAO INTEGER,
    TAMANHO_STRING INTEGER,
    NUMERO_DECIMAIS INTEGER,
    INICIO_STRING INTEGER,
    FIM_STRING INTEGER,
    POSICOES_PESO INTEGER,
    POSICOES_ESTAB INTEGER,
    QUANTIDADE_VERIFICACAO_PESO INTEGER,
    VARIACAO_VERIFICACAO_PESO REAL,
    BITS_SEGUNDOS INTEGER,
    BITS_DADOS INTEGER,
    BITS_PARADA REAL,
    PARIDADE TEXT,
    CONTROLE_FLUXO TEXT,
    PORTA_LEITOR TEXT,
    TIPO_LEITOR TEXT,                          -- S serial, L keyboard with paste blocked, other keyboard
    STRING_INICIO_LEITOR TEXT,
    STRING_FIM_LEITOR TEXT,
    BITS_SEGUNDOS_LEITOR INTEGER,
    BITS_DADOS_LEITOR INTEGER,
    BITS_PARADA_LEITOR REAL,                   -- 1, 1.5 or 2
    PARIDADE_LEITOR TEXT,                      -- NENHUM, PAR, ÍMPAR, MARCA, other = space
    CONTROLE_FLUXO_LEITOR TEXT,                -- NENHUM, HARDWARE, SOFTWARE
    ENVIAR_FEEDBACK_LEITOR_SERIAL INTEGER,
    ATIVA_LEITOR_2 INTEGER,
    PORTA_LEITOR_2 TEXT,
    TIPO_LEITOR_2 TEXT,                        -- S serial, L keyboard with paste blocked, other keyboard
    STRING_INICIO_LEITOR_2 TEXT,
    STRING_FIM_LEITOR_2 TEXT,
    BITS_SEGUNDOS_LEITOR_2 INTEGER,
    BITS_DADOS_LEITOR_2 INTEGER,
    BITS_PARADA_LEITOR_2 REAL,                 -- 1, 1.5 or 2
    PARIDADE_LEITOR_2 TEXT,                    -- NENHUM, PAR, ÍMPAR, MARCA, other = space
    CONTROLE_FLUXO_LEITOR_2 TEXT,              -- NENHUM, HARDWARE, SOFTWARE
    ENV_FEEDBACK_LEITOR_SERIAL_2 INTEGER,
    UTILIZA_LEITOR_PH INTEGER,
    PORTA_LEITOR_PH TEXT,
    TIPO_LEITOR_PH TEXT,                       -- S serial, L keyboard with paste blocked, other keyboard
    STRING_INICIO_LEITOR_PH TEXT,
    STRING_FIM_LEITOR_PH TEXT,
    BITS_SEGUNDOS_LEITOR_PH INTEGER,
    BITS_DADOS_LEITOR_PH INTEGER,
    BITS_PARADA_LEITOR_PH REAL,                -- 1, 1.5 or 2
    PARIDADE_LEITOR_PH TEXT,                   -- NENHUM, PAR, ÍMPAR, MARCA, other = space
    CONTROLE_FLUXO_LEITOR_PH TEXT,             -- NENHUM, HARDWARE, SOFTWARE
    TAMANHO_MEDICAO_PH INTEGER,
    POSICAO_INICIO_MEDICAO_PH INTEGER,
    NUMERO_DECIMAIS_MEDICAO_PH INTEGER,
    USA_SPOOL_IMPRESSAO_ETIQUETA INTEGER,      -- loaded, never consulted by the printing paths
    TERMINAL_SEM_PORTA_SERIAL INTEGER,         -- non-zero: only typed badges
    TERMINAL_DIF INTEGER,                      -- 1 = DIF terminal
    QTDE_IMPRESSORAS_ESTACAO INTEGER,
    PORTA_IMPRESSORA_1 TEXT,
    PORTA_IMPRESSORA_2 TEXT,
    RESOLUCAO_IMPRESSORA_ZEBRA INTEGER         -- 1 = 203 dpi, 2 = 300 dpi, 3 = 600 dpi
);
CREATE UNIQUE INDEX ZELTA_PCP.UX_PARAMETRO_BALANCA_ESTACAO ON PARAMETRO_BALANCA (ESTACAO, CODIGO_EMPRESA);

-- Production lines. A line that follows a storage plan takes the addressing away from the
-- classification station.
CREATE TABLE ZELTA_PCP.LINHA_PRODUCAO (
    ID_LINHA_PRODUCAO INTEGER PRIMARY KEY,
    CODIGO_EMPRESA INTEGER,
    DESCRICAO TEXT,
    UTILIZA_PLANO_ARMAZENAGEM INTEGER       -- 1 = addresses follow a storage plan
);

-- Packages of printer graphics (logos, symbols) used by ZPL templates.
CREATE TABLE ZELTA_PCP.PACOTE_GRF (
    ID_PACOTE_GRF INTEGER PRIMARY KEY,
    DESCRICAO TEXT
);

-- Graphics files of a package. ARQUIVO is sent to the printer byte for byte, so it is binary.
CREATE TABLE ZELTA_PCP.ARQUIVOS_GRF (
    ID_ARQUIVOS_GRF INTEGER PRIMARY KEY,
    ID_PACOTE_GRF INTEGER,
    NOME_ARQUIVO TEXT,
    ARQUIVO BLOB                          -- file contents
);
CREATE INDEX ZELTA_PCP.IX_ARQUIVOS_GRF_PACOTE ON ARQUIVOS_GRF (ID_PACOTE_GRF);

-- Upload log, one row per graphics file sent; key from SQ_ARQUIVOS_GRF_IMPRESSAO.
CREATE TABLE ZELTA_PCP.ARQUIVOS_GRF_IMPRESSAO (
    ID_ARQUIVOS_GRF_IMPRESSAO INTEGER PRIMARY KEY,
    ID_ARQUIVOS_GRF INTEGER,
    DESCRICAO_PACOTE TEXT,
    NOME_ARQUIVO TEXT,
    DATA_IMPRESSAO DATE,
    USUARIO_IMPRESSAO TEXT,
    ESTACAO_TRABALHO TEXT,
    PORTA_IMPRESSAO TEXT
);

-- Sequences. SQLite has none, so NEXTVAL('ZELTA_PCP.SQ_...') (registered by the connection) reads
-- VALOR + 1 from this table and stores it back. NOME is the fully qualified upper-case sequence
-- name.
CREATE TABLE ZELTA_PCP.SEQUENCIAS (
    NOME  TEXT PRIMARY KEY,
    VALOR INTEGER NOT NULL
);
-- keys of ARQUIVOS_GRF_IMPRESSAO (GRF upload log)
INSERT INTO ZELTA_PCP.SEQUENCIAS (NOME, VALOR) VALUES ('ZELTA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO', 0);
