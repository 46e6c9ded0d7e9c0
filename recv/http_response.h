#pragma once
// The answers of an HTTP proxy or tunnel: responses whose body is a packet header and the
// payload. `CHttpRequest` holds one parsed head; `HttpResponseCutter` collects chunks and cuts
// the complete responses out of them.
#include "platform/base/win_types.h"

#include <functional>
#include <map>
#include <string>

class CHttpRequest {
public:
    // Parses the head that ends at `headEnd` (just after the blank line) in `buffer`.
    void Parse(const std::string& buffer, size_t headEnd);
    void Clear();
    bool HasHead() const { return !m_headers.empty(); }

    std::string m_token[3];                       // the status line's three parts
    std::string m_query;                          // after "?" in the second part
    std::map<std::string, std::string> m_headers; // lower-case names
    long m_nPayloadLength = 0;                    // content-length minus the 8-byte packet header
    size_t m_nPayloadOffset = 0;
};

// A head may take this many bytes, and a payload stays below the packet limit, as the packet cutter
// allows; a peer that goes beyond either is not waited for.
constexpr size_t kLongestHttpAnswerHead = 64 * 1024;

class HttpResponseCutter {
public:
    // Each complete response's body (the 8-byte packet header and the payload). False stops.
    using BodyHandler = std::function<bool(const std::string& body)>;
    // Everything collected once a chunk is added, before anything is cut from it, with the length
    // the status window shows for it: the awaited payload's once a head is read, else all of it.
    using CollectedHandler = std::function<void(const std::string& collected, size_t length)>;
    enum class Result {
        Cut,
        // A head that runs past kLongestHttpAnswerHead, or a "Content-Length" whose payload reaches
        // the packet limit: everything collected is dropped and the connection must go.
        BeyondLimits,
    };

    // Adds a chunk and hands over every response that is now complete.
    [[nodiscard]] Result Feed(const BYTE* data, size_t length, const BodyHandler& onBody,
                              const CollectedHandler& onCollected = nullptr);
    // The length the status window is shown for what is collected (see CollectedHandler).
    size_t Pending() const;
    void Reset();

private:
    std::string m_buffer;
    CHttpRequest m_head;
};
