/*
 * Answers the publishing dialogs' requests from fixed tables, taking the raw request bytes and
 * returning the bytes to send, or an empty string when the request is not one it serves. A text
 * request is checked for its mark and stated length and then matched with a verb. An information
 * request carries one number behind a section name in its descriptor, which is read as a category
 * when a list is asked and as an item's key when a content or an attachment is. The list and the
 * content come from the same item table, so the attachments counted in an item's head are those
 * named after its text. No request changes the tables.
 */
#include "tools/demo_market/demo_publishing.h"

#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_info_index.h"
#include "tools/demo_market/demo_quote_entries.h"

#include "platform/base/bounded_bytes.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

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

// Holds the semicolon on both sides, so the number starts right behind the match.
constexpr char kPublishingSection[] = ";资讯类别;";
constexpr size_t kListHeadSize = 16;
constexpr size_t kHeadSize = 256;
// A name slot: the name in 80 bytes, then a line break.
constexpr size_t kNameSlotSize = 82;
constexpr size_t kNameWidth = 80;
constexpr size_t kTitleAt = 11;
constexpr size_t kPathAt = 75;
// Twelve 4-byte words from here end at 247, inside the 256-byte head.
constexpr size_t kWordsAt = 199;
constexpr DWORD kDemoAuthor = 8001;
constexpr DWORD kDemoDepartmentNo = 10000;
constexpr DWORD kDemoStar = 0x00800000;
constexpr DWORD kFirstStamp = 5001;
constexpr DWORD kReturnedItem = 103;
constexpr long kNewsCategory = 12;

// The head leaves 64 bytes for the title (11 to 75) and five words for the attachments' stamps (3
// to 7, before the department in word 8). A longer title or a sixth attachment would run into the
// next field.
struct DemoItem {
    DWORD key;
    DWORD status;
    const char* title;
    const char* html;
    std::vector<const char*> attachments;
};

// Built at the first call and kept for the life of the process, so references to its items stay
// valid.
const std::vector<DemoItem>& DemoItems() {
    static const std::vector<DemoItem> items = {
        {101,
         0,
         "[要闻] 演示资讯：开盘前瞻",
         "<P>沪深两市今日<B>平稳开局</B>，演示资讯仅供参考。</P>\r\n",
         {}},
        {102,
         1,
         "[要闻] 演示资讯：年度报告摘要",
         "<P>年度报告摘要见附件。</P>\r\n",
         {"年报摘要.txt", "财务数据.txt"}},
        {kReturnedItem,
         8,
         "[要闻] 演示资讯：退回稿件",
         "<P>本稿件已被退回，请修改后重新递交。</P>\r\n",
         {"资讯退回信息.txt"}},
    };
    return items;
}

// The request's key when its descriptor names the publishing section, else -1.
long PublishingKey(const BYTE* request, size_t length) {
    // For ";资讯类别;102;" the number read is 102, as strtol stops at the next semicolon. A section
    // without digits behind it gives 0, which is neither the news category nor an item's key.
    const std::string fields = DemoInfoDescriptor(request, length);
    const size_t section = fields.find(kPublishingSection);
    if (section == std::string::npos)
        return -1;
    return std::strtol(fields.c_str() + section + std::strlen(kPublishingSection), nullptr, 10);
}

std::string ItemHead(const DemoItem& item, DWORD date) {
    std::string head(kHeadSize, '\0');
    head[0] = '\x7F';
    WriteField<DWORD>(head.data(), 3, date);
    WriteField<DWORD>(head.data(), 7, 93000 + item.key);
    std::memcpy(head.data() + kTitleAt, item.title, std::strlen(item.title));
    const std::string path = "demo\\" + std::to_string(item.key) + ".htm";
    std::memcpy(head.data() + kPathAt, path.data(), path.size());
    // An item with status 0 has no reviewer yet, so its last word is 0; the others name 8002, the
    // editor of the operator list.
    const DWORD words[12] = {
        item.key, item.status, kDemoStar,         0,           0, 0,
        0,        0,           kDemoDepartmentNo, kDemoAuthor, 0, item.status == 0 ? 0 : kDemoAuthor + 1};
    // Copied as bytes because offset 199 is not aligned for a DWORD. The stamps must be written
    // after this, or the zeros in words 3 to 7 would wipe them out: two attachments give 5001 in
    // word 3 and 5002 in word 4.
    std::memcpy(head.data() + kWordsAt, words, sizeof words);
    for (size_t i = 0; i < item.attachments.size(); ++i)
        WriteField<DWORD>(head.data(), kWordsAt + 4 * (3 + i), kFirstStamp + static_cast<DWORD>(i));
    return head;
}

