#include "lmr/info/news/flash/flash_news_json.h"

#include "lmr/info/news/flash/flash_verdict.h"
#include "platform/base/gbk.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <rapidjson/document.h>

namespace {

constexpr int kForexType = 21;

// Parsed iteratively, so a deeply nested text cannot exhaust the stack.
bool ParseObject(std::string_view text, rapidjson::Document& document) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !document.HasParseError() && document.IsObject();
}

const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string_view Utf8Member(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = Member(object, name);
    return value != nullptr && value->IsString()
               ? std::string_view(value->GetString(), value->GetStringLength())
               : std::string_view();
}

// A text member in GBK; a zero byte inside ends it, as the text would end in the record.
CString TextMember(const rapidjson::Value& object, const char* name) {
    return CString(platform::Utf8ToGbk(Utf8Member(object, name)).c_str());
}

int IntMember(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = Member(object, name);
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

// The whole text as a decimal number; false when it is not one.
bool WholeNumber(std::string_view text, int* number) {
    const std::string digits(text);
    if (digits.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    *number = static_cast<int>(value);
    return true;
}

int LeadingNumber(std::string_view text) {
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || number > (INT32_MAX - 9) / 10)
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

// "HH:MM" of a "YYYY-MM-DD HH:MM:SS" text, empty when it is not one.
CString ClockOf(std::string_view created) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const std::string text(created);
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 5 ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return {};
    CString clock;
    clock.Format("%02d:%02d", hour, minute);
    return clock;
}

FlashNewsRecord CatchRecord(const rapidjson::Value& entry) {
    auto record = std::make_shared<FlashNewsItem>();
    record->kind = ClassifyColumns(TextMember(entry, "Columns"));
    record->text = TextMember(entry, "NewsTitle");
    record->timeText = ClockOf(Utf8Member(entry, "CreateDate"));
    record->newsId = TextMember(entry, "newsID");
    record->level = LeadingNumber(Utf8Member(entry, "Level"));
    if (record->kind == 1)
        InsertVerdictLine(record->text, TextMember(entry, "Straddle"), record->level);
    return record;
}

} // namespace

int ReadFlashNewsFrame(std::string_view payload, FlashNewsRecord* record) {
    record->reset();
    rapidjson::Document document;
    if (!ParseObject(payload, document))
        return 1;
    int forex = 0;
    if (WholeNumber(Utf8Member(document, "FxType"), &forex) && forex == kForexType)
        return 0;
    auto item = std::make_shared<FlashNewsItem>();
    item->columns = TextMember(document, "Columns");
    item->kind = ClassifyColumns(item->columns);
    item->action = IntMember(document, "NewsAct");
    item->newsId = TextMember(document, "NewsID");
    item->text = TextMember(document, "NewsTitle");
    if (item->action != kFlashWithdrawn && item->text.IsEmpty())
        return 1;
    item->timeStamp = IntMember(document, "TimeStamp");
    item->level = IntMember(document, "Level");
    item->newsType = IntMember(document, "NewsType");
    item->url = "NULL";
    if (item->kind == 1)
        InsertVerdictLine(item->text, TextMember(document, "Straddle"), item->level);
    *record = std::move(item);
    return 0;
}

FlashNewsRecord ReadEconomicDataFrame(std::string_view payload) {
    rapidjson::Document document;
    if (!ParseObject(payload, document))
        return nullptr;
    auto item = std::make_shared<FlashNewsItem>();
    item->newsId = TextMember(document, "newsId");
    const rapidjson::Value* action = Member(document, "actionType");
    if (action != nullptr && action->IsInt())
        item->action = action->GetInt();
    else if (action == nullptr || !action->IsString() ||
             !WholeNumber(std::string_view(action->GetString(), action->GetStringLength()), &item->action))
        return nullptr;
    if (item->action == kFlashWithdrawn)
        return item;
    item->level = IntMember(document, "importantLevel");
    CString verdictLine;
    InsertVerdictLine(verdictLine, TextMember(document, "newsAnalysis"), item->level);
    item->text = TextMember(document, "country") + " " + TextMember(document, "period") + " " +
                 TextMember(document, "newsTitle") + verdictLine +
                 "实际值: " + TextMember(document, "currentValue") +
                 "  前值: " + TextMember(document, "previousValue") +
                 "预测值: " + TextMember(document, "forecaseValue");
    item->timeStamp = IntMember(document, "publishtime");
    item->kind = 1;
    item->newsType = 0;
    item->url = "NULL";
    return item;
}

CString ReadCatchAnswer(const char* newsJson, const CString& cursor, std::vector<FlashNewsRecord>& records) {
    if (newsJson == nullptr)
        return cursor;
    rapidjson::Document document;
    if (!ParseObject(newsJson, document))
        return {};
    const rapidjson::Value* list = Member(document, "newsJsonData");
    if (list == nullptr || !list->IsArray())
        return cursor;
    CString next;
    for (const rapidjson::Value& entry : list->GetArray()) {
        if (!entry.IsObject()) {
            next.Empty();
            continue;
        }
        records.push_back(CatchRecord(entry));
        next = TextMember(entry, "CreateDate");
    }
    return next;
}
