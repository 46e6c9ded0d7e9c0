/*
 * Shows price limits, trade statistics and finance figures as rows of caption and value.
 * MakePanelRequests builds two asks; OnAnswer puts the limit answer in rows 0 and 1 and copies the
 * statistics answer into a kept record, from which FillValueRows writes the rows from 2 on. A
 * pushed quote updates that kept record and the value rows are written again. ChooseFinanceUnit
 * and FormatFinanceValue stand apart from the grid and turn one finance field into a short text
 * with its unit.
 */
#include "lmr/grid/grid_finance.h"

#include "common/stock/market_kind.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/def_right_panels.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/settings/value_format.h"

#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CGridFinance, CGridRightBase)

namespace {

// The record starts at byte 20 of the answer and the limits are 4-byte floats, so the lower one
// ends at 20 + 12 + 4 = 36, the least length OnAnswer accepts.
constexpr int kLimitRecordOffset = 20;
constexpr int kLimitAnswerSize = 36;
constexpr int kUpperLimitOffset = 8;
constexpr int kLowerLimitOffset = 12;
constexpr int kFinanceSetterFlags = kCellColumnIsId | kCellRedrawNow | kCellWidenToText;

CString Printed(const char* format, double value, const char* unit) {
    CString text;
    text.Format(format, value);
    return text + unit;
}

CString PrintedCount(long long value, const char* unit) {
    CString text;
    text.Format("%lld", value);
    return text + unit;
}

} // namespace

FinanceUnit ChooseFinanceUnit(WORD fieldId, double value) {
    // The unit is chosen by magnitude, so a loss gets the same unit as a profit of that size.
    const double size = std::fabs(value);
    // These values are counted in 万: 9999 stays 9999万, while 25000 is divided by 10000 and becomes
    // 2.5亿.
    if (fieldId >= 11151 && fieldId <= 11159)
        return size >= 10000 ? FinanceUnit{10000, "亿"} : FinanceUnit{1, "万"};
    // These values are counted in thousands: 2500 becomes 250万 and 250000 becomes 2.5亿. Field
    // 11180 lies between the two ranges and gets 元.
    if ((fieldId >= 11172 && fieldId <= 11179) || (fieldId >= 11181 && fieldId <= 11193))
        return size >= 100000 ? FinanceUnit{100000, "亿"} : FinanceUnit{10, "万"};
    if (fieldId == 11198 || fieldId == 11199)
        return FinanceUnit{1, "％"};
    return FinanceUnit{1, "元"};
}

CString FormatFinanceValue(WORD fieldId, double value) {
    if (value == 0)
        return CString();
    const FinanceUnit unit = ChooseFinanceUnit(fieldId, value);
    const double shown = value / unit.divisor;
    CString text;
    text.Format("%16.5f", shown);
    text.TrimLeft();
    // The decimal point stops the trimming, so zeros of the whole part survive: 100.00000 becomes
    // "100." and loses its point below.
    text.TrimRight("0");
    // What is left of a value too small for five decimals.
    if (text == "0." || text == "-0.")
        text.Empty();
    else if (!text.IsEmpty() && text[text.GetLength() - 1] == '.')
        text = text.Left(text.GetLength() - 1);
    else if (std::fabs(shown * 100) > 1) {
        const int point = text.Find('.');
        if (point >= 0 && text.GetLength() > point + 3)
            text = text.Left(point + 3);
        if (text.GetLength() >= 3 && text.Right(3) == ".00")
            text = text.Left(text.GetLength() - 3);
    }
    if (value < 0)
        text = " " + text;
    if (!text.IsEmpty())
        text += unit.unit;
    return text;
}

CGridFinance::CGridFinance() {
    SetHelpText("[商品-右小图财]");
    RegisterDataWindow(this);
}

CGridFinance::~CGridFinance() {
    UnregisterDataWindow(this);
}

void CGridFinance::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    AddColumn(kFinanceCaptionColumn);
    AddColumn(kFinanceValueColumn);
    CGridRightBase::ResetColumnIndexMap(name);
}

// The statistics ask is returned, while the limit ask goes into the list and is not made when
// packets is null. The instrument is reported through stock even when it is null.
AskPacket CGridFinance::MakePanelRequests(StockUserInfo** stock, BYTE serial, std::vector<AskPacket>* packets) {
    StockUserInfo* current = GetFocusStock();
    if (stock != nullptr)
        *stock = current;
    if (current == nullptr)
        return {};
    auto request = [&](WORD type) {
        return MakeInstrumentAsk(kAskRecordHead + sizeof(CodeInfo), type, serial, m_requesterToken,
                                 current->code, 1);
    };
    if (packets != nullptr)
        packets->push_back(request(kLimitAskType));
    return request(kStatisticsAskType);
}

