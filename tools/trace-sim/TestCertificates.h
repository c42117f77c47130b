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
// The server certificate names 127.0.0.1 and localhost, or only serverName when one is given
// (a certificate a client on 127.0.0.1 must refuse). Throws std::runtime_error when OpenSSL or
// the files fail.
CertificateFiles writeTestCertificates(const std::string& folder,
                                       const std::string& serverName = {});

}  // namespace tracesim
