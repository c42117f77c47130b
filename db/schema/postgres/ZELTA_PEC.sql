-- ZELTA_PEC: livestock - the slaughter record and everything the final classification reads
-- or writes around it: lots, purchase orders, reference lists, weighings, disqualification
-- history, occurrences and the company parameters that switch the stations.
--
-- PostgreSQL: the file is sent whole. Identifiers are unquoted, so the upper-case names used by
-- the stations fold to these. Keys are bigint, flags integer, decimals numeric, dates
-- timestamp(0). Functions, triggers and cross-schema views are in routines.sql, grants in
-- grants.sql, both loaded after the seven schema files.

CREATE SCHEMA ZELTA_PEC;

-- Livestock parameters, one row per company. Empty values mostly count as 0;
-- SOLICITA_SENHA_CLASS_FINAL and MANTER_FOCO_CLASS_FINAL count as 1 when empty, so no column has a
-- default.
CREATE TABLE ZELTA_PEC.PARAMETROS (
    CODIGO_EMPRESA integer PRIMARY KEY,
    LAYOUT_ETIQUETA_CLASSIFICACAO bigint,       -- ID_LAYOUT_EXP of the carcass labels
    QUANTIDADE_ETIQUETAS integer,               -- copies per print, 1 when empty
    UTILIZA_END_CLASS_FINAL integer,
    INFORMA_GENERO_PRIMEIRO_PONTO integer,
    CONFIRMAR_GENERO_CLAS_FINAL integer,
    MODO_CLASSIFICACAO_FINAL integer,           -- 0 list and reversal shown, 2 wait for the weighing
    SOLICITA_SENHA_CLASS_FINAL integer,         -- empty counts as 1
    MANTER_FOCO_CLASS_FINAL integer,            -- empty counts as 1
    INFORMAR_IDADE_CLASSIF_FINAL integer,
    MODO_DESCLASSIFICACAO_RASTREAB integer,
    TOLERANCIA_MES numeric(6,2),                -- month tolerance of the age disqualification
    UTILIZA_TOLERANCIA_DESCL_IDADE integer,
    LOCAL_IMP_ETQ_RASTREABILIDADE integer,
    UTILIZA_ETIQUETAS_SIMULTANEAS integer,
    IMPRIMIR_P1_TRASEIRO integer,
    IMPRIMIR_P1_DIANTEIRO integer,
    IMPRIMIR_P1_PONTA_AGULHA integer,
    IMPRIMIR_P2_TRASEIRO integer,
    IMPRIMIR_P2_DIANTEIRO integer,
    IMPRIMIR_P2_PONTA_AGULHA integer,
    UTILIZA_APONTAMENTO_OCORRENCIA integer,
    PONTO_DESCLASS_CRONOLOGIA varchar(10),      -- FIN = chronology rule applies here
    UTILIZA_DESCLASSIFICACAO_BANDA integer,     -- 1 = per-half work
    VALIDA_DESTINO_CAMARA integer,
    VALIDA_CLASSIF_FINAL_BANDA integer,         -- 1 = half A before half B
    UTILIZA_CLASS_AUTO_CARCACA integer,         -- 0 operator, 1 stored automatic grade, 2 asked of the service
    ID_API_CLASS_AUTO_CARCACA bigint,           -- INTEGRACAO_API of the automatic grading
    ID_QUALIDADE_CARCACA_IA bigint,             -- default quality when the service gives none
    METODO_IDENTIFICA_ANIMAL_ABATE varchar(1),  -- C = whole text is the badge
    ABATE_GENERO_NAO_NEGOCIADO integer          -- 1 = any gender, 0 = only those of the purchase order
);

-- Cattle purchase orders. The company of a slaughter lot and its production line are reached
-- through here.
CREATE TABLE ZELTA_PEC.ORDEM_COMPRA_GADO (
    ID_ORDEM_COMPRA_GADO bigint PRIMARY KEY,
    CODIGO_EMPRESA integer,
    ID_LINHA_PRODUCAO bigint,
    ID_PROPRIEDADE_RURAL bigint,
    ID_ENTIDADE_PROPRIETARIO bigint           -- supplier (ZELTA_VEN.ENTIDADE)
);

-- Items of a purchase order: which genders were bought.
CREATE TABLE ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO (
    ID_ITEM_ORDEM_COMPRA_GADO bigint PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO bigint,
    ID_ESPECIE_GADO bigint,
    QUANTIDADE integer
);
CREATE INDEX IX_ITEM_ORDEM_COMPRA_ORDEM ON ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO);

