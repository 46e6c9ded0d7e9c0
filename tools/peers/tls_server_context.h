#pragma once
// The server side of TLS for the peers: a certificate and its key loaded once, shared by every
// connection a peer accepts.
#include <memory>
#include <string>

namespace peers {

class TestCa;

class TlsServerContext {
public:
    // Loads the PEM certificate and key; Usable() tells whether both loaded and belong together.
    TlsServerContext(const std::string& certFile, const std::string& keyFile);
    ~TlsServerContext();
    TlsServerContext(const TlsServerContext&) = delete;
    TlsServerContext& operator=(const TlsServerContext&) = delete;

    // The server identity a test authority signed.
    static std::shared_ptr<TlsServerContext> Of(const TestCa& ca);

    bool Usable() const { return context_ != nullptr; }
    // The OpenSSL context (an SSL_CTX), null when not usable.
    void* Native() const { return context_; }

private:
    void* context_ = nullptr;
};

} // namespace peers
