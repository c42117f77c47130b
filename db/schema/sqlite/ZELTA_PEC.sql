-- ZELTA_PEC: livestock - the slaughter record and everything the final classification reads
-- or writes around it: lots, purchase orders, reference lists, weighings, disqualification
-- history, occurrences and the company parameters that switch the stations.
--
-- SQLite layout: every schema is a file ATTACHed under the schema name, so each statement names
-- its schema. The loader splits this file on ";" at the end of a line and keeps a trigger whole
-- from its CREATE TRIGGER line to the line "END;". Types follow the driver: INTEGER for keys,
-- codes and flags, REAL for decimals, TEXT for strings, DATE for dates (text
-- 'YYYY-MM-DD HH:MM:SS', converted by the connection layer by this declared type), BLOB for files.

-- Livestock parameters, one row per company. Empty values mostly count as 0;
-- SOLICITA_SENHA_CLASS_FINAL and MANTER_FOCO_CLASS_FINAL count as 1 when empty, so no column has a
-- default.
CREATE TABLE ZELTA_PEC.PARAMETROS (
    CODIGO_EMPRESA INTEGER PRIMARY KEY,
    LAYOUT_ETIQUETA_CLASSIFICACAO INTEGER,   -- ID_LAYOUT_EXP of the carcass labels
    QUANTIDADE_ETIQUETAS INTEGER,            -- copies per print, 1 when empty
    UTILIZA_END_CLASS_FINAL INTEGER,
    INFORMA_GENERO_PRIMEIRO_PONTO INTEGER,
    CONFIRMAR_GENERO_CLAS_FINAL INTEGER,
    MODO_CLASSIFICACAO_FINAL INTEGER,        -- 0 list and reversal shown, 2 wait for the weighing
    SOLICITA_SENHA_CLASS_FINAL INTEGER,      -- empty counts as 1
    MANTER_FOCO_CLASS_FINAL INTEGER,         -- empty counts as 1
    INFORMAR_IDADE_CLASSIF_FINAL INTEGER,
    MODO_DESCLASSIFICACAO_RASTREAB INTEGER,
    TOLERANCIA_MES REAL,                     -- month tolerance of the age disqualification
    UTILIZA_TOLERANCIA_DESCL_IDADE INTEGER,
    LOCAL_IMP_ETQ_RASTREABILIDADE INTEGER,
    UTILIZA_ETIQUETAS_SIMULTANEAS INTEGER,
    IMPRIMIR_P1_TRASEIRO INTEGER,
    IMPRIMIR_P1_DIANTEIRO INTEGER,
    IMPRIMIR_P1_PONTA_AGULHA INTEGER,
    IMPRIMIR_P2_TRASEIRO INTEGER,
    IMPRIMIR_P2_DIANTEIRO INTEGER,
    IMPRIMIR_P2_PONTA_AGULHA INTEGER,
    UTILIZA_APONTAMENTO_OCORRENCIA INTEGER,
    PONTO_DESCLASS_CRONOLOGIA TEXT,          -- FIN = chronology rule applies here
    UTILIZA_DESCLASSIFICACAO_BANDA INTEGER,  -- 1 = per-half work
    VALIDA_DESTINO_CAMARA INTEGER,
    VALIDA_CLASSIF_FINAL_BANDA INTEGER,      -- 1 = half A before half B
    UTILIZA_CLASS_AUTO_CARCACA INTEGER,      -- 0 operator, 1 stored automatic grade, 2 asked of the service
    ID_API_CLASS_AUTO_CARCACA INTEGER,       -- INTEGRACAO_API of the automatic grading
    ID_QUALIDADE_CARCACA_IA INTEGER,         -- default quality when the service gives none
    METODO_IDENTIFICA_ANIMAL_ABATE TEXT,     -- C = whole text is the badge
    ABATE_GENERO_NAO_NEGOCIADO INTEGER       -- 1 = any gender, 0 = only those of the purchase order
);

-- Cattle purchase orders. The company of a slaughter lot and its production line are reached
-- through here.
CREATE TABLE ZELTA_PEC.ORDEM_COMPRA_GADO (
    ID_ORDEM_COMPRA_GADO INTEGER PRIMARY KEY,
    CODIGO_EMPRESA INTEGER,
    ID_LINHA_PRODUCAO INTEGER,
    ID_PROPRIEDADE_RURAL INTEGER,
    ID_ENTIDADE_PROPRIETARIO INTEGER           -- supplier (ZELTA_VEN.ENTIDADE)
);

-- Items of a purchase order: which genders were bought.
CREATE TABLE ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO (
    ID_ITEM_ORDEM_COMPRA_GADO INTEGER PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO INTEGER,
    ID_ESPECIE_GADO INTEGER,
    QUANTIDADE INTEGER
);
CREATE INDEX ZELTA_PEC.IX_ITEM_ORDEM_COMPRA_ORDEM ON ITEM_ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO);

-- Farms the cattle come from.
CREATE TABLE ZELTA_PEC.PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL INTEGER PRIMARY KEY,
    NOME TEXT,
    CNPJ_PROPRIEDADE TEXT,
    INSCRICAO_PRODUTOR TEXT
);

