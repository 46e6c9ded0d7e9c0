#include "tools/demo_market/demo_company_texts.h"

#include <cstdio>

const DemoF10Category kDemoF10Categories[5] = {
    {"国际指数", "ZS"}, {"期货", "QH"}, {"外汇", "WH"}, {"黄金", "HJ"}, {"外盘", "WP"}};

namespace {

// Shanghai and Shenzhen, share or index, fall in the category whose level is "ZS": the text's
// folder is that level and its file the code.
constexpr const char* kExchangeLevel = "ZS";

std::string Line(const char* format, const std::string& a, const std::string& b = "") {
    char line[256];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return std::string(line) + "\r\n";
}

std::string DayText(LONG day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", static_cast<long>(day / 10000),
                  static_cast<long>(day / 100 % 100), static_cast<long>(day % 100));
    return text;
}

std::string CompanyText(const DemoInstrument& instrument) {
    const bool shanghai = (instrument.market & 0x0F00) == 0x0100;
    const std::string exchange = shanghai ? "上海证券交易所" : "深圳证券交易所";
    std::string text = Line("%s(%s) 个股资料", instrument.name, instrument.code) + "\r\n";
    if (instrument.isIndex) {
        text += "【指数简介】\r\n";
        text += Line("指数名称：%s", instrument.name);
        text += Line("发布机构：%s", exchange);
        text += Line("基日：%s", DayText(instrument.listedOn));
    } else {
        text += "【公司概况】\r\n";
        text += Line("公司名称：%s股份有限公司", instrument.name);
        text += Line("上市地点：%s", exchange);
        text += Line("上市日期：%s", DayText(instrument.listedOn));
        text += Line("流通股本：%s万股", std::to_string(instrument.shares / 100));
        text += Line("拼音简称：%s", instrument.abbreviation);
    }
    text += "\r\n【最新提示】\r\n";
    text += "本资料由演示行情按代码生成，仅供演示，不构成任何投资建议。\r\n";
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> DemoCompanyTexts(const DemoModel& model) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const DemoInstrument& instrument : model.Instruments())
        if (instrument.cls == DemoClass::ExchangeStock || instrument.cls == DemoClass::ExchangeIndex)
            texts.emplace_back(std::string("/") + kExchangeLevel + "/" + instrument.code + ".txt",
                               CompanyText(instrument));
    return texts;
}
