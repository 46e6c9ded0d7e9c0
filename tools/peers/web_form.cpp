#include "tools/peers/web_form.h"

#include "platform/base/clock.h"
#include "platform/base/hex_text.h"

#include <cstdio>
#include <ctime>
#include <openssl/evp.h>

namespace peers {
namespace {

constexpr int64_t kMarketsZoneSeconds = 8 * 3600;

} // namespace

std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        std::string byte;
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   platform::HexDecode(text.substr(i + 1, 2), byte)) {
            out += byte;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> ParseForm(std::string_view text) {
    std::map<std::string, std::string> form;
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty())
            continue;
        const size_t equals = pair.find('=');
        form.emplace(UrlDecode(pair.substr(0, equals)),
                     equals == std::string_view::npos ? std::string() : UrlDecode(pair.substr(equals + 1)));
    }
    return form;
}

std::string TargetPath(std::string_view target) {
    return std::string(target.substr(0, target.find('?')));
}

std::string TargetQuery(std::string_view target) {
    const size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string() : std::string(target.substr(mark + 1));
}

std::string FormValue(const std::map<std::string, std::string>& form, const std::string& name) {
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string MarketsTimeText(int64_t secondsSince1970) {
    const std::time_t shifted = static_cast<std::time_t>(secondsSince1970 + kMarketsZoneSeconds);
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

int64_t NowSeconds() {
    return platform::Clock().NowMicros() / 1000000;
}

int64_t NowMillis() {
    return platform::Clock().NowMicros() / 1000;
}

} // namespace peers
