#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace db {

namespace {

QByteArray randomSaltHex() {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt.toHex();
}

// Compares without stopping at the first difference, so timing tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray pbkdf2Hex(const QString& password, const QByteArray& saltHex, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                              saltHex, iterations, 32)
        .toHex();
}

QByteArray sha256Hex(const QByteArray& saltHex, const QString& password) {
    return QCryptographicHash::hash(saltHex + password.toUtf8(), QCryptographicHash::Sha256)
        .toHex();
}

}  // namespace

PasswordHash hashLoginPassword(const QString& password, int iterations) {
    PasswordHash h;
    h.salt = randomSaltHex();
    h.iterations = iterations;
    h.hash = pbkdf2Hex(password, h.salt, iterations);
    return h;
}

bool verifyLoginPassword(const QString& password, const PasswordHash& stored) {
    if (stored.iterations <= 0 || stored.salt.isEmpty())
        return false;
    return sameBytes(pbkdf2Hex(password, stored.salt, stored.iterations), stored.hash);
}

PasswordHash hashRolePassword(const QString& password) {
    PasswordHash h;
    h.salt = randomSaltHex();
    h.iterations = 1;
    h.hash = sha256Hex(h.salt, password);
    return h;
}

bool verifyRolePassword(const QString& password, const PasswordHash& stored) {
    if (stored.salt.isEmpty())
        return false;
    return sameBytes(sha256Hex(stored.salt, password), stored.hash);
}

}  // namespace db