-- Farms the cattle come from.
CREATE TABLE ZELTA_PEC.PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL bigint PRIMARY KEY,
    NOME varchar(200),
    CNPJ_PROPRIEDADE varchar(20),
    INSCRICAO_PRODUTOR varchar(30)
);

-- Slaughter lots. ID_DESTINO_ABATE is the destination of the whole lot, used when a record has no
-- final destination of its own.
CREATE TABLE ZELTA_PEC.LOTE_ABATE (
    ID_LOTE_ABATE bigint PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO bigint,
    NUMERO_LOTE integer,
    SEQUENCIA integer,                 -- lot sequence (slaughter schedule number)
    ID_DESTINO_ABATE bigint,
    DATA_ABATE timestamp(0)
);
CREATE INDEX IX_LOTE_ABATE_ORDEM ON ZELTA_PEC.LOTE_ABATE (ID_ORDEM_COMPRA_GADO);

-- Pens of a lot; their heads add up to the lot size.
CREATE TABLE ZELTA_PEC.LOTE_ABATE_CURRAL (
    ID_LOTE_ABATE_CURRAL bigint PRIMARY KEY,
    ID_LOTE_ABATE bigint,
    CURRAL varchar(30),
    QUANTIDADE integer
);
CREATE INDEX IX_LOTE_ABATE_CURRAL_LOTE ON ZELTA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE);

-- Genders grouping the ESPECIE_GADO rows; the age bands allowed are set per gender.
CREATE TABLE ZELTA_PEC.GENERO (
    ID_GENERO bigint PRIMARY KEY,
    DESCRICAO varchar(100)
);

-- What the operator calls the gender of the animal. PESAGEM = U means one weight is enough for the
-- carcass.
CREATE TABLE ZELTA_PEC.ESPECIE_GADO (
    ID_ESPECIE_GADO bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    ATIVO integer,
    SEXO varchar(1),                     -- M / F
    ID_GENERO bigint,
    SEQUENCIAL_PRODUTO bigint,           -- ZELTA_VEN.PRODUTO
    PESAGEM varchar(1)                   -- U = single weight
);

-- Age bands in months.
CREATE TABLE ZELTA_PEC.IDADE (
    ID_IDADE bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    MESES_INICIO integer,
    MESES_FIM integer
);

-- Age bands allowed for a gender; a gender without rows allows every band.
CREATE TABLE ZELTA_PEC.GENERO_IDADE (
    ID_GENERO bigint,
    ID_IDADE bigint,
    PRIMARY KEY (ID_GENERO, ID_IDADE)
);

-- Destination classes (F6 Destino).
CREATE TABLE ZELTA_PEC.TIPIFICACAO_GADO (
    ID_TIPIFICACAO_GADO bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    DESCONTO numeric(12,4),
    SIGLA varchar(10),
    ATIVO integer
);

-- Finish qualities (F8). ID_CLASSIFICACAO is the grade code of the automatic classification.
CREATE TABLE ZELTA_PEC.QUALIDADE_CARCACA (
    ID_QUALIDADE_CARCACA bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    ID_CLASSIFICACAO integer,                 -- automatic grade code
    ATIVO integer
);

-- Carcass conformation classes (F7).
CREATE TABLE ZELTA_PEC.TIPIFICACAO_CARCACA (
    ID_TIPIFICACAO_CARCACA bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    ATIVO integer
);

-- Quality occurrence codes (bruises and the like) the operator notes per half.
CREATE TABLE ZELTA_PEC.OCORRENCIA_QUALIDADE (
    ID_OCORRENCIA_QUALIDADE bigint PRIMARY KEY,
    CODIGO varchar(30),
    DESCRICAO varchar(100),
    ATIVO integer
);

-- Breeds; CONTROLA_CLASSIFICACAO_RACA = 1 gives the carcass a slaughter nomenclature.
CREATE TABLE ZELTA_PEC.RACA (
    ID_RACA bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    CONTROLA_CLASSIFICACAO_RACA integer
);

-- Animal identification documents with the birth date and the declared age band. The age in months
-- is computed by the query from DATA_NASCIMENTO.
CREATE TABLE ZELTA_PEC.DIA (
    ID_DIA bigint PRIMARY KEY,
    NUMERO_DIA varchar(30),
    DATA_NASCIMENTO timestamp(0),
    ID_IDADE bigint
);

