-- ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL(p_id_registro_abate, p_banda)
-- Undoes the final classification of one half so that its badge can be read again and the half
-- saved again with its own weighing.
-- Binds: :p_id_registro_abate (the record), :p_banda ("A", "B" or "AB"). Procedure: no result.
-- The caller commits.
--
-- What the reversal resets on the record:
--   "A" (or "AB"): CLASSIFICADO and CLASSIFICADO_DIF to 0, DATA_CLASSIFICACAO and
--     USUARIO_CLASSIFICACAO emptied, the storage address and the chamber destination
--     (PROCEDENCIA_CLASSFINAL) of half A emptied, so the chamber counts and the destination check
--     no longer see it.
--   "B" (or "AB"): the same for the _B columns.
--   Then ULTIMA_BANDA_CLASSIFICADA names the half still classified, if any. When neither half is
--   classified any more the weighing link is released (the weighing can be claimed again) and
--   the "/sequence" suffix the database appended to CRACHA is removed, so the record is exactly
--   as open as before its first classification.
-- PROCEDENCIA_FINAL (_B) keeps the half's final destination: it follows from the lot's or the
-- line's destination and the disqualification history, which the reversal keeps, so the badge
-- read again shows the destination the carcass really has, and classifying the half again gives
-- it the same value (trigger TG_REGISTRO_ABATE_PROCEDENCIA). The recent list and the labels read
-- it only for classified halves.
--
-- What it puts back on the linked weighing (ZELTA_PEC.CARCACA_PESAGEM), from the values it held
-- before the final classification first wrote into it (ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL):
--   the reversed half's own columns: destination class and address (ID_TIPIFICACAO_GADO and
--     ID_ENDERECO_ALMOXARIFADO for "A", the _B pair for "B", both for "AB");
--   while the other half stays classified, the carcass columns stay as its save left them,
--     except the quality, which the save of each half overwrites: it becomes the quality of the
--     half still classified;
--   once neither half is classified: every column the save writes (species, both destination
--     classes and addresses, carcass type, quality, weight class, warehouse, age), and the
--     remembered values are forgotten.
-- A weighing without remembered values (its classification came with the row) is left as it is.
-- Classification values on the record (gender, destination class, quality...) stay as a starting
-- point for the next save, which writes them again. Disqualification history and occurrence rows
-- stay as the record of what was noted. Any other band value changes nothing.
UPDATE ZELTA_PEC.REGISTRO_ABATE
   SET CLASSIFICADO = 0,
       CLASSIFICADO_DIF = 0,
       DATA_CLASSIFICACAO = NULL,
       USUARIO_CLASSIFICACAO = NULL,
       ID_ENDERECO_ALMOXARIFADO = NULL,
       PROCEDENCIA_CLASSFINAL = NULL
 WHERE ID_REGISTRO_ABATE = :p_id_registro_abate
   AND upper(trim(:p_banda)) IN ('A', 'AB');

UPDATE ZELTA_PEC.REGISTRO_ABATE
   SET CLASSIFICADO_BANDA_B = 0,
       CLASSIFICADO_DIF_BANDA_B = 0,
       DATA_CLASS_BANDA_B = NULL,
       USUARIO_CLASS_BANDA_B = NULL,
       ID_ENDERECO_ALMOXARIFADO_B = NULL,
       PROCEDENCIA_CLASSFINAL_B = NULL
 WHERE ID_REGISTRO_ABATE = :p_id_registro_abate
   AND upper(trim(:p_banda)) IN ('B', 'AB');

-- The weighing, while the record still holds it. P: the weighing, which half's columns go back
-- (A, B) and whether the carcass is open again (ABERTA).
WITH P AS (
    SELECT R.ID_CARCACA_PESAGEM,
           CASE WHEN COALESCE(R.CLASSIFICADO, 0) <> 1 AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) <> 1
                THEN 1 ELSE 0 END AS ABERTA,
           CASE WHEN upper(trim(:p_banda)) IN ('A', 'AB') THEN 1 ELSE 0 END AS A,
           CASE WHEN upper(trim(:p_banda)) IN ('B', 'AB') THEN 1 ELSE 0 END AS B,
           CASE WHEN R.CLASSIFICADO = 1 THEN R.ID_QUALIDADE ELSE R.ID_QUALIDADE_B END AS QUALIDADE
      FROM ZELTA_PEC.REGISTRO_ABATE R
     WHERE R.ID_REGISTRO_ABATE = :p_id_registro_abate)
