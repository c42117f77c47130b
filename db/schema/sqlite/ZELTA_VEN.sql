-- ZELTA_VEN: sales - label layouts, products and business partners.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- Label layouts. SQL is the label query; NOVO_LAYOUT = 1 marks a ZPL template layout with one
-- template per printer resolution. DATA_UTILIZACAO is set by PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO
-- whenever a layout prints.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP (
    ID_LAYOUT_EXP INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    ATIVO INTEGER,
    SQL TEXT,                           -- label query
    NOVO_LAYOUT INTEGER,                -- 1 = ZPL template layout
    LAYOUT_ETIQUETA TEXT,               -- ZPL, 203 dpi
    LAYOUT_ETIQUETA_300DPI TEXT,        -- ZPL, 300 dpi
    LAYOUT_ETIQUETA_600DPI TEXT,        -- ZPL, 600 dpi
    DATA_UTILIZACAO DATE                -- last time the layout printed
);

-- Lines of a field layout; ORDEM is also the line group in the built SELECT.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP_REGISTRO (
    ID_LAYOUT_EXP_REGISTRO INTEGER PRIMARY KEY,
    ID_LAYOUT_EXP INTEGER,
    ORDEM INTEGER
);
CREATE INDEX ZELTA_VEN.IX_LAYOUT_EXP_REGISTRO_LAYOUT ON LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP, ORDEM);

-- Fields of a layout line: V takes a column of the label query, anything else is fixed text.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP_CAMPO (
    ID_LAYOUT_EXP_CAMPO INTEGER PRIMARY KEY,
    ID_LAYOUT_EXP_REGISTRO INTEGER,
    ORDEM INTEGER,
    TIPO TEXT,                                -- V = column value
    CONTEUDO TEXT,                            -- column name or literal text
    FORMATO TEXT,                             -- TO_CHAR format model
    TAMANHO INTEGER,                          -- field width (RPAD length)
    NOME TEXT
);
CREATE INDEX ZELTA_VEN.IX_LAYOUT_EXP_CAMPO_REGISTRO ON LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_REGISTRO, ORDEM);

-- Graphics packages a layout needs in the printer memory.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP_GRF (
    ID_LAYOUT_EXP INTEGER,
    ID_PACOTE_GRF INTEGER,
    PRIMARY KEY (ID_LAYOUT_EXP, ID_PACOTE_GRF)
);

-- Products; every gender (ESPECIE_GADO) points to the product its carcasses become.
CREATE TABLE ZELTA_VEN.PRODUTO (
    SEQUENCIAL_PRODUTO INTEGER PRIMARY KEY,
    CODIGO_PRODUTO TEXT,
    DESCRICAO TEXT
);

-- Business partners; a purchase order names the cattle supplier here.
CREATE TABLE ZELTA_VEN.ENTIDADE (
    ID_ENTIDADE INTEGER PRIMARY KEY,
    NOME TEXT,
    CPF_CNPJ TEXT,
    RG_INSCRICAO TEXT
);
