/*
 * Builds a two-block quote table whose rows depend on the market bits of the stock, and fills it
 * from binary quote and order-level packets. FuturesRows chooses the rows, BuildCells records in
 * items what each one shows, and Put finds a cell through that list, so BuildCells has to run
 * before a fill can reach a cell. SetStocks reads the limit percentage and price tick that
 * LimitText uses later. MakeAsk requests the data, and OnAnswer sorts the replies, hands quotes to
 * FillQuote and order levels to FillOrderLevels, and then repaints. The fill methods offer values
 * without asking which rows exist, as Put drops those the market lacks.
 */
#include "lmr/chart/tables/draw_r_futures_form.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/last_trend_average.h"
#include "lmr/chart/framework/round_half_away.h"
#include "lmr/chart/framework/same_stock_record.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/futures_quote_answers.h"
#include "lmr/chart/tables/hk_quote_record.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/config/answer_extras.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/profile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using Value = CDrawRFuturesForm::Value;

// The order levels arrive under two types: as the answer to MakeLevelAsk, and as a pushed batch
// that can hold entries of other instruments.
constexpr WORD kFuturesLevelAnswer = 0x0209;
constexpr WORD kFuturesLevelPush = 0x0A0A;
constexpr int kFuturesHead = 20;
// One pushed entry: an 8-byte code followed by the 80-byte level record, 88 bytes in all.
constexpr int kFuturesLevelEntry = 8 + CDrawRFuturesForm::kLevelRecordSize;
constexpr int kFuturesPageStyleFrame = 0x2;
constexpr int kFuturesSettingsFolder = 50;
constexpr WORD kFuturesQuotelessGroup = 0x5220;
// Indexed by the level number itself; the empty entry 0 keeps level 1 at index 1.
constexpr const char* const kFuturesCircled[] = {"", "①", "②", "③", "④", "⑤"};

// One row before it becomes a table line: the label's look, and in row the value its cell will
// show.
struct FuturesLabel {
    CString label;
    WORD format;
    bool grid;
    CDrawRFuturesForm::Row row;
    // A colour name that BuildCells resolves through TableColour; null leaves the row without one.
    const char* fixedColour = nullptr;
    int align = 2;
};

// Rounds halves away from zero and clamps to the int range, so 0.4 gives 0 and 0.5 gives 1.
LONG FuturesRound(double value) {
    return ClampToInt(RoundHalfAway(value));
}

