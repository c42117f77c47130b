-- Stored routines, trigger functions and cross-schema views of the PostgreSQL substitute.
-- Loaded after the seven schema files. A packaged routine SCHEMA.PKG.ROUTINE of the suite is the
-- function SCHEMA.PKG__ROUTINE here; procedures are functions returning void.

---------------------------------------------------------------------------------------------
-- ZELTA
---------------------------------------------------------------------------------------------

-- Server clock. Tests play a server whose clock differs from the workstation's by putting an
-- offset in ZELTA.SUBSTITUTO_RELOGIO; the stations read the server time only through this.
-- Like Oracle's SYSDATE: the time of the call (not of the transaction's start), cut to whole
-- seconds (never rounded up: a clock a fraction ahead would make the stations' three-hour check
-- fail at exactly three hours).
CREATE FUNCTION zelta.sysdate() RETURNS timestamp
LANGUAGE sql VOLATILE AS $$
    SELECT date_trunc('second', clock_timestamp()::timestamp)
           + coalesce((SELECT deslocamento_segundos FROM zelta.substituto_relogio LIMIT 1), 0)
             * interval '1 second'
$$;

-- ZELTA.SET_NLS_PARAMETERS: session formats of the suite. Dates are written ISO
-- (YYYY-MM-DD HH:MM:SS) and day-first text is read as day/month/year, as the Brazilian suite
-- expects (DateStyle 'ISO, DMY'). Oracle's TO_CHAR, RPAD, LPAD and NVL (schema oracle_compat,
-- see oracle_compat.sql) come first on the search path, ahead of PostgreSQL's built-ins of the
-- same names, so the label layouts' Oracle SELECTs print as on the plant's server.
CREATE FUNCTION zelta.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('search_path', 'oracle_compat, pg_catalog, "$user", public', false);
    -- The stations run short statements over one day's rows: starting parallel workers for
    -- them costs more than the work and grows with the history.
    PERFORM set_config('max_parallel_workers_per_gather', '0', false);
END
$$;

-- ZELTA.PKG_ZELTA.SET_EMPRESA: the session company, kept as a session setting so later
-- statements of the same connection see it.
CREATE FUNCTION zelta.pkg_zelta__set_empresa(empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('zelta.empresa', empresa::text, false);
END
$$;

-- ZELTA.PKG_ZELTA.GET_EMPRESA: the session company, 0 before any SET_EMPRESA.
CREATE FUNCTION zelta.pkg_zelta__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('zelta.empresa', true), ''), '0')::numeric
$$;

---------------------------------------------------------------------------------------------
-- ZELTA_PEC
---------------------------------------------------------------------------------------------

-- Classification time, user and badge suffix of REGISTRO_ABATE.
-- The stations never write DATA_CLASSIFICACAO, USUARIO_CLASSIFICACAO or CRACHA: the weighing
-- station looks only for records whose DATA_CLASSIFICACAO is empty, the classified grid shows time
-- and user, and start-up reads the last badge from records where both are filled, removing the
-- "/" + SEQUENCIA_ABATE suffix. So:
--  * when CLASSIFICADO turns 1, DATA_CLASSIFICACAO gets the server time and USUARIO_CLASSIFICACAO
--    the connected (login) user, upper case. A value the same update wrote is kept; an empty one,
--    or one left over from an earlier classification that the update did not touch, is replaced.
--    session_user is used rather than current_user because the session may SET ROLE zelta_user.
--  * the same for CLASSIFICADO_BANDA_B with DATA_CLASS_BANDA_B / USUARIO_CLASS_BANDA_B (the
--    classification station writes these itself, and its values are kept);
--  * when the first half (or the whole carcass) becomes classified, CRACHA "0012" of sequence 15
--    becomes "0012/15". The second half finds the suffix already there, so it is never appended
--    twice.
-- Rows inserted already classified (demo data, imports) get the same treatment.
CREATE FUNCTION zelta_pec.tg_registro_abate_classificacao() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_a      boolean := false;
    v_b      boolean := false;
    v_sufixo text;