-- Destinations (markets). A larger PRIORIDADE is a lower grade: carcasses are downgraded towards
-- larger values. The chronology columns are the age range a destination demands.
CREATE TABLE ZELTA_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE bigint PRIMARY KEY,
    SIGLA varchar(10),
    DESCRICAO varchar(100),
    PRIORIDADE integer,
    TIPO_DESTINO varchar(1),                 -- P = market destination
    ATIVO integer,
    EXIGENCIA_CRONOLOGIA integer,            -- 1 = age range demanded
    MES_MININO_CRONOLOGIA integer,
    MES_MAXIMO_CRONOLOGIA integer,
    MOTIVO_DESCLASS_CRONOLOGIA varchar(20)   -- SIGLA of MOTIVO_DESCLASSIFICACAO
);
-- The downgrade of a classified half (zelta_pec.destino_rebaixado in routines.sql) looks for the
-- next larger PRIORIDADE.
CREATE INDEX IX_DESTINO_ABATE_PRIORIDADE ON ZELTA_PEC.DESTINO_ABATE (PRIORIDADE);

-- Disqualification reasons, known by SIGLA (I#D.I.A. is the identification-document disagreement).
-- A null ATIVO counts as active.
CREATE TABLE ZELTA_PEC.MOTIVO_DESCLASSIFICACAO (
    ID_MOTIVO_DESCLASSIFICACAO bigint PRIMARY KEY,
    SIGLA varchar(20),
    DESCRICAO varchar(200),
    ATIVO integer,
    VISIB_ENDERECAMENTO integer                     -- 1 = offered by the reason dialog
);
CREATE INDEX IX_MOTIVO_DESCLASS_SIGLA ON ZELTA_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA);

-- Which reason downgrades which destination (DESCLASSIFICA = 1).
CREATE TABLE ZELTA_PEC.DESTINO_ABATE_MOTIVO (
    ID_DESTINO_ABATE_MOTIVO bigint PRIMARY KEY,
    ID_DESTINO_ABATE bigint,
    MOTIVO_DESCLASSIFICACAO varchar(20),         -- reason SIGLA
    DESCLASSIFICA integer
);
CREATE UNIQUE INDEX UX_DESTINO_ABATE_MOTIVO ON ZELTA_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO);

-- Release of a chamber per slaughter date; a chamber whose latest other-day row is not released is
-- left out of the address list.
CREATE TABLE ZELTA_PEC.HISTORICO_ABERTURA_CAMARA (
    ID_HISTORICO_ABERTURA_CAMARA bigint PRIMARY KEY,
    ID_CAMARA bigint,
    DATA_ABATE timestamp(0),
    LIBERADA integer
);
CREATE INDEX IX_HIST_ABERTURA_CAMARA ON ZELTA_PEC.HISTORICO_ABERTURA_CAMARA (ID_CAMARA, DATA_ABATE);

