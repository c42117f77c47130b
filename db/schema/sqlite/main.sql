-- main.db of a SQLite substitute: what Oracle keeps outside the suite's schemas.
-- SQLite has no database users, so the substitute keeps its own: a connection names a user
-- and a password, and the connection is refused unless they match a row here. Only salted
-- hashes are stored (PBKDF2-SHA256 with ITERACOES rounds).
CREATE TABLE USUARIO_BANCO (
    NOME TEXT PRIMARY KEY,
    SAL TEXT NOT NULL,
    HASH TEXT NOT NULL,
    ITERACOES INTEGER NOT NULL,
    BLOQUEADO INTEGER NOT NULL DEFAULT 0
);

-- Password of the suite role the session enables first thing; salted SHA-256 of an
-- installation secret.
CREATE TABLE PAPEL_SENHA (
    PAPEL TEXT PRIMARY KEY,
    SAL TEXT NOT NULL,
    HASH TEXT NOT NULL
);