BEGIN
    IF TG_OP = 'INSERT' THEN
        v_a := coalesce(NEW.classificado = 1, false);
        v_b := coalesce(NEW.classificado_banda_b = 1, false);
        IF v_a THEN
            NEW.data_classificacao := coalesce(NEW.data_classificacao, zelta.sysdate());
            NEW.usuario_classificacao := coalesce(NEW.usuario_classificacao, upper(session_user::text));
        END IF;
        IF v_b THEN
            NEW.data_class_banda_b := coalesce(NEW.data_class_banda_b, zelta.sysdate());
            NEW.usuario_class_banda_b := coalesce(NEW.usuario_class_banda_b, upper(session_user::text));
        END IF;
    ELSE
        v_a := coalesce(NEW.classificado = 1, false) AND OLD.classificado IS DISTINCT FROM 1;
        v_b := coalesce(NEW.classificado_banda_b = 1, false) AND OLD.classificado_banda_b IS DISTINCT FROM 1;
        IF v_a THEN
            IF NEW.data_classificacao IS NULL
               OR NEW.data_classificacao IS NOT DISTINCT FROM OLD.data_classificacao THEN
                NEW.data_classificacao := zelta.sysdate();
            END IF;
            IF NEW.usuario_classificacao IS NULL
               OR NEW.usuario_classificacao IS NOT DISTINCT FROM OLD.usuario_classificacao THEN
                NEW.usuario_classificacao := upper(session_user::text);
            END IF;
        END IF;
        IF v_b THEN
            IF NEW.data_class_banda_b IS NULL
               OR NEW.data_class_banda_b IS NOT DISTINCT FROM OLD.data_class_banda_b THEN
                NEW.data_class_banda_b := zelta.sysdate();
            END IF;
            IF NEW.usuario_class_banda_b IS NULL
               OR NEW.usuario_class_banda_b IS NOT DISTINCT FROM OLD.usuario_class_banda_b THEN
                NEW.usuario_class_banda_b := upper(session_user::text);
            END IF;
        END IF;
    END IF;
    IF (v_a OR v_b) AND NEW.cracha IS NOT NULL AND NEW.sequencia_abate IS NOT NULL THEN
        v_sufixo := '/' || NEW.sequencia_abate;
        IF right(NEW.cracha, length(v_sufixo)) <> v_sufixo THEN
            NEW.cracha := NEW.cracha || v_sufixo;
        END IF;
    END IF;
    RETURN NEW;
END
$$;

-- The WHEN clauses keep the trigger out of the way of the many writes that do not classify
-- (bulk inserts of open records, print flags, weighing links).
CREATE TRIGGER tg_registro_abate_classif_ins
BEFORE INSERT ON zelta_pec.registro_abate
FOR EACH ROW
WHEN (NEW.classificado = 1 OR NEW.classificado_banda_b = 1)
EXECUTE FUNCTION zelta_pec.tg_registro_abate_classificacao();

CREATE TRIGGER tg_registro_abate_classif_upd
BEFORE UPDATE OF classificado, classificado_banda_b ON zelta_pec.registro_abate
FOR EACH ROW
WHEN ((NEW.classificado = 1 AND OLD.classificado IS DISTINCT FROM 1)
   OR (NEW.classificado_banda_b = 1 AND OLD.classificado_banda_b IS DISTINCT FROM 1))
EXECUTE FUNCTION zelta_pec.tg_registro_abate_classificacao();