bool CGridFinance::InChartValuePanel() {
    return dynamic_cast<CDefRightChartValue*>(GetParent()) != nullptr;
}

TradeStatisticsRecord& CGridFinance::Statistics() {
    // Created on first use and value-initialised, so a push that comes before the statistics
    // answer also finds a record.
    if (m_statistics == nullptr)
        m_statistics = std::make_unique<TradeStatisticsRecord>();
    return *m_statistics;
}

int CGridFinance::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (!IsCurrentAskSerial(packet, length) || !InChartValuePanel())
        return 0;
    if (IsAnswerType(packet, length, 0)) {
        // The push handler redraws for itself, and only when it changed something.
        OnStatisticsPush(received);
        return 0;
    }
    if (received.Type() == kLimitAskType) {
        if (received.Requester() != m_requesterToken || length < kLimitAnswerSize)
            return 0;
        FillLimitRows(packet + kLimitRecordOffset);
    } else if (received.Type() == kStatisticsAskType) {
        if (length < kStatisticsRecordSize)
            return 0;
        // The record is copied from byte 0 of the packet, head included, unlike the limit record,
        // which starts at an offset.
        std::memcpy(&Statistics(), packet, kStatisticsRecordSize);
        FillValueRows(Statistics());
    } else {
        return 0;
    }
    RedrawVisibleCells();
    return 0;
}

void CGridFinance::OnStatisticsPush(const AnswerView& received) {
    const auto* panel = dynamic_cast<CDefRightChartValue*>(GetParent());
    const StockUserInfo* stock = panel != nullptr ? panel->GetStock() : nullptr;
    // A push as short as its head carries no count.
    const SHORT count = received.Read<SHORT>(offsetof(AskDataHead, count)).value_or(0);
    const BYTE* packet = received.Data();
    // Can be negative for a short packet, hence the signed comparison below.
    const int room = received.Length() - kAskRecordHead - kQuoteEntryHeadSize;
    if (stock == nullptr || count <= 0 || room < static_cast<int>(sizeof(StockQuoteRecord)))
        return;
    // Only the push's first entry is read.
    if (std::memcmp(packet + kAskRecordHead, &stock->code, sizeof(CodeInfo)) != 0)
        return;
    StockQuoteRecord body{};
    std::memcpy(&body, packet + kAskRecordHead + kQuoteEntryHeadSize, sizeof(body));
    TradeStatisticsRecord& statistics = Statistics();
    // The day's total only grows, so a smaller one is older than what is shown and is ignored.
    if (body.totalVolume < statistics.totalVolume)
        return;
    // Each accepted push counts as one trade; the totals are replaced, not added up.
    ++statistics.tradeCount;
    statistics.totalVolume = body.totalVolume;
    statistics.totalAmount = body.amount;
    statistics.lastPrice = body.prices.latest;
    const MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    statistics.minutes = kind != nullptr ? kind->totalMinutes : 0;
    FillValueRows(statistics);
    RedrawVisibleCells();
}

void CGridFinance::SetFieldRow(int row, const CString& caption, const CString& value) {
    // A negative result means that the row does not exist yet. It is then inserted, and the value
    // goes to the index InsertRow returns, which need not be the one asked for.
    if (SetCellText(row, kFinanceCaptionColumn, caption, kFinanceSetterFlags, nullptr) < 0) {
        const int added = InsertRow(caption);
        if (added >= 0)
            SetCellText(added, kFinanceValueColumn, value, kFinanceSetterFlags, nullptr);
        return;
    }
    SetCellText(row, kFinanceValueColumn, value, kFinanceSetterFlags, nullptr);
}

void CGridFinance::FillLimitRows(const BYTE* record) {
    const StockUserInfo* stock = GetFocusStock();
    if (stock == nullptr)
        return;
    const int priceUnit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    float upper = 0;
    float lower = 0;
    // Copied bytewise, since a float inside a packet need not be aligned.
    std::memcpy(&upper, record + kUpperLimitOffset, sizeof(upper));
    std::memcpy(&lower, record + kLowerLimitOffset, sizeof(lower));
    SetFieldRow(0, "涨停价", DoubleValueText(upper, stock->prevClose, priceUnit, decimals, 0));
    SetFieldRow(1, "跌停价", DoubleValueText(lower, stock->prevClose, priceUnit, decimals, 0));
}

