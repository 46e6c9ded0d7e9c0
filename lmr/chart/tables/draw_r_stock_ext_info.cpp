/*
 * Turns two kinds of answer into the cells of a grid with two blocks of thirteen rows. BuildCells
 * sets up the captions; OnAnswer then sends a level-extension packet to HandleExtension and hands
 * other packets to DispatchStockQuote, which is given FillQuote as its callback. The two paths
 * share state: FillQuote stores totalVolume and HandleExtension stores trades, so whichever answer
 * comes second can work out the volume per trade. Draw lets the base table paint first and then
 * lays two bars over it, sized from the totals that HandleExtension kept.
 */
#include "lmr/chart/tables/draw_r_stock_ext_info.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/hk_quote_record.h"
#include "lmr/chart/tables/stock_quote_answers.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gradient.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kExtLevelsAnswer = 0x020A;
constexpr WORD kExtLevelsPush = 0x0A0B;
constexpr int kExtPageStyleFill = 0x10;
constexpr int kExtListHead = 20;

// The four blank captions keep both blocks at kRows entries, which Item relies on when it maps a
// cell to block * kRows + row. The order must match the two enums below.
const char* const kExtLabels[2][CDrawRStockExtInfo::kRows] = {
    {"最新", "涨跌", "涨幅", "总手", "现手", "总额", "涨停", "总笔", "内盘", "总卖均价", "总买均价", "总卖",
     "总买"},
    {"均价", "换手", "今开", "最高", "最低", "量比", "跌停", "每笔", "外盘", " ", " ", " ", " "},
};

// Row numbers of the left block. From kInnerOuter down they serve the right block too, so the
// right-hand enum ends at kPerTrade (7): the value of the ask total, for example, is item 13 + 11
// = 24.
enum ExtRow {
    kLast,
    kChange,
    kPercent,
    kTotal,
    kCurrent,
    kAmount,
    kLimit,
    kTrades,
    kInnerOuter,
    kAskAverage,
    kBidAverage,
    kAskTotal,
    kBidTotal
};
enum ExtRightRow { kAverage, kTurnover, kOpen, kHigh, kLow, kVolumeRatio, kLimitDown, kPerTrade };

// An amount in 亿 above a hundred million, in 万 above ten thousand, else whole.
CString ExtAmountText(double amount) {
    CString text;
    // The comparison is strict: exactly 100000000 still falls to the next branch and reads as
    // 10000.00 万, while 123456789 reads as 1.23 亿.
    if (amount > 100000000) {
        CUODrawObj::FormatDouble(amount, 0, 100000000, 2, text, 0);
        text += "亿";
    } else if (amount > 10000) {
        CUODrawObj::FormatDouble(amount, 0, 10000, 2, text, 0);
        text += "万";
    } else {
        CUODrawObj::FormatDouble(amount, 0, 1, 0, text, 0);
    }
    return text;
}

// A volume in 亿 from a hundred million and one, whole below ten thousand and one, else in 万.
CString ExtVolumeText(LONG volume) {
    CString text;
    if (volume >= 100000001) {
        CUODrawObj::FormatLong(volume, 0, 100000000, 2, text, 0);
        // The unit is appended after formatting because FormatLong writes the whole text anew. At
        // the lower border 10000 stays whole and 10001 becomes 1.00 万.
        text += "亿";
    } else if (volume < 10001) {
        CUODrawObj::FormatLong(volume, 0, 1, 0, text, 0);
    } else {
        CUODrawObj::FormatLong(volume, 0, 10000, 2, text, 0);
        text += "万";
    }
    return text;
}

} // namespace

CDrawRStockExtInfo::CDrawRStockExtInfo(const RECT& rect, int givenValue)
    : CDrawRTable(rect), value(givenValue) {
    // FollowPageFrames can only take style bits away, so the base styles are added before it;
    // added later, they could bring back a frame it had removed.
    AddStyle(0x9F00);
    FollowPageFrames();
    if (GetPublicData()->TestWindowStyle(kExtPageStyleFill))
        AddStyle(0x10000000);
    SetHelpText("[商品-右小图基本信息]");
}

int CDrawRStockExtInfo::BuildCells(CUOView* view) {
    ColorProperty* fixed = TableColour("固定文本");
    const TableLinePen grid = TableGridPen();
    std::vector<TableLine> labels;
    for (const auto& block : kExtLabels) {
        for (int row = 0; row < kRows; ++row) {
            // A size of 0 is below the text height, which makes Setup derive the row height from
            // the measured caption.
            labels.emplace_back(0, block[row], 0x4A00, 2, fixed, nullptr, 0);
            if (row >= kInnerOuter)
                labels.back().linePen = grid;
        }
    }
    const TableLine column(0, "买卖", 0x0300, 1, nullptr, nullptr, 0);
    // Setup does not touch itemCount, yet the key and hit-test code of the base stops at it. Setup
    // itself turns the 26 row formats in two groups into (26 + 2 - 1) / 2 = 13 rows.
    itemCount = 2 * kRows;
    return Setup(0, 1, kRows, 2, "固定文本", grid, {column}, labels, view);
}

