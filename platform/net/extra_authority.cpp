#include "platform/net/extra_authority.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

bool DemoTrustBuild() {
#ifdef LMR_DEMO_TRUST
    return true;
#else
    return false;
#endif
}

std::string AuthorityFileFromEnvironment() {
    const char* file = DemoTrustBuild() ? std::getenv("LMR_TRUSTED_CA_FILE") : nullptr;
    return file ? file : "";
}

bool AddAuthorities(X509_STORE* store, const std::string& pemFile) {
    std::FILE* in = std::fopen(pemFile.c_str(), "rb");
    if (!in)
        return false;
    int added = 0;
    while (X509* certificate = PEM_read_X509(in, nullptr, nullptr, nullptr)) {
        // A certificate the store already holds counts as added.
        X509_STORE_add_cert(store, certificate);
        X509_free(certificate);
        ++added;
    }
    std::fclose(in);
    // The read that found no further certificate leaves its error behind; the next TLS call must
    // not take it for its own.
    ERR_clear_error();
    return added > 0;
}

} // namespace platform