-- Slaughter lots. ID_DESTINO_ABATE is the destination of the whole lot, used when a record has no
-- final destination of its own.
CREATE TABLE ZELTA_PEC.LOTE_ABATE (
    ID_LOTE_ABATE INTEGER PRIMARY KEY,
    ID_ORDEM_COMPRA_GADO INTEGER,
    NUMERO_LOTE INTEGER,
    SEQUENCIA INTEGER,                  -- lot sequence (slaughter schedule number)
    ID_DESTINO_ABATE INTEGER,
    DATA_ABATE DATE
);
CREATE INDEX ZELTA_PEC.IX_LOTE_ABATE_ORDEM ON LOTE_ABATE (ID_ORDEM_COMPRA_GADO);

-- Pens of a lot; their heads add up to the lot size.
CREATE TABLE ZELTA_PEC.LOTE_ABATE_CURRAL (
    ID_LOTE_ABATE_CURRAL INTEGER PRIMARY KEY,
    ID_LOTE_ABATE INTEGER,
    CURRAL TEXT,
    QUANTIDADE INTEGER
);
CREATE INDEX ZELTA_PEC.IX_LOTE_ABATE_CURRAL_LOTE ON LOTE_ABATE_CURRAL (ID_LOTE_ABATE);

-- Genders grouping the ESPECIE_GADO rows; the age bands allowed are set per gender.
CREATE TABLE ZELTA_PEC.GENERO (
    ID_GENERO INTEGER PRIMARY KEY,
    DESCRICAO TEXT
);

-- What the operator calls the gender of the animal. PESAGEM = U means one weight is enough for the
-- carcass.
CREATE TABLE ZELTA_PEC.ESPECIE_GADO (
    ID_ESPECIE_GADO INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    ATIVO INTEGER,
    SEXO TEXT,                            -- M / F
    ID_GENERO INTEGER,
    SEQUENCIAL_PRODUTO INTEGER,           -- ZELTA_VEN.PRODUTO
    PESAGEM TEXT                          -- U = single weight
);

-- Age bands in months.
CREATE TABLE ZELTA_PEC.IDADE (
    ID_IDADE INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    MESES_INICIO INTEGER,
    MESES_FIM INTEGER
);

-- Age bands allowed for a gender; a gender without rows allows every band.
CREATE TABLE ZELTA_PEC.GENERO_IDADE (
    ID_GENERO INTEGER,
    ID_IDADE INTEGER,
    PRIMARY KEY (ID_GENERO, ID_IDADE)
);

-- Destination classes (F6 Destino).
CREATE TABLE ZELTA_PEC.TIPIFICACAO_GADO (
    ID_TIPIFICACAO_GADO INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    DESCONTO REAL,
    SIGLA TEXT,
    ATIVO INTEGER
);

-- Finish qualities (F8). ID_CLASSIFICACAO is the grade code of the automatic classification.
CREATE TABLE ZELTA_PEC.QUALIDADE_CARCACA (
    ID_QUALIDADE_CARCACA INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    ID_CLASSIFICACAO INTEGER,                  -- automatic grade code
    ATIVO INTEGER
);

-- Carcass conformation classes (F7).
CREATE TABLE ZELTA_PEC.TIPIFICACAO_CARCACA (
    ID_TIPIFICACAO_CARCACA INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    ATIVO INTEGER
);

-- Quality occurrence codes (bruises and the like) the operator notes per half.
CREATE TABLE ZELTA_PEC.OCORRENCIA_QUALIDADE (
    ID_OCORRENCIA_QUALIDADE INTEGER PRIMARY KEY,
    CODIGO TEXT,
    DESCRICAO TEXT,
    ATIVO INTEGER
);

-- Breeds; CONTROLA_CLASSIFICACAO_RACA = 1 gives the carcass a slaughter nomenclature.
CREATE TABLE ZELTA_PEC.RACA (
    ID_RACA INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    CONTROLA_CLASSIFICACAO_RACA INTEGER
);

-- Animal identification documents with the birth date and the declared age band. The age in months
-- is computed by the query from DATA_NASCIMENTO.
CREATE TABLE ZELTA_PEC.DIA (
    ID_DIA INTEGER PRIMARY KEY,
    NUMERO_DIA TEXT,
    DATA_NASCIMENTO DATE,
    ID_IDADE INTEGER
);

-- Destinations (markets). A larger PRIORIDADE is a lower grade: carcasses are downgraded towards
-- larger values. The chronology columns are the age range a destination demands.
CREATE TABLE ZELTA_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE INTEGER PRIMARY KEY,
    SIGLA TEXT,
    DESCRICAO TEXT,
    PRIORIDADE INTEGER,
    TIPO_DESTINO TEXT,                     -- P = market destination
    ATIVO INTEGER,
    EXIGENCIA_CRONOLOGIA INTEGER,          -- 1 = age range demanded
    MES_MININO_CRONOLOGIA INTEGER,
    MES_MAXIMO_CRONOLOGIA INTEGER,
    MOTIVO_DESCLASS_CRONOLOGIA TEXT        -- SIGLA of MOTIVO_DESCLASSIFICACAO
);
-- The downgrade of a classified half (trigger TG_REGISTRO_ABATE_PROCEDENCIA) looks for the next
-- larger PRIORIDADE.
CREATE INDEX ZELTA_PEC.IX_DESTINO_ABATE_PRIORIDADE ON DESTINO_ABATE (PRIORIDADE);