void CDrawRStockExtInfo::FillQuote(const BoundedBytes& q, const BoundedBytes& t, int reference) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    // The reference decides the sign and colour marker of the prices and is the base of change,
    // percentage and limits, so one value is settled here before anything is formatted.
    const int r = reference >= 1 ? reference : static_cast<int>(stock->prevClose);
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    int lot = GetVolumeUnitOfCode(&stock->code, q.Field<WORD>(104));
    // The lot is a divisor several times below, so a value under 1 is replaced before it can be
    // used.
    if (lot < 1)
        lot = 100;
    const LONG last = q.Field<LONG>(12);
    const DWORD shares = q.Field<DWORD>(16);
    const double amount = q.Field<float>(20);
    CString text;
    // Both helpers go through the one shared text buffer, so a formatted value has to be put into
    // its cell before the next one is formatted.
    const auto put = [&](int block, int row) { SetCellText(0, Item(block, row), text); };
    const auto price = [&](int block, int row, LONG v) {
        FormatLong(v, r, unit, decimals, text, 0);
        put(block, row);
    };
    price(0, kLast, last);
    // Without a last price or a reference the change is shown as zero, not as a fall of 100
    // percent. With last 10500 against 10000 and a unit of 1000, the change is 500, or 0.50, and
    // the percentage is 500 * 100 / 10000 = 5.00. The 64-bit product keeps large prices from
    // overflowing before ClampToInt narrows it.
    const bool moved = last >= 1 && r >= 1;
    if (moved)
        FormatLong(ClampToInt(static_cast<long long>(last) - r), 0, unit, decimals, text, 0);
    else
        FormatLong(0, r, unit, decimals, text, 0);
    put(0, kChange);
    if (moved)
        FormatLong(ClampToInt((static_cast<long long>(last) - r) * 100), 0, r, 2, text, 0x14);
    else
        FormatLong(0, r, unit, decimals, text, 0);
    put(0, kPercent);
    FormatLong(t.Field<LONG>(4), 0, 1, 0, text, 0);
    put(0, kCurrent);
    SetCellText(0, Item(0, kAmount), ExtAmountText(amount));
    price(0, kLimit, ClampToInt(r * 1.1));
    price(1, kLimitDown, ClampToInt(r * 0.9));
    // Whole lots, any remainder dropped: 1000100 shares in lots of 100 are 10001, which is just
    // above ten thousand and reads as 1.00 万.
    SetCellText(0, Item(0, kTotal), ExtAmountText(static_cast<double>(shares / static_cast<DWORD>(lot))));
    // Kept in shares, not lots, for the division by trades here and in HandleExtension. Until an
    // extension arrives trades is 0, and the guard shows 0 instead of dividing; with 250 trades
    // 1000100 shares give 4000.
    totalVolume = static_cast<int>(shares);
    FormatLong(trades != 0 ? totalVolume / trades : 0, 0, 1, 0, text, 0);
    put(1, kPerTrade);
    if (shares != 0) {
        // In floating point: the share count times 100 overflows 32 bits.
        double average = std::trunc(amount * unit / (static_cast<double>(shares) * 100.0 / lot));
        if ((stock->code.market & 0xF000) == 0x1000 && (stock->code.market & 0xF) == 3)
            average *= 10;
        price(1, kAverage, ClampToInt(average));
    } else {
        price(1, kAverage, 0);
    }
    // The last argument is the text " -", which the cell shows when no rate is available.
    SetCellText(0, Item(1, kTurnover), TurnoverRateText(stock->code, shares, lot, " -"));
    price(1, kOpen, q.Field<LONG>(0));
    price(1, kHigh, q.Field<LONG>(4));
    price(1, kLow, q.Field<LONG>(8));
    text = VolumeRatioText(*stock, shares, t.Field<WORD>(0));
    put(1, kVolumeRatio);
    SetCellText(0, Item(0, kInnerOuter),
                ExtVolumeText(static_cast<LONG>(t.Field<DWORD>(12) / static_cast<DWORD>(lot))));
    SetCellText(0, Item(1, kInnerOuter),
                ExtVolumeText(static_cast<LONG>(t.Field<DWORD>(8) / static_cast<DWORD>(lot))));
}