// A value of "FuturesSeting.ini" by contract code, else by its product (the code without its last
// four characters); 0 when neither holds a positive number.
float FuturesSetting(const char* section, const CString& code) {
    const CString file = GetUserPath(kFuturesSettingsFolder, 0) + "FuturesSeting.ini";
    char text[64] = {};
    DWORD read = ::GetPrivateProfileString(section, code, "", text, sizeof text, file);
    // The product is tried only when the contract's entry is missing or empty: SR2501 falls back
    // to SR. An entry such as SR2501=0 counts as found and ends in 0, whatever SR says. The length
    // test keeps a code of four characters or fewer from turning into an empty key.
    if (read == 0 && code.GetLength() > 4)
        read =
            ::GetPrivateProfileString(section, code.Left(code.GetLength() - 4), "", text, sizeof text, file);
    if (read == 0)
        return 0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // Text that doesn't start with a number leaves end at text and gives 0, as do zero, negative
    // and infinite values. Callers can therefore read 0 as "no setting".
    return end != text && value > 0 && std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

// The rows of a market, left block then right block.
std::vector<FuturesLabel> FuturesRows(WORD market, bool hasStock) {
    const bool level = hasStock && IsLevelQuoteMarket(market);
    const bool three = IsThreeLevelMarket(market);
    const bool global = IsGlobalIndexMarket(market);
    // This also covers the three-level group 0x4900, which so gets limit rows, but not the
    // five-level group 0x5900.
    const bool futures = (market & 0xF000) == 0x4000;
    const int deepest = three ? 3 : 5;
    std::vector<FuturesLabel> left;
    std::vector<FuturesLabel> right;
    const auto add = [](std::vector<FuturesLabel>& side, const char* label, WORD format, Value value,
                        bool grid = false, int level = 0) {
        side.push_back({label, format, grid, {value, level}});
    };
    // Level markets leave these rows out because their ladder below already has a level 1 for each
    // side.
    if (!level && !global) {
        add(left, "卖出", 0xA00, Value::kAsk1);
        add(left, "买入", 0xA00, Value::kBid1, true);
        add(right, "", 0xA00, Value::kAskVolume1);
        right.back().align = 1;
        add(right, "", 0xA00, Value::kBidVolume1, true);
        right.back().align = 1;
    }
    add(left, "最高", 0xA00, Value::kHigh);
    add(left, "最低", 0xA00, Value::kLow);
    add(left, "均价", 0xA00, Value::kAverage);
    if (!global)
        add(left, "振幅", 0xA00, Value::kAmplitude);
    add(left, "现手", 0xA20, Value::kCurrentVolume);
    add(right, " 开盘", 0xA00, Value::kOpen);
    add(right, " 昨收", 0xA00, Value::kReference);
    add(right, " 昨收2", 0xA00, Value::kPreviousClose);
    if (!global) {
        add(left, "总持", 0xA20, Value::kOpenInterest);
        add(left, "委比", 0xA00, Value::kRatio);
        add(left, "外盘", 0xA40, Value::kOuter);
        add(left, "比例", 0xA21, Value::kOuterShare);
        // An empty row opposite the amplitude. It keeps both blocks equally long and the total
        // volume beside the current volume; a row added to one block needs a partner in the other.
        add(right, " ", 0xA00, Value::kBlank);
    }
    add(right, " 总手", 0xA20, Value::kTotalVolume);
    if (!global) {
        add(right, " 持仓差", 0xA20, Value::kInterestChange);
        add(right, " 委差", 0xA00, Value::kDifference);
        add(right, " 内盘", 0xA80, Value::kInner);
        add(right, " 比例", 0xA01, Value::kInnerShare);
    }
    if (futures) {
        add(left, "涨停", 0xA00, Value::kLimitUp);
        add(right, "跌停", 0xA00, Value::kLimitDown);
    }
    if (level) {
        // Rules off the last row before the ladder on both sides, so it has to run before the
        // first level is added.
        left.back().grid = true;
        right.back().grid = true;
        // Asks run from the deepest level down to 1 and bids from 1 up to the deepest, so the best
        // ask and the best bid meet in the middle, parted by the grid line of ask level 1.
        for (int k = deepest; k >= 1; --k) {
            add(left, (CString("卖") + kFuturesCircled[k]).GetString(), k == 1 ? 0xA00 : 0xA10,
                Value::kAskLevel, k == 1, k);
            add(right, "", 0xA00, Value::kAskLevelVolume, k == 1, k);
        }
        for (int k = 1; k <= deepest; ++k) {
            add(left, (CString("买") + kFuturesCircled[k]).GetString(), k == 5 ? 0xA00 : 0xA10,
                Value::kBidLevel, false, k);
            add(right, "", 0xA00, Value::kBidLevelVolume, k == deepest, k);
        }
        // The ladder's volume rows are the last 2 * deepest entries of the right block: with three
        // levels and 16 rows, indexes 10 to 15. This holds only while nothing is added to the
        // right block after the ladder.
        for (size_t i = right.size() - 2 * deepest; i < right.size(); ++i)
            right[i].fixedColour = "现手;总手;总持";
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

} // namespace

BOOL IsLevelQuoteMarket(WORD market) {
    // Masking the low four bits lets a whole group of sixteen markets pass, such as 0x4900 to
    // 0x490F.
    const WORD group = market & 0xFFF0;
    return group == 0x4900 || group == 0x5900;
}

BOOL IsThreeLevelMarket(WORD market) {
    return (market & 0xFFF0) == 0x4900;
}

BOOL IsGlobalIndexMarket(WORD market) {
    // The bounds apply to the masked group, so the ranges are 0x5110 to 0x51EF and 0x5220 to
    // 0x52EF; 0x5100, 0x51F0 and 0x5210 fall outside.
    const WORD group = market & 0xFFF0;
    return (group >= 0x5110 && group <= 0x51E0) || (group >= 0x5220 && group <= 0x52E0);
}

CDrawRFuturesForm::CDrawRFuturesForm(const RECT& rect) : CDrawRTable(rect) {
    // Both branches drop the left, right and top frame; the bottom one is removed only without the
    // page style.
    if (GetPublicData()->TestWindowStyle(kFuturesPageStyleFrame)) {
        AddStyle(0x9F00);
        RemoveStyle(kFrameLeft | kFrameRight | kFrameTop);
    } else {
        AddStyle(0x9000);
        RemoveStyle(kFrameLeft | kFrameRight | kFrameBottom | kFrameTop);
    }
    SetHelpText("[期货-右小图基本信息]");
    SetQuoteBar(TRUE);
}

int CDrawRFuturesForm::BuildCells(CUOView* view, const StockUserInfo* stock) {
    std::memset(lastTrade, 0, sizeof lastTrade);
    // Without a stock the market is 0, which gives the plain rows without levels or limits, 11 to
    // a block.
    const WORD market = stock != nullptr ? stock->code.market : 0;
    const TableLinePen grid = TableGridPen();
    ColorProperty* fixed = TableColour("固定文本");
    std::vector<TableLine> labels;
    items.clear();
    for (const FuturesLabel& row : FuturesRows(market, stock != nullptr)) {
        labels.emplace_back(0, row.label.GetString(), row.format, row.align, fixed,
                            row.fixedColour != nullptr ? TableColour(row.fixedColour) : nullptr, 0);
        if (row.grid)
            labels.back().linePen = grid;
        // Pushed in step with labels, so an index in items is also the item number that
        // SetCellText expects. Skipping a row in only one of the two lists would send every later
        // value to the wrong cell.
        items.push_back(row.row);
    }
    const TableLine value(0, "1234.7890", 0x0300, 1, nullptr, nullptr, 0);
    const int count = static_cast<int>(labels.size());
    itemCount = count;
    SetPercentBars(!IsGlobalIndexMarket(market));
    // count / 2 is the number of rows per block, which relies on FuturesRows returning two blocks
    // of equal length. The partner of left item i is then item i + count / 2.
    return Setup(0, 1, count / 2, 2, "固定文本", grid, {value}, labels, view);
}

int CDrawRFuturesForm::ItemOf(Value value, int level) const {
    for (size_t i = 0; i < items.size(); ++i) {
        // The level must match too: ladder rows carry 1 to 5 and the others 0, so asking for
        // kAskLevel at level 0 finds nothing.
        if (items[i].value == value && items[i].level == level)
            return static_cast<int>(i);
    }
    return -1;
}

void CDrawRFuturesForm::Put(Value value, int level, const CString& text) {
    // A value without a row in this market is dropped silently, which spares the fill methods a
    // market test for each cell.
    const int item = ItemOf(value, level);
    if (item >= 0)
        SetCellText(0, item, text);
}

void CDrawRFuturesForm::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    // This average is shared outside the form and FillQuote falls back on it, so the figure of the
    // previous instrument is cleared here.
    LastTrendAverage::value = 0;
    // Reset before the early return; otherwise a form moved from a futures contract to another
    // market would keep the old percentages and tick.
    limitUp = limitDown = priceTick = 0;
    if (records == nullptr || (records->code.market & 0xF000) != 0x4000)
        return;
    const CString code = CodeInfoToText(&records->code).Trim();
    // One percentage serves both directions. It is read only here, so a changed settings file
    // takes effect at the next SetStocks.
    limitUp = limitDown = FuturesSetting("code", code);
    priceTick = FuturesSetting("min", code);
}

BYTE* CDrawRFuturesForm::MakeLevelAsk(BYTE serial, const StockUserInfo& stock) {
    // The buffer starts zeroed and belongs to the caller, who frees it with delete[]. It holds the
    // head and then one code record, so the code appears twice and the count is 1.
    BYTE* ask = new BYTE[sizeof(AskDataHead) + sizeof(CodeInfo)]();
    AskDataHead head{};
    head.type = kFuturesLevelAnswer;
    head.serial = serial;
    head.key = AskRequesterId(this);
    head.code = stock.code;
    head.count = 1;
    std::memcpy(ask, &head, sizeof head);
    std::memcpy(ask + sizeof head, &stock.code, sizeof(CodeInfo));
    return ask;
}

BYTE* CDrawRFuturesForm::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                                 std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                 std::vector<int>* lengths) {
    BYTE* ask = CDrawRTable::MakeAsk(stockOut, serial, outLength, askId, stocks, packets, lengths);
    const StockUserInfo* stock = GetStock();
    // The level request is an extra that needs both output lists. Without them, or when the base
    // made no request, the caller just gets the base's result.
    if (ask == nullptr || stock == nullptr || !IsLevelQuoteMarket(stock->code.market) || packets == nullptr ||
        lengths == nullptr)
        return ask;
    constexpr int kSize = static_cast<int>(sizeof(AskDataHead) + sizeof(CodeInfo));
    BYTE* level = MakeLevelAsk(serial, *stock);
    // packets and lengths are parallel lists and grow together. The bytes are copied into the
    // list, so the buffer can be freed right after.
    packets->emplace_back(level, level + kSize);
    lengths->push_back(kSize);
    delete[] level;
    return ask;
}

