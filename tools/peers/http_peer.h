#pragma once
// A loopback HTTP or HTTPS server for the tests: fixed replies by request target (pages, status
// codes, redirects, chunked and length-less bodies, raw bytes for broken replies, delays and
// silence), recording the requests it receives (the latest ten thousand). With an absolute target it
// also plays the proxy.
#include "tools/peers/loopback.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace peers {

class PeerConnection;
class TestCa;
class TlsServerContext;

struct HttpReply {
    enum Framing { ContentLength, Chunked, UntilClose };
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Framing framing = ContentLength;
    // When not empty, sent instead of a built reply; the connection is then closed.
    std::string raw;
    int delayMs = 0;
    // Reads the request and never answers.
    bool silent = false;
    // Reads the request and closes the connection without a word.
    bool hangup = false;

    static HttpReply Page(std::string body, Framing framing = ContentLength);
    // A clip of the given type as a stream the server will not give in parts. Offered in parts,
    // GStreamer's Ogg reader seeks back through the address, and on a busy machine it sometimes hands
    // the decoder the stream's headers twice, a failed start that is the reader's, not the player's.
    static HttpReply Media(std::string body, std::string type);
    static HttpReply Status(int status, std::string reason, std::string body = {});
    static HttpReply Redirect(int status, std::string location);
    static HttpReply Raw(std::string bytes);
    static HttpReply Silent();
    static HttpReply Hangup();
};

struct RecordedRequest {
    std::string method;
    std::string target;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The value of a header (name without regard to case); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

class HttpPeer {
public:
    enum Security { Plain, Tls };
    // A Tls peer presents the server certificate of ca.
    explicit HttpPeer(Security security = Plain, const TestCa* ca = nullptr);
    // A peer speaking TLS with that identity (which must be usable), or plain HTTP for null.
    explicit HttpPeer(std::shared_ptr<TlsServerContext> tls);
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    // The reply for a request target; an absolute target is also matched by its path. Unknown
    // targets get 404.
    void Serve(const std::string& path, HttpReply reply);
    // Answers every request no fixed reply matches (it runs on the connection's thread).
    void ServeOthers(std::function<HttpReply(const RecordedRequest&)> handler);
    uint16_t Port() const { return server_.Port(); }
    // "http://127.0.0.1:<port><path>" (https for a Tls peer).
    std::string Url(const std::string& path) const;
    std::vector<RecordedRequest> Requests() const;
    int Connections() const { return server_.Connections(); }

private:
    void ServeConnection(int fd);
    bool ReadRequest(PeerConnection& c, RecordedRequest* request);
    bool Answer(PeerConnection& c, const HttpReply& reply);
    HttpReply Lookup(const RecordedRequest& request) const;

    std::shared_ptr<TlsServerContext> tls_;
    mutable std::mutex mutex_;
    std::map<std::string, HttpReply> replies_;
    std::function<HttpReply(const RecordedRequest&)> others_;
    std::vector<RecordedRequest> requests_;
    LoopbackServer server_;
};

} // namespace peers
