/*
 * Lays out and fills the quote form of a Hong Kong stock, 34 items in two blocks of 17. BuildRows
 * sets labels and formats from kHKFormRows, and FillValues later writes the texts by the same item
 * numbers. The quote supplies best prices and five volumes a side; the deeper prices are worked
 * out from the price step. Sums and products that could outgrow 32 bits are widened first and
 * clamped before formatting.
 */
#include "lmr/chart/tables/draw_r_hk_form.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/round_half_away.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/hk_quote_record.h"

#include "common/config/period_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The index in the table below is the item number used in FillValues. Items 0 to 16 form the left
// block and 17 to 33 the right, so the unlabelled items 18 to 27 stand beside the ten price levels
// and hold their volumes.
struct HKFormRow {
    const char* label;
    WORD style;
    // Null leaves the row's TableLine without a colour of its own.
    const char* colour;
};

const HKFormRow kHKFormRows[CDrawRHKForm::kItems] = {
    {"委比", 0x8A00, nullptr},
    {"卖⑤", 0x4A00, nullptr},
    {"卖④", 0x4A00, nullptr},
    {"卖③", 0x4A00, nullptr},
    {"卖②", 0x4A00, nullptr},
    {"卖①", 0x4A00, nullptr},
    {"买①", 0x4A00, nullptr},
    {"买②", 0x4A00, nullptr},
    {"买③", 0x4A00, nullptr},
    {"买④", 0x4A00, nullptr},
    {"买⑤", 0x4A00, nullptr},
    {"成交", 0x4A00, nullptr},
    {"涨跌", 0x6A00, nullptr},
    {"幅度", 0x8A00, nullptr},
    {"总量", 0x0A00, "总手;手数"},
    {"现量", 0x0A00, "现手;总手;总持"},
    {"IEP", 0x0A00, "上涨"},
    {" 委差", 0x0A00, nullptr},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {"", 0x0A00, "现手;总手;总持"},
    {" 均价", 0x4A00, nullptr},
    {" 开盘", 0x4A00, nullptr},
    {" 最高", 0x4A00, nullptr},
    {" 最低", 0x4A00, nullptr},
    {" 量比", 0x0A00, "现手;总手;总持"},
    {" IEV", 0x0A00, "下跌"},
};

LONG HKRoundHalfAway(double value) {
    return ClampToInt(RoundHalfAway(value));
}

// The price step at a price, in price units, rounded to a whole unit.
LONG HKStepUnits(LONG price, int unit, WORD market) {
    // The step is looked up at the real price and scaled back. With a unit of 1000, a price of
    // 1000 is 1.000 and a step of 0.01 becomes 10. Rounding matters because 0.01 has no exact
    // float form and a plain cast could yield 9.
    return HKRoundHalfAway(static_cast<double>(GetPriceStep(static_cast<float>(price) / unit, market)) * unit);
}

// The limits lie one above the round numbers: 10000 is written out, 10001 becomes 1.00万, 100000000
// is still counted in 万 and 100000001 becomes 1.00亿.
CString HKFormVolumeText(DWORD volume) {
    CString text;
    const double shares = volume;
    if (volume >= 100000001) {
        CUODrawObj::FormatDoubleEx(shares, 0, 100000000, 2, text, 0);
        text += "亿";
    } else if (volume < 10001) {
        CUODrawObj::FormatDoubleEx(shares, 0, 1, 0, text, 0);
    } else {
        CUODrawObj::FormatDoubleEx(shares, 0, 10000, 2, text, 0);
        text += "万";
    }
    return text;
}

} // namespace

CDrawRHKForm::CDrawRHKForm(const RECT& rect) : CDrawRStockForm(rect, kStock) {
    // Clearing comes first, so the style ends as exactly 0x9C00 whatever bits the base constructor
    // set.
    RemoveStyle(0xFFFFFFFF);
    AddStyle(0x9C00);
}

int CDrawRHKForm::FormatLevelVolume(CString& text, LONG volume, int orders, int divisor) {
    // The division drops the remainder, and the order count is padded to three places: 250 shares
    // in 10 orders give "+250( 10)".
    if (divisor != 0)
        text.Format("+%d(%3d)", static_cast<int>(volume / divisor), orders);
    return 1;
}

int CDrawRHKForm::BuildRows(CUOView* view) {
    const TableLinePen grid = TableGridPen();
    ColorProperty* fixed = TableColour("固定文本");
    std::vector<TableLine> labels;
    for (const HKFormRow& row : kHKFormRows)
        labels.emplace_back(0, row.label, row.style, 2, fixed, row.colour != nullptr ? TableColour(row.colour) : nullptr,
                            0);
    const TableLine value(0, "12345", 0x0300, 1, fixed, nullptr, 0);
    itemCount = kItems;
    return Setup(0, 1, kItems / 2, 2, "固定文本", grid, {value}, labels, view);
}