// The limit of the day from the reference and the percentage, written and read back in the code's
// decimals as the exchange states it, then moved onto the price tick by the exchange's rule.
CString CDrawRFuturesForm::LimitText(int reference, BOOL up) {
    const StockUserInfo* stock = GetStock();
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    // Worked in raw price units: a reference of 1000 and 3.5 percent give 1035 up and 965 down,
    // which a price unit of 10 shows as 103.5 and 96.5.
    const double m = reference * (1 + (up ? limitUp : -limitDown) / 100.0);
    CString text;
    // A reference that isn't a whole number of price units gets one decimal more. The zero test
    // comes first because % by a zero unit would be a division by zero.
    if (unit != 0 && reference % unit != 0)
        FormatLong(ClampToInt(m), reference, unit, decimals + 1, text, 0);
    else
        FormatDouble(m, reference, unit, decimals != 0 ? decimals : 2, text, 0);
    double readBack = std::atof(text.GetString());
    // The minus in a text like "-96.5" says that the price lies below the reference, not that it
    // is negative, so the sign is dropped before calculating on.
    if (!up)
        readBack = std::fabs(readBack);
    long long v = FuturesRound(readBack * unit);
    // A tick below half a price unit is no step at all: nothing to round to.
    const LONG tick = FuturesRound(static_cast<double>(unit) * priceTick);
    if (tick > 0) {
        const long long rest = v % tick;
        const WORD exchange = stock->code.market & 0xFF00;
        // The direction depends on the exchange. 0x4300 moves both limits outwards, 0x4100 and
        // 0x4500 move both inwards, 0x4400 and 0x4200 round both down, and 0x4600 rounds only the
        // upper one, down. Other exchanges keep the unrounded value. With a tick of 2, 0x4300
        // turns 1035 into 1036 and 965 into 964.
        const bool roundsUp = up ? exchange == 0x4300 : (exchange == 0x4100 || exchange == 0x4500);
        const bool roundsDown = up ? (exchange == 0x4100 || exchange == 0x4500 || exchange == 0x4600 ||
                                      exchange == 0x4400 || exchange == 0x4200)
                                   : (exchange == 0x4300 || exchange == 0x4400 || exchange == 0x4200);
        if (roundsUp && rest != 0)
            v += tick - rest;
        else if (roundsDown)
            v -= rest;
    }
    FormatDouble(static_cast<double>(v), reference, unit, decimals, text, 0);
    return text;
}

