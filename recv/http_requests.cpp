#include "recv/http_requests.h"

#include "recv/base64_coding.h"
#include "recv/packet_codec.h"

#include <atomic>
#include <cstdio>
#include <cstring>

std::string LetterForm(const BYTE* data, size_t length) {
    std::string letters;
    letters.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        const int v = static_cast<signed char>(data[i]);
        letters += static_cast<char>('A' + v % 16);
        letters += static_cast<char>('A' + v / 16);
    }
    return letters;
}

std::string BasicCredentials(const std::string& user, const std::string& password) {
    const std::string account = user + ":" + password;
    std::vector<BYTE> encoded;
    CBase64Coding().Encode(std::vector<BYTE>(account.begin(), account.end()), encoded);
    return std::string(encoded.begin(), encoded.end());
}

int NextRequestNumber() {
    static std::atomic<int> number{0};
    return ++number;
}

std::optional<std::string> BuildGetRequest(const GetRequestTarget& target, const BYTE* body, size_t length) {
    if ((target.address + target.proxyAddress).find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    char number[16];
    std::string payload;
    if (target.plainPayload) {
        payload.assign(reinterpret_cast<const char*>(body), strnlen(reinterpret_cast<const char*>(body), length));
    } else {
        std::snprintf(number, sizeof number, "%08d", NextRequestNumber());
        payload = number + LetterForm(body, length);
    }
    return "GET http://" + target.address + ":" + std::to_string(target.port) + "/pelmo.dll?" + payload +
           " HTTP/1.1\r\nHost: " + target.proxyAddress + ":" + std::to_string(target.proxyPort) +
           "\r\nProxy-Connection: Keep-Alive\r\nProxy-Authorization: Basic " + target.credentials + "\r\n\r\n";
}

std::vector<BYTE> BuildPostRequest(const PacketTag& tag, const BYTE* body, size_t length) {
    const std::string head = "POST / HTTP/1.0\r\nLoginType:ver=5\r\nContent-Length: " + std::to_string(length + 8) +
                             "\r\n\r\n";
    std::vector<BYTE> request(head.begin(), head.end());
    const std::vector<BYTE> packet = FramePacket(tag, body, length);
    request.insert(request.end(), packet.begin(), packet.end());
    return request;
}