// The view points into the request and is valid only as long as those bytes are.
std::string_view ActionText(const BYTE* request, size_t length) {
    const BoundedBytes ask(request, length);
    if (request == nullptr || length < kActionTextAt || ask.Field<WORD>(kActionMarkAt) != kActionTextMark)
        return {};
    const LONG textLength = ask.Field<LONG>(kActionLengthAt);
    // Zero and negative lengths are refused before the cast, which would turn -1 into a huge size.
    // The subtraction cannot wrap, as the request is known to hold at least 30 bytes.
    if (textLength <= 0 || static_cast<size_t>(textLength) > length - kActionTextAt)
        return {};
    return {reinterpret_cast<const char*>(request + kActionTextAt), static_cast<size_t>(textLength)};
}

} // namespace

std::string DemoPublishingListAnswer(const BYTE* request, size_t length) {
    const std::string_view action = ActionText(request, length);
    for (const DemoList& list : kDemoLists) {
        // The whole text must equal the verb, line break included; a shortened verb or one with
        // more text behind it matches nothing.
        if (action != list.verb)
            continue;
        const std::string text = std::string(list.verb) + "errorno=1\r\n\r\n" + list.entries;
        std::string answer = DemoAnswerHead(kDemoAccountServiceType, request);
        // Counts the text alone, neither the head nor this field.
        AppendField<DWORD>(answer, static_cast<DWORD>(text.size()));
        return answer + text;
    }
    return {};
}

std::string DemoPublishingItemsAnswer(const BYTE* request, size_t length, DWORD date) {
    const long category = PublishingKey(request, length);
    if (category < 0)
        return {};
    // Every item of the demo is news; the other categories list none.
    std::string list(kListHeadSize, '\0');
    // Another category still gets the 16 zero bytes of the list head, an empty list, which the
    // caller can tell from the empty string for a request outside the section.
    if (category == kNewsCategory)
        for (const DemoItem& item : DemoItems())
            list += ItemHead(item, date);
    return DemoInfoAnswer(request, length, list);
}

std::string DemoPublishingContentAnswer(const BYTE* request, size_t length) {
    // A request without the section gives -1, which equals no item's key, so it ends at the empty
    // return like an unknown key.
    const long key = PublishingKey(request, length);
    for (const DemoItem& item : DemoItems()) {
        if (key != static_cast<long>(item.key))
            continue;
        std::string content = item.html;
        for (const char* name : item.attachments) {
            std::string slot(kNameSlotSize, '\0');
            std::memcpy(slot.data(), name, std::strlen(name));
            // Overwrites bytes 80 and 81 and keeps the slot at 82 bytes. The zeros between the
            // name and the break end the name for a reader, so a name must stay below 80 bytes.
            slot.replace(kNameWidth, 2, "\r\n");
            content += slot;
        }
        return DemoInfoAnswer(request, length, content);
    }
    return {};
}

std::string DemoPublishingAttachmentAnswer(const BYTE* request, size_t length) {
    if (PublishingKey(request, length) != static_cast<long>(kReturnedItem))
        return {};
    return DemoInfoAnswer(request, length, "信息被[演示编辑][10000]退回：\r\n请补充数据来源后重新递交。");
}

DWORD DemoToday() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from zero, hence the two additions; the factors leave
    // two digits each for month and day.
    return static_cast<DWORD>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

std::string DemoSubmitAnswer(const BYTE* request, size_t length) {
    if (request == nullptr || length < kEnvelopeSize)
        return {};
    // Copies by length, since the head may hold zero bytes that would end a C string early.
    return std::string(reinterpret_cast<const char*>(request), kEnvelopeSize);
}