-- Carcass weighings made at the scale stations, one weight per half. The lowest unclaimed key of a
-- lot is linked first. LIBERADO_SAIDA = 1 once the weighed carcass has been released to leave its
-- storage position.
CREATE TABLE ZELTA_PEC.CARCACA_PESAGEM (
    ID_CARCACA_PESAGEM bigint PRIMARY KEY,
    ID_LOTE_ABATE bigint,
    NOME_TERMINAL varchar(60),              -- ESTACAO of the scale
    DATA_PESAGEM timestamp(0),
    PESO1 numeric(12,3),                    -- half A
    PESO2 numeric(12,3),                    -- half B
    LOCAL_PESAGEM_DIF varchar(1),           -- D and B are never linked; null counts as A
    ID_CLASSIFICACAO_PESAGEM bigint,
    ID_ENDERECO_ALMOXARIFADO bigint,
    ID_ENDERECO_ALMOXARIFADO_B bigint,
    ID_ESPECIE_GADO bigint,
    ID_TIPIFICACAO_GADO bigint,
    ID_TIPIFICACAO_GADO_B bigint,
    ID_TIPIFICACAO_CARCACA bigint,
    ID_QUALIDADE_CARCACA bigint,
    CODIGO_ALMOXARIFADO integer,
    ID_IDADE bigint,
    LIBERADO_SAIDA integer                  -- 1 = released to leave storage
);
CREATE INDEX IX_CARCACA_PESAGEM_LOTE ON ZELTA_PEC.CARCACA_PESAGEM (ID_LOTE_ABATE, ID_CARCACA_PESAGEM);
-- What an address holds by weighing: the halves whose weight is still empty, under per-half
-- work, found among those alone (every weighing of the history keeps its rail, and a rail's
-- whole history read at each save grows with the plant's age). On the weight expression rather
-- than partial: PostgreSQL then knows how few they are and keeps the plan small.
CREATE INDEX IX_CARCACA_PESAGEM_ENDERECO_A ON ZELTA_PEC.CARCACA_PESAGEM (ID_ENDERECO_ALMOXARIFADO, (COALESCE(PESO1, 0)));
CREATE INDEX IX_CARCACA_PESAGEM_ENDERECO_B ON ZELTA_PEC.CARCACA_PESAGEM (ID_ENDERECO_ALMOXARIFADO, (COALESCE(PESO2, 0)));

-- What a weighing's classification columns held before anything changed them: the values the
-- scale left, remembered the first time a statement writes one of these columns (trigger
-- tg_carcaca_pesagem_original in routines.sql; in practice the final classification's copy of the
-- record into the weighing). The reversal of the final classification puts them back and forgets
-- the row once neither half of the carcass is classified. A weighing whose classification came
-- with the row has none.
CREATE TABLE ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL (
    ID_CARCACA_PESAGEM bigint PRIMARY KEY,
    ID_ESPECIE_GADO bigint,
    ID_TIPIFICACAO_GADO bigint,
    ID_TIPIFICACAO_GADO_B bigint,
    ID_TIPIFICACAO_CARCACA bigint,
    ID_QUALIDADE_CARCACA bigint,
    ID_ENDERECO_ALMOXARIFADO bigint,
    ID_ENDERECO_ALMOXARIFADO_B bigint,
    ID_CLASSIFICACAO_PESAGEM bigint,
    CODIGO_ALMOXARIFADO integer,
    ID_IDADE bigint
);

-- Carcass barcodes answered by the traceability service. DATA_ABATE is text (dd/mm/yyyy) as the
-- service gives it.
CREATE TABLE ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE (
    ID_CARCACA_PESAGEM_ECOTRACE bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    ID_CARCACA_PESAGEM bigint,
    CODIGO_BARRA varchar(100),
    DATA_ABATE varchar(10),                                                           -- dd/mm/yyyy
    SEQUENCIAL integer,
    NUMERO_LOTE_ABATE varchar(30),
    TIPO_SELO varchar(30),
    PESO_VIVO numeric(12,3),
    PESO_CARCACA numeric(12,3),
    PESO_PAGADORIA numeric(12,3),
    NUMERO_LADO integer
);
CREATE INDEX IX_CARCACA_PESAGEM_ECOTRACE ON ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE (ID_CARCACA_PESAGEM);

-- The module's own table: traceability sends waiting for delivery, when the installation keeps
-- them in the plant database ([Rastreabilidade] FilaDeEnvio=1 in zelta.ini). A save inserts its
-- entries in its own transaction, so an entry exists exactly when its classification was
-- committed; the workstation's sender deletes an entry once the service accepted it. Rows are
-- keys, not request bodies: the body is read again at send time, as the direct send reads it.
-- TIPO: C the classification of band BANDA (1 half A, 2 half B), P its rescue weight.
-- TENTATIVAS counts the rounds (three attempts each) that failed; PROXIMA_TENTATIVA is the
-- workstation's clock time the next round waits for (empty: at once).
CREATE TABLE ZELTA_PEC.CLASSIF_FINAL_ENVIO_PENDENTE (
    ID_ENVIO_PENDENTE bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,  -- oldest first
    DATA_CRIACAO timestamp(0),                                          -- server time of the save
    ESTACAO varchar(100) NOT NULL,              -- the workstation whose sender delivers it
    CODIGO_EMPRESA integer NOT NULL,            -- company of the credentials
    ID_REGISTRO_ABATE bigint NOT NULL,
    ID_LOTE_ABATE bigint NOT NULL,
    BANDA smallint NOT NULL,                    -- 1 or 2
    TIPO char(1) NOT NULL,                      -- C or P
    TERMINAL_DIF smallint NOT NULL,             -- 1: saved at a final-inspection terminal
    TENTATIVAS integer DEFAULT 0 NOT NULL,
    PROXIMA_TENTATIVA timestamp(0)
);
CREATE INDEX IX_CLASSIF_FINAL_ENVIO_ESTACAO ON ZELTA_PEC.CLASSIF_FINAL_ENVIO_PENDENTE (ESTACAO, ID_ENVIO_PENDENTE);

-- Weight classes: inclusive range of the total carcass weight per gender and company.
CREATE TABLE ZELTA_PEC.CLASSIFICACAO_PESAGEM (
    ID_CLASSIFICACAO_PESAGEM bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    PESO_INICIAL numeric(12,3),
    PESO_FINAL numeric(12,3),
    ATIVO integer,
    ID_ESPECIE_GADO bigint,
    CODIGO_EMPRESA integer
);
CREATE INDEX IX_CLASSIFICACAO_PESAGEM_ESP ON ZELTA_PEC.CLASSIFICACAO_PESAGEM (ID_ESPECIE_GADO, CODIGO_EMPRESA);

-- Slaughter nomenclature by company, gender, age, quality and weight class.
CREATE TABLE ZELTA_PEC.NOMENCLATURA_ABATE (
    ID_NOMENCLATURA_ABATE bigint PRIMARY KEY,
    DESCRICAO varchar(100),
    CODIGO_EMPRESA integer,
    ID_ESPECIE_GADO bigint,
    ID_IDADE bigint,
    ID_QUALIDADE_CARCACA bigint,
    ID_CLASSIFICACAO_PESAGEM bigint
);
CREATE INDEX IX_NOMENCLATURA_ABATE_CHAVE ON ZELTA_PEC.NOMENCLATURA_ABATE (CODIGO_EMPRESA, ID_ESPECIE_GADO, ID_IDADE, ID_QUALIDADE_CARCACA, ID_CLASSIFICACAO_PESAGEM);

-- Slaughter record, one row per animal of the day. The A columns hold half A or the whole carcass,
-- the _B columns half B. CRACHA holds the badge as read; once a half is classified the database
-- appends "/" and SEQUENCIA_ABATE (see the triggers below). DATA_ABATE holds the day at midnight,
-- so day queries compare it by equality or by a range and use the indexes.
CREATE TABLE ZELTA_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE bigint PRIMARY KEY,
    CODIGO_EMPRESA integer,
    ID_LOTE_ABATE bigint,
    DATA_ABATE timestamp(0),               -- slaughter day
    SEQUENCIA_ABATE integer,               -- slaughter sequence of the day
    CRACHA varchar(60),                    -- badge; badge/sequence once classified
    SEXO varchar(1),                       -- M / F
    ID_ESPECIE bigint,                     -- gender (ESPECIE_GADO)
    ID_RACA bigint,
    NUMERO_BRINCO varchar(30),             -- ear tag
    TAG_RFID varchar(30),
    ID_DIA bigint,                         -- identification document
    ID_IDADE bigint,
    ID_TIPIFICACAO bigint,                 -- destination class, half A
    ID_TIPIFICACAO_B bigint,
    ID_QUALIDADE bigint,                   -- quality, half A
    ID_QUALIDADE_B bigint,
    ID_TIPIFICACAO_CARCACA bigint,
    ID_CLASSIFICACAO_AUTO integer,         -- automatic grade, half A
    ID_CLASSIFICACAO_AUTO_B integer,
    CLASSIFICADO integer,                  -- half A or whole carcass classified
    CLASSIFICADO_BANDA_B integer,
    CLASSIFICADO_DIF integer,              -- classified at a DIF terminal
    CLASSIFICADO_DIF_BANDA_B integer,
    DATA_CLASSIFICACAO timestamp(0),       -- filled by the database
    USUARIO_CLASSIFICACAO varchar(60),     -- filled by the database
    DATA_CLASS_BANDA_B timestamp(0),
    USUARIO_CLASS_BANDA_B varchar(60),
    ULTIMA_BANDA_CLASSIFICADA varchar(2),  -- A, B or AB
    SEQUENCIA_CLASSIFICACAO integer,
    ULTIMO_PONTO_ATUALIZADO varchar(10),   -- FIN after the final classification
    ID_ENDERECO_ALMOXARIFADO bigint,       -- storage address, half A
    ID_ENDERECO_ALMOXARIFADO_B bigint,
    PROCEDENCIA_CLASSFINAL bigint,         -- destination of half A in its chamber (database)
    PROCEDENCIA_CLASSFINAL_B bigint,
    PROCEDENCIA_FINAL bigint,              -- final destination of half A (database)
    PROCEDENCIA_FINAL_B bigint,
    MOTIVO_DESCLASSIFICACAO varchar(200),  -- disqualification reasons
    ID_CARCACA_PESAGEM bigint,             -- linked weighing
    ID_NOMENCLATURA_ABATE bigint,
    IMPRIMIU integer,                      -- labels printed
    PROCEDENCIA_IMPRESSAO bigint,
    PROCEDENCIA_IMPRESSAO_B bigint,
    SEGUNDA_VIA integer,
    USUARIO_SEGUNDA_VIA varchar(60),
    PROCEDENCIA_IMP_SEGUNDA_VIA bigint,
    PROCEDENCIA_IMP_SEGUNDA_VIA_B bigint,
    DATA_IMP_SEGUNDA_VIA timestamp(0)
);
CREATE INDEX IX_REGISTRO_ABATE_DATA_CRACHA ON ZELTA_PEC.REGISTRO_ABATE (DATA_ABATE, CODIGO_EMPRESA, CRACHA);
CREATE INDEX IX_REGISTRO_ABATE_DATA_SEQ ON ZELTA_PEC.REGISTRO_ABATE (DATA_ABATE, SEQUENCIA_ABATE);
CREATE INDEX IX_REGISTRO_ABATE_LOTE ON ZELTA_PEC.REGISTRO_ABATE (ID_LOTE_ABATE);
CREATE INDEX IX_REGISTRO_ABATE_PESAGEM ON ZELTA_PEC.REGISTRO_ABATE (ID_CARCACA_PESAGEM);
-- By address and day (what an address holds today), and by address among the halves still
-- hanging (classified, not weighed out): never the whole history of a rail.
CREATE INDEX IX_REGISTRO_ABATE_ENDERECO ON ZELTA_PEC.REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO, DATA_ABATE);
CREATE INDEX IX_REGISTRO_ABATE_ENDERECO_B ON ZELTA_PEC.REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO_B, DATA_ABATE);
CREATE INDEX IX_REGISTRO_ABATE_ENDERECO_ABERTO ON ZELTA_PEC.REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO) WHERE ID_CARCACA_PESAGEM IS NULL;
CREATE INDEX IX_REGISTRO_ABATE_ENDERECO_B_ABERTO ON ZELTA_PEC.REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO_B) WHERE ID_CARCACA_PESAGEM IS NULL;

