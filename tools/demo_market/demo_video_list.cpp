#include "tools/demo_market/demo_video_list.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace {

// "YYYY-MM-DD HH:MM:SS": the seconds of its day, -1 when the text has no such time.
int SecondsOfDay(const rapidjson::Value& programme, const char* member) {
    const auto found = programme.FindMember(member);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (found == programme.MemberEnd() || !found->value.IsString() ||
        std::sscanf(found->value.GetString(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute,
                    &second) != 6)
        return -1;
    return hour * 3600 + minute * 60 + second;
}

std::string Stamp(const tm& day, int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", day.tm_year + 1900, day.tm_mon + 1,
                  day.tm_mday, seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace

std::string DemoVideoListAt(const std::string& list, time_t now) {
    rapidjson::Document json;
    json.Parse(list.c_str(), list.size());
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("msg") || !json["msg"].IsArray())
        return list;
    tm today{};
    localtime_r(&now, &today);
    const int nowSeconds = today.tm_hour * 3600 + today.tm_min * 60 + today.tm_sec;
    auto& allocator = json.GetAllocator();
    for (rapidjson::Value& analyst : json["msg"].GetArray()) {
        if (!analyst.IsObject() || !analyst.HasMember("live_radio") || !analyst["live_radio"].IsObject())
            continue;
        rapidjson::Value& live = analyst["live_radio"];
        const int start = SecondsOfDay(live, "create_time");
        const int end = SecondsOfDay(live, "end_time");
        if (start < 0 || end < 0)
            continue;
        if (nowSeconds < start || nowSeconds >= end) {
            live.SetObject();
            continue;
        }
        live["create_time"].SetString(Stamp(today, start).c_str(), allocator);
        live["end_time"].SetString(Stamp(today, end).c_str(), allocator);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    json.Accept(writer);
    return text.GetString();
}