-- Disqualification reasons, known by SIGLA (I#D.I.A. is the identification-document disagreement).
-- A null ATIVO counts as active.
CREATE TABLE ZELTA_PEC.MOTIVO_DESCLASSIFICACAO (
    ID_MOTIVO_DESCLASSIFICACAO INTEGER PRIMARY KEY,
    SIGLA TEXT,
    DESCRICAO TEXT,
    ATIVO INTEGER,
    VISIB_ENDERECAMENTO INTEGER                      -- 1 = offered by the reason dialog
);
CREATE INDEX ZELTA_PEC.IX_MOTIVO_DESCLASS_SIGLA ON MOTIVO_DESCLASSIFICACAO (SIGLA);

-- Which reason downgrades which destination (DESCLASSIFICA = 1).
CREATE TABLE ZELTA_PEC.DESTINO_ABATE_MOTIVO (
    ID_DESTINO_ABATE_MOTIVO INTEGER PRIMARY KEY,
    ID_DESTINO_ABATE INTEGER,
    MOTIVO_DESCLASSIFICACAO TEXT,                 -- reason SIGLA
    DESCLASSIFICA INTEGER
);
CREATE UNIQUE INDEX ZELTA_PEC.UX_DESTINO_ABATE_MOTIVO ON DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO);

-- Release of a chamber per slaughter date; a chamber whose latest other-day row is not released is
-- left out of the address list.
CREATE TABLE ZELTA_PEC.HISTORICO_ABERTURA_CAMARA (
    ID_HISTORICO_ABERTURA_CAMARA INTEGER PRIMARY KEY,
    ID_CAMARA INTEGER,
    DATA_ABATE DATE,
    LIBERADA INTEGER
);
CREATE INDEX ZELTA_PEC.IX_HIST_ABERTURA_CAMARA ON HISTORICO_ABERTURA_CAMARA (ID_CAMARA, DATA_ABATE);

