/*
 * Makes and checks password records: a slow PBKDF2 hash for logins, a salted SHA-256 for the role
 * with an HMAC challenge on top, and PostgreSQL's SCRAM secret. In the first two the salt is
 * hashed as its hex text, undecoded, so making and checking must agree on that form. Nothing is
 * kept between calls.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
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
    // A default-made record has zero iterations and no salt, so it matches no password.
    if (stored.iterations <= 0 || stored.salt.isEmpty())
        return false;
    // The record's own count is used, so older records keep verifying after the default for new
    // ones changes.
    return sameBytes(pbkdf2Hex(password, stored.salt, stored.iterations), stored.hash);
}

PasswordHash hashRolePassword(const QString& password) {
    PasswordHash h;
    h.salt = randomSaltHex();
    h.iterations = 1;
    h.hash = sha256Hex(h.salt, password);
    return h;
}

namespace {

QByteArray hmacHex(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex();
}

}  // namespace

QByteArray roleProof(const QString& password, const QByteArray& saltHex, const QByteArray& nonce) {
    return hmacHex(sha256Hex(saltHex, password), nonce);
}

bool verifyRoleProof(const QByteArray& proofHex, const PasswordHash& stored,
                     const QByteArray& nonce) {
    // An unset record or nonce is refused before anything is computed. One-time use of the nonce
    // is up to the caller, as no list of spent ones is kept here.
    if (stored.salt.isEmpty() || stored.hash.isEmpty() || nonce.isEmpty())
        return false;
    // The stored hash is itself the key, so the check needs no password; a proof in upper-case hex
    // is accepted too.
    return sameBytes(hmacHex(stored.hash, nonce), proofHex.toLower());
}

QByteArray newRoleNonce() {
    return randomSaltHex() + randomSaltHex();
}

QByteArray postgresScramSecret(const QString& password, int iterations) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    // libpq normalises with SASLprep; NFKC is its core and leaves ASCII passwords unchanged.
    const QByteArray normalised = password.normalized(QString::NormalizationForm_KC).toUtf8();
    // SCRAM works on the raw salt bytes, unlike the hex text used above; the result carries them
    // in Base64.
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                 normalised, salt, iterations, 32);
    const auto hmac = [&](const char* text) {
        return QMessageAuthenticationCode::hash(QByteArray(text), salted,
                                                QCryptographicHash::Sha256);
    };
    // A hash of the client key is stored beside the server key, so the secret does not hold the
    // client key itself.
    const QByteArray storedKey =
        QCryptographicHash::hash(hmac("Client Key"), QCryptographicHash::Sha256);
    return "SCRAM-SHA-256$" + QByteArray::number(iterations) + ':' + salt.toBase64() + '$' +
           storedKey.toBase64() + ':' + hmac("Server Key").toBase64();
}

}  // namespace db
