-- ZELTA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO(id_layout_exp)
-- Records that a label layout printed: its DATA_UTILIZACAO becomes the server time, so unused
-- layouts can be found and retired. Nothing is read back by the printing code.
-- Binds: :id_layout_exp. Procedure: no result. An unknown layout changes nothing.
UPDATE ZELTA_VEN.LAYOUT_EXP
   SET DATA_UTILIZACAO = SYSDATE()
 WHERE ID_LAYOUT_EXP = :id_layout_exp;