-- Carcass weighings made at the scale stations, one weight per half. The lowest unclaimed key of a
-- lot is linked first. LIBERADO_SAIDA = 1 once the weighed carcass has been released to leave its
-- storage position.
CREATE TABLE ZELTA_PEC.CARCACA_PESAGEM (
    ID_CARCACA_PESAGEM INTEGER PRIMARY KEY,
    ID_LOTE_ABATE INTEGER,
    NOME_TERMINAL TEXT,                      -- ESTACAO of the scale
    DATA_PESAGEM DATE,
    PESO1 REAL,                              -- half A
    PESO2 REAL,                              -- half B
    LOCAL_PESAGEM_DIF TEXT,                  -- D and B are never linked; null counts as A
    ID_CLASSIFICACAO_PESAGEM INTEGER,
    ID_ENDERECO_ALMOXARIFADO INTEGER,
    ID_ENDERECO_ALMOXARIFADO_B INTEGER,
    ID_ESPECIE_GADO INTEGER,
    ID_TIPIFICACAO_GADO INTEGER,
    ID_TIPIFICACAO_GADO_B INTEGER,
    ID_TIPIFICACAO_CARCACA INTEGER,
    ID_QUALIDADE_CARCACA INTEGER,
    CODIGO_ALMOXARIFADO INTEGER,
    ID_IDADE INTEGER,
    LIBERADO_SAIDA INTEGER                   -- 1 = released to leave storage
);
CREATE INDEX ZELTA_PEC.IX_CARCACA_PESAGEM_LOTE ON CARCACA_PESAGEM (ID_LOTE_ABATE, ID_CARCACA_PESAGEM);
-- What an address holds by weighing: the halves whose weight is still empty, under per-half
-- work, found among those alone (every weighing of the history keeps its rail, and a rail's
-- whole history read at each save grows with the plant's age). On the weight expression rather
-- than partial: PostgreSQL then knows how few they are and keeps the plan small.
CREATE INDEX ZELTA_PEC.IX_CARCACA_PESAGEM_ENDERECO_A ON CARCACA_PESAGEM (ID_ENDERECO_ALMOXARIFADO, (COALESCE(PESO1, 0)));
CREATE INDEX ZELTA_PEC.IX_CARCACA_PESAGEM_ENDERECO_B ON CARCACA_PESAGEM (ID_ENDERECO_ALMOXARIFADO, (COALESCE(PESO2, 0)));

-- What a weighing's classification columns held before anything changed them: the values the
-- scale left, remembered the first time a statement writes one of these columns (trigger
-- TG_CARCACA_PESAGEM_ORIGINAL below; in practice the final classification's copy of the record
-- into the weighing). The reversal of the final classification puts them back
-- (routines/ESTORNAR_CLASSIFICACAO_FINAL.sql) and forgets the row once neither half of the
-- carcass is classified. A weighing whose classification came with the row has none.
CREATE TABLE ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL (
    ID_CARCACA_PESAGEM INTEGER PRIMARY KEY,
    ID_ESPECIE_GADO INTEGER,
    ID_TIPIFICACAO_GADO INTEGER,
    ID_TIPIFICACAO_GADO_B INTEGER,
    ID_TIPIFICACAO_CARCACA INTEGER,
    ID_QUALIDADE_CARCACA INTEGER,
    ID_ENDERECO_ALMOXARIFADO INTEGER,
    ID_ENDERECO_ALMOXARIFADO_B INTEGER,
    ID_CLASSIFICACAO_PESAGEM INTEGER,
    CODIGO_ALMOXARIFADO INTEGER,
    ID_IDADE INTEGER
);

-- Carcass barcodes answered by the traceability service. DATA_ABATE is text (dd/mm/yyyy) as the
-- service gives it.
CREATE TABLE ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE (
    ID_CARCACA_PESAGEM_ECOTRACE INTEGER PRIMARY KEY,
    ID_CARCACA_PESAGEM INTEGER,
    CODIGO_BARRA TEXT,
    DATA_ABATE TEXT,                                  -- dd/mm/yyyy
    SEQUENCIAL INTEGER,
    NUMERO_LOTE_ABATE TEXT,
    TIPO_SELO TEXT,
    PESO_VIVO REAL,
    PESO_CARCACA REAL,
    PESO_PAGADORIA REAL,
    NUMERO_LADO INTEGER
);
CREATE INDEX ZELTA_PEC.IX_CARCACA_PESAGEM_ECOTRACE ON CARCACA_PESAGEM_ECOTRACE (ID_CARCACA_PESAGEM);

-- The module's own table: traceability sends waiting for delivery, when the installation keeps
-- them in the plant database ([Rastreabilidade] FilaDeEnvio=1 in zelta.ini). A save inserts its
-- entries in its own transaction, so an entry exists exactly when its classification was
-- committed; the workstation's sender deletes an entry once the service accepted it. Rows are
-- keys, not request bodies: the body is read again at send time, as the direct send reads it.
-- TIPO: C the classification of band BANDA (1 half A, 2 half B), P its rescue weight.
-- TENTATIVAS counts the rounds (three attempts each) that failed; PROXIMA_TENTATIVA is the
-- workstation's clock time the next round waits for (empty: at once).
CREATE TABLE ZELTA_PEC.CLASSIF_FINAL_ENVIO_PENDENTE (
    ID_ENVIO_PENDENTE INTEGER PRIMARY KEY,            -- insertion order: oldest first
    DATA_CRIACAO DATE,                                -- server time of the save
    ESTACAO TEXT NOT NULL,                            -- the workstation whose sender delivers it
    CODIGO_EMPRESA INTEGER NOT NULL,                  -- company of the credentials
    ID_REGISTRO_ABATE INTEGER NOT NULL,
    ID_LOTE_ABATE INTEGER NOT NULL,
    BANDA INTEGER NOT NULL,                           -- 1 or 2
    TIPO TEXT NOT NULL,                               -- C or P
    TERMINAL_DIF INTEGER NOT NULL,                    -- 1: saved at a final-inspection terminal
    TENTATIVAS INTEGER DEFAULT 0 NOT NULL,
    PROXIMA_TENTATIVA DATE
);
CREATE INDEX ZELTA_PEC.IX_CLASSIF_FINAL_ENVIO_ESTACAO ON CLASSIF_FINAL_ENVIO_PENDENTE (ESTACAO, ID_ENVIO_PENDENTE);

-- Weight classes: inclusive range of the total carcass weight per gender and company.
CREATE TABLE ZELTA_PEC.CLASSIFICACAO_PESAGEM (
    ID_CLASSIFICACAO_PESAGEM INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    PESO_INICIAL REAL,
    PESO_FINAL REAL,
    ATIVO INTEGER,
    ID_ESPECIE_GADO INTEGER,
    CODIGO_EMPRESA INTEGER
);
CREATE INDEX ZELTA_PEC.IX_CLASSIFICACAO_PESAGEM_ESP ON CLASSIFICACAO_PESAGEM (ID_ESPECIE_GADO, CODIGO_EMPRESA);

-- Slaughter nomenclature by company, gender, age, quality and weight class.
CREATE TABLE ZELTA_PEC.NOMENCLATURA_ABATE (
    ID_NOMENCLATURA_ABATE INTEGER PRIMARY KEY,
    DESCRICAO TEXT,
    CODIGO_EMPRESA INTEGER,
    ID_ESPECIE_GADO INTEGER,
    ID_IDADE INTEGER,
    ID_QUALIDADE_CARCACA INTEGER,
    ID_CLASSIFICACAO_PESAGEM INTEGER
);
CREATE INDEX ZELTA_PEC.IX_NOMENCLATURA_ABATE_CHAVE ON NOMENCLATURA_ABATE (CODIGO_EMPRESA, ID_ESPECIE_GADO, ID_IDADE, ID_QUALIDADE_CARCACA, ID_CLASSIFICACAO_PESAGEM);

-- Slaughter record, one row per animal of the day. The A columns hold half A or the whole carcass,
-- the _B columns half B. CRACHA holds the badge as read; once a half is classified the database
-- appends "/" and SEQUENCIA_ABATE (see the triggers below). DATA_ABATE holds the day at midnight,
-- so day queries compare it by equality or by a range and use the indexes.
CREATE TABLE ZELTA_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE INTEGER PRIMARY KEY,
    CODIGO_EMPRESA INTEGER,
    ID_LOTE_ABATE INTEGER,
    DATA_ABATE DATE,                        -- slaughter day
    SEQUENCIA_ABATE INTEGER,                -- slaughter sequence of the day
    CRACHA TEXT,                            -- badge; badge/sequence once classified
    SEXO TEXT,                              -- M / F
    ID_ESPECIE INTEGER,                     -- gender (ESPECIE_GADO)
    ID_RACA INTEGER,
    NUMERO_BRINCO TEXT,                     -- ear tag
    TAG_RFID TEXT,
    ID_DIA INTEGER,                         -- identification document
    ID_IDADE INTEGER,
    ID_TIPIFICACAO INTEGER,                 -- destination class, half A
    ID_TIPIFICACAO_B INTEGER,
    ID_QUALIDADE INTEGER,                   -- quality, half A
    ID_QUALIDADE_B INTEGER,
    ID_TIPIFICACAO_CARCACA INTEGER,
    ID_CLASSIFICACAO_AUTO INTEGER,          -- automatic grade, half A
    ID_CLASSIFICACAO_AUTO_B INTEGER,
    CLASSIFICADO INTEGER,                   -- half A or whole carcass classified
    CLASSIFICADO_BANDA_B INTEGER,
    CLASSIFICADO_DIF INTEGER,               -- classified at a DIF terminal
    CLASSIFICADO_DIF_BANDA_B INTEGER,
    DATA_CLASSIFICACAO DATE,                -- filled by the database
    USUARIO_CLASSIFICACAO TEXT,             -- filled by the database
    DATA_CLASS_BANDA_B DATE,
    USUARIO_CLASS_BANDA_B TEXT,
    ULTIMA_BANDA_CLASSIFICADA TEXT,         -- A, B or AB
    SEQUENCIA_CLASSIFICACAO INTEGER,
    ULTIMO_PONTO_ATUALIZADO TEXT,           -- FIN after the final classification
    ID_ENDERECO_ALMOXARIFADO INTEGER,       -- storage address, half A
    ID_ENDERECO_ALMOXARIFADO_B INTEGER,
    PROCEDENCIA_CLASSFINAL INTEGER,         -- destination of half A in its chamber (database)
    PROCEDENCIA_CLASSFINAL_B INTEGER,
    PROCEDENCIA_FINAL INTEGER,              -- final destination of half A (database)
    PROCEDENCIA_FINAL_B INTEGER,
    MOTIVO_DESCLASSIFICACAO TEXT,           -- disqualification reasons
    ID_CARCACA_PESAGEM INTEGER,             -- linked weighing
    ID_NOMENCLATURA_ABATE INTEGER,
    IMPRIMIU INTEGER,                       -- labels printed
    PROCEDENCIA_IMPRESSAO INTEGER,
    PROCEDENCIA_IMPRESSAO_B INTEGER,
    SEGUNDA_VIA INTEGER,
    USUARIO_SEGUNDA_VIA TEXT,
    PROCEDENCIA_IMP_SEGUNDA_VIA INTEGER,
    PROCEDENCIA_IMP_SEGUNDA_VIA_B INTEGER,
    DATA_IMP_SEGUNDA_VIA DATE
);
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_DATA_CRACHA ON REGISTRO_ABATE (DATA_ABATE, CODIGO_EMPRESA, CRACHA);
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_DATA_SEQ ON REGISTRO_ABATE (DATA_ABATE, SEQUENCIA_ABATE);
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_LOTE ON REGISTRO_ABATE (ID_LOTE_ABATE);
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_PESAGEM ON REGISTRO_ABATE (ID_CARCACA_PESAGEM);
-- By address and day (what an address holds today), and by address among the halves still
-- hanging (classified, not weighed out): never the whole history of a rail.
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_ENDERECO ON REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO, DATA_ABATE);
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_ENDERECO_B ON REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO_B, DATA_ABATE);
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_ENDERECO_ABERTO ON REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO) WHERE ID_CARCACA_PESAGEM IS NULL;
CREATE INDEX ZELTA_PEC.IX_REGISTRO_ABATE_ENDERECO_B_ABERTO ON REGISTRO_ABATE (ID_ENDERECO_ALMOXARIFADO_B) WHERE ID_CARCACA_PESAGEM IS NULL;

