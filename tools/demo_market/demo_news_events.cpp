/*
 * Builds a ready JSON answer for each exchange share, keyed by its address on the content server.
 * DemoNewsEvents picks the shares, and EventsAnswer dates each row of the event table by counting
 * back through the share's own day bars. Texts stay GBK until they are formatted, then become
 * UTF-8 for the JSON.
 */
#include "tools/demo_market/demo_news_events.h"

#include "platform/base/gbk.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace {

struct DemoEventText {
    // How many trading days before the trade date the event falls, and its time of day.
    size_t daysBack;
    const char* clock;
    const char* theme;
    const char* title;
};

// Each title is used as a printf format, so it must hold exactly one %s, for the share's name.
const DemoEventText kDemoEvents[] = {
    {3, "10:45:00", "业绩", "%s发布年度业绩预告，预计净利润同比增长"},
    {12, "08:00:00", "公告", "%s董事会审议通过回购股份方案"},
};

// Splits the date by division: 20261216 with "10:45:00" gives "2026-12-16 10:45:00".
std::string EventTime(LONG date, const char* clock) {
    char text[32];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld %s", static_cast<long>(date / 10000),
                  static_cast<long>(date / 100 % 100), static_cast<long>(date % 100), clock);
    return text;
}

void Member(rapidjson::Writer<rapidjson::StringBuffer>& json, const char* name, const std::string& value) {
    json.Key(name);
    json.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string EventsAnswer(const DemoModel& model, int at) {
    const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(at)];
    const std::vector<StockDay>& bars = model.DayBars(at);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("code");
    json.Int(0);
    json.Key("data");
    json.StartArray();
    int serial = 0;
    for (const DemoEventText& event : kDemoEvents) {
        // Counts table rows, not events written, so a NewsID keeps its number when another row is
        // skipped.
        ++serial;
        // With 12 bars the event 12 days back is left out: 12 - 1 - 12 would wrap around in size_t
        // and index far outside the bars.
        if (bars.size() <= event.daysBack)
            continue;
        char title[160];
        std::snprintf(title, sizeof title, event.title, instrument.name.c_str());
        json.StartObject();
        Member(json, "SymbolCode", instrument.code);
        Member(json, "NewsID", "E" + instrument.code + "-" + std::to_string(serial));
        // Converted only after formatting, because the instrument's name is GBK like the title.
        Member(json, "NewsTitle", platform::GbkToUtf8(title));
        Member(json, "NewsTime",
               EventTime(static_cast<LONG>(bars[bars.size() - 1 - event.daysBack].date), event.clock));
        Member(json, "Period", "D,60,240");
        Member(json, "Theme", platform::GbkToUtf8(event.theme));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return buffer.GetString();
}

} // namespace

std::vector<std::pair<std::string, std::string>> DemoNewsEvents(const DemoModel& model) {
    std::vector<std::pair<std::string, std::string>> answers;
    for (size_t at = 0; at < model.Instruments().size(); ++at) {
        const DemoInstrument& instrument = model.Instruments()[at];
        if (instrument.cls == DemoClass::ExchangeStock && !instrument.isIndex)
            answers.emplace_back(kDemoNewsEventsPath + instrument.code,
                                 EventsAnswer(model, static_cast<int>(at)));
    }
    return answers;
}
