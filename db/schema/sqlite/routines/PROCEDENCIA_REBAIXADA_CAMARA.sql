-- ZELTA_PEC.PKG_HISTORICO_ANOMALIA.PROCEDENCIA_REBAIXADA_CAMARA(p_id_camara, p_data_abate, p_banda)
-- Function: the destination to which the carcasses of a chamber are downgraded on a slaughter
-- day. A chamber holds one market, so when a lower-grade carcass joins it everything in it goes
-- down to the lowest grade present. That is the active market destination (TIPO_DESTINO "P")
-- with the largest PRIORIDADE among the final-classification destinations of the halves of that
-- day stored in any address of the chamber: PROCEDENCIA_CLASSFINAL for half A / whole carcasses
-- in ID_ENDERECO_ALMOXARIFADO, PROCEDENCIA_CLASSFINAL_B for half B in ID_ENDERECO_ALMOXARIFADO_B.
-- Both halves count whatever band is being saved, because they share the chamber; p_banda is
-- accepted for the caller's sake. Returns 0 when no stored half has such a destination (the
-- caller then falls back on the carcass's own destination).
-- Binds: :p_id_camara, :p_data_abate (any date-time of the day), :p_banda (unused here).
-- Each bind appears once, in the leading parameter row.
WITH P AS (SELECT :p_id_camara AS ID_CAMARA, date(:p_data_abate) AS DIA)
SELECT COALESCE((
        SELECT D.ID_DESTINO_ABATE
          FROM ZELTA_PEC.DESTINO_ABATE D
         WHERE D.ATIVO = 1
           AND D.TIPO_DESTINO = 'P'
           AND D.ID_DESTINO_ABATE IN (
                SELECT R.PROCEDENCIA_CLASSFINAL
                  FROM P
                  JOIN ZELTA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_CAMARA = P.ID_CAMARA
                  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
                 WHERE R.DATA_ABATE >= P.DIA AND R.DATA_ABATE < date(P.DIA, '+1 day')
                UNION ALL
                SELECT R.PROCEDENCIA_CLASSFINAL_B
                  FROM P
                  JOIN ZELTA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_CAMARA = P.ID_CAMARA
                  JOIN ZELTA_PEC.REGISTRO_ABATE R ON R.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO
                 WHERE R.DATA_ABATE >= P.DIA AND R.DATA_ABATE < date(P.DIA, '+1 day'))
         ORDER BY D.PRIORIDADE DESC, D.ID_DESTINO_ABATE
         LIMIT 1), 0) AS ID_DESTINO_ABATE;
