-- ZELTA_VEN: sales - label layouts, products and business partners.
--
-- PostgreSQL: the file is sent whole. Identifiers are unquoted, so the upper-case names used by
-- the stations fold to these. Keys are bigint, flags integer, decimals numeric, dates
-- timestamp(0). Functions, triggers and cross-schema views are in routines.sql, grants in
-- grants.sql, both loaded after the seven schema files.

CREATE SCHEMA ZELTA_VEN;

-- Label layouts. SQL is the label query; NOVO_LAYOUT = 1 marks a ZPL template layout with one
-- template per printer resolution. DATA_UTILIZACAO is set by PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO
-- whenever a layout prints.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP (
    ID_LAYOUT_EXP bigint PRIMARY KEY,
    DESCRICAO varchar(200),
    ATIVO integer,
    SQL text,                          -- label query
    NOVO_LAYOUT integer,               -- 1 = ZPL template layout
    LAYOUT_ETIQUETA text,              -- ZPL, 203 dpi
    LAYOUT_ETIQUETA_300DPI text,       -- ZPL, 300 dpi
    LAYOUT_ETIQUETA_600DPI text,       -- ZPL, 600 dpi
    DATA_UTILIZACAO timestamp(0)       -- last time the layout printed
);

-- Lines of a field layout; ORDEM is also the line group in the built SELECT.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP_REGISTRO (
    ID_LAYOUT_EXP_REGISTRO bigint PRIMARY KEY,
    ID_LAYOUT_EXP bigint,
    ORDEM integer
);
CREATE INDEX IX_LAYOUT_EXP_REGISTRO_LAYOUT ON ZELTA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP, ORDEM);

-- Fields of a layout line: V takes a column of the label query, anything else is fixed text.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP_CAMPO (
    ID_LAYOUT_EXP_CAMPO bigint PRIMARY KEY,
    ID_LAYOUT_EXP_REGISTRO bigint,
    ORDEM integer,
    TIPO varchar(1),                         -- V = column value
    CONTEUDO varchar(4000),                  -- column name or literal text
    FORMATO varchar(100),                    -- TO_CHAR format model
    TAMANHO integer,                         -- field width (RPAD length)
    NOME varchar(100)
);
CREATE INDEX IX_LAYOUT_EXP_CAMPO_REGISTRO ON ZELTA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_REGISTRO, ORDEM);

-- Graphics packages a layout needs in the printer memory.
CREATE TABLE ZELTA_VEN.LAYOUT_EXP_GRF (
    ID_LAYOUT_EXP bigint,
    ID_PACOTE_GRF bigint,
    PRIMARY KEY (ID_LAYOUT_EXP, ID_PACOTE_GRF)
);

-- Products; every gender (ESPECIE_GADO) points to the product its carcasses become.
CREATE TABLE ZELTA_VEN.PRODUTO (
    SEQUENCIAL_PRODUTO bigint PRIMARY KEY,
    CODIGO_PRODUTO varchar(30),
    DESCRICAO varchar(200)
);

-- Business partners; a purchase order names the cattle supplier here.
CREATE TABLE ZELTA_VEN.ENTIDADE (
    ID_ENTIDADE bigint PRIMARY KEY,
    NOME varchar(200),
    CPF_CNPJ varchar(20),
    RG_INSCRICAO varchar(30)
);