-- Final destinations of the classified halves (the rule is spelled out in TABLES.md, "Database-
-- side effects"). The chamber destination check, the reason dialog, the band-order check, the
-- recent list and the labels read PROCEDENCIA_CLASSFINAL / PROCEDENCIA_FINAL (_B for half B); no
-- station writes them.
--
-- destino_rebaixado: where a half starting at p_id_destino_abate ends up. While a history entry
-- of the record for that half (BANDA not naming the other half; "AB" or empty concern both) gives
-- a reason that disqualifies the current destination (DESTINO_ABATE_MOTIVO, DESCLASSIFICA = 1),
-- it moves to the active market destination (TIPO_DESTINO "P") with the next larger PRIORIDADE
-- (smallest key among equals). It stops at a destination no recorded reason disqualifies, or at
-- one with nothing below it (or without a PRIORIDADE, or unknown). Starting from a previous
-- result gives the same destination as starting over, as entries are only ever added.
CREATE FUNCTION zelta_pec.destino_rebaixado(
    p_id_registro_abate bigint, p_banda varchar, p_id_destino_abate bigint) RETURNS bigint
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_outra      varchar := CASE WHEN p_banda = 'A' THEN 'B' ELSE 'A' END;
    v_destino    bigint := p_id_destino_abate;
    v_prioridade integer;
    v_proximo    record;
BEGIN
    SELECT d.prioridade INTO v_prioridade
      FROM zelta_pec.destino_abate d
     WHERE d.id_destino_abate = v_destino;
    LOOP
        EXIT WHEN v_prioridade IS NULL
               OR NOT EXISTS (SELECT 1
                                FROM zelta_pec.historico_anomalia h
                                JOIN zelta_pec.destino_abate_motivo m
                                  ON m.id_destino_abate = v_destino
                                 AND m.motivo_desclassificacao = h.motivo_desclassificacao
                               WHERE h.id_registro_abate = p_id_registro_abate
                                 AND coalesce(h.banda, 'AB') <> v_outra
                                 AND m.desclassifica = 1);
        SELECT d.id_destino_abate, d.prioridade INTO v_proximo
          FROM zelta_pec.destino_abate d
         WHERE d.prioridade > v_prioridade
           AND d.tipo_destino = 'P'
           AND d.ativo = 1
         ORDER BY d.prioridade, d.id_destino_abate
         LIMIT 1;
        EXIT WHEN NOT FOUND;
        v_destino := v_proximo.id_destino_abate;
        v_prioridade := v_proximo.prioridade;
    END LOOP;
    RETURN v_destino;
END
$$;

-- Whenever a statement writes CLASSIFICADO or CLASSIFICADO_BANDA_B (or inserts a row) and a half
-- is classified, each classified half starts from its PROCEDENCIA_CLASSFINAL, else its
-- PROCEDENCIA_FINAL, else the lot's ID_DESTINO_ABATE, and both columns of the half take
-- destino_rebaixado of that start. Halves that are not classified are left alone.
CREATE FUNCTION zelta_pec.tg_registro_abate_procedencia() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_lote bigint;
BEGIN
    IF (NEW.classificado = 1 AND coalesce(NEW.procedencia_classfinal, NEW.procedencia_final) IS NULL)
       OR (NEW.classificado_banda_b = 1
           AND coalesce(NEW.procedencia_classfinal_b, NEW.procedencia_final_b) IS NULL) THEN
        SELECT l.id_destino_abate INTO v_lote
          FROM zelta_pec.lote_abate l
         WHERE l.id_lote_abate = NEW.id_lote_abate;
    END IF;
    IF NEW.classificado = 1 THEN
        NEW.procedencia_classfinal := zelta_pec.destino_rebaixado(NEW.id_registro_abate, 'A',
            coalesce(NEW.procedencia_classfinal, NEW.procedencia_final, v_lote));
        NEW.procedencia_final := NEW.procedencia_classfinal;
    END IF;
    IF NEW.classificado_banda_b = 1 THEN
        NEW.procedencia_classfinal_b := zelta_pec.destino_rebaixado(NEW.id_registro_abate, 'B',
            coalesce(NEW.procedencia_classfinal_b, NEW.procedencia_final_b, v_lote));
        NEW.procedencia_final_b := NEW.procedencia_classfinal_b;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER tg_registro_abate_procedencia
BEFORE INSERT OR UPDATE OF classificado, classificado_banda_b ON zelta_pec.registro_abate
FOR EACH ROW
WHEN (NEW.classificado = 1 OR NEW.classificado_banda_b = 1)
EXECUTE FUNCTION zelta_pec.tg_registro_abate_procedencia();

-- A history entry written for a half already classified moves that half's final destinations at
-- once: the reason dialog writes entries for every half stored in the address after the record
-- being saved has been applied, in the same transaction. Rewriting CLASSIFICADO with its own
-- value runs the trigger above again; the other classified half, recomputed with it, keeps its
-- destination. Entries for a half not yet classified wait for its classification.
CREATE FUNCTION zelta_pec.tg_historico_anomalia_procedencia() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE zelta_pec.registro_abate r
       SET classificado = r.classificado
     WHERE r.id_registro_abate = NEW.id_registro_abate
       AND ((r.classificado = 1 AND coalesce(NEW.banda, 'AB') <> 'B')
         OR (r.classificado_banda_b = 1 AND coalesce(NEW.banda, 'AB') <> 'A'));
    RETURN NULL;
END
$$;

CREATE TRIGGER tg_historico_anomalia_procedencia
AFTER INSERT ON zelta_pec.historico_anomalia
FOR EACH ROW
EXECUTE FUNCTION zelta_pec.tg_historico_anomalia_procedencia();

-- Remembers a weighing's classification columns before their first change (table
-- ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL), so the reversal can put back what the scale left.
CREATE FUNCTION zelta_pec.tg_carcaca_pesagem_original() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO zelta_pec.carcaca_pesagem_original
           (id_carcaca_pesagem, id_especie_gado, id_tipificacao_gado, id_tipificacao_gado_b,
            id_tipificacao_carcaca, id_qualidade_carcaca, id_endereco_almoxarifado,
            id_endereco_almoxarifado_b, id_classificacao_pesagem, codigo_almoxarifado, id_idade)
    VALUES (OLD.id_carcaca_pesagem, OLD.id_especie_gado, OLD.id_tipificacao_gado,
            OLD.id_tipificacao_gado_b, OLD.id_tipificacao_carcaca, OLD.id_qualidade_carcaca,
            OLD.id_endereco_almoxarifado, OLD.id_endereco_almoxarifado_b,
            OLD.id_classificacao_pesagem, OLD.codigo_almoxarifado, OLD.id_idade)
    ON CONFLICT (id_carcaca_pesagem) DO NOTHING;
    RETURN NULL;