-- Quality occurrences noted for a record at the classification; key from
-- SQ_REGISTRO_ABATE_OCORRENCIA. BANDA is A, B or AB.
CREATE TABLE ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA (
    ID_REGISTRO_ABATE_OCORRENCIA INTEGER PRIMARY KEY,
    ID_REGISTRO_ABATE INTEGER,
    ID_OCORRENCIA_QUALIDADE INTEGER,
    BANDA TEXT
);
CREATE INDEX ZELTA_PEC.IX_REG_ABATE_OCORRENCIA_REG ON REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE);

-- Disqualification history of a record; key from SQ_HISTORICO_ANOMALIA. The inserting statements
-- fill PONTO_CONTROLE and BANDA when they are passed empty.
CREATE TABLE ZELTA_PEC.HISTORICO_ANOMALIA (
    ID_HISTORICO_ANOMALIA INTEGER PRIMARY KEY,
    ID_REGISTRO_ABATE INTEGER,
    RESULTADO_CLASSIFICACAO TEXT,               -- NE
    MOTIVO_DESCLASSIFICACAO TEXT,               -- reason SIGLA
    PONTO_CONTROLE TEXT,                        -- FIN, CAL
    BANDA TEXT
);
CREATE INDEX ZELTA_PEC.IX_HISTORICO_ANOMALIA_REG ON HISTORICO_ANOMALIA (ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO);

-- Sequences. SQLite has none, so NEXTVAL('ZELTA_PEC.SQ_...') (registered by the connection) reads
-- VALOR + 1 from this table and stores it back. NOME is the fully qualified upper-case sequence
-- name.
CREATE TABLE ZELTA_PEC.SEQUENCIAS (
    NOME  TEXT PRIMARY KEY,
    VALOR INTEGER NOT NULL
);
-- keys of HISTORICO_ANOMALIA
INSERT INTO ZELTA_PEC.SEQUENCIAS (NOME, VALOR) VALUES ('ZELTA_PEC.SQ_HISTORICO_ANOMALIA', 0);
-- keys of REGISTRO_ABATE_OCORRENCIA
INSERT INTO ZELTA_PEC.SEQUENCIAS (NOME, VALOR) VALUES ('ZELTA_PEC.SQ_REGISTRO_ABATE_OCORRENCIA', 0);

