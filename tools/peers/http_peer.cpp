#include "tools/peers/http_peer.h"

#include "tools/peers/loopback.h"
#include "tools/peers/peer_connection.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace peers {
namespace {

constexpr int kSliceMs = 20;
constexpr size_t kMaxHead = 64 * 1024;
// A larger request body is refused: the peers take forms and small envelopes only.
constexpr size_t kMaxBody = 8 * 1024 * 1024;
// The requests kept: more than any test sends; a peer the demo market runs for hours keeps the latest.
constexpr size_t kKeptRequests = 10000;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

HttpReply HttpReply::Page(std::string body, Framing framing) {
    HttpReply reply;
    reply.body = std::move(body);
    reply.framing = framing;
    reply.headers.emplace_back("Content-Type", "text/html");
    return reply;
}

HttpReply HttpReply::Media(std::string body, std::string type) {
    HttpReply reply;
    reply.body = std::move(body);
    reply.headers.emplace_back("Content-Type", std::move(type));
    reply.headers.emplace_back("Accept-Ranges", "none");
    return reply;
}

HttpReply HttpReply::Status(int status, std::string reason, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.reason = std::move(reason);
    reply.body = std::move(body);
    return reply;
}

HttpReply HttpReply::Redirect(int status, std::string location) {
    HttpReply reply;
    reply.status = status;
    reply.reason = "Moved";
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

HttpReply HttpReply::Raw(std::string bytes) {
    HttpReply reply;
    reply.raw = std::move(bytes);
    return reply;
}

HttpReply HttpReply::Silent() {
    HttpReply reply;
    reply.silent = true;
    return reply;
}

HttpReply HttpReply::Hangup() {
    HttpReply reply;
    reply.hangup = true;
    return reply;
}

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return strcasecmp(h.first.c_str(), name.c_str()) == 0; });
}

HttpPeer::HttpPeer(Security security, const TestCa* ca)
    : HttpPeer(security == Tls ? std::make_shared<TlsServerContext>(ca != nullptr ? ca->ServerCertFile() : "",
                                                                    ca != nullptr ? ca->ServerKeyFile() : "")
                               : nullptr) {}

HttpPeer::HttpPeer(std::shared_ptr<TlsServerContext> tls) : tls_(std::move(tls)) {
    if (tls_ && !tls_->Usable()) {
        std::fprintf(stderr, "HTTPS peer: no usable certificate\n");
        std::abort();
    }
    server_.Start([this](int fd) { ServeConnection(fd); });
}

HttpPeer::~HttpPeer() {
    server_.Stop();
}

void HttpPeer::Serve(const std::string& path, HttpReply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

std::string HttpPeer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(server_.Port()) + path;
}

std::vector<RecordedRequest> HttpPeer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

HttpReply HttpPeer::Lookup(const RecordedRequest& request) const {
    const std::string& target = request.target;
    std::unique_lock lock(mutex_);
    auto it = replies_.find(target);
    if (it == replies_.end()) {
        size_t scheme = target.find("://");
        if (scheme != std::string::npos) {
            size_t path = target.find('/', scheme + 3);
            it = replies_.find(path == std::string::npos ? "/" : target.substr(path));
        }
    }
    if (it != replies_.end())
        return it->second;
    if (auto others = others_) {
        lock.unlock();
        return others(request);
    }
    return HttpReply::Status(404, "Not Found", "not found");
}

void HttpPeer::ServeOthers(std::function<HttpReply(const RecordedRequest&)> handler) {
    std::lock_guard lock(mutex_);
    others_ = std::move(handler);
}

void HttpPeer::ServeConnection(int fd) {
    PeerConnection c(fd);
    // A client that refuses the certificate ends the handshake here.
    bool open = !tls_ || c.AcceptTls(*tls_);
    while (open && !server_.Stopping()) {
        RecordedRequest request;
        if (!ReadRequest(c, &request)) {
            break;
        }
        {
            std::lock_guard lock(mutex_);
            if (requests_.size() >= kKeptRequests)
                requests_.erase(requests_.begin());
            requests_.push_back(request);
        }
        open = Answer(c, Lookup(request)) &&
               Lower(request.Header("Connection")) != "close";
    }
}

bool HttpPeer::ReadRequest(PeerConnection& c, RecordedRequest* request) {
    size_t end;
    while ((end = c.Pending().find("\r\n\r\n")) == std::string::npos) {
        if (c.Pending().size() > kMaxHead || !c.Fill(server_.Stopping())) {
            return false;
        }
    }
    std::string head = c.Pending().substr(0, end);
    c.Pending().erase(0, end + 4);
    size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    size_t a = line.find(' ');
    size_t b = line.rfind(' ');
    if (a == std::string::npos || b == a) {
        return false;
    }
    request->method = line.substr(0, a);
    request->target = line.substr(a + 1, b - a - 1);
    request->version = line.substr(b + 1);
    while (lineEnd != std::string::npos) {
        size_t next = head.find("\r\n", lineEnd + 2);
        std::string header =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        size_t colon = header.find(':');
        if (colon != std::string::npos) {
            request->headers.emplace_back(Trim(header.substr(0, colon)), Trim(header.substr(colon + 1)));
        }
        lineEnd = next;
    }
    size_t length = std::strtoul(request->Header("Content-Length").c_str(), nullptr, 10);
    if (length > kMaxBody) {
        return false;
    }
    while (c.Pending().size() < length) {
        if (!c.Fill(server_.Stopping())) {
            return false;
        }
    }
    request->body = c.Pending().substr(0, length);
    c.Pending().erase(0, length);
    return true;
}

bool HttpPeer::Answer(PeerConnection& c, const HttpReply& reply) {
    if (reply.silent) {
        while (!server_.Stopping()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
        }
        return false;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    while (!server_.Stopping() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
    }
    if (reply.hangup) {
        return false;
    }
    if (!reply.raw.empty()) {
        c.Write(reply.raw);
        return false;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        out += name + ": " + value + "\r\n";
    }
    switch (reply.framing) {
    case HttpReply::ContentLength:
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
        break;
    case HttpReply::UntilClose:
        out += "Connection: close\r\n\r\n" + reply.body;
        break;
    case HttpReply::Chunked: {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        // Uneven pieces, so a reader that assumes one piece per read is caught.
        size_t done = 0;
        for (size_t piece = 1; done < reply.body.size(); piece = piece * 3 + 1) {
            size_t n = std::min(piece, reply.body.size() - done);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", n);
            out += size + reply.body.substr(done, n) + "\r\n";
            done += n;
        }
        out += "0\r\n\r\n";
        break;
    }
    }
    return c.Write(out) && reply.framing != HttpReply::UntilClose;
}

} // namespace peers
