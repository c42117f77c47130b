-- ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL(p_id_registro_abate, p_banda)
-- Undoes the final classification of one half so that its badge can be read again.
-- Binds: :p_id_registro_abate (the record), :p_banda ("A", "B" or "AB"). Procedure: no result.
-- The caller commits.
--
-- What the reversal resets:
--   "A" (or "AB"): CLASSIFICADO and CLASSIFICADO_DIF to 0, DATA_CLASSIFICACAO and
--     USUARIO_CLASSIFICACAO emptied, the storage address and the final-classification destination
--     of half A emptied, so the chamber counts and the destination check no longer see it.
--   "B" (or "AB"): the same for the _B columns.
--   Then ULTIMA_BANDA_CLASSIFICADA names the half still classified, if any. When neither half is
--   classified any more the weighing link is released (the weighing can be claimed again) and
--   the "/sequence" suffix the database appended to CRACHA is removed, so the record is exactly
--   as open as before its first classification.
-- Classification values (gender, destination class, quality...) stay as a starting point for
-- the next save, which writes them again. Disqualification history and occurrence rows stay as
-- the record of what was noted. Any other band value changes nothing.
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
