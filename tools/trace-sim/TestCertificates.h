#pragma once
// A certificate authority of its own and a server certificate it signed for 127.0.0.1 and
// localhost, written as PEM files: lets the simulator serve https that a client trusts only
// when it is given the CA file, as a plant with its own CA does.

#include <string>

namespace tracesim {

struct CertificateFiles {
    std::string caFile;    // ca.pem: what the client is told to trust
    std::string certFile;  // server.pem
    std::string keyFile;   // server.key
};

// Creates fresh keys and certificates in folder (which must exist), valid from now for a day.
// Throws std::runtime_error when OpenSSL or the files fail.
CertificateFiles writeTestCertificates(const std::string& folder);

}  // namespace tracesim