END
$$;

CREATE TRIGGER tg_carcaca_pesagem_original
AFTER UPDATE OF id_especie_gado, id_tipificacao_gado, id_tipificacao_gado_b, id_tipificacao_carcaca,
                id_qualidade_carcaca, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
                id_classificacao_pesagem, codigo_almoxarifado, id_idade
ON zelta_pec.carcaca_pesagem
FOR EACH ROW
EXECUTE FUNCTION zelta_pec.tg_carcaca_pesagem_original();

-- ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL(p_id_registro_abate, p_banda)
-- Undoes the final classification of one half so that its badge can be read again and the half
-- saved again with its own weighing. The caller commits.
--
-- What the reversal resets on the record:
--   "A" (or "AB"): CLASSIFICADO and CLASSIFICADO_DIF to 0, DATA_CLASSIFICACAO and
--     USUARIO_CLASSIFICACAO emptied, the storage address and the chamber destination
--     (PROCEDENCIA_CLASSFINAL) of half A emptied, so the chamber counts and the destination check
--     no longer see it.
--   "B" (or "AB"): the same for the _B columns.
--   Then ULTIMA_BANDA_CLASSIFICADA names the half still classified, if any. When neither half is
--   classified any more the weighing link is released (the weighing can be claimed again) and the
--   "/sequence" suffix appended to CRACHA is removed, so the record is exactly as open as before
--   its first classification.
-- PROCEDENCIA_FINAL (_B) keeps the half's final destination: it follows from the lot's or the
-- line's destination and the disqualification history, which the reversal keeps, so the badge
-- read again shows the destination the carcass really has, and classifying the half again gives it
-- the same value (tg_registro_abate_procedencia). The recent list and the labels read it only for
-- classified halves.
--
-- What it puts back on the linked weighing (ZELTA_PEC.CARCACA_PESAGEM), from the values it held
-- before the final classification first wrote into it (ZELTA_PEC.CARCACA_PESAGEM_ORIGINAL):
--   the reversed half's own columns: destination class and address (ID_TIPIFICACAO_GADO and
--     ID_ENDERECO_ALMOXARIFADO for "A", the _B pair for "B", both for "AB");
--   while the other half stays classified, the carcass columns stay as its save left them, except
--     the quality, which the save of each half overwrites: it becomes the quality of the half
--     still classified;
--   once neither half is classified: every column the save writes (species, both destination
--     classes and addresses, carcass type, quality, weight class, warehouse, age), and the
--     remembered values are forgotten.
-- A weighing without remembered values (its classification came with the row) is left as it is.
-- Classification values on the record (gender, destination class, quality...) stay as a starting
-- point for the next save, which writes them again. Disqualification history and occurrence rows
-- stay as the record of what was noted. Any other band value changes nothing.
CREATE FUNCTION zelta_pec.pkg_registro_abate__estornar_classificacao_final(
    p_id_registro_abate numeric, p_banda varchar) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_banda     varchar := upper(trim(coalesce(p_banda, '')));
    v_a         boolean := v_banda IN ('A', 'AB');
    v_b         boolean := v_banda IN ('B', 'AB');
    v_pesagem   bigint;
    v_aberta    boolean;
    v_qualidade bigint;
