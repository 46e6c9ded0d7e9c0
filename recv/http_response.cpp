#include "recv/http_response.h"

#include "common/config/packet_body_codec.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr size_t kPacketHeader = 8;

// The payload length a "Content-Length" value announces; a value too short for the packet header
// gives a negative length. The value is read as a decimal number from its start, held at the
// largest number when it overflows.
long payloadLength(const std::string& value) {
    const long length = std::strtol(value.c_str(), nullptr, 10);
    return length < static_cast<long>(kPacketHeader) ? -1 : length - static_cast<long>(kPacketHeader);
}

} // namespace

void CHttpRequest::Clear() {
    for (auto& token : m_token)
        token.clear();
    m_query.clear();
    m_headers.clear();
    m_nPayloadLength = 0;
    m_nPayloadOffset = 0;
}

void CHttpRequest::Parse(const std::string& buffer, size_t headEnd) {
    Clear();
    size_t start = 0;
    bool first = true;
    while (start < headEnd) {
        size_t end = buffer.find('\n', start);
        if (end == std::string::npos || end > headEnd)
            end = headEnd;
        std::string line = buffer.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            first = false;
            const size_t space = line.find(' ');
            m_token[0] = line.substr(0, space);
            const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
            const size_t second = rest.find(' ');
            m_token[1] = rest.substr(0, second);
            m_token[2] = second == std::string::npos ? std::string() : rest.substr(second + 1);
            if (const size_t question = m_token[1].find('?'); question != std::string::npos) {
                m_query = m_token[1].substr(question + 1);
                m_token[1].resize(question);
            }
            continue;
        }
        if (line.empty())
            break;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const size_t value = line.find_first_not_of(" \t", colon + 1);
        m_headers[name] = value == std::string::npos ? std::string() : line.substr(value);
    }
    auto length = m_headers.find("content-length");
    m_nPayloadLength = length == m_headers.end() ? 0 : payloadLength(length->second);
    m_nPayloadOffset = headEnd;
}

size_t HttpResponseCutter::Pending() const {
    return m_head.HasHead() ? static_cast<size_t>(std::max(0L, m_head.m_nPayloadLength)) : m_buffer.size();
}

void HttpResponseCutter::Reset() {
    m_buffer.clear();
    m_head.Clear();
}

HttpResponseCutter::Result HttpResponseCutter::Feed(const BYTE* data, size_t length,
                                                    const BodyHandler& onBody,
                                                    const CollectedHandler& onCollected) {
    const std::string chunk(reinterpret_cast<const char*>(data), length);
    const bool bodyComplete =
        m_head.HasHead() &&
        m_buffer.size() >= m_head.m_nPayloadOffset + m_head.m_nPayloadLength + kPacketHeader;
    // A new response while nothing is awaited: what is left over is stale.
    if ((!m_head.HasHead() || bodyComplete) && !m_buffer.empty() && chunk.compare(0, 4, "HTTP") == 0)
        m_buffer.clear();
    m_buffer += chunk;
    if (onCollected)
        onCollected(m_buffer, Pending());
    for (;;) {
        if (!m_head.HasHead()) {
            const size_t blank = m_buffer.find("\r\n\r\n");
            const size_t headLength = blank == std::string::npos ? m_buffer.size() : blank + 4;
            if (headLength > kLongestHttpAnswerHead) {
                Reset();
                return Result::BeyondLimits;
            }
            if (blank == std::string::npos)
                return Result::Cut;
            m_head.Parse(m_buffer, headLength);
        }
        if (m_head.m_nPayloadLength < static_cast<long>(kPacketHeader)) {
            // No usable length: everything collected goes.
            Reset();
            return Result::Cut;
        }
        if (m_head.m_nPayloadLength >= kPacketLengthLimit) {
            Reset();
            return Result::BeyondLimits;
        }
        const size_t bodyLength = static_cast<size_t>(m_head.m_nPayloadLength) + kPacketHeader;
        if (m_buffer.size() - m_head.m_nPayloadOffset < bodyLength)
            return Result::Cut;
        const std::string body = m_buffer.substr(m_head.m_nPayloadOffset, bodyLength);
        m_buffer.erase(0, m_head.m_nPayloadOffset + bodyLength);
        m_head.Clear();
        if (!onBody(body))
            return Result::Cut;
        if (m_buffer.empty()) {
            Reset();
            return Result::Cut;
        }
    }
}
