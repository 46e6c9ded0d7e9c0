/*
 * Builds the company-information page of each exchange share and index from the demo model.
 * DemoCompanyTexts picks the instruments and names the paths, CompanyText lays out one page, and
 * the section helpers add finance and ex-rights tables for shares only. A section helper returns
 * an empty string when it has no data, so its heading disappears with it. The helpers take an
 * instrument's index in model.Instruments(), not its code.
 */
#include "tools/demo_market/demo_company_texts.h"

#include "tools/demo_market/demo_finance.h"

#include <cstdio>

const DemoF10Category kDemoF10Categories[5] = {
    {"国际指数", "ZS"}, {"期货", "QH"}, {"外汇", "WH"}, {"黄金", "HJ"}, {"外盘", "WP"}};

namespace {

// Shanghai and Shenzhen, share or index, fall in the category whose level is "ZS": the text's
// folder is that level and its file the code.
constexpr const char* kExchangeLevel = "ZS";

// Values go in as printf arguments, so a percent sign in a name stays text. A format with a single
// %s leaves b unread, which printf allows. The result is cut at 255 bytes before the line end is
// added.
std::string Line(const char* format, const std::string& a, const std::string& b = "") {
    char line[256];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return std::string(line) + "\r\n";
}

// Splits a yyyymmdd number by division: 20260930 gives 2026, then 202609 % 100 = 9, then 30,
// printed as 2026-09-30.
std::string DayText(LONG day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", static_cast<long>(day / 10000),
                  static_cast<long>(day / 100 % 100), static_cast<long>(day % 100));
    return text;
}

// The latest reports shown, newest first.
constexpr size_t kDemoShownReports = 4;
constexpr size_t kDemoShownExRights = 5;

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The quarterly reports the financial data holds: earnings and net assets per share, total and
// circulating capital (ten-thousand shares).
std::string FinanceSection(const DemoModel& model, int at) {
    const std::vector<FinanceHistoryRecord> reports = DemoFinanceReports(model, at);
    if (reports.empty())
        return {};
    std::string text = "\r\n【财务分析】\r\n";
    // The gaps match the field widths used for the rows below, 14, 16 and 14, counting a Chinese
    // character as two columns: the second heading is 12 columns wide plus 2 spaces.
    text += "报告期        每股收益(元)  每股净资产(元)  总股本(万股)  流通股本(万股)\r\n";
    for (size_t k = 0; k < reports.size() && k < kDemoShownReports; ++k) {
        // Counts back from the end, which relies on the reports being stored oldest first: with 6
        // reports the rows are 5, 4, 3 and 2.
        const FinanceHistoryRecord& report = reports[reports.size() - 1 - k];
        char line[160];
        std::snprintf(line, sizeof line, "%-14s%-14s%-16s%-14s%s\r\n", DayText(report.reportDate).c_str(),
                      Number(report.values[0], 3).c_str(), Number(report.values[1], 3).c_str(),
                      Number(report.values[2], 0).c_str(), Number(report.values[3], 0).c_str());
        text += line;
    }
    return text;
}

// The share's ex-rights events, newest first: bonus and rights shares per ten, cash per ten.
std::string ExRightsSection(const DemoModel& model, int at) {
    const std::vector<ChuQuanData>& events = model.ExRights(at);
    if (events.empty())
        return {};
    std::string text = "\r\n【分红扩股】\r\n";
    for (size_t k = 0; k < events.size() && k < kDemoShownExRights; ++k) {
        const ChuQuanData& event = events[events.size() - 1 - k];
        std::string plan;
        // The event holds ratios per share and the text speaks of ten shares, hence the factor 10:
        // a bonus of 0.3 reads "10送3.0股". An event can carry several parts, and those at zero are
        // left out.
        if (event.bonus > 0)
            plan += "10送" + Number(event.bonus * 10, 1) + "股 ";
        if (event.rightsRatio > 0)
            plan += "10配" + Number(event.rightsRatio * 10, 1) + "股(配股价" + Number(event.rightsPrice, 2) +
                    "元) ";
        if (event.dividend > 0)
            plan += "10派" + Number(event.dividend * 10, 2) + "元 ";
        text += Line("除权除息日：%s  %s", DayText(event.date), plan);
    }
    return text;
}

std::string CompanyText(const DemoModel& model, int at) {
    const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(at)];
    // Whatever is not Shanghai is called Shenzhen, which holds because DemoCompanyTexts passes
    // only exchange shares and indexes.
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
        text += FinanceSection(model, at);
        text += ExRightsSection(model, at);
    }
    text += "\r\n【最新提示】\r\n";
    text += "本资料由演示行情按代码生成，仅供演示，不构成任何投资建议。\r\n";
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> DemoCompanyTexts(const DemoModel& model) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (size_t at = 0; at < model.Instruments().size(); ++at) {
        const DemoInstrument& instrument = model.Instruments()[at];
        // Block indexes are a class of their own and get no text, as do futures, Hong Kong
        // instruments and currencies.
        if (instrument.cls == DemoClass::ExchangeStock || instrument.cls == DemoClass::ExchangeIndex)
            texts.emplace_back(std::string("/") + kExchangeLevel + "/" + instrument.code + ".txt",
                               CompanyText(model, static_cast<int>(at)));
    }
    return texts;
}