BEGIN
    IF NOT (v_a OR v_b) THEN
        RETURN;
    END IF;
    IF v_a THEN
        UPDATE zelta_pec.registro_abate
           SET classificado = 0,
               classificado_dif = 0,
               data_classificacao = NULL,
               usuario_classificacao = NULL,
               id_endereco_almoxarifado = NULL,
               procedencia_classfinal = NULL
         WHERE id_registro_abate = p_id_registro_abate;
    END IF;
    IF v_b THEN
        UPDATE zelta_pec.registro_abate
           SET classificado_banda_b = 0,
               classificado_dif_banda_b = 0,
               data_class_banda_b = NULL,
               usuario_class_banda_b = NULL,
               id_endereco_almoxarifado_b = NULL,
               procedencia_classfinal_b = NULL
         WHERE id_registro_abate = p_id_registro_abate;
    END IF;

    -- The weighing, while the record still holds it.
    SELECT r.id_carcaca_pesagem,
           coalesce(r.classificado, 0) <> 1 AND coalesce(r.classificado_banda_b, 0) <> 1,
           CASE WHEN r.classificado = 1 THEN r.id_qualidade ELSE r.id_qualidade_b END
      INTO v_pesagem, v_aberta, v_qualidade
      FROM zelta_pec.registro_abate r
     WHERE r.id_registro_abate = p_id_registro_abate;
    IF v_pesagem IS NOT NULL THEN
        UPDATE zelta_pec.carcaca_pesagem c
           SET id_especie_gado = CASE WHEN v_aberta THEN o.id_especie_gado ELSE c.id_especie_gado END,
               id_tipificacao_gado = CASE WHEN v_aberta OR v_a THEN o.id_tipificacao_gado
                                          ELSE c.id_tipificacao_gado END,
               id_tipificacao_gado_b = CASE WHEN v_aberta OR v_b THEN o.id_tipificacao_gado_b
                                            ELSE c.id_tipificacao_gado_b END,
               id_tipificacao_carcaca = CASE WHEN v_aberta THEN o.id_tipificacao_carcaca
                                             ELSE c.id_tipificacao_carcaca END,
               id_qualidade_carcaca = CASE WHEN v_aberta THEN o.id_qualidade_carcaca
                                           ELSE v_qualidade END,
               id_endereco_almoxarifado = CASE WHEN v_aberta OR v_a THEN o.id_endereco_almoxarifado
                                               ELSE c.id_endereco_almoxarifado END,
               id_endereco_almoxarifado_b = CASE WHEN v_aberta OR v_b THEN o.id_endereco_almoxarifado_b
                                                 ELSE c.id_endereco_almoxarifado_b END,
               id_classificacao_pesagem = CASE WHEN v_aberta THEN o.id_classificacao_pesagem
                                               ELSE c.id_classificacao_pesagem END,
               codigo_almoxarifado = CASE WHEN v_aberta THEN o.codigo_almoxarifado
                                          ELSE c.codigo_almoxarifado END,
               id_idade = CASE WHEN v_aberta THEN o.id_idade ELSE c.id_idade END
          FROM zelta_pec.carcaca_pesagem_original o
         WHERE o.id_carcaca_pesagem = c.id_carcaca_pesagem
           AND c.id_carcaca_pesagem = v_pesagem;
        IF v_aberta THEN
            DELETE FROM zelta_pec.carcaca_pesagem_original WHERE id_carcaca_pesagem = v_pesagem;
        END IF;
    END IF;

    UPDATE zelta_pec.registro_abate r
       SET ultima_banda_classificada = CASE WHEN r.classificado = 1 THEN 'A'
                                            WHEN r.classificado_banda_b = 1 THEN 'B' END,
           id_carcaca_pesagem = CASE WHEN coalesce(r.classificado, 0) <> 1 AND coalesce(r.classificado_banda_b, 0) <> 1
                                     THEN NULL ELSE r.id_carcaca_pesagem END,
           cracha = CASE WHEN coalesce(r.classificado, 0) <> 1 AND coalesce(r.classificado_banda_b, 0) <> 1
                          AND r.cracha IS NOT NULL AND r.sequencia_abate IS NOT NULL
                          AND right(r.cracha, length('/' || r.sequencia_abate)) = '/' || r.sequencia_abate
                         THEN left(r.cracha, length(r.cracha) - length('/' || r.sequencia_abate))
                         ELSE r.cracha END
     WHERE r.id_registro_abate = p_id_registro_abate;
