-- What the PostgreSQL substitute adds around the suite's schemas: the suite role's password
-- check and the creation of login users. Runs after the schemas, as the database owner.

-- PostgreSQL roles carry no password of their own for SET ROLE. The session still enables the
-- suite role with the installation's role password first thing, so a wrong setting fails at
-- connect time as it does on the plant's server. Only the salted hash is kept, readable by
-- the owner alone; the check runs with the owner's rights.
--
-- The password never travels: statement text shows in pg_stat_activity and in the server log.
-- The session asks for a challenge (the salt and a one-time nonce, kept here per backend where
-- no login can write) and answers with HMAC-SHA256 over the nonce keyed with the stored hash
-- text. The answer spends the nonce, so a proof read from a log opens nothing.
CREATE TABLE zelta.papel_senha (
    papel varchar(30) PRIMARY KEY,
    sal varchar(64) NOT NULL,
    hash varchar(64) NOT NULL
);
REVOKE ALL ON zelta.papel_senha FROM PUBLIC;

CREATE TABLE zelta.papel_desafio (
    pid integer PRIMARY KEY,
    nonce varchar(64) NOT NULL
);
REVOKE ALL ON zelta.papel_desafio FROM PUBLIC;

-- RFC 2104 over the built-in sha256(), so the substitute needs no extension.
CREATE FUNCTION zelta.hmac_sha256(chave bytea, mensagem bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    k bytea := chave;
    ipad bytea;
    opad bytea;
BEGIN
    IF length(k) > 64 THEN
        k := sha256(k);
    END IF;
    k := k || decode(repeat('00', 64 - length(k)), 'hex');
    ipad := k;
    opad := k;
    FOR i IN 0..63 LOOP
        ipad := set_byte(ipad, i, get_byte(k, i) # 54);
        opad := set_byte(opad, i, get_byte(k, i) # 92);
    END LOOP;
    RETURN sha256(opad || sha256(ipad || mensagem));
END;
$$;

CREATE FUNCTION zelta.desafio_papel_zelta_user() RETURNS varchar
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    n varchar := replace(gen_random_uuid()::text, '-', '') || replace(gen_random_uuid()::text, '-', '');
    s varchar;
BEGIN
    INSERT INTO zelta.papel_desafio (pid, nonce) VALUES (pg_backend_pid(), n)
        ON CONFLICT (pid) DO UPDATE SET nonce = EXCLUDED.nonce;
    SELECT sal INTO s FROM zelta.papel_senha WHERE papel = 'ZELTA_USER';
    -- Without a stored password a random salt goes out all the same, and the answer is refused.
    RETURN coalesce(s, replace(gen_random_uuid()::text, '-', '')) || ':' || n;
END;
$$;
REVOKE ALL ON FUNCTION zelta.desafio_papel_zelta_user() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.desafio_papel_zelta_user() TO zelta_user;

CREATE FUNCTION zelta.set_role_zelta_user(prova varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r record;
    n varchar;
BEGIN
    -- A nonce answers one proof only, right or wrong.
    DELETE FROM zelta.papel_desafio WHERE pid = pg_backend_pid() RETURNING nonce INTO n;
    SELECT sal, hash INTO r FROM zelta.papel_senha WHERE papel = 'ZELTA_USER';
    IF NOT FOUND OR n IS NULL OR prova IS NULL
       OR encode(zelta.hmac_sha256(convert_to(r.hash, 'UTF8'), convert_to(n, 'UTF8')), 'hex')
          <> lower(prova) THEN
        RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a função ''ZELTA_USER'''
            USING ERRCODE = '28P01';
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION zelta.set_role_zelta_user(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.set_role_zelta_user(varchar) TO zelta_user;

-- Login users of the suite: upper-case names, members of the suite role. The name and the
-- password's SCRAM-SHA-256 secret (built by the client: the password itself never reaches the
-- server) arrive as bound values and are quoted by format(), never spliced by the caller.
CREATE FUNCTION zelta.criar_usuario_substituto(nome varchar, segredo varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF segredo NOT LIKE 'SCRAM-SHA-256$%' THEN
        RAISE EXCEPTION 'criar_usuario_substituto recebe o segredo SCRAM, não a senha';
    END IF;
    -- Roles belong to the whole cluster: another database of it may have made this user already.
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = upper(nome)) THEN
        EXECUTE format('ALTER ROLE %I WITH LOGIN PASSWORD %L', upper(nome), segredo);
        IF NOT pg_has_role(upper(nome), 'zelta_user', 'MEMBER') THEN
            EXECUTE format('GRANT zelta_user TO %I', upper(nome));
        END IF;
    ELSE
        EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE zelta_user', upper(nome), segredo);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION zelta.criar_usuario_substituto(varchar, varchar) FROM PUBLIC;

CREATE FUNCTION zelta.bloquear_usuario_substituto(nome varchar, bloqueado boolean) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('ALTER ROLE %I WITH %s', upper(nome),
                   CASE WHEN bloqueado THEN 'NOLOGIN' ELSE 'LOGIN' END);
END;
$$;
REVOKE ALL ON FUNCTION zelta.bloquear_usuario_substituto(varchar, boolean) FROM PUBLIC;