void CDrawRHKForm::FillValues(const BoundedBytes& quote, const QuoteSupplement* supplement, CDC*,
                              int reference) {
    const StockUserInfo* stock = GetStock();
    // If any of these is missing, the form keeps its former texts as a whole rather than being
    // filled in part.
    if (quote.Data() == nullptr || supplement == nullptr || stock == nullptr ||
        GetCurrentMainFrame(m_view) == nullptr)
        return;
    // What the quote lacks of the record reads as zero.
    HKQuoteRecord r{};
    // A quote longer than the record is cut at the record's size.
    std::memcpy(&r, quote.Data(), std::min(sizeof(r), quote.Size()));
    const WORD market = stock->code.market;
    const int p = reference > 0 ? reference : static_cast<int>(stock->prevClose);
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const int points = GetTrendPointCount(market);
    // One step for each side, measured at its best price, is used for the four levels behind it.
    const LONG bidStep = HKStepUnits(r.bestBid, unit, market);
    const LONG askStep = HKStepUnits(r.bestAsk, unit, market);
    // Day volumes in shares reach billions: the sums and products are taken in 64 bits.
    long long bids = 0;
    long long asks = 0;
    for (int k = 0; k < 5; ++k) {
        bids += r.bidVolumes[k];
        asks += r.askVolumes[k];
    }
    const long long difference = bids - asks;
    const long long total = bids + asks;
    CString text;
    const auto put = [&](int item) { SetCellText(0, item, text); };
    const auto price = [&](int item, LONG value) {
        FormatLong(value, p, unit, decimals, text, 0);
        put(item);
    };
    // The factor 10000 gives percent with two decimals: bids 300 and asks 100 make 200 * 10000 /
    // 400 = 5000, shown as +50.00%. Empty books would divide by zero; they and balanced ones take
    // the zero text.
    if (total != 0 && difference != 0)
        FormatLong(HKRoundHalfAway(static_cast<double>(difference) * 10000 / static_cast<double>(total)), 0, 100, 2,
                   text, 4);
    else
        FormatLong(0, 0, 0, 0, text, 0);
    put(0);
    // Asks run from the farthest in item 1 to the best in item 5: 1000 with a step of 10 puts 1040
    // on top. A missing best price gives 0 for the whole side instead of steps counted from zero.
    for (int k = 4; k >= 0; --k)
        price(5 - k, r.bestAsk > 0 ? ClampToInt(r.bestAsk + static_cast<long long>(k) * askStep) : 0);
    // Bids run the other way, best first in item 6: 990 with a step of 10 ends at 950 in item 10.
    for (int k = 0; k < 5; ++k)
        price(6 + k, r.bestBid > 0 ? ClampToInt(r.bestBid - static_cast<long long>(k) * bidStep) : 0);
    price(11, r.nominal);
    const HKChangeTexts change = HKNominalChangeTexts(r.nominal, p, unit, decimals);
    SetCellText(0, 12, change.change);
    SetCellText(0, 13, change.percent);
    SetCellText(0, 14, HKFormVolumeText(r.volume));
    FormatUnsigned(supplement->currentVolume, 0, 1, 0, text, 0);
    put(15);
    FormatLong(r.iep, p, unit, decimals, text, 3);
    put(16);
    // Five LONG volumes can add up to more than a LONG, so the difference is clamped before it is
    // formatted.
    FormatLong(ClampToInt(difference), 0, 1, 0, text, 0);
    put(17);
    for (int level = 5; level >= 1; --level) {
        FormatLevelVolume(text, r.askVolumes[level - 1], r.askOrders[level - 1], 1);
        // Level 5 goes to item 18 and level 1 to item 22, in step with the ask prices; the bids
        // follow in 23 to 27.
        put(18 + 5 - level);
    }
    for (int level = 1; level <= 5; ++level) {
        FormatLevelVolume(text, r.bidVolumes[level - 1], r.bidOrders[level - 1], 1);
        put(22 + level);
    }
    if (r.volume != 0) {
        // The turnover is scaled to price units before dividing, and the fraction is cut off: 2000
        // over 1500 shares at unit 1000 gives 1333, shown as 1.333.
        double average = std::floor(static_cast<double>(r.turnover) * unit / r.volume);
        // For these markets the factor comes after the floor, so the average is a multiple of ten.
        if ((market & 0xF000) == 0x1000 && (market & 0xF) == 3)
            average *= 10;
        price(28, ClampToInt(average));
    } else {
        price(28, 0);
    }
    price(29, r.open);
    price(30, r.high);
    price(31, r.low);
    if (stock->avgVolume5 != 0) {
        // Compares today's volume per minute with the five-day one. minuteIndex starts at 0, so
        // the added 1 counts the running minute and keeps the first from dividing by zero. In a
        // day of 330 points, a volume equal to avgVolume5 at index 164 gives 100 * 330 / 165 =
        // 200, shown as 2.00.
        const double ratio = static_cast<double>(r.volume) * 100 * points /
                             (static_cast<double>(stock->avgVolume5) * (supplement->minuteIndex + 1));
        FormatLong(HKRoundHalfAway(ratio), 0, 100, 2, text, 0);
    } else {
        FormatLong(0, 0, 1, 0, text, 0);
    }
    put(32);
    FormatLong(r.iev, 0, 1, 0, text, 0);
    put(33);
}