-- Classification time and user of half A (or of the whole carcass).
-- The stations never write DATA_CLASSIFICACAO or USUARIO_CLASSIFICACAO themselves: the weighing
-- station looks only for records whose DATA_CLASSIFICACAO is empty, the classified grid shows
-- time and user, and start-up reads the last badge from records where both are filled. So when
-- CLASSIFICADO turns 1 the database stamps the server time and the connected user. A value the
-- same update wrote is kept; an empty one, or one left over from an earlier classification
-- (the update did not touch it), is replaced. SQLite cannot change NEW, hence an AFTER trigger
-- that updates the row by its key (recursive triggers are off, and this update does not touch
-- the column the trigger watches anyway).
CREATE TRIGGER ZELTA_PEC.TG_REGISTRO_ABATE_CLASSIF_A
AFTER UPDATE OF CLASSIFICADO ON REGISTRO_ABATE
FOR EACH ROW
WHEN NEW.CLASSIFICADO = 1 AND COALESCE(OLD.CLASSIFICADO, 0) <> 1
BEGIN
    UPDATE REGISTRO_ABATE
       SET DATA_CLASSIFICACAO = CASE WHEN NEW.DATA_CLASSIFICACAO IS NULL
                                       OR NEW.DATA_CLASSIFICACAO IS OLD.DATA_CLASSIFICACAO
                                     THEN SYSDATE() ELSE NEW.DATA_CLASSIFICACAO END,
           USUARIO_CLASSIFICACAO = CASE WHEN NEW.USUARIO_CLASSIFICACAO IS NULL
                                          OR NEW.USUARIO_CLASSIFICACAO IS OLD.USUARIO_CLASSIFICACAO
                                        THEN ZELTA_USER() ELSE NEW.USUARIO_CLASSIFICACAO END
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE;
END;

-- The same for half B. The classification station writes DATA_CLASS_BANDA_B and
-- USUARIO_CLASS_BANDA_B itself, and those values are kept; this fills them for any other writer.
CREATE TRIGGER ZELTA_PEC.TG_REGISTRO_ABATE_CLASSIF_B
AFTER UPDATE OF CLASSIFICADO_BANDA_B ON REGISTRO_ABATE
FOR EACH ROW
WHEN NEW.CLASSIFICADO_BANDA_B = 1 AND COALESCE(OLD.CLASSIFICADO_BANDA_B, 0) <> 1
BEGIN
    UPDATE REGISTRO_ABATE
       SET DATA_CLASS_BANDA_B = CASE WHEN NEW.DATA_CLASS_BANDA_B IS NULL
                                       OR NEW.DATA_CLASS_BANDA_B IS OLD.DATA_CLASS_BANDA_B
                                     THEN SYSDATE() ELSE NEW.DATA_CLASS_BANDA_B END,
           USUARIO_CLASS_BANDA_B = CASE WHEN NEW.USUARIO_CLASS_BANDA_B IS NULL
                                          OR NEW.USUARIO_CLASS_BANDA_B IS OLD.USUARIO_CLASS_BANDA_B
                                        THEN ZELTA_USER() ELSE NEW.USUARIO_CLASS_BANDA_B END
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE;
END;

-- Classified badges carry their slaughter sequence: CRACHA "0012" of sequence 15 becomes
-- "0012/15" when the first half (or the whole carcass) is classified. The weighing station
-- prints its labels for badge + "/" + sequence, and start-up recovers the last badge by
-- removing that suffix. Classifying the other half later finds the suffix already there and
-- leaves the badge alone, so it is never appended twice. The lookups of the classification
-- station compare only the badge's leading characters, so they still find the open half.
CREATE TRIGGER ZELTA_PEC.TG_REGISTRO_ABATE_CRACHA
AFTER UPDATE OF CLASSIFICADO, CLASSIFICADO_BANDA_B ON REGISTRO_ABATE
FOR EACH ROW
WHEN (NEW.CLASSIFICADO = 1 AND COALESCE(OLD.CLASSIFICADO, 0) <> 1)
  OR (NEW.CLASSIFICADO_BANDA_B = 1 AND COALESCE(OLD.CLASSIFICADO_BANDA_B, 0) <> 1)
BEGIN
    UPDATE REGISTRO_ABATE
       SET CRACHA = CRACHA || '/' || SEQUENCIA_ABATE
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE
       AND CRACHA IS NOT NULL
       AND SEQUENCIA_ABATE IS NOT NULL
       AND substr(CRACHA, -length('/' || SEQUENCIA_ABATE)) <> '/' || SEQUENCIA_ABATE;
END;

