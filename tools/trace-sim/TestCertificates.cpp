/*
 * Makes a two-step certificate chain with OpenSSL: a self-signed CA, and a server certificate
 * signed with the CA's key. The CA has to be complete first, since the server certificate takes
 * its issuer name and authority key identifier from it. The CA's key is never written and is gone
 * when writeTestCertificates returns, so nothing more can be signed under that CA afterwards.
 * Failures that OpenSSL reports go through check and become std::runtime_error, and the owning
 * pointers release what was made up to then.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tracesim {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct ExtensionFree {
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what + " failed");
}

Key newKey() {
    // P-256: made in a moment, unlike an RSA key, and every TLS library accepts it.
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "creating a key");
    return key;
}

// OpenSSL works out some values from the two certificates in the context: "hash" from the
// subject's public key, "keyid:always" from the issuer's key identifier. The subject's key must
// therefore be set before this is called.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    const std::unique_ptr<X509_EXTENSION, ExtensionFree> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // -1 appends at the end of the list. X509_add_ext stores a copy, so the extension made here is
    // still ours to free.
    check(extension != nullptr && X509_add_ext(cert, extension.get(), -1) == 1,
          "adding an extension");
}

// issuer and issuerKey null: self-signed. altNames: the server's names, for a server
// certificate.
Cert newCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                    EVP_PKEY* issuerKey, const char* altNames = nullptr) {
    Cert cert(X509_new());
    check(cert != nullptr, "creating a certificate");
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    check(X509_set_version(cert.get(), 2) == 1, "setting the version");
    check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial) == 1, "setting the serial");
    // Starting a minute back keeps a client whose clock runs slightly behind from finding the
    // certificate not yet valid. The end is counted from now, not from this start.
    check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60) != nullptr, "setting the start");
    check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24L * 3600) != nullptr,
          "setting the end");
    check(X509_set_pubkey(cert.get(), key) == 1, "setting the key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                     0) == 1,
          "naming the subject");
    // A self-signed certificate is its own signer, so its subject must be named before it is
    // copied as the issuer.
    X509* signer = issuer ? issuer : cert.get();
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1,
          "naming the issuer");
    // With an issuer this is a server certificate and altNames must not be null; without one it is
    // a CA, which may sign certificates and revocation lists.
    if (issuer) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, altNames);
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // The CA needs this identifier too: "keyid:always" on the server certificate fails when the
    // issuer has none.
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers every field and extension; a change after it
    // would make the certificate invalid. The result is the signature's length, hence the test for
    // more than zero.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

std::unique_ptr<std::FILE, FileClose> openForWriting(const std::string& path) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("test certificates: cannot write " + path);
    return file;
}

void writeCertificate(const std::string& path, X509* cert) {
    const auto file = openForWriting(path);
    check(PEM_write_X509(file.get(), cert) == 1, "writing a certificate");
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    const auto file = openForWriting(path);
    // A test key, but still nobody else's to read: restricted before it holds anything.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // password.
    check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "writing a key");
}

std::string randomHex() {
    unsigned char bytes[8];
    check(RAND_bytes(bytes, sizeof bytes) == 1, "drawing a name");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two digits, high half first: 0xA7 becomes "a7". Eight bytes make 16 digits.
    for (const unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

}  // namespace

CertificateFiles writeTestCertificates(const std::string& folder, const std::string& serverName) {
    const Key caKey = newKey();
    // Each CA is named apart: a client that trusts two of them finds the issuer by name.
    const std::string caName = "trace-sim test CA " + randomHex();
    const Cert ca = newCertificate(caKey.get(), caName.c_str(), 1, nullptr, nullptr);
    const Key serverKey = newKey();
    // A client that finds no match among the alternative names falls back on the common name
    // in some libraries: a certificate for another server names it in both.
    const std::string commonName = serverName.empty() ? "127.0.0.1" : serverName;
    // OpenSSL reads this as a comma-separated list, so the default makes two entries. A given
    // serverName is always entered as a DNS name, even if it looks like an IP address.
    const std::string altNames =
        serverName.empty() ? "IP:127.0.0.1,DNS:localhost" : "DNS:" + serverName;
    const Cert server = newCertificate(serverKey.get(), commonName.c_str(), 2, ca.get(),
                                       caKey.get(), altNames.c_str());

    const CertificateFiles files{folder + "/ca.pem", folder + "/server.pem",
                                 folder + "/server.key"};
    writeCertificate(files.caFile, ca.get());
    writeCertificate(files.certFile, server.get());
    writeKey(files.keyFile, serverKey.get());
    return files;
}

}  // namespace tracesim