-- Quality occurrences noted for a record at the classification; key from
-- SQ_REGISTRO_ABATE_OCORRENCIA. BANDA is A, B or AB.
CREATE TABLE ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA (
    ID_REGISTRO_ABATE_OCORRENCIA bigint PRIMARY KEY,
    ID_REGISTRO_ABATE bigint,
    ID_OCORRENCIA_QUALIDADE bigint,
    BANDA varchar(2)
);
CREATE INDEX IX_REG_ABATE_OCORRENCIA_REG ON ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE);

-- Disqualification history of a record; key from SQ_HISTORICO_ANOMALIA. The inserting statements
-- fill PONTO_CONTROLE and BANDA when they are passed empty.
CREATE TABLE ZELTA_PEC.HISTORICO_ANOMALIA (
    ID_HISTORICO_ANOMALIA bigint PRIMARY KEY,
    ID_REGISTRO_ABATE bigint,
    RESULTADO_CLASSIFICACAO varchar(10),       -- NE
    MOTIVO_DESCLASSIFICACAO varchar(20),       -- reason SIGLA
    PONTO_CONTROLE varchar(10),                -- FIN, CAL
    BANDA varchar(2)
);
CREATE INDEX IX_HISTORICO_ANOMALIA_REG ON ZELTA_PEC.HISTORICO_ANOMALIA (ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO);

-- Sequences.
-- keys of HISTORICO_ANOMALIA
CREATE SEQUENCE ZELTA_PEC.SQ_HISTORICO_ANOMALIA;
-- keys of REGISTRO_ABATE_OCORRENCIA
CREATE SEQUENCE ZELTA_PEC.SQ_REGISTRO_ABATE_OCORRENCIA;

-- The triggers (classification time, user and badge suffix, final destinations, the weighing's
-- remembered values) are created in routines.sql together with their trigger functions.