-- Rows that arrive already classified (demo data, imports) get the same time, user and badge
-- suffix, so every classified record looks alike whoever wrote it. Values given by the insert
-- are kept.
CREATE TRIGGER ZELTA_PEC.TG_REGISTRO_ABATE_CLASSIF_INS
AFTER INSERT ON REGISTRO_ABATE
FOR EACH ROW
WHEN NEW.CLASSIFICADO = 1 OR NEW.CLASSIFICADO_BANDA_B = 1
BEGIN
    UPDATE REGISTRO_ABATE
       SET DATA_CLASSIFICACAO = CASE WHEN NEW.CLASSIFICADO = 1
                                     THEN COALESCE(NEW.DATA_CLASSIFICACAO, SYSDATE())
                                     ELSE NEW.DATA_CLASSIFICACAO END,
           USUARIO_CLASSIFICACAO = CASE WHEN NEW.CLASSIFICADO = 1
                                        THEN COALESCE(NEW.USUARIO_CLASSIFICACAO, ZELTA_USER())
                                        ELSE NEW.USUARIO_CLASSIFICACAO END,
           DATA_CLASS_BANDA_B = CASE WHEN NEW.CLASSIFICADO_BANDA_B = 1
                                     THEN COALESCE(NEW.DATA_CLASS_BANDA_B, SYSDATE())
                                     ELSE NEW.DATA_CLASS_BANDA_B END,
           USUARIO_CLASS_BANDA_B = CASE WHEN NEW.CLASSIFICADO_BANDA_B = 1
                                        THEN COALESCE(NEW.USUARIO_CLASS_BANDA_B, ZELTA_USER())
                                        ELSE NEW.USUARIO_CLASS_BANDA_B END,
           CRACHA = CASE WHEN CRACHA IS NOT NULL AND SEQUENCIA_ABATE IS NOT NULL
                          AND substr(CRACHA, -length('/' || SEQUENCIA_ABATE)) <> '/' || SEQUENCIA_ABATE
                         THEN CRACHA || '/' || SEQUENCIA_ABATE ELSE CRACHA END
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE;
END;