void CDrawRFuturesForm::FillQuote(const BoundedBytes& q, const BoundedBytes& r) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    // With a view, the quote must belong to the stock the view shows now; a form left on another
    // instrument would otherwise overwrite the view's tick reference below.
    if (m_view != nullptr) {
        const StockUserInfo* shown = m_view->GetCurrentStock(0);
        if (shown == nullptr || !SameStockRecord(*shown, *stock))
            return;
    }
    const WORD market = stock->code.market;
    const LONG sentClose = q.Field<LONG>(92);
    const LONG settlement = q.Field<LONG>(40);
    LONG previousClose = sentClose;
    if (previousClose == 0)
        previousClose = ListedPreviousClose(*stock);
    // Change, percentage and price signs are measured against the settlement when there is one,
    // else against the previous close.
    const int reference = settlement != 0 ? settlement : previousClose;
    if (m_view != nullptr) {
        // Only a quote that sent its own close sets a real tick reference. Without one the view
        // gets 0x7FFFFFFF, even if a settlement came or ListedPreviousClose supplied a figure.
        if (sentClose != 0)
            m_view->SetTickReferencePrice(settlement != 0 ? settlement : sentClose);
        else if (m_view->GetTickReferencePrice() != 0x7FFFFFFF)
            m_view->SetTickReferencePrice(0x7FFFFFFF);
    }
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    int volumeUnit = GetVolumeUnitOfCode(&stock->code, static_cast<WORD>(q.Field<LONG>(68)));
    // The unit is used as a divisor, so it is kept at 1 or more.
    if (volumeUnit < 1)
        volumeUnit = 1;
    // For this group the open, high, low, bid and ask fields are ignored and treated as 0, while
    // the last price and the volumes are still used.
    const bool quoteless = (market & 0xFFF0) == kFuturesQuotelessGroup;
    const LONG open = quoteless ? 0 : q.Field<LONG>(0);
    const LONG high = quoteless ? 0 : q.Field<LONG>(4);
    const LONG low = quoteless ? 0 : q.Field<LONG>(8);
    const LONG last = q.Field<LONG>(12);
    const DWORD totalVolume = q.Field<DWORD>(16);
    const LONG interest = q.Field<LONG>(20);
    const LONG bid = quoteless ? 0 : q.Field<LONG>(24);
    const LONG bidVolume = q.Field<LONG>(28);
    const LONG ask = quoteless ? 0 : q.Field<LONG>(32);
    const LONG askVolume = q.Field<LONG>(36);
    const DWORD outer = r.Field<DWORD>(8);
    const DWORD inner = r.Field<DWORD>(12);

    const CString zero = GetZeroValueText();
    CString price;
    CString change;
    CString percent;
    FormatLong(last, reference, unit, decimals, price, 0);
    FormatLong(ClampToInt(static_cast<long long>(last) - reference), 0, unit, decimals, change,
               kFormatAbsolute);
    // The reference is passed as the divisor: 1020 against 1000 gives 20 * 100 / 1000, shown as
    // +2.00%.
    FormatDouble((static_cast<double>(last) - reference) * 100, 0, reference, 2, percent, kFormatPercent);
    // The formatter writes the same placeholder for a zero change as for no value. Once a last
    // price exists the change really is zero, so it is spelled out; without a price the
    // placeholder stays.
    if (last != 0 && change == zero)
        change = " 0.00";
    if (last != 0 && percent == zero)
        percent = " 0.00%";
    SetQuoteTexts(price, change, percent);

    CString text;
    // These helpers share text and store it at once. A price carries a plus above the reference, a
    // minus below it and a space when equal.
    const auto priceCell = [&](Value value, LONG v) {
        FormatLong(v, reference, unit, decimals, text, 0);
        Put(value, 0, text);
    };
    const auto volumeCell = [&](Value value, DWORD v) {
        FormatUnsigned(v, 0, volumeUnit, 0, text, 0);
        Put(value, 0, text);
    };
    const auto countCell = [&](Value value, LONG v, int divisor) {
        FormatLong(v, 0, divisor, 0, text, 0);
        Put(value, 0, text);
    };
    priceCell(Value::kAsk1, ask);
    priceCell(Value::kBid1, bid);
    priceCell(Value::kHigh, high);
    priceCell(Value::kLow, low);
    // The average sent with the quote wins; the shared trend average only fills in when that field
    // is 0.
    const LONG average = q.Field<LONG>(88);
    priceCell(Value::kAverage,
              average != 0 ? average : ClampToInt(static_cast<double>(LastTrendAverage::value)));
    FormatDouble((static_cast<double>(high) - low) * 100, reference, reference, 2, text, kFormatZeroPercent);
    Put(Value::kAmplitude, 0, text);
    volumeCell(Value::kCurrentVolume, r.Field<DWORD>(4));
    countCell(Value::kOpenInterest, interest, volumeUnit);
    // Widened to 64 bits because the sum, and the product with 10000 below, can exceed 32 bits. A
    // bid volume of 30 against 10 gives 20 * 10000 / 40 = 5000, shown with two decimals as
    // +50.00%.
    const long long sides = static_cast<long long>(bidVolume) + askVolume;
    const long long imbalance = static_cast<long long>(bidVolume) - askVolume;
    if (sides != 0 && imbalance != 0)
        FormatLong(ClampToInt(imbalance * 10000 / sides), 0, 100, 2, text, kFormatPercent);
    else
        FormatLong(0, 0, 0, 0, text, 0);
    Put(Value::kRatio, 0, text);
    volumeCell(Value::kOuter, outer);
    // Added as doubles so that two large unsigned volumes can't wrap. 700 outer and 300 inner give
    // 70% and 30%; with no volume both shares are 0.
    const double shareBase = static_cast<double>(outer) + inner;
    FormatDouble(shareBase != 0 ? outer * 100.0 / shareBase : 0, 0, 1, 0, text, kFormatZeroDecimals);
    Put(Value::kOuterShare, 0, text);
    countCell(Value::kAskVolume1, askVolume, volumeUnit);
    countCell(Value::kBidVolume1, bidVolume, volumeUnit);
    priceCell(Value::kOpen, open);
    FormatLong(reference, reference, unit, decimals, text, 0);
    Put(Value::kReference, 0, text);
    // Without a settlement the reference already is the previous close, so this cell is left blank
    // instead of showing the same price twice.
    if (settlement != 0)
        FormatLong(previousClose, previousClose, unit, decimals, text, 0);
    else
        text.Empty();
    Put(Value::kPreviousClose, 0, text);
    volumeCell(Value::kTotalVolume, totalVolume);
    // Today's interest less the figure at offset 72, so 5000 against 4800 gives +200. The divisor
    // is 1 here, not the volume unit.
    countCell(Value::kInterestChange, ClampToInt(static_cast<long long>(interest) - q.Field<LONG>(72)), 1);
    countCell(Value::kDifference, ClampToInt(imbalance), volumeUnit);
    volumeCell(Value::kInner, inner);
    FormatDouble(shareBase != 0 ? inner * 100.0 / shareBase : 0, 0, 1, 0, text, kFormatZeroDecimals);
    Put(Value::kInnerShare, 0, text);
    // With no percentage configured the limit cells are not touched at all.
    if ((market & 0xF000) == 0x4000 && limitUp > 0) {
        Put(Value::kLimitUp, 0, LimitText(reference, TRUE));
        Put(Value::kLimitDown, 0, LimitText(reference, FALSE));
    }
    // Level 1 of the ladder comes from the quote's best prices, because FillOrderLevels starts at
    // level 2. A full ladder therefore needs both kinds of packet.
    FormatLong(ask, reference, unit, decimals, text, 0);
    Put(Value::kAskLevel, 1, text);
    FormatLong(bid, reference, unit, decimals, text, 0);
    Put(Value::kBidLevel, 1, text);
    FormatLong(askVolume, 0, volumeUnit, 0, text, 0);
    Put(Value::kAskLevelVolume, 1, text);
    FormatLong(bidVolume, 0, volumeUnit, 0, text, 0);
    Put(Value::kBidLevelVolume, 1, text);
}