END
$$;

-- ZELTA_PEC.PKG_HISTORICO_ANOMALIA.PROCEDENCIA_REBAIXADA_CAMARA(p_id_camara, p_data_abate, p_banda)
-- The destination to which the carcasses of a chamber are downgraded on a slaughter day. A chamber
-- holds one market, so when a lower-grade carcass joins it everything in it goes down to the
-- lowest grade present: the active market destination (TIPO_DESTINO "P") with the largest
-- PRIORIDADE among the final-classification destinations of the halves of that day stored in any
-- address of the chamber (PROCEDENCIA_CLASSFINAL for half A / whole carcasses in
-- ID_ENDERECO_ALMOXARIFADO, PROCEDENCIA_CLASSFINAL_B for half B in ID_ENDERECO_ALMOXARIFADO_B).
-- Both halves count whatever band is being saved, because they share the chamber; p_banda is
-- accepted for the caller's sake. Returns 0 when no stored half has such a destination (the caller
-- then falls back on the carcass's own destination).
CREATE FUNCTION zelta_pec.pkg_historico_anomalia__procedencia_rebaixada_camara(
    p_id_camara numeric, p_data_abate timestamp, p_banda varchar) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT d.id_destino_abate
          FROM zelta_pec.destino_abate d
         WHERE d.ativo = 1
           AND d.tipo_destino = 'P'
           AND d.id_destino_abate IN (
                SELECT r.procedencia_classfinal
                  FROM zelta_mat.endereco_almoxarifado e
                  JOIN zelta_pec.registro_abate r ON r.id_endereco_almoxarifado = e.id_endereco_almoxarifado
                 WHERE e.id_camara = p_id_camara
                   AND r.data_abate >= date_trunc('day', p_data_abate)
                   AND r.data_abate < date_trunc('day', p_data_abate) + interval '1 day'
                UNION ALL
                SELECT r.procedencia_classfinal_b
                  FROM zelta_mat.endereco_almoxarifado e
                  JOIN zelta_pec.registro_abate r ON r.id_endereco_almoxarifado_b = e.id_endereco_almoxarifado
                 WHERE e.id_camara = p_id_camara
                   AND r.data_abate >= date_trunc('day', p_data_abate)
                   AND r.data_abate < date_trunc('day', p_data_abate) + interval '1 day')
         ORDER BY d.prioridade DESC NULLS LAST, d.id_destino_abate
         LIMIT 1), 0)::numeric