// Writes the rows in a fixed order with a running index, so a row added in the middle shifts those
// after it. Without an instrument it still runs, with a price unit of 1, two decimals and no
// finance data.
void CGridFinance::FillValueRows(const TradeStatisticsRecord& statistics) {
    const StockUserInfo* stock = GetFocusStock();
    const int priceUnit = stock != nullptr ? GetCodePriceUnit(&stock->code) : 1;
    const auto decimals = static_cast<short>(stock != nullptr ? GetCodeDecimals(&stock->code) : 2);
    const HisFinanceData* finance = stock != nullptr ? FindFinanceData(&stock->code) : nullptr;
    // A copy, so that the minutes filled in below do not reach the kept record.
    TradeStatisticsRecord s = statistics;
    if (s.minutes < 1 && stock != nullptr) {
        const MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
        s.minutes = kind != nullptr ? kind->totalMinutes : 0;
    }
    int row = 2;
    double earnings = finance != nullptr ? GetFinanceFieldValue(finance, 11195) : 0;
    if (earnings == kInvalidFieldValue)
        earnings = 0;
    // The last price is a scaled whole number, so the earnings are scaled alike. With a unit of
    // 1000, a price of 12000 and earnings of 0.5, e is 500 and the ratio 24; it is multiplied by
    // 1000 again because the formatter divides by the unit. Zero or negative earnings show the
    // zero text.
    const double e = earnings * priceUnit;
    SetFieldRow(row++, "市盈率",
                e > 0 && s.lastPrice != 0
                    ? DoubleValueText(s.lastPrice / e * priceUnit, 0, priceUnit, 2, kFormatNoPlus)
                    : LongValueText(0, 0, 1, 2, kFormatNoPlus));
    double shares = stock != nullptr ? GetCirculatingHands(finance, &stock->code) : 0;
    // Unknown and practically zero counts become exactly 0, which the tests below use to avoid
    // dividing by it.
    if (shares == kInvalidFieldValue || shares <= 0.0001)
        shares = 0;
    double turnover = 0;
    if (shares > 10000)
        turnover = s.totalVolume / (shares / 10000);
    else if (shares != 0)
        turnover = s.totalVolume / shares;
    SetFieldRow(row++, "换手率", DoubleValueText(turnover, 0, 10000, 2, kFormatNoPlus | kFormatPercent));
    CString floatShares = LongValueText(0, 0, 0, 0, kFormatNoPlus);
    if (shares > 10000)
        floatShares = DoubleValueText(shares, 0, 1000000, 2, kFormatNoPlus) + "亿";
    else if (shares != 0)
        floatShares = DoubleValueText(shares * 1000, 0, 1000, 2, kFormatNoPlus) + "万";
    SetFieldRow(row++, "流通盘", floatShares);
    SetFieldRow(row++, "总金额", Printed("%.2f", s.totalAmount / 10000.0, "万"));
    SetFieldRow(row++, "成交笔数", PrintedCount(s.tradeCount, "笔"));
    // Before the first trade there is nothing to divide by, so a fixed zero text is shown. A
    // volume of 1000000 in 40 trades gives 25000 a trade, or 250手.
    SetFieldRow(row++, "每笔均量",
                s.tradeCount == 0 ? CString("0手") : PrintedCount(s.totalVolume / s.tradeCount / 100, "手"));
    SetFieldRow(row++, "每笔均额",
                s.tradeCount == 0 ? CString("0万") : Printed("%.2f", s.totalAmount / s.tradeCount / 10000.0, "万"));
    // One is added to the minutes, so -1 would divide by zero and is treated apart. A volume of
    // 2410000 over 240 minutes gives 2410000 / 241 / 100 = 100手.
    SetFieldRow(row++, "分钟均量",
                PrintedCount(s.minutes == -1 ? s.totalVolume / 100 : s.totalVolume / (s.minutes + 1) / 100, "手"));
    SetFieldRow(row++, "分钟均额",
                Printed("%.2f", s.minutes == -1 ? s.totalAmount / 10000.0 : s.totalAmount / (s.minutes + 1) / 10000.0,
                        "万"));
    const std::pair<const char*, LONG> averages[] = {
        {"10天均值", s.average10},  {"20天均值", s.average20},   {"50天均值", s.average50}, {"一个月最高", s.monthHigh},
        {"一个月最低", s.monthLow}, {"一年最高", s.yearHigh},    {"一年最低", s.yearLow},
    };
    // The last price is the reference here, not the previous close. Without trades a plain 0 is
    // shown.
    for (const auto& [caption, value] : averages)
        SetFieldRow(row++, caption,
                    s.tradeCount == 0 ? CString("0")
                                      : LongValueText(value, s.lastPrice, priceUnit, decimals, 0));
}