void CDrawRFuturesForm::FillOrderLevels(const BoundedBytes& levels) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || !IsLevelQuoteMarket(stock->code.market) || GetCurrentMainFrame(m_view) == nullptr)
        return;
    // The quote's settlement is not at hand here, so the signs of levels 2 to 5 are taken against
    // the listed previous close.
    const int reference = ListedPreviousClose(*stock);
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const int volumeUnit = std::max(GetVolumeUnitOfCode(&stock->code, 0), 1);
    CString text;
    for (int level = 2; level <= 5; ++level) {
        // Bids start at 0 and asks at 40, with 8 bytes per level: price, then volume. Level 2 lies
        // at 8 and 48, and level 5 at 32 and 72, ending exactly at byte 80. In a three-level
        // market Put drops levels 4 and 5.
        const int bidAt = 8 * (level - 1);
        const int askAt = 40 + 8 * (level - 1);
        FormatLong(levels.Field<LONG>(askAt), reference, unit, decimals, text, 0);
        Put(Value::kAskLevel, level, text);
        FormatUnsigned(levels.Field<DWORD>(askAt + 4), 0, volumeUnit, 0, text, 0);
        Put(Value::kAskLevelVolume, level, text);
        FormatLong(levels.Field<LONG>(bidAt), reference, unit, decimals, text, 0);
        Put(Value::kBidLevel, level, text);
        FormatUnsigned(levels.Field<DWORD>(bidAt + 4), 0, volumeUnit, 0, text, 0);
        Put(Value::kBidLevelVolume, level, text);
    }
}

