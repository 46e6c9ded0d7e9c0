#include "recv/http_requests.h"
#include "recv/http_response.h"

#include "common/config/packet_body_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A packet as the tunnel's answers carry it; the length field is not read by the cutter.
std::string packet(const std::string& payload) {
    return "0419" + std::string(4, '\0') + payload;
}

std::string response(const std::string& payload, const std::string& extraHead = "") {
    const std::string body = packet(payload);
    return "HTTP/1.1 200 OK\r\n" + extraHead + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<std::string> cutResponses(const std::vector<std::string>& chunks) {
    HttpResponseCutter cutter;
    std::vector<std::string> payloads;
    for (const std::string& chunk : chunks)
        EXPECT_EQ(cutter.Feed(reinterpret_cast<const BYTE*>(chunk.data()), chunk.size(),
                              [&](const std::string& body) {
                                  payloads.push_back(body.substr(8));
                                  return true;
                              }),
                  HttpResponseCutter::Result::Cut);
    return payloads;
}

using Payloads = std::vector<std::string>;

TEST(HttpTunnel, LetterFormTakesBytesAsSignedValues) {
    const BYTE bytes[] = {0x01, 0xF0, 0xFF, 0x80, 0x7F};
    const std::string letters = LetterForm(bytes, sizeof bytes);
    const std::vector<int> codes(letters.begin(), letters.end());
    EXPECT_EQ(codes, (std::vector<int>{66, 65, 65, 64, 64, 65, 65, 57, 'A' + 15, 'A' + 7}));
}

TEST(HttpTunnel, GetAndPostTextsByteForByte) {
    GetRequestTarget target{"hq.example", 8001, "127.0.0.1", 3128, false, BasicCredentials("li", "secret")};
    const BYTE body[] = {0x01, 0xF0};
    const std::string first = *BuildGetRequest(target, body, sizeof body);
    const int number = std::stoi(first.substr(first.find('?') + 1, 8));
    EXPECT_EQ(first, "GET http://hq.example:8001/pelmo.dll?" + std::string(first, first.find('?') + 1, 8) +
                         "BAA@ HTTP/1.1\r\nHost: 127.0.0.1:3128\r\nProxy-Connection: Keep-Alive\r\n"
                         "Proxy-Authorization: Basic bGk6c2VjcmV0\r\n\r\n");
    const std::string second = *BuildGetRequest(target, body, sizeof body);
    EXPECT_EQ(std::stoi(second.substr(second.find('?') + 1, 8)), number + 1);

    target.plainPayload = true;
    const BYTE plain[] = {'a', 'b', 0, 'c'};
    EXPECT_NE(BuildGetRequest(target, plain, sizeof plain)->find("/pelmo.dll?ab HTTP/1.1"), std::string::npos);
    target.address = "hq.example\r\nX: y";
    EXPECT_FALSE(BuildGetRequest(target, plain, sizeof plain));

    PacketTag tag;
    const std::vector<BYTE> post = BuildPostRequest(tag, plain, 2);
    EXPECT_EQ(std::string(post.begin(), post.end()),
              std::string("POST / HTTP/1.0\r\nLoginType:ver=5\r\nContent-Length: 10\r\n\r\n0419") +
                  std::string("\x02\0\0\0", 4) + "ab");
}

TEST(HttpTunnel, LongCredentialsStayOnOneLine) {
    const std::string credentials = BasicCredentials(std::string(60, 'u'), std::string(60, 'p'));
    EXPECT_EQ(credentials.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(credentials.size(), 164u);
}

TEST(HttpTunnel, ResponsesAreCutHoweverTheyArrive) {
    const std::string a = response("payload-one"), b = response("payload-two");
    EXPECT_EQ(cutResponses({a + b}), (Payloads{"payload-one", "payload-two"}));
    EXPECT_EQ(cutResponses({a.substr(0, 10), a.substr(10, 30), a.substr(40)}), (Payloads{"payload-one"}));
    // A head whose blank line arrives on its own.
    const size_t blank = a.find("\r\n\r\n");
    EXPECT_EQ(cutResponses({a.substr(0, blank + 2), a.substr(blank + 2)}), (Payloads{"payload-one"}));
    // Names in any case, with blanks after the colon.
    EXPECT_EQ(cutResponses({"HTTP/1.0 200 OK\r\ncontent-LENGTH:    16\r\n\r\n" + packet("hello678")}), (Payloads{"hello678"}));
}

TEST(HttpTunnel, UnusableResponsesAreDroppedWithWhatWasCollected) {
    // No content length, and a content length of 12 (payload shorter than 8): both discarded.
    EXPECT_EQ(cutResponses({"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n" + packet("abcdefgh"), response("12345678")}),
              (Payloads{"12345678"}));
    EXPECT_EQ(cutResponses({"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n" + packet("abcd"), response("after-it")}),
              (Payloads{"after-it"}));
    // Stale bytes before a new response are dropped.
    EXPECT_EQ(cutResponses({"garbage", response("fresh-one")}), (Payloads{"fresh-one"}));
}

TEST(HttpTunnel, AnswersBeyondTheLimitsAreRefusedWithWhatWasCollected) {
    using Result = HttpResponseCutter::Result;
    const std::string longHead = "HTTP/1.1 200 OK\r\nX: " + std::string(kLongestHttpAnswerHead, 'x');
    const std::string headOfLength = [] {
        const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 16\r\nX: ";
        return start + std::string(kLongestHttpAnswerHead - start.size() - 4, 'x') + "\r\n\r\n";
    }();
    const struct {
        const char* name;
        std::string bytes;
        Result result;
        size_t bodies;
    } cases[] = {
        {"a head that never ends", longHead, Result::BeyondLimits, 0},
        {"a head that ends past the limit", longHead + "\r\n\r\n" + packet("12345678"), Result::BeyondLimits, 0},
        {"a head that ends at the limit", headOfLength + packet("12345678"), Result::Cut, 1},
        {"a 2 GiB length", "HTTP/1.1 200 OK\r\nContent-Length: 2147483656\r\n\r\n" + packet("abcd"),
         Result::BeyondLimits, 0},
        {"a length past any number", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n",
         Result::BeyondLimits, 0},
        {"a payload of the packet limit",
         "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kPacketLengthLimit + 8) + "\r\n\r\n",
         Result::BeyondLimits, 0},
        {"a payload just below it",
         "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kPacketLengthLimit + 7) + "\r\n\r\n",
         Result::Cut, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponseCutter cutter;
        std::vector<std::string> bodies;
        EXPECT_EQ(cutter.Feed(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(),
                              [&](const std::string& body) {
                                  bodies.push_back(body);
                                  return true;
                              }),
                  c.result);
        if (c.result == Result::BeyondLimits) {
            EXPECT_EQ(cutter.Pending(), 0u);
        }
        EXPECT_EQ(bodies.size(), c.bodies);
    }
}

TEST(HttpTunnel, StatusLineTokensAndQuery) {
    const std::string head = "GET /pelmo.dll?abc HTTP/1.1\r\nHost: x\r\nbroken line\r\n\r\n";
    CHttpRequest request;
    request.Parse(head, head.size());
    EXPECT_EQ(request.m_token[0], "GET");
    EXPECT_EQ(request.m_token[1], "/pelmo.dll");
    EXPECT_EQ(request.m_query, "abc");
    EXPECT_EQ(request.m_token[2], "HTTP/1.1");
    EXPECT_EQ(request.m_headers.size(), 1u);
    EXPECT_EQ(request.m_headers["host"], "x");
    EXPECT_EQ(request.m_nPayloadOffset, head.size());
}

} // namespace
