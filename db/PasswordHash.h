#pragma once
// Password hashes of the SQLite substitute's logins and of the suite role's password: the
// substitute keeps salted hashes only, never the passwords.

#include <QByteArray>
#include <QString>

namespace db {

struct PasswordHash {
    QByteArray salt;  // hex
    QByteArray hash;  // hex
    int iterations = 0;
};

// PBKDF2-SHA256 with a random salt: people choose login passwords, so they need a slow hash.
PasswordHash hashLoginPassword(const QString& password, int iterations = 20000);
bool verifyLoginPassword(const QString& password, const PasswordHash& stored);

// Salted SHA-256: the role password is a long random installation secret, and PostgreSQL's
// PL/pgSQL checks the same form with its built-in sha256().
PasswordHash hashRolePassword(const QString& password);

// The session proves it knows the role password without sending it: the server hands out its
// salt and a one-time nonce, the session answers with HMAC-SHA256 over the nonce, keyed with
// the stored form (the salted SHA-256 as hex text). A proof read from a server log or
// pg_stat_activity is worthless once its nonce is spent, and the password never leaves here.
QByteArray roleProof(const QString& password, const QByteArray& saltHex, const QByteArray& nonce);
bool verifyRoleProof(const QByteArray& proofHex, const PasswordHash& stored,
                     const QByteArray& nonce);
// A fresh random nonce for one role challenge (hex).
QByteArray newRoleNonce();

// The SCRAM-SHA-256 secret PostgreSQL stores for a login password, built here so that CREATE
// ROLE ... PASSWORD carries the secret and never the password (statement text is logged).
QByteArray postgresScramSecret(const QString& password, int iterations = 4096);

}  // namespace db