void CDrawRFuturesForm::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetStock();
    const bool pastDay = HasStyle(kPastDay) != 0;
    if (IsAnswerType(packet, length, kFuturesLevelPush)) {
        // The count is read as 0 when the packet ends before it, so a truncated head is turned
        // away like an empty batch.
        const LONG count = received.Read<LONG>(16).value_or(0);
        if (pastDay || !received.Holds(0, 1, kFuturesHead) || count < 1)
            return;
        // Only the first entry for the instrument counts.
        received.ForEachEntryOfCode(kFuturesHead, count, kFuturesLevelEntry, stock->code,
                                    [this](const BoundedBytes& levels) {
                                        FillOrderLevels(levels);
                                        return false;
                                    });
    } else {
        const auto fill = [this](const BoundedBytes& quote, const BoundedBytes& trade) {
            // The trade record is cut to the size of lastTrade, and clearing first leaves zeros
            // behind a shorter one.
            std::memset(lastTrade, 0, sizeof lastTrade);
            std::memcpy(lastTrade, trade.Data(), std::min(sizeof lastTrade, trade.Size()));
            FillQuote(quote, trade);
        };
        const FuturesAnswer taken = DispatchFuturesQuote(*this, received, view, fill);
        // A refused quote changes nothing and so skips the repaint. kOther means that the packet
        // was no quote and may still be an order-level answer.
        if (taken == FuturesAnswer::kRefused)
            return;
        if (taken == FuturesAnswer::kOther && IsAnswerType(packet, length, kFuturesLevelAnswer)) {
            // Order levels are not taken on a past day's page; the quote path has its own handling
            // of that style in DispatchFuturesQuote.
            if (pastDay || !received.Holds(0, 1, kFuturesHead) || received.Read<LONG>(16).value_or(0) < 1)
                return;
            // The record follows the 20-byte head and the 8-byte code, hence offset 28. If it
            // isn't there in full, no level is written.
            if (received.Holds(28, 1, kLevelRecordSize))
                FillOrderLevels(received.Part(28, kLevelRecordSize));
        }
    }
    RepaintWhole(view);
}