$$;

---------------------------------------------------------------------------------------------
-- ZELTA_VEN
---------------------------------------------------------------------------------------------

-- ZELTA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO(id_layout_exp)
-- Records that a label layout printed: its DATA_UTILIZACAO becomes the server time, so unused
-- layouts can be found and retired. Nothing is read back by the printing code; an unknown layout
-- changes nothing.
CREATE FUNCTION zelta_ven.pkg_layout_exp__setar_data_utilizacao(id_layout_exp numeric) RETURNS void
LANGUAGE sql AS $$
    UPDATE zelta_ven.layout_exp l
       SET data_utilizacao = zelta.sysdate()
     WHERE l.id_layout_exp = $1
$$;

---------------------------------------------------------------------------------------------
-- ZELTA_MAT
---------------------------------------------------------------------------------------------

-- ZELTA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE: one integration log entry per traceability
-- request attempt, in ZELTA_MAT.INTEGRACAO_LOG, with the eight values exactly as the client passes
-- them (callable with named arguments: id_integracao_recurso => ...). DATAHORA stays the client's
-- text ("dd/mm/yyyy  hh:mm:ss"); the server time and the login user are added for auditing.
CREATE FUNCTION zelta_mat.pkg_integracao_log__inserir_log_ecotrace(
    id_integracao_recurso numeric, datahora varchar, identificador varchar, chave numeric,
    situacao varchar, json_envio text, json_retorno text, mensagem_retorno text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO zelta_mat.integracao_log
           (id_integracao_log, id_integracao_recurso, datahora, identificador, chave, situacao,
            json_envio, json_retorno, mensagem_retorno, data_registro, usuario)
    VALUES (nextval('zelta_mat.sq_integracao_log'), $1, $2, $3, $4, $5, $6, $7, $8,
            zelta.sysdate(), upper(session_user::text))
$$;

---------------------------------------------------------------------------------------------
-- Views over several schemas, created once every schema exists
---------------------------------------------------------------------------------------------

-- ZELTA.V_POSICAO_ETIQUETA: labelled pieces in storage positions. The address positions check
-- counts the records of an address whose weighing appears here with TIPO "G", a recent DATA_ABATE
-- and LIBERADO_SAIDA 0 or empty. The plant's own storage module is not included in this substitute, so
-- a piece is simply a carcass weighing whose slaughter record is stored in an address: ID is the
-- weighing key, TIPO is always "G" (a carcass), DATA_ABATE comes from the record and
-- LIBERADO_SAIDA from the weighing (1 once the carcass was released to leave the position).
CREATE VIEW zelta.v_posicao_etiqueta AS
SELECT cp.id_carcaca_pesagem AS id,
       'G'::varchar(1) AS tipo,
       r.data_abate AS data_abate,
       coalesce(cp.liberado_saida, 0) AS liberado_saida
  FROM zelta_pec.carcaca_pesagem cp
  JOIN zelta_pec.registro_abate r ON r.id_carcaca_pesagem = cp.id_carcaca_pesagem
 WHERE r.id_endereco_almoxarifado IS NOT NULL
    OR r.id_endereco_almoxarifado_b IS NOT NULL;
