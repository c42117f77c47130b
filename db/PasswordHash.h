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
bool verifyRolePassword(const QString& password, const PasswordHash& stored);

}  // namespace db
