/*
 * Turns the watch board's charts into lines of an ini file and back. ReadBoardCharts goes through
 * the keys "1" to "16", parses each chart and its indicators, and stores the key number in the
 * chart's index. WriteBoardChart relies on that index to find the same key again, and writes the
 * chart line only, leaving the indicators as they are.
 */
#include "lmr/grid/board_settings.h"

#include "lmr/chart/drawing/figures/text_pieces.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/profile.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* kChartSection = "悬浮盘";
constexpr const char* kIndicatorSection = "悬浮盘指标";
constexpr const char* kDefaultIndicators = "KLINE;";
constexpr int kUserSettingsFolder = 50;

struct DefaultChart {
    WORD market;
    const char* code;
};
// Foreign exchange, precious metals, oil and world indexes.
constexpr DefaultChart kDefaultCharts[kBoardChartCount] = {
    {0x8100, "USD"},   {0x8100, "USDCNY"}, {0x5C00, "XAU"},    {0x5401, "CONC"},
    {0x5C00, "XAG"},   {0x5120, "FTSE"},   {0x8100, "GBPUSD"}, {0x5900, "AUT+D"},
    {0x5900, "AGT+D"}, {0x5210, "LMCI"},   {0x8100, "USDCAD"}, {0x8100, "EURUSD"},
    {0x5700, "OILC"},  {0x8100, "USDJPY"}, {0x8100, "USDHKD"}, {0x8100, "USDRUB"},
};

CString Key(int index) {
    CString key;
    key.Format("%d", index);
    return key;
}
} // namespace

// The value "33024;USD;0;" gives market 0x8100, code USD and view flag 0. With too few pieces the
// chart is left untouched.
bool ParseBoardChart(const CString& value, MutiObjectInfo* chart) {
    const std::vector<CString> pieces = NonEmptyPieces(value, ';');
    if (pieces.size() <= 2)
        return false;
    chart->code = CodeInfo{};
    chart->code.market = static_cast<WORD>(std::atoi(pieces[0]));
    // A code of full length, such as USDCNY, fills the field without a terminating zero.
    std::strncpy(chart->code.code, pieces[1].Left(sizeof chart->code.code), sizeof chart->code.code);
    chart->viewFlag = std::atoi(pieces[2]);
    return true;
}

// "MA,5,10;|X;" gives one indicator, MA with the formulas 5 and 10. "KLINE;" gives one without
// formulas.
std::vector<std::unique_ptr<ZovWizardData>> ParseBoardIndicators(const CString& value) {
    std::vector<std::unique_ptr<ZovWizardData>> indicators;
    for (const CString& entry : NonEmptyPieces(value, ';')) {
        if (entry[0] == '|')
            continue;
        const std::vector<CString> parts = NonEmptyPieces(entry, ',');
        if (parts.empty())
            continue;
        auto indicator = std::make_unique<ZovWizardData>();
        indicator->name = parts[0];
        for (size_t i = 1; i < parts.size(); ++i)
            indicator->formulas.Add(parts[i]);
        indicators.push_back(std::move(indicator));
    }
    return indicators;
}

CString BoardSettingsFile() {
    return GetUserPath(kUserSettingsFolder, 0) + "MultiSeting.ini";
}

void WriteDefaultBoardCharts(const CString& file) {
    for (int i = 0; i < kBoardChartCount; ++i) {
        CString value;
        value.Format("%d;%s;0;", kDefaultCharts[i].market, kDefaultCharts[i].code);
        WritePrivateProfileString(kChartSection, Key(i + 1), value, file);
        WritePrivateProfileString(kIndicatorSection, Key(i + 1), kDefaultIndicators, file);
    }
}

void WriteBoardChart(const CString& file, const MutiObjectInfo& chart) {
    // Only indexes 1 to 16 have a key; a chart with another index is not written.
    if (chart.index < 1 || chart.index > kBoardChartCount)
        return;
    CString value;
    value.Format("%d;%s;%d;", chart.code.market, static_cast<LPCSTR>(CodeInfoToText(&chart.code)),
                 chart.viewFlag);
    WritePrivateProfileString(kChartSection, Key(chart.index), value, file);
}

std::vector<std::unique_ptr<MutiObjectInfo>> ReadBoardCharts(const CString& file) {
    std::vector<std::unique_ptr<MutiObjectInfo>> charts;
    for (int i = 1; i <= kBoardChartCount; ++i) {
        auto chart = std::make_unique<MutiObjectInfo>();
        // The parse has to come first, since it fills the code that the stock lookup uses. A
        // skipped key leaves a gap and later charts keep their numbers: with key 3 unusable the
        // indexes run 1, 2, 4.
        if (!ParseBoardChart(ReadIniText(kChartSection, Key(i), "", file), chart.get()) ||
            GetStockUserInfo(&chart->code, FALSE) == nullptr)
            continue;
        chart->index = static_cast<SHORT>(i);
        chart->indicators = ParseBoardIndicators(ReadIniText(kIndicatorSection, Key(i), "", file));
        charts.push_back(std::move(chart));
    }
    return charts;
}