UPDATE ZELTA_PEC.CARCACA_PESAGEM AS C
   SET (ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, ID_TIPIFICACAO_CARCACA,
        ID_QUALIDADE_CARCACA, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B,
        ID_CLASSIFICACAO_PESAGEM, CODIGO_ALMOXARIFADO, ID_IDADE) = (
       SELECT CASE WHEN P.ABERTA = 1 THEN O.ID_ESPECIE_GADO ELSE C.ID_ESPECIE_GADO END,
              CASE WHEN P.ABERTA = 1 OR P.A = 1 THEN O.ID_TIPIFICACAO_GADO
                   ELSE C.ID_TIPIFICACAO_GADO END,
              CASE WHEN P.ABERTA = 1 OR P.B = 1 THEN O.ID_TIPIFICACAO_GADO_B
                   ELSE C.ID_TIPIFICACAO_GADO_B END,
              CASE WHEN P.ABERTA = 1 THEN O.ID_TIPIFICACAO_CARCACA ELSE C.ID_TIPIFICACAO_CARCACA END,
              CASE WHEN P.ABERTA = 1 THEN O.ID_QUALIDADE_CARCACA ELSE P.QUALIDADE END,
              CASE WHEN P.ABERTA = 1 OR P.A = 1 THEN O.ID_ENDERECO_ALMOXARIFADO
                   ELSE C.ID_ENDERECO_ALMOXARIFADO END,
              CASE WHEN P.ABERTA = 1 OR P.B = 1 THEN O.ID_ENDERECO_ALMOXARIFADO_B
                   ELSE C.ID_ENDERECO_ALMOXARIFADO_B END,
              CASE WHEN P.ABERTA = 1 THEN O.ID_CLASSIFICACAO_PESAGEM
                   ELSE C.ID_CLASSIFICACAO_PESAGEM END,
              CASE WHEN P.ABERTA = 1 THEN O.CODIGO_ALMOXARIFADO ELSE C.CODIGO_ALMOXARIFADO END,
              CASE WHEN P.ABERTA = 1 THEN O.ID_IDADE ELSE C.ID_IDADE END
         FROM P
         JOIN ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL O ON O.ID_CARCACA_PESAGEM = P.ID_CARCACA_PESAGEM)
 WHERE C.ID_CARCACA_PESAGEM = (SELECT P.ID_CARCACA_PESAGEM FROM P WHERE P.A = 1 OR P.B = 1)
   AND EXISTS (SELECT 1 FROM ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL O
                WHERE O.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM);

DELETE FROM ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL
 WHERE ID_CARCACA_PESAGEM = (
        SELECT R.ID_CARCACA_PESAGEM
          FROM ZELTA_PEC.REGISTRO_ABATE R
         WHERE R.ID_REGISTRO_ABATE = :p_id_registro_abate
           AND COALESCE(R.CLASSIFICADO, 0) <> 1 AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) <> 1
           AND upper(trim(:p_banda)) IN ('A', 'B', 'AB'));

UPDATE ZELTA_PEC.REGISTRO_ABATE
   SET ULTIMA_BANDA_CLASSIFICADA = CASE WHEN CLASSIFICADO = 1 THEN 'A'
                                        WHEN CLASSIFICADO_BANDA_B = 1 THEN 'B' END,
       ID_CARCACA_PESAGEM = CASE WHEN COALESCE(CLASSIFICADO, 0) <> 1 AND COALESCE(CLASSIFICADO_BANDA_B, 0) <> 1
                                 THEN NULL ELSE ID_CARCACA_PESAGEM END,
       CRACHA = CASE WHEN COALESCE(CLASSIFICADO, 0) <> 1 AND COALESCE(CLASSIFICADO_BANDA_B, 0) <> 1
                      AND CRACHA IS NOT NULL AND SEQUENCIA_ABATE IS NOT NULL
                      AND substr(CRACHA, -length('/' || SEQUENCIA_ABATE)) = '/' || SEQUENCIA_ABATE
                     THEN substr(CRACHA, 1, length(CRACHA) - length('/' || SEQUENCIA_ABATE))
                     ELSE CRACHA END
 WHERE ID_REGISTRO_ABATE = :p_id_registro_abate
   AND upper(trim(:p_banda)) IN ('A', 'B', 'AB');
