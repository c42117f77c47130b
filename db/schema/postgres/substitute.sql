-- What the PostgreSQL substitute adds around the suite's schemas: the suite role's password
-- check and the creation of login users. Runs after the schemas, as the database owner.

-- PostgreSQL roles carry no password of their own for SET ROLE. The session still enables the
-- suite role with the installation's role password first thing, so a wrong setting fails at
-- connect time as it does on the plant's server. Only the salted hash is kept, readable by
-- the owner alone; the check runs with the owner's rights.
CREATE TABLE zelta.papel_senha (
    papel varchar(30) PRIMARY KEY,
    sal varchar(64) NOT NULL,
    hash varchar(64) NOT NULL
);
REVOKE ALL ON zelta.papel_senha FROM PUBLIC;

CREATE FUNCTION zelta.set_role_zelta_user(senha varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT sal, hash INTO r FROM zelta.papel_senha WHERE papel = 'ZELTA_USER';
    IF NOT FOUND OR senha IS NULL
       OR encode(sha256(convert_to(r.sal || senha, 'UTF8')), 'hex') <> r.hash THEN
        RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para a função ''ZELTA_USER'''
            USING ERRCODE = '28P01';
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION zelta.set_role_zelta_user(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.set_role_zelta_user(varchar) TO zelta_user;

-- Login users of the suite: upper-case names, members of the suite role. The name and the
-- password arrive as bound values and are quoted by format(), never spliced by the caller.
CREATE FUNCTION zelta.criar_usuario_substituto(nome varchar, senha varchar) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    -- Roles belong to the whole cluster: another database of it may have made this user already.
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = upper(nome)) THEN
        EXECUTE format('ALTER ROLE %I WITH LOGIN PASSWORD %L', upper(nome), senha);
        IF NOT pg_has_role(upper(nome), 'zelta_user', 'MEMBER') THEN
            EXECUTE format('GRANT zelta_user TO %I', upper(nome));
        END IF;
    ELSE
        EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE zelta_user', upper(nome), senha);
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