// Needs the 20-byte list head, since the entry count is read at offset 16. ForEachEntryOfCode then
// hands over the entries of this stock, with offsets counted after the 8-byte code: the trades at
// 104 end at 108, which is the 116-byte entry less its code.
void CDrawRStockExtInfo::HandleExtension(const AnswerView& received) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || !received.Holds(0, 1, kExtListHead) || GetCurrentMainFrame(m_view) == nullptr)
        return;
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const LONG count = received.Read<LONG>(16).value_or(0);
    CString text;
    const auto fill = [&](const BoundedBytes& record) {
        totalAsk = static_cast<float>(record.Field<LONG>(92));
        FormatDouble(totalAsk, 0, 10000, 2, text, 0);
        // Values go to the right block because the left cells of these rows hold the bars. A total
        // of 600 reads as 0.06 万.
        SetCellText(0, Item(1, kAskTotal), text + "万");
        FormatDouble(record.Field<LONG>(84), stock->prevClose, unit, decimals, text, 0);
        SetCellText(0, Item(1, kBidAverage), text);
        FormatDouble(record.Field<LONG>(96), stock->prevClose, unit, decimals, text, 0);
        SetCellText(0, Item(1, kAskAverage), text);
        totalBid = static_cast<float>(record.Field<LONG>(80));
        FormatDouble(totalBid, 0, 10000, 2, text, 0);
        SetCellText(0, Item(1, kBidTotal), text + "万");
        trades = record.Field<LONG>(104);
        FormatUnsigned(static_cast<DWORD>(trades), 0, 1, 0, text, 0);
        SetCellText(0, Item(0, kTrades), text);
        FormatLong(trades != 0 ? totalVolume / trades : 0, 0, 1, 0, text, 0);
        SetCellText(0, Item(1, kPerTrade), text);
        return true;
    };
    received.ForEachEntryOfCode(kExtListHead, count, kEntrySize, stock->code, fill);
}

void CDrawRStockExtInfo::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (IsAnswerType(packet, length, kExtLevelsAnswer) || IsAnswerType(packet, length, kExtLevelsPush)) {
        HandleExtension(received);
    } else {
        const auto fill = [this](const BoundedBytes& quote, const BoundedBytes& trade, int reference) {
            FillQuote(quote, trade, reference);
        };
        // A refused answer, or a filled list while the table is hidden, ends without a repaint.
        const StockAnswer taken = DispatchStockQuote(*this, received, view, fill);
        if (taken == StockAnswer::kRefused || (taken == StockAnswer::kListFilled && !IsVisible()))
            return;
    }
    // SetCellText leaves m_redrawRect at the last cell written, so after many cells the whole
    // table has to be marked.
    RepaintWhole(view);
}

// At 100 percent the bar is twice as wide as its cell and so reaches into the right block. The two
// rectangles run dark to light and light to dark, meeting at the middle. The cell lookup is not
// checked here, so Draw tests it before calling.
void CDrawRStockExtInfo::DrawBar(CDC* dc, int row, int top, int bottom, int percent, COLORREF dark,
                                 COLORREF light) {
    RECT cell{};
    GetCellRectAt(Item(0, row), &cell);
    const int width = 2 * (cell.right - cell.left) * percent / 100;
    const RECT bar{cell.left, cell.top + top, cell.left + width, cell.bottom - bottom};
    const int middle = (bar.top + bar.bottom) / 2;
    const auto vertex = [](LONG x, LONG y, COLORREF c) {
        return TRIVERTEX{x,
                         y,
                         static_cast<COLOR16>(GetRValue(c) << 8),
                         static_cast<COLOR16>(GetGValue(c) << 8),
                         static_cast<COLOR16>(GetBValue(c) << 8),
                         0};
    };
    const TRIVERTEX vertices[4] = {vertex(bar.left, bar.top, dark), vertex(bar.right, middle, light),
                                   vertex(bar.left, middle, light), vertex(bar.right, bar.bottom, dark)};
    const GRADIENT_RECT halves[2] = {{0, 1}, {2, 3}};
    dc->GradientFill(vertices, 4, halves, 2, GRADIENT_FILL_RECT_V);
}

void CDrawRStockExtInfo::Draw(CDC* dc, CUOView* view) {
    for (int row : {kAskTotal, kBidTotal, kAskAverage, kBidAverage})
        SetCellText(0, Item(0, row), "  ");
    CDrawRTable::Draw(dc, view);
    // Stops before the bars when there is nothing to compare. Otherwise the larger side gets 100
    // percent and the smaller its share: bids of 300 against asks of 600 give 300 * 100 / 600 =
    // 50.
    if (dc == nullptr || (totalBid == 0 && totalAsk == 0))
        return;
    int bidPercent = 100;
    int askPercent = 100;
    if (totalBid > totalAsk)
        askPercent = ClampToInt(totalAsk * 100.0 / totalBid);
    else if (totalBid < totalAsk)
        bidPercent = ClampToInt(totalBid * 100.0 / totalAsk);
    RECT cell{};
    if (!GetCellRectAt(Item(0, kBidTotal), &cell))
        return;
    // Both pairs of insets add up to 5, so in rows of equal height the bars are equally thick, the
    // bid bar one unit lower.
    DrawBar(dc, kBidTotal, 2, 3, bidPercent, kBidDark, kBidLight);
    if (!GetCellRectAt(Item(0, kAskTotal), &cell))
        return;
    DrawBar(dc, kAskTotal, 1, 4, askPercent, kAskDark, kAskLight);
}
