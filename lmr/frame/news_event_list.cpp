#include "lmr/frame/news_event_list.h"

#include "platform/base/gbk.h"

#include <rapidjson/document.h>

namespace {

CString TextMember(const rapidjson::Value& event, const char* name) {
    const auto member = event.FindMember(name);
    if (member == event.MemberEnd() || !member->value.IsString())
        return CString();
    const std::string text =
        platform::Utf8ToGbk(std::string_view(member->value.GetString(), member->value.GetStringLength()));
    return CString(text.data(), static_cast<int>(text.size()));
}

} // namespace

bool ReadNewsEventList(const std::string& answer, std::vector<NewsEventInfo>* events) {
    rapidjson::Document document;
    document.Parse(answer.data(), answer.size());
    if (document.HasParseError() || !document.IsObject())
        return false;
    const auto code = document.FindMember("code");
    if (code == document.MemberEnd() || !code->value.IsInt() || code->value.GetInt() != 0)
        return false;
    const auto data = document.FindMember("data");
    if (data == document.MemberEnd() || !data->value.IsArray())
        return false;
    std::vector<NewsEventInfo> read;
    for (const rapidjson::Value& event : data->value.GetArray()) {
        if (!event.IsObject())
            continue;
        read.push_back({TextMember(event, "SymbolCode"), TextMember(event, "NewsID"),
                        TextMember(event, "NewsTitle"), TextMember(event, "NewsTime"),
                        TextMember(event, "Period"), TextMember(event, "Theme")});
    }
    *events = std::move(read);
    return true;
}
