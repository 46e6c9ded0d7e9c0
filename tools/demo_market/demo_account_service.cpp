#include "tools/demo_market/demo_account_service.h"

#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <arpa/inet.h>

namespace {

constexpr char kDemoFieldSeparator = '\x01';
// The account block of a request starts at 24; its function number 4 bytes into its packet head.
constexpr size_t kDemoRequestFunctionAt = 24 + 4;
constexpr DWORD kDemoFixedHeadWord = 0x08080808;
constexpr DWORD kDemoCheckWord = 0x5A5AA5A5;
// The information-service login: no function of its own in the request direction.
constexpr SHORT kDemoInfoLoginFunction = 20001;
// Rights word: every right (0x1000), the five star levels (bits 23 to 27) and the four publishing
// rights (bits 28 to 31).
constexpr DWORD kDemoUserRights = 0xFF801000;

DWORD RotateLeft(DWORD word, int bits) {
    return word << bits | word >> (32 - bits);
}

// The information services: groups (one-letter site codes) and their services (the group's letter
// and a number), each with its number, name, colour and view type.
DemoTextTable DemoServiceList() {
    DemoTextTable table;
    table.names = {"l_crc_zx",        "l_service_no", "vc_service_name", "l_color",         "l_title",
                   "vc_service_site", "c_view_type",  "vc_link",         "l_reservation_no"};
    const struct {
        const char* number;
        const char* name;
        const char* colour;
        const char* site;
    } services[] = {
        {"100", "财经资讯", "0", "A"},      {"101", "要闻精选", "255", "A1"}, {"102", "市场评论", "0", "A2"},
        {"103", "公司公告", "32768", "A3"}, {"200", "期货外汇", "0", "B"},    {"201", "期货快讯", "0", "B1"},
        {"202", "外汇快讯", "0", "B2"},
    };
    for (const auto& service : services)
        table.rows.push_back({table.rows.empty() ? "1001" : "", service.number, service.name, service.colour,
                              "1", service.site, "1", "about:blank", "0"});
    return table;
}

} // namespace

std::string DemoTableText(const DemoTextTable& table) {
    std::string text = std::to_string(table.names.size()) + kDemoFieldSeparator +
                       std::to_string(table.rows.size()) + kDemoFieldSeparator;
    for (const std::string& name : table.names)
        text += name + kDemoFieldSeparator;
    for (const std::vector<std::string>& row : table.rows)
        for (const std::string& value : row)
            text += value + kDemoFieldSeparator;
    return text;
}

DWORD DemoAccountChecksum(DWORD lengthWord, DWORD checkWord) {
    return RotateLeft(lengthWord, 19) ^ RotateLeft(checkWord, 25);
}

std::string DemoAccountData(SHORT function, const std::string& text) {
    // The packet head: lead byte, direction (an answer), the fixed word, the function, the fixed
    // double word, a reserved byte, the text length and the error number.
    std::string packet;
    DemoAppend<BYTE>(packet, 1);
    DemoAppend<BYTE>(packet, 1);
    DemoAppend<WORD>(packet, 1);
    DemoAppend<SHORT>(packet, function);
    DemoAppend<DWORD>(packet, kDemoFixedHeadWord);
    DemoAppend<BYTE>(packet, 0);
    DemoAppend<DWORD>(packet, static_cast<DWORD>(text.size()));
    DemoAppend<LONG>(packet, 0);
    packet += text;
    // The transport head: its packet length in network order, the check word and their checksum.
    const DWORD lengthWord = htonl(static_cast<uint32_t>(packet.size()));
    std::string data;
    DemoAppend<DWORD>(data, 0);
    DemoAppend<DWORD>(data, lengthWord);
    DemoAppend<DWORD>(data, kDemoCheckWord);
    DemoAppend<DWORD>(data, DemoAccountChecksum(lengthWord, kDemoCheckWord));
    return data + packet;
}

std::string DemoInfoServiceLogin() {
    DemoTextTable user;
    user.names = {"vc_user_no",      "vc_user_name",     "l_depart_no", "vc_rank_no",
                  "l_zb_appliction", "l_vip_appliction", "l_user_right"};
    user.rows = {
        {kDemoUserNumber, kDemoUserName, "1", "3,2,高级会员", "1", "1", std::to_string(kDemoUserRights)}};
    const std::string data = DemoAccountData(kDemoInfoLoginFunction, DemoTableText(user));
    std::string answer = DemoAnswerHead(kDemoInfoServiceLoginType, nullptr);
    DemoAppend<DWORD>(answer, static_cast<DWORD>(data.size()));
    return answer + data;
}

std::string DemoAccountServiceAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoRequestFunctionAt + sizeof(SHORT) ||
        ReadField<SHORT>(request, kDemoRequestFunctionAt) != kDemoServiceListFunction)
        return {};
    const std::string data = DemoAccountData(kDemoServiceListFunction, DemoTableText(DemoServiceList()));
    std::string answer = DemoAnswerHead(kDemoAccountServiceType, request);
    DemoAppend<DWORD>(answer, static_cast<DWORD>(data.size()));
    return answer + data;
}
