// The coloured texts of the trend pane's title strip: the instrument, the kind of trend, the average
// price, the bottom chart and the overlays, or, in the special views, a compact price line.
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/last_trend_average.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <cmath>

namespace {

// Builds the title strip as a list of coloured items, each a text with an optional number,
// decimals and flag. GetTopTexts clears the list, leaves it empty without a stock, and in a
// special view outside state 2 hands over to CompactTitle. Otherwise it adds name, kind of trend,
// average, bottom chart and overlays in a fixed order. CompactTitle reads the latest, high and low
// price from the quote and colours them against the base price.
constexpr COLORREF kTitleWhite = 0xFFFFFF;
constexpr BYTE kTitleBlueBox = 3;
constexpr BYTE kTitleMarked = 1;
// Changes in price or percent up to this size, in either direction, are shown as a dash.
constexpr double kTitleFlat = 0.0001;

CToptextType TitleText(const CString& text, COLORREF colour, double value = 0, SHORT decimals = 0, BYTE kind = 0) {
    CToptextType item;
    item.text = text;
    item.color = colour;
    item.value = value;
    item.decimals = decimals;
    item.flags = kind;
    return item;
}

COLORREF InvertedBackground() {
    // The complement flips each colour channel, and the mask keeps the top byte of the COLORREF
    // zero: 0x102030 becomes 0xEFDFCF.
    return ~ChartColor("背景") & 0xFFFFFF;
}

COLORREF DirectionColour(int value, int base) {
    return ChartColor(value > base ? "上涨" : value < base ? "下跌" : "平盘");
}

} // namespace

void CCutStockTrend::GetTopTexts(std::vector<CToptextType>* items) {
    if (items == nullptr)
        return;
    items->clear();
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return;
    // This test comes before the style test, so a pane style that suppresses the normal title does
    // not suppress the compact line.
    if (m_view != nullptr && m_view->IsSpecialMode() && m_view->TestState(2) == 0) {
        CompactTitle(items);
        return;
    }
    if (bottomChart == 52 || HasStyle(kNoButtonStyles))
        return;
    // The length is given, so six characters of the code are taken without looking for a
    // terminator.
    items->push_back(TitleText(stock->GetName() + " " + CString(stock->code.code, 6), InvertedBackground()));
    CString kind = "分时";
    // multiDays counts the days before today, hence the + 1: a value of 4 reads 最近5日分时.
    if (HasStyle(TrendStyleMultiDay))
        kind.Format("最近%d日分时", multiDays + 1);
    else if (HasStyle(TrendStyleTick))
        kind = "TICK图";
    items->push_back(TitleText(kind, ChartColor("分时图, 价格线")));
    items->push_back(TitleText("均线", ChartColor("均线")));
    char text[64] = {};
    const int unit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    // The cursor's own average needs the cursor mode on and a filled slot; slots from filledCount
    // on hold no data yet. In other cases the shared LastTrendAverage is shown.
    if (m_nCursorMode != 0 && cursorIndex >= 0 && cursorIndex < filledCount)
        FormatLongValue(minuteAvgPrice[static_cast<size_t>(cursorIndex)], 0, unit, decimals, text, 1, sizeof(text));
    else
        FormatDoubleValue(LastTrendAverage::value, 0, unit, decimals, text, 1, sizeof(text));
    items->push_back(TitleText(text, ChartColor("均线")));
    if (bottomChart == 49)
        items->push_back(TitleText("买卖力道", ChartColor("买卖力道纵坐标文本")));
    else if (bottomChart == 50)
        items->push_back(TitleText("量比指标", ChartColor("量比纵坐标文本")));
    else if (bottomChart == 51)
        items->push_back(TitleText("总持指标", ChartColor("成交量纵坐标文本")));
    // An overlay without a stock is skipped, and one without a line style falls back to the
    // inverted background colour.
    for (const auto& entry : overlayMap) {
        const StockUserInfo* overlay = entry.second->GetOverlayStock();
        const ColorProperty* style = entry.second->lineStyle;
        if (overlay != nullptr)
            items->push_back(TitleText(overlay->GetName(), style != nullptr ? style->colour : InvertedBackground()));
    }
}

// Expects the caller to have checked the stock, which is used here without a null test. The list
// gets five items before the first price and six afterwards.
void CCutStockTrend::CompactTitle(std::vector<CToptextType>* items) {
    const StockUserInfo* stock = GetStock();
    const int base = prevCloseOverride != 0 ? prevCloseOverride : stock->prevClose;
    // Held as a double so that the divisions below keep their fraction: 10100 with a unit of 1000
    // gives 10.1.
    const double unit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<SHORT>(GetCodeDecimals(&stock->code));
    const BoundedBytes quote = QuoteOf();
    const LONG high = quote.Field<LONG>(4);
    const LONG low = quote.Field<LONG>(8);
    const LONG latest = quote.Field<LONG>(12);
    const bool active = m_view != nullptr && m_view->IsInActiveFrame();
    items->push_back(TitleText(stock->GetName(), active ? kTitleWhite : InvertedBackground(), 0, 0,
                               active ? kTitleBlueBox : 0));
    // A latest price of 0 means no price yet. Without this branch a base of 10000 would show as a
    // fall of 100 percent.
    if (latest == 0) {
        const COLORREF flat = ChartColor("平盘");
        items->push_back(TitleText(" -", flat));
        items->push_back(TitleText(" -%", flat));
        items->push_back(TitleText(" 高: -", flat));
        items->push_back(TitleText(" 低: -", flat));
        return;
    }
    const COLORREF colour = DirectionColour(latest, base);
    const double change = (latest - base) / unit;
    // A base of 0 would divide by zero, so the percentage is then taken as 0.
    const double percent = base != 0 ? (latest - base) * 100.0 / base : 0;
    CString changeText = " ";
    if (std::fabs(change) <= kTitleFlat)
        changeText += "-";
    CString percentText = " ";
    // For an unchanged price both dashes end up in changeText, which becomes " - -", and the
    // percent text is left empty before the % item.
    if (std::fabs(percent) <= kTitleFlat) {
        changeText += " -";
        percentText.Empty();
    }
    items->push_back(TitleText(changeText, colour, change, decimals, kTitleMarked));
    items->push_back(TitleText(percentText, colour, percent, 2));
    items->push_back(TitleText("%", colour));
    // High and low are each coloured by their own distance from the base, so a high of 10100 over
    // a base of 10000 shows as a rise even if the latest price is flat.
    items->push_back(TitleText(" 高:", DirectionColour(high, base), high / unit, decimals));
    items->push_back(TitleText(" 低:", DirectionColour(low, base), low / unit, decimals));
}
