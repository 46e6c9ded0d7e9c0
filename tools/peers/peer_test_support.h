#pragma once
// What the tests of the peers and of the demo's services share: the client side of TLS (a connection
// to a loopback port that trusts one authority's PEM file only, line and whole-reply reads with a
// deadline, a one-shot HTTPS request), JSON read back, and the terminal's side of the account
// service's text records. Header-only: only test programs include it.
#include "tools/peers/account_records_service.h"
#include "tools/peers/loopback.h"
#include "tools/peers/wire_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <map>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <optional>
#include <poll.h>
#include <rapidjson/document.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace peers {

class TlsTestClient {
public:
    TlsTestClient(uint16_t port, const std::string& caFile) {
        context_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_load_verify_locations(context_, caFile.c_str(), nullptr);
        fd_ = ConnectToLoopback(port);
        if (fd_ < 0)
            return;
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, fd_);
        SSL_set1_host(ssl_, "127.0.0.1");
        connected_ = SSL_connect(ssl_) == 1;
        // Reads must not block past their deadline: after the handshake a server may send records
        // (session tickets) that carry no data, which a blocking read would wait behind.
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~TlsTestClient() {
        if (ssl_ != nullptr) {
            if (connected_)
                SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        if (fd_ >= 0)
            close(fd_);
        SSL_CTX_free(context_);
    }
    TlsTestClient(const TlsTestClient&) = delete;
    TlsTestClient& operator=(const TlsTestClient&) = delete;

    // Whether the handshake succeeded, the server's certificate verified.
    bool Connected() const { return connected_; }
    bool Write(const std::string& data) {
        size_t done = 0;
        while (connected_ && done < data.size()) {
            const int n = SSL_write(ssl_, data.data() + done, static_cast<int>(data.size() - done));
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            const int error = SSL_get_error(ssl_, n);
            pollfd ready{fd_, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
            if ((error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) || poll(&ready, 1, 5000) <= 0)
                return false;
        }
        return connected_;
    }
    // The next line (without its line end); nothing when none came in time or the server closed.
    std::optional<std::string> ReadLine(int timeoutMs = 5000) {
        for (;;) {
            const size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            if (!ReadMore(timeoutMs))
                return std::nullopt;
        }
    }
    // The lines that come until none has come for quietMs.
    std::vector<std::string> ReadLinesUntilQuiet(int quietMs = 300) {
        std::vector<std::string> lines;
        while (auto line = ReadLine(quietMs))
            lines.push_back(*line);
        return lines;
    }
    // Everything until the server closes (or nothing comes for timeoutMs).
    std::string ReadAll(int timeoutMs = 5000) {
        while (ReadMore(timeoutMs)) {
        }
        return std::exchange(pending_, std::string());
    }
    // Whether the server ended the connection (nothing more to read) within the time.
    bool ClosedByServer(int timeoutMs = 5000) {
        while (ReadMore(timeoutMs)) {
        }
        return closed_;
    }

private:
    bool ReadMore(int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (connected_ && !closed_) {
            char buffer[4096];
            const int n = SSL_read(ssl_, buffer, sizeof buffer);
            if (n > 0) {
                pending_.append(buffer, static_cast<size_t>(n));
                return true;
            }
            if (SSL_get_error(ssl_, n) != SSL_ERROR_WANT_READ) {
                closed_ = true;
                return false;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitReadable(fd_, static_cast<int>(left.count())))
                return false;
        }
        return false;
    }

    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string pending_;
};

struct HttpsAnswer {
    int status = 0;
    std::string body;
};

// One request ("GET"/"POST", target, extra header lines each ending in "\r\n"), the connection
// closed after it; status 0 when the connection or the handshake failed.
inline HttpsAnswer HttpsRequest(uint16_t port, const std::string& caFile, const std::string& method,
                                const std::string& target, const std::string& body = {},
                                const std::string& headers = {}) {
    TlsTestClient client(port, caFile);
    HttpsAnswer answer;
    if (!client.Connected())
        return answer;
    client.Write(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                 "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    const std::string reply = client.ReadAll();
    if (reply.rfind("HTTP/1.1 ", 0) != 0)
        return answer;
    answer.status = std::stoi(reply.substr(9, 3));
    const size_t head = reply.find("\r\n\r\n");
    answer.body = head == std::string::npos ? std::string() : reply.substr(head + 4);
    return answer;
}

inline rapidjson::Document ParsedJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    return document;
}

// A text member of a parsed object, "" when absent or of another type.
inline std::string JsonTextMember(const rapidjson::Value& object, const char* name) {
    return object.IsObject() && object.HasMember(name) && object[name].IsString() ? object[name].GetString()
                                                                                  : "";
}

constexpr uint32_t kAccountTestRequester = 0x5A5A0101;

// The terminal's side of the account service's text records: a request as the account-service codec
// builds it (the 19-byte head and the text behind the quote-channel head), framed first when asked.
inline std::string AccountRecordRequest(int16_t function, const std::string& text, bool framed = false) {
    std::string record(19, '\0');
    record[0] = 1;
    WriteLittle(record, 2, 1, 2);
    WriteLittle(record, 4, static_cast<uint16_t>(function), 2);
    WriteLittle(record, 6, 0x08080808, 4);
    WriteLittle(record, 11, static_cast<uint32_t>(text.size()), 4);
    record += text;
    if (framed) {
        std::string head(16, '\0');
        WriteBig32(head, 0, 0xAF822574);
        WriteBig32(head, 4, static_cast<uint32_t>(16 + record.size()));
        WriteLittle(head, 12, AccountHeadCheck(ReadLittle(head, 4, 4), ReadLittle(head, 8, 4)), 4);
        record = head + record;
    }
    std::string wrapper(24, '\0');
    WriteLittle(wrapper, 0, kAccountRecordType, 2);
    WriteLittle(wrapper, 4, kAccountTestRequester, 4);
    WriteLittle(wrapper, 16, static_cast<uint32_t>(24 + record.size()) & 0xFFFF, 2);
    WriteLittle(wrapper, 20, static_cast<uint32_t>(record.size()), 4);
    return wrapper + record;
}

struct AccountRecordReply {
    int16_t function = 0;
    int32_t error = 0;
    std::map<std::string, std::vector<std::string>> fields;
};

// The terminal's reader of an answer: the record's head, the transport head's check, the packet
// head, the table.
inline ::testing::AssertionResult ReadAccountRecordAnswer(const std::string& answer,
                                                          AccountRecordReply* reply) {
    if (answer.size() < 20 || ReadLittle(answer, 0, 2) != kAccountRecordType ||
        ReadLittle(answer, 4, 4) != kAccountTestRequester)
        return ::testing::AssertionFailure() << "not an answer to this requester";
    const std::string data = answer.substr(20);
    if (ReadLittle(answer, 16, 4) != data.size() || data.size() < 35)
        return ::testing::AssertionFailure()
               << "length " << ReadLittle(answer, 16, 4) << " of " << data.size();
    if (ReadLittle(data, 12, 4) != AccountHeadCheck(ReadLittle(data, 4, 4), ReadLittle(data, 8, 4)))
        return ::testing::AssertionFailure() << "transport head check";
    if (ReadBig32(data, 4) != data.size() - 16 || data[17] != 1)
        return ::testing::AssertionFailure() << "packet length or direction";
    reply->function = static_cast<int16_t>(ReadLittle(data, 20, 2));
    reply->error = static_cast<int32_t>(ReadLittle(data, 31, 4));
    const std::string text = data.substr(35, ReadLittle(data, 27, 4));
    std::vector<std::string> fields;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\x01', start);
        fields.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    const size_t columns = fields.size() < 2 ? 0 : std::stoul(fields[0]);
    const size_t rows = fields.size() < 2 ? 0 : std::stoul(fields[1]);
    if (columns == 0 || fields.size() != 2 + columns * (rows + 1))
        return ::testing::AssertionFailure() << "table of " << fields.size() << " fields";
    for (size_t r = 1; r <= rows; ++r)
        for (size_t c = 0; c < columns; ++c)
            reply->fields[fields[2 + c]].push_back(fields[2 + columns * r + c]);
    return ::testing::AssertionSuccess();
}

} // namespace peers
