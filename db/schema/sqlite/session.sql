-- Objects created on every SQLite connection, after the schema files are attached.
-- They are TEMP because they read several schema files at once, which a view or trigger stored
-- in one attached file may not do. TEMP objects are found without a schema name, so on SQLite
-- callers reach them unqualified (DUAL, V_POSICAO_ETIQUETA); on PostgreSQL the same view is
-- ZELTA.V_POSICAO_ETIQUETA.

-- Oracle-style one-row table, so "SELECT ... FROM DUAL" runs unchanged.
CREATE TEMP VIEW DUAL AS SELECT 'X' AS DUMMY;

-- Labelled pieces in storage positions (ZELTA.V_POSICAO_ETIQUETA on the suite's databases).
-- The address positions check counts the records of an address whose weighing appears here
-- with TIPO "G", a recent DATA_ABATE and LIBERADO_SAIDA 0 or empty. The plant's own storage
-- module is not included in this substitute, so a piece is simply a carcass weighing whose slaughter
-- record is stored in an address: ID is the weighing key, TIPO is always "G" (a carcass),
-- DATA_ABATE comes from the record and LIBERADO_SAIDA from the weighing (1 once the carcass was
-- released to leave the position).
CREATE TEMP VIEW V_POSICAO_ETIQUETA AS
SELECT CP.ID_CARCACA_PESAGEM AS ID,
       'G' AS TIPO,
       R.DATA_ABATE AS DATA_ABATE,
       COALESCE(CP.LIBERADO_SAIDA, 0) AS LIBERADO_SAIDA
  FROM ZELTA_PEC.CARCACA_PESAGEM CP
  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM
 WHERE R.ID_ENDERECO_ALMOXARIFADO IS NOT NULL
    OR R.ID_ENDERECO_ALMOXARIFADO_B IS NOT NULL;
