/*
 * Loads a PEM certificate and key into an OpenSSL server context that is owned here and freed with
 * the object.
 */
#include "tools/peers/tls_server_context.h"

#include "tools/peers/test_ca.h"

#include <openssl/ssl.h>

namespace peers {

TlsServerContext::TlsServerContext(const std::string& certFile, const std::string& keyFile) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr)
        return;
    // context_ is set only after all three checks pass, so a failed load leaves it null and
    // Usable() false.
    if (SSL_CTX_use_certificate_file(context, certFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        return;
    }
    context_ = context;
}

TlsServerContext::~TlsServerContext() {
    // SSL_CTX_free accepts null, so an unusable object needs no special case.
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::shared_ptr<TlsServerContext> TlsServerContext::Of(const TestCa& ca) {
    return std::make_shared<TlsServerContext>(ca.ServerCertFile(), ca.ServerKeyFile());
}

} // namespace peers