-- Final destinations of the classified halves (the rule is spelled out in TABLES.md, "Database-
-- side effects"). The chamber destination check, the reason dialog, the band-order check, the
-- recent list and the labels read PROCEDENCIA_CLASSFINAL / PROCEDENCIA_FINAL (_B for half B);
-- no station writes them. Whenever a statement writes CLASSIFICADO or CLASSIFICADO_BANDA_B and
-- a half is classified, each classified half gets
--     start = PROCEDENCIA_CLASSFINAL, else PROCEDENCIA_FINAL, else the lot's ID_DESTINO_ABATE;
--     while a HISTORICO_ANOMALIA entry of the record for that half (BANDA not naming the other
--     half) gives a reason that disqualifies the current destination (DESTINO_ABATE_MOTIVO,
--     DESCLASSIFICA = 1), move to the active market destination (TIPO_DESTINO P) with the next
--     larger PRIORIDADE (smallest key among equals), if there is one;
-- and both columns of the half take the result. Starting from the half's previous result gives
-- the same destination as starting over, as entries are only ever added, so the rule can run
-- again at any time: the two triggers after this one run it again by rewriting CLASSIFICADO
-- with its own value. The first statement reads the row as it stands before it, so the second
-- copies the result into PROCEDENCIA_FINAL. Halves that are not classified are left alone.
CREATE TRIGGER ZELTA_PEC.TG_REGISTRO_ABATE_PROCEDENCIA
AFTER UPDATE OF CLASSIFICADO, CLASSIFICADO_BANDA_B ON REGISTRO_ABATE
FOR EACH ROW
WHEN NEW.CLASSIFICADO = 1 OR NEW.CLASSIFICADO_BANDA_B = 1
BEGIN
    UPDATE REGISTRO_ABATE
       SET PROCEDENCIA_CLASSFINAL = CASE WHEN CLASSIFICADO = 1 THEN (
               WITH RECURSIVE CADEIA (ID_DESTINO_ABATE, PRIORIDADE, PASSO) AS (
                   SELECT COALESCE(R.PROCEDENCIA_CLASSFINAL, R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE),
                          D.PRIORIDADE, 0
                     FROM REGISTRO_ABATE R
                     LEFT JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
                     LEFT JOIN DESTINO_ABATE D
                            ON D.ID_DESTINO_ABATE = COALESCE(R.PROCEDENCIA_CLASSFINAL,
                                                             R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE)
                    WHERE R.ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE
                   UNION ALL
                   SELECT N.ID_DESTINO_ABATE, N.PRIORIDADE, C.PASSO + 1
                     FROM CADEIA C
                     JOIN DESTINO_ABATE N
                       ON N.ID_DESTINO_ABATE = (SELECT X.ID_DESTINO_ABATE FROM DESTINO_ABATE X
                                                 WHERE X.PRIORIDADE > C.PRIORIDADE
                                                   AND X.TIPO_DESTINO = 'P' AND X.ATIVO = 1
                                                 ORDER BY X.PRIORIDADE, X.ID_DESTINO_ABATE LIMIT 1)
                    WHERE EXISTS (SELECT 1
                                    FROM HISTORICO_ANOMALIA H
                                    JOIN DESTINO_ABATE_MOTIVO M
                                      ON M.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
                                     AND M.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO
                                   WHERE H.ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE
                                     AND COALESCE(H.BANDA, 'AB') <> 'B'
                                     AND M.DESCLASSIFICA = 1))
               SELECT ID_DESTINO_ABATE FROM CADEIA ORDER BY PASSO DESC LIMIT 1)
           ELSE PROCEDENCIA_CLASSFINAL END,
           PROCEDENCIA_CLASSFINAL_B = CASE WHEN CLASSIFICADO_BANDA_B = 1 THEN (
               WITH RECURSIVE CADEIA (ID_DESTINO_ABATE, PRIORIDADE, PASSO) AS (
                   SELECT COALESCE(R.PROCEDENCIA_CLASSFINAL_B, R.PROCEDENCIA_FINAL_B, L.ID_DESTINO_ABATE),
                          D.PRIORIDADE, 0
                     FROM REGISTRO_ABATE R
                     LEFT JOIN LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
                     LEFT JOIN DESTINO_ABATE D
                            ON D.ID_DESTINO_ABATE = COALESCE(R.PROCEDENCIA_CLASSFINAL_B,
                                                             R.PROCEDENCIA_FINAL_B, L.ID_DESTINO_ABATE)
                    WHERE R.ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE
                   UNION ALL
                   SELECT N.ID_DESTINO_ABATE, N.PRIORIDADE, C.PASSO + 1
                     FROM CADEIA C
                     JOIN DESTINO_ABATE N
                       ON N.ID_DESTINO_ABATE = (SELECT X.ID_DESTINO_ABATE FROM DESTINO_ABATE X
                                                 WHERE X.PRIORIDADE > C.PRIORIDADE
                                                   AND X.TIPO_DESTINO = 'P' AND X.ATIVO = 1
                                                 ORDER BY X.PRIORIDADE, X.ID_DESTINO_ABATE LIMIT 1)
                    WHERE EXISTS (SELECT 1
                                    FROM HISTORICO_ANOMALIA H
                                    JOIN DESTINO_ABATE_MOTIVO M
                                      ON M.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
                                     AND M.MOTIVO_DESCLASSIFICACAO = H.MOTIVO_DESCLASSIFICACAO
                                   WHERE H.ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE
                                     AND COALESCE(H.BANDA, 'AB') <> 'A'
                                     AND M.DESCLASSIFICA = 1))
               SELECT ID_DESTINO_ABATE FROM CADEIA ORDER BY PASSO DESC LIMIT 1)
           ELSE PROCEDENCIA_CLASSFINAL_B END
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE;
    UPDATE REGISTRO_ABATE
       SET PROCEDENCIA_FINAL = CASE WHEN CLASSIFICADO = 1 THEN PROCEDENCIA_CLASSFINAL
                                    ELSE PROCEDENCIA_FINAL END,
           PROCEDENCIA_FINAL_B = CASE WHEN CLASSIFICADO_BANDA_B = 1 THEN PROCEDENCIA_CLASSFINAL_B
                                      ELSE PROCEDENCIA_FINAL_B END
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE;
END;

-- Rows inserted already classified get their final destinations the same way.
CREATE TRIGGER ZELTA_PEC.TG_REGISTRO_ABATE_PROCEDENCIA_INS
AFTER INSERT ON REGISTRO_ABATE
FOR EACH ROW
WHEN NEW.CLASSIFICADO = 1 OR NEW.CLASSIFICADO_BANDA_B = 1
BEGIN
    UPDATE REGISTRO_ABATE
       SET CLASSIFICADO = CLASSIFICADO
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE;
END;

-- A history entry written for a half already classified moves that half's final destinations
-- at once: the reason dialog writes entries for every half stored in the address after the
-- record being saved has been applied, in the same transaction. Entries for a half not yet
-- classified wait for its classification.
CREATE TRIGGER ZELTA_PEC.TG_HISTORICO_ANOMALIA_PROCEDENCIA
AFTER INSERT ON HISTORICO_ANOMALIA
FOR EACH ROW
BEGIN
    UPDATE REGISTRO_ABATE
       SET CLASSIFICADO = CLASSIFICADO
     WHERE ID_REGISTRO_ABATE = NEW.ID_REGISTRO_ABATE
       AND ((CLASSIFICADO = 1 AND COALESCE(NEW.BANDA, 'AB') <> 'B')
         OR (CLASSIFICADO_BANDA_B = 1 AND COALESCE(NEW.BANDA, 'AB') <> 'A'));
END;

-- Remembers a weighing's classification columns before their first change (table
-- CARCACA_PESAGEM_ORIGINAL above), so the reversal can put back what the scale left.
CREATE TRIGGER ZELTA_PEC.TG_CARCACA_PESAGEM_ORIGINAL
AFTER UPDATE OF ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, ID_TIPIFICACAO_CARCACA,
                ID_QUALIDADE_CARCACA, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B,
                ID_CLASSIFICACAO_PESAGEM, CODIGO_ALMOXARIFADO, ID_IDADE ON CARCACA_PESAGEM
FOR EACH ROW
BEGIN
    INSERT INTO CARCACA_PESAGEM_ORIGINAL
           (ID_CARCACA_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B,
            ID_TIPIFICACAO_CARCACA, ID_QUALIDADE_CARCACA, ID_ENDERECO_ALMOXARIFADO,
            ID_ENDERECO_ALMOXARIFADO_B, ID_CLASSIFICACAO_PESAGEM, CODIGO_ALMOXARIFADO, ID_IDADE)
    SELECT OLD.ID_CARCACA_PESAGEM, OLD.ID_ESPECIE_GADO, OLD.ID_TIPIFICACAO_GADO,
           OLD.ID_TIPIFICACAO_GADO_B, OLD.ID_TIPIFICACAO_CARCACA, OLD.ID_QUALIDADE_CARCACA,
           OLD.ID_ENDERECO_ALMOXARIFADO, OLD.ID_ENDERECO_ALMOXARIFADO_B,
           OLD.ID_CLASSIFICACAO_PESAGEM, OLD.CODIGO_ALMOXARIFADO, OLD.ID_IDADE
     WHERE NOT EXISTS (SELECT 1 FROM CARCACA_PESAGEM_ORIGINAL O
                        WHERE O.ID_CARCACA_PESAGEM = OLD.ID_CARCACA_PESAGEM);
END;
