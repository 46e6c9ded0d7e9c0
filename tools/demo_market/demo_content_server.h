#pragma once
// The demo's content server: the pages of DemoContent over plain HTTP and, given a TLS identity,
// over HTTPS too, both on 127.0.0.1 at free ports. Its pages name its own addresses.
#include "tools/demo_market/demo_content.h"
#include "tools/peers/http_peer.h"

#include <memory>
#include <string>

namespace peers {
class TlsServerContext;
}

class DemoContentServer {
public:
    // tls: the HTTPS identity, or null to serve plain HTTP only.
    DemoContentServer(const std::string& folder, std::shared_ptr<peers::TlsServerContext> tls);

    // "http://127.0.0.1:<port>", and the same for HTTPS ("" without it).
    std::string WebBase() const;
    std::string SecureBase() const;
    const DemoContent& Content() const { return *content_; }
    // A fixed file beside the pages (over plain HTTP and, where it runs, HTTPS).
    void ServeFile(const std::string& path, std::string bytes);

private:
    std::unique_ptr<DemoContent> content_;
    peers::HttpPeer web_;
    std::unique_ptr<peers::HttpPeer> secure_;
};
