-- ZELTA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE(id_integracao_recurso, datahora, identificador,
--     chave, situacao, json_envio, json_retorno, mensagem_retorno)
-- Stores one integration log entry per traceability request attempt in ZELTA_MAT.INTEGRACAO_LOG,
-- with the eight values exactly as the client passes them. DATAHORA stays the client's text
-- ("dd/mm/yyyy  hh:mm:ss"); the server time and the connected user are added for auditing.
-- Binds: the eight names above, prefixed with ":". Procedure: no result.
INSERT INTO ZELTA_MAT.INTEGRACAO_LOG
       (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, DATAHORA, IDENTIFICADOR, CHAVE, SITUACAO,
        JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, DATA_REGISTRO, USUARIO)
VALUES (NEXTVAL('ZELTA_MAT.SQ_INTEGRACAO_LOG'), :id_integracao_recurso, :datahora, :identificador, :chave,
        :situacao, :json_envio, :json_retorno, :mensagem_retorno, SYSDATE(), ZELTA_USER());
