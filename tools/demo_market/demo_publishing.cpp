#include "tools/demo_market/demo_publishing.h"

#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_quote_entries.h"

#include "platform/base/byte_fields.h"

#include <string_view>

namespace {

// An action text behind the quote connection's 24-byte head: a mark, the text length, the text.
constexpr size_t kActionMarkAt = 24;
constexpr size_t kActionLengthAt = 26;
constexpr size_t kActionTextAt = 30;
constexpr WORD kActionTextMark = 1974;
constexpr size_t kEnvelopeSize = 20;

struct DemoList {
    const char* verb;
    const char* entries;
};

// The demo's categories, its one department, its author and editor, and the ranks of its users.
constexpr DemoList kDemoLists[] = {
    {"Action=getservicedetail\r\n", "12|要闻\x02"
                                    "13|公告\x02"
                                    "14|研究报告"},
    {"Action=getdepartment\r\n", "10000|演示营业部"},
    {"Action=getoperator\r\n", "8001|演示用户\x02"
                               "8002|演示编辑"},
    {"Action=getrankinfo\r\n", "0|普通用户\x02"
                               "2|高级会员\x02"
                               "3|至尊会员"},
};

std::string_view ActionText(const BYTE* request, size_t length) {
    if (request == nullptr || length < kActionTextAt ||
        ReadField<WORD>(request, kActionMarkAt) != kActionTextMark)
        return {};
    const LONG textLength = ReadField<LONG>(request, kActionLengthAt);
    if (textLength <= 0 || static_cast<size_t>(textLength) > length - kActionTextAt)
        return {};
    return {reinterpret_cast<const char*>(request + kActionTextAt), static_cast<size_t>(textLength)};
}

} // namespace

std::string DemoPublishingListAnswer(const BYTE* request, size_t length) {
    const std::string_view action = ActionText(request, length);
    for (const DemoList& list : kDemoLists) {
        if (action != list.verb)
            continue;
        const std::string text = std::string(list.verb) + "errorno=1\r\n\r\n" + list.entries;
        std::string answer = DemoAnswerHead(kDemoAccountServiceType, request);
        DemoAppend<DWORD>(answer, static_cast<DWORD>(text.size()));
        return answer + text;
    }
    return {};
}

std::string DemoSubmitAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kEnvelopeSize)
        return {};
    return std::string(reinterpret_cast<const char*>(request), kEnvelopeSize);
}
