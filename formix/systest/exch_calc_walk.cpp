// The bar-by-bar simulation of a trading-system test: buy signals from the host's series, the
// close-out rules, order sizes, money, and the two models (each instrument with its own money, or the
// whole market sharing one cash with holding limits).
#include "common/formula/formula_definition.h"
#include "common/formula/formula_value.h"
#include "common/tradetest/exch_values.h"
#include "formix/systest/exch_calc_main.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The state of one instrument's walk. It owns nothing: the flow, the request with its bars and the
// closes belong to others and must stay in place while the walk is used. StartWalk fills it and
// keeps unit at 1 or more, so Price can divide by it.
struct CExchCalcMain::Walk {
    TDealFlowStock* flow;
    const TExchCalcRequest* request;
    const StockDay* bars;
    int barCount;
    int unit;
    // The closes of the bars side by side: the rules read them on every bar and the signal counts
    // read them ahead of the walk, where the 40-byte bars would be fetched one line for each close.
    const LONG* closes = nullptr;
    // The flow's last deal, kept by the buys and sales of the walk: the rules ask for it on every bar.
    // The whole-market walk takes it anew at each bar.
    const TDealFlowItem* last = nullptr;
};

namespace {

// Both dates are yyyymmdd numbers and both are excluded: bars dated on or outside them are walked
// but neither bought nor sold.
constexpr int kFirstTradeDate = 19700101;
constexpr int kLastTradeDate = 22000101;
constexpr int kLotShares = 100;

// The formula engine's invalid value, as the series carry it.
bool IsInvalidSignal(double value) {
    // Both sides are narrowed to float, so a marker that was stored as a float and widened again
    // still compares equal.
    return static_cast<float>(value) == static_cast<float>(MissingValue);
}

// The kinds of buy condition that read the bars before k; the others compare line_k with A and B.
bool ReadsBarsBefore(BYTE kind) {
    // This is a range test on the enumerators, so it relies on the four crossing kinds being
    // consecutive. MarkBuySignals uses it to send them to IsBuy.
    return kind >= kBuyCrossAbove && kind <= kBuyStayThenCrossBelow;
}

// A kind that compares at one bar, with A and B valid where it reads them.
bool HoldsAtBar(BYTE kind, double line, double a, double b) {
    switch (kind) {
    case kBuyGreater:
        return line > a;
    case kBuyLess:
        return line < a;
    case kBuyEqual:
        return std::fabs(std::fabs(line) - std::fabs(a)) < 0.0001;
    case kBuyBetween:
        // Both ends are excluded: between 10 and 20, neither 10 nor 20 holds.
        return a < line && line < b;
    case 8:
    case 9:
    case 10:
        // These kinds take the line itself as the signal, whatever A and B are. The value is cut
        // to a whole number first, so 1 and -1 hold while 0.5 does not.
        return static_cast<long long>(line) != 0;
    default:
        return true;
    }
}

// A count of bars from a stored setting, within 0..limit.
int BoundedBars(double value, int limit) {
    // Written as a negation so that a NaN also gives 0. The limit is compared before the cast,
    // which keeps huge settings from overflowing an int: 3.9 gives 3, and 1e12 gives the limit.
    if (!(value > 0))
        return 0;
    return value >= limit ? limit : static_cast<int>(value);
}

// Whole shares in lots of 100; nothing for amounts that are not positive.
int LotShares(double shares) {
    // The negated test turns away NaN as well as anything below one lot.
    if (!(shares >= kLotShares))
        return 0;
    // The cap keeps the cast within a 32-bit int. Below it only the lot matters: 8075.4 becomes
    // 8075, then 80 lots, then 8000.
    const double capped = std::min(shares, 2.0e9);
    return static_cast<int>(capped) / kLotShares * kLotShares;
}

double Price(LONG raw, int unit) {
    return static_cast<double>(raw) / unit;
}

void TakeCloses(const TExchCalcRequest& request, std::vector<LONG>& closes) {
    // The vector may move when it grows, so pointers to its data have to be taken after this call.
    closes.resize(static_cast<size_t>(request.dayRecordCount));
    for (int k = 0; k < request.dayRecordCount; ++k)
        closes[static_cast<size_t>(k)] = request.dayRecords[k].close;
}

std::string SixCharacters(const CodeInfo& code) {
    // The length is the whole field, so the code needs no terminating zero. The text is the key of
    // m_held.
    return std::string(code.code, sizeof(code.code));
}

} // namespace

// Fills what stays the same for all instruments of one combination; RequestInstrument then changes
// only the code and the answer. The parameter values are pointed to and not copied, so the result
// has to outlive the request. False makes the caller end with kExchEndNoRecord.
bool CExchCalcMain::PrepareRequest(TExchCalcRequest& request, const TExchCaclResult& result) const {
    const ExchEngineValues& values = ExchValues();
    request.formula = m_exp.formula;
    // The series hold as many bars as the test's days have in the test's period.
    const long long capacity = static_cast<long long>(m_buy.barCount) * BarsPerDayOfPeriod(m_exp.period);
    if (capacity < 1 || capacity > kMaxSignalCapacity)
        return false;
    request.barCount = static_cast<int>(capacity);
    request.endDate = values.testEndDate;
    request.startDate = values.testStartDate;
    request.period = m_exp.period;
    request.readOption = m_exp.readOption;
    request.lineName1 = m_buy.lineName == EXCH_FIRST_LINE_NAME ? CString() : m_buy.lineName;
    request.lineName2 = m_buy.compare.operand1;
    request.lineName3 = m_buy.compare.operand2;
    // A result without values passes none, which is the case of a run with no chosen parameters.
    request.paramValues = result.HasValues() ? result.values : nullptr;
    request.paramCount = result.HasValues() ? result.valueCount : 0;
    request.Allocate(0);
    return request.signals && request.signals->capacity > 0;
}

bool CExchCalcMain::RequestInstrument(TExchCalcRequest& request, const StockUserInfo& stock) {
    request.code = &stock.code;
    // The request is reused from one instrument to the next. Clearing bars and counts first keeps
    // the previous answer from being taken for this one's.
    request.dayRecords = nullptr;
    request.dayRecordCount = 0;
    TExchSignalArrays& signals = *request.signals;
    std::fill(std::begin(signals.counts), std::end(signals.counts), 0);
    if (m_host.CalcSignals(request) != kExchSignalsStored)
        return false;
    // An answer without bars, or with series beyond what the request holds, is not walked.
    return request.dayRecords && request.dayRecordCount > 0 && request.signals == &signals &&
           signals.IsValid() && signals.counts[0] > 0 && signals.counts[0] <= signals.capacity;
}

// Finds the flow by code, so an instrument listed twice gets the same flow, with its earlier deals
// and funds. A new flow starts with the initial capital. It is made before the signals are
// requested, so an instrument without an answer still appears in the result.
TDealFlowStock* CExchCalcMain::GetFlowFromCode(const StockUserInfo& stock) {
    TDealFlowList& flows = m_results.back()->dealFlows;
    TDealFlowStock* flow = flows.Find(&stock.code);
    if (!flow) {
        CString name = m_host.StockName(stock.code);
        if (name.IsEmpty())
            name = CodeInfoToText(&stock.code);
        flow = new TDealFlowStock(stock.code, name, ExchValues().initialCapitalValue);
        flows.Append(flow);
    }
    ExchValues().dealCounter = 0;
    return flow;
}

// Decides one bar from the first line and the two operands. A bar beyond the series or with an
// invalid line is no signal, and a missing operand matters only to the kinds that read it.
bool CExchCalcMain::IsBuy(const TExchCalcRequest& request, int k) const {
    const TExchSignalArrays& s = *request.signals;
    if (k < 0 || k >= request.barCount || k >= s.counts[0])
        return false;
    const double line = s.lines[0][k].value;
    if (IsInvalidSignal(line))
        return false;
    // Yields a written number as it is, or the other line's value at that bar. False means there
    // is no usable value, and out is then left alone.
    const auto operandAt = [&](bool constant, double value, int which, int at, double& out) {
        if (constant) {
            out = value;
            return true;
        }
        if (at < 0 || at >= s.counts[which] || IsInvalidSignal(s.lines[which][at].value))
            return false;
        out = s.lines[which][at].value;
        return true;
    };
    double a = 0;
    double b = 0;
    const bool hasA = operandAt(m_operands.firstConstant, m_operands.first, 1, k, a);
    const bool hasB = operandAt(m_operands.secondConstant, m_operands.second, 2, k, b);
    // No upper bound is needed: callers pass bars before k, and k was checked against the count.
    const auto previousLine = [&](int at, double& out) {
        if (at < 0 || IsInvalidSignal(s.lines[0][at].value))
            return false;
        out = s.lines[0][at].value;
        return true;
    };
    // Bars before k that stayed on one side of b; the count comes from a stored value.
    const auto stayed = [&](bool below) {
        // The comparison fails for a NaN and for a count larger than the bars before k, so the
        // window below never starts before bar 0.
        if (!(k >= a))
            return false;
        // Bar k belongs to the window but is not tested here. With k = 10 and a = 3 the loop reads
        // bars 8 and 9; with a of 1 or less it reads none and the condition holds.
        const int window = BoundedBars(a, k + 1);
        for (int at = k - window + 1; at < k; ++at) {
            double before = 0;
            if (!previousLine(at, before) || (below ? !(before < b) : !(before > b)))
                return false;
        }
        return true;
    };
    double before = 0;
    const BYTE kind = m_buy.compare.kind;
    switch (kind) {
    case kBuyGreater:
    case kBuyLess:
    case kBuyEqual:
        return hasA && HoldsAtBar(kind, line, a, b);
    case kBuyBetween:
        return hasA && hasB && HoldsAtBar(kind, line, a, b);
    case kBuyCrossAbove:
        // Both bars are compared with A as it stands at k, and both comparisons are strict: for A
        // = 10, a step from 9 to 11 crosses, while one from 9 to 10 does not.
        return hasA && k >= 1 && previousLine(k - 1, before) && before < a && line > a;
    case kBuyCrossBelow:
        return hasA && k >= 1 && previousLine(k - 1, before) && before > a && line < a;
    case kBuyStayThenCrossAbove:
        // For the two staying kinds A is a number of bars and B is the level. Touching the level
        // at k is enough.
        return hasA && hasB && line >= b && stayed(true);
    case kBuyStayThenCrossBelow:
        return hasA && hasB && line <= b && stayed(false);
    default:
        return HoldsAtBar(kind, line, a, b);
    }
}

// Marks the buy signals of a whole series at once. The result is sized to count, and bars beyond
// the request or the series stay unmarked, so the walks can index it by any of their bars.
void CExchCalcMain::MarkBuySignals(const TExchCalcRequest& request, int count, std::vector<char>& marks) const {
    marks.assign(static_cast<size_t>(std::max(count, 0)), 0);
    const TExchSignalArrays& s = *request.signals;
    const int end = std::min({count, request.barCount, s.counts[0]});
    const BYTE kind = m_buy.compare.kind;
    // This relies on the kinds that compare with A being numbered up to kBuyBetween.
    const bool readsA = kind <= kBuyBetween;
    const bool readsB = kind == kBuyBetween;
    // A kind comparing the first line with written numbers needs no other line: one plain loop.
    if (ReadsBarsBefore(kind) || (readsA && !m_operands.firstConstant) ||
        (readsB && !m_operands.secondConstant)) {
        for (int k = 0; k < end; ++k)
            marks[static_cast<size_t>(k)] = IsBuy(request, k);
        return;
    }
    const double a = m_operands.first;
    const double b = m_operands.second;
    for (int k = 0; k < end; ++k) {
        const double line = s.lines[0][k].value;
        // Has to agree with IsBuy: the same test for invalid values and the same comparison, with
        // the operands fixed outside the loop.
        marks[static_cast<size_t>(k)] = !IsInvalidSignal(line) && HoldsAtBar(kind, line, a, b);
    }
}

// Returns the reason of the first rule that applies, or -1. The order of the rules decides which
// reason is recorded when several apply. A reason does not mean that shares are held; the callers
// check that before selling.
int CExchCalcMain::IsSell(const Walk& walk, int k) const {
    const TExchCalcRequest& request = *walk.request;
    if (k < 0 || k >= request.barCount || k >= walk.barCount)
        return -1;
    const TExchSignalArrays& s = *request.signals;
    // The formula's second line sells when its whole part is not 0. This rule comes before the
    // check for a deal, so it can report a reason even with no deal made yet.
    if (m_formulaSells && k < s.counts[1] && !IsInvalidSignal(s.lines[1][k].value) &&
        static_cast<long long>(s.lines[1][k].value) != 0)
        return kDealFormulaSell;
    // Without a deal there is neither a last price nor a position: no other rule applies.
    const TDealFlowItem* last = walk.last;
    if (!last)
        return -1;
    // The periods count from the newest buy, so a repeated buy starts them again at 0. After a
    // sale h is -1, which marks that nothing is held.
    const int h = last->dealType == kDealBuy ? last->periods : -1;
    const double b = last->price;
    // A negative setting is raised to 0 so that it cannot match the h of -1. With a setting of 5,
    // a buy on bar 1 is closed on bar 6.
    if (m_sell.closeAfterEnabled && std::max(m_sell.closeAfterPeriods, 0.0f) <= h)
        return kDealCloseAfter;
    // Gains are taken relative to the current close; a zero close has none.
    if (m_sell.takeProfitEnabled || m_sell.stopLossEnabled) {
        // Because the current close is the divisor, a rise from 10.00 to 12.50 is a gain of 20 %,
        // and a fall from 10.00 to 8.00 is a loss of 25 %.
        const double c = Price(walk.closes[k], walk.unit);
        if (c != 0 && m_sell.takeProfitEnabled && (c - b) / c > m_sell.takeProfitPercent / 100.0)
            return kDealTakeProfit;
        if (c != 0 && m_sell.stopLossEnabled && (c - b) / c < -m_sell.stopLossPercent / 100.0)
            return kDealStopLoss;
    }
    if (h == -1)
        return -1;
    // The highest raw close of the bars held, within the bars that exist.
    const auto highestHeld = [&]() {
        double highest = -1;
        // The bar of the buy is left out: bought on bar 1 and now on bar 4, h is 3 and bars 2 to 4
        // are read. With h = 0 the answer stays -1, which the rules below take as no high.
        for (int at = std::max(k - h + 1, 0); at <= k && h > 0; ++at)
            highest = std::max(highest, static_cast<double>(walk.closes[at]));
        return highest;
    };
    if (m_sell.fallBackEnabled && k - h >= 0 && h <= m_sell.fallBackPeriods) {
        const double highest = highestHeld();
        // Both values are raw, so the unit cancels out: from a high of 1200 to a close of 1080 is
        // -10 %. The rule is looked at only during the first fallBackPeriods periods.
        if (highest > 0 && (walk.closes[k] - highest) / highest <= -m_sell.fallBackPercent / 100.0)
            return kDealFallBack;
    }
    // Tested on one bar only, when the periods reach the setting exactly. The high is converted to
    // a price because b is one: a high of 10.20 against a buy at 10.00 is 1.96 %.
    if (m_sell.sidewaysEnabled && h == m_sell.sidewaysPeriods) {
        const double highest = highestHeld() / walk.unit;
        if (highest > 0 && std::fabs(highest - b) / highest < m_sell.sidewaysPercent / 100.0)
            return kDealSideways;
    }
    return -1;
}

// Counts how the signals would have fared, apart from any orders. The counts are added to the flow
// and not set, since an instrument listed twice uses one flow for both.
void CExchCalcMain::CountSignals(TDealFlowStock& flow, const Walk& walk, const std::vector<char>& buys) {
    const LONG* closes = walk.closes;
    const int n = std::min(walk.barCount, static_cast<int>(buys.size()));
    // The bars of the signals, in order; written on every bar and kept on a signal, without a branch
    // that a signal as frequent as a coin toss would mispredict.
    m_signalBars.resize(static_cast<size_t>(n));
    int* bars = m_signalBars.data();
    int signals = 0;
    for (int k = 0; k < n; ++k) {
        // The number of signals found never exceeds k, so the write stays inside the n entries.
        // Marks 0, 1, 1 leave bars 1 and 2: a bar without a signal is overwritten by the next.
        bars[signals] = k;
        signals += buys[static_cast<size_t>(k)] != 0;
    }
    flow.signalCount += signals;
    // Signals whose close `ahead` bars later is higher; the bars are ascending, so the first one
    // without such a bar ends the count.
    const auto winsAhead = [&](int ahead) {
        int wins = 0;
        for (int i = 0; i < signals && bars[i] + ahead < n; ++i)
            wins += closes[bars[i]] < closes[bars[i] + ahead];
        return wins;
    };
    flow.win5Signals += winsAhead(5);
    flow.win10Signals += winsAhead(10);
    flow.win20Signals += winsAhead(20);
    // Bounding by the number of bars keeps the sum with a bar index from overflowing. A target as
    // long as the series leaves no signal to count.
    const int target = BoundedBars(m_sell.closeAfterPeriods, walk.barCount);
    int targetWins = 0;
    int successes = 0;
    for (int i = 0; i < signals && bars[i] + target < n; ++i) {
        // Widened so that the difference of two raw closes cannot overflow.
        const long long close = closes[bars[i]];
        const long long later = closes[bars[i] + target];
        const bool win = close < later;
        targetWins += win;
        // The gain is relative to the later close, as in IsSell: 1000 to 1250 is 20 %. The test
        // for 0 keeps that division valid.
        successes += win && later != 0 &&
                     (later - close) * 100.0 / static_cast<double>(later) > m_sell.takeProfitPercent;
    }
    flow.winTargetSignals += targetWins;
    flow.successSignals += successes;
}

// Adds this bar to every buy of the open position, going back from the newest deal to the sale
// before it. Both walks call it before they buy on the bar, so a new deal starts with 0 periods.
void CExchCalcMain::UpdateHolding(TDealFlowStock& flow, const StockDay& bar, int unit) const {
    // Only the buys of an open position are counted: nothing is held without shares.
    if (!flow.HoldsShares())
        return;
    const double high = Price(bar.high, unit);
    const double low = Price(bar.low, unit);
    TDealFlowItem* const* deals = flow.deals.GetData();
    for (int i = flow.DealCount() - 1; i >= 0; --i) {
        TDealFlowItem* deal = deals[i];
        if (!deal || deal->dealType != kDealBuy)
            break;
        deal->AddPeriod();
        // The best and worst are taken per deal, from the bar's high and low: 1000 shares bought
        // at 10.00 with a high of 10.50 float a profit of 500.
        flow.maxFloatProfit = std::max(flow.maxFloatProfit, deal->volume * (high - deal->price));
        flow.maxFloatLoss = std::min(flow.maxFloatLoss, deal->volume * (low - deal->price));
    }
}

// Holds the fee back in advance. At a rate of 0.0035, 100000 gives 99650; spending all of it costs
// 99650 x 1.0035 = 99998.78, so an order within this amount can pay its own fee.
double CExchCalcMain::GetUsableMoney(const TDealFlowStock& flow) const {
    const ExchEngineValues& values = ExchValues();
    const double cash = m_model.perStockModel != 0 ? flow.funds : values.workingCapital;
    return (1 - values.commissionRate) * cash;
}

void CExchCalcMain::ChangeMoney(TDealFlowStock& flow, double amount, bool buying) const {
    ExchEngineValues& values = ExchValues();
    const double change =
        buying ? -amount * (1 + values.commissionRate) : amount * (1 - values.commissionRate);
    flow.funds += change;
    if (m_model.perStockModel == 0)
        values.workingCapital += change;
}

// The limit per bar applies first, even to an instrument already held. At the holding limit, only
// instruments in m_held may buy more.
bool CExchCalcMain::CanBuyInMarket(const TDealFlowStock& flow, int boughtThisBar) const {
    if (m_model.buyAllSignalled == 0 && boughtThisBar >= m_model.maxStocksPerBuy)
        return false;
    if (static_cast<int>(m_held.size()) < m_model.maxHeldStocks)
        return true;
    return m_held.count(SixCharacters(flow.code)) != 0;
}

// Sizes and records one buy, and returns the shares bought or 0. When it returns 0, no deal, money
// or holding has changed. firstSignal selects between the amount rule and the rule for repeated
// buys.
int CExchCalcMain::BuyStock(Walk& walk, int k, bool firstSignal) {
    const StockDay& bar = walk.bars[k];
    if (static_cast<int>(bar.date) <= kFirstTradeDate || static_cast<int>(bar.date) >= kLastTradeDate)
        return 0;
    TDealFlowStock& flow = *walk.flow;
    const double money = GetUsableMoney(flow);
    double price = Price(bar.close, walk.unit);
    // The price divides the money below, so a close of practically 0 is replaced.
    if (price <= 0.0001)
        price = 1;
    int split = 1;
    if (m_model.perStockModel == 0) {
        const int count = GetInstrumentCount();
        // The shared cash is divided among the buys possible on one bar, never among more than
        // there are instruments: a setting of 10 with 2 instruments splits by 2.
        split = count > 0 ? std::min<int>(m_model.maxStocksPerBuy, count) : m_model.maxStocksPerBuy;
        split = std::max(split, 1);
    }
    double shares = 0;
    const TDealFlowItem* last = flow.LastDeal();
    if (!firstSignal && last && last->dealType == kDealBuy) {
        // A repeated buy is measured by the amount of the last one. After 40000 and with 50 %,
        // mode 2 wants 20000 and mode 3 wants 60000; modes 0 to 3 are then cut to the usable
        // money.
        const double previous = last->volume * last->price;
        double wanted = previous;
        switch (m_buy.repeatMode) {
        case 0:
            wanted = 0;
            break;
        case 2:
            wanted = previous * (1 - m_buy.repeatPercent / 100.0);
            break;
        case 3:
            wanted = previous * (1 + m_buy.repeatPercent / 100.0);
            break;
        default:
            break;
        }
        if (m_buy.repeatMode >= 0 && m_buy.repeatMode <= 3)
            shares = (money > wanted ? wanted : money) / price;
        else
            shares = previous / price;
    } else {
        // Mode 0 uses all the money, 1 a percentage of it, 2 a sum of money and 3 a number of
        // shares. Modes 2 and 3 buy nothing if the money does not cover the full amount, which is
        // checked before the split. In mode 1, 50 % of 99650 at 12.34 is 4037 shares.
        switch (m_buy.amountMode) {
        case 0:
            shares = std::floor(money / price) / split;
            break;
        case 1:
            shares = money * m_buy.amount / 100.0 / split / price;
            break;
        case 2:
            shares = m_buy.amount <= money ? m_buy.amount / split / price : 0;
            break;
        case 3:
            shares = m_buy.amount * price <= money ? m_buy.amount / static_cast<double>(split) : 0;
            break;
        default:
            break;
        }
    }
    // Rounding comes last, after split and percentage, so an order below 100 shares disappears
    // here.
    const int lots = LotShares(shares);
    if (lots == 0)
        return 0;
    TDealFlowItem* deal = flow.AddDeal();
    *deal = {kDealBuy, static_cast<int>(bar.date), price, lots, 0, 0};
    // IsSell reads this pointer on the same bar in the per-instrument walk, so it has to follow
    // each new deal.
    walk.last = deal;
    ChangeMoney(flow, price * lots, true);
    flow.heldShares += lots;
    flow.positionCost += price * lots;
    if (firstSignal && m_model.perStockModel == 0)
        m_held[SixCharacters(flow.code)] = 1;
    return lots;
}

// Closes the whole position at the bar's close; there are no partial sales. Without shares or with
// a date out of range it does nothing, so the callers may ask after a buy that came to no lots.
void CExchCalcMain::SellStock(Walk& walk, int k, int reason) {
    const StockDay& bar = walk.bars[k];
    TDealFlowStock& flow = *walk.flow;
    if (static_cast<int>(bar.date) <= kFirstTradeDate || static_cast<int>(bar.date) >= kLastTradeDate ||
        !flow.HoldsShares())
        return;
    const double fee = ExchValues().commissionRate;
    const double price = Price(bar.close, walk.unit);
    const int shares = flow.heldShares;
    // The periods of the position's buys: those after the previous close.
    long long periodSum = 0;
    int buys = 0;
    // This has to run before the sale is added: the loop stops at the first deal that is not a
    // buy, and the sale itself would end it at once.
    for (int i = flow.DealCount() - 1; i >= 0; --i) {
        const TDealFlowItem* deal = flow.DealAt(i);
        if (!deal || deal->dealType != kDealBuy)
            break;
        periodSum += deal->periods;
        buys += 1;
    }
    // The profit takes the fee on both sides: 8000 shares bought and sold at 12.34 give 98720 x
    // (0.9965 - 1.0035) = -691.04 at a rate of 0.0035. The periods are the whole-number average of
    // the buys, so 5 and 2 are recorded as 3.
    TDealFlowItem* deal = flow.AddDeal();
    *deal = {static_cast<short>(reason),
             static_cast<int>(bar.date),
             price,
             shares,
             price * shares * (1 - fee) - (1 + fee) * flow.positionCost,
             static_cast<int>(periodSum / std::max(buys, 1))};
    walk.last = deal;
    ExchValues().dealCounter = flow.DealCount();
    flow.heldShares = 0;
    ChangeMoney(flow, price * shares, false);
    // Cleared only now, since the profit above needs the cost. The next position starts from 0.
    flow.positionCost = 0;
    m_held.erase(SixCharacters(flow.code));
}

// Requires at least one bar, which RequestInstrument has checked. The last deal is taken from the
// flow, so a second entry of the same instrument carries on from the first one's deals. closes may
// be null if the caller sets it before the rules run.
CExchCalcMain::Walk CExchCalcMain::StartWalk(TDealFlowStock* flow, const TExchCalcRequest& request,
                                             const StockUserInfo& stock, const LONG* closes) {
    const Walk walk{flow,
                    &request,
                    request.dayRecords,
                    request.dayRecordCount,
                    std::max(m_host.PriceUnit(stock.code.market), 1),
                    closes,
                    flow->LastDeal()};
    flow->firstClose = Price(walk.bars[0].close, walk.unit);
    flow->lastClose = Price(walk.bars[walk.barCount - 1].close, walk.unit);
    flow->periodCount = walk.barCount;
    return walk;
}

// Calls visit for every listed instrument, also for those whose request failed, so that progress
// can move on. A nonzero answer from visit ends the loop and is passed on. A stop is noticed only
// between instruments.
template <class Visit> int CExchCalcMain::RequestEachInstrument(TExchCalcRequest& request, Visit visit) {
    for (int i = 0; i < GetInstrumentCount(); ++i) {
        if (StopRequested())
            return kExchEndStopped;
        const StockUserInfo* stock = m_model.stocks[i];
        if (!stock)
            continue;
        TDealFlowStock* flow = GetFlowFromCode(*stock);
        if (const int end = visit(i, *stock, flow, RequestInstrument(request, *stock)))
            return end;
    }
    return 0;
}

// Walks the instruments one after another, each from its first bar to its last, and returns 0 or
// an end code. The result in m_results.back() has to exist before the call. Progress is shared
// evenly: with 6 combinations and 2 instruments, each instrument is worth 8.33 %.
int CExchCalcMain::CalcEachStock(int combination, int combinations) {
    const double share = 100.0 / std::max(combinations, 1);
    const double base = combination * share;
    const int count = GetInstrumentCount();
    const double perInstrument = count > 0 ? share / count : share;
    TExchCalcRequest request;
    if (!PrepareRequest(request, *m_results.back()))
        return kExchEndNoRecord;
    const int end = RequestEachInstrument(
        request, [&](int i, const StockUserInfo& stock, TDealFlowStock* flow, bool requested) {
            if (!requested) {
                ReportProgress(base + (i + 1) * perInstrument);
                return 0;
            }
            TakeCloses(request, m_closes);
            Walk walk = StartWalk(flow, request, stock, m_closes.data());
            // repeat counts the buy signals since the last sell signal and tells a first buy from
            // a repeated one.
            int repeat = 0;
            bool holding = false;
            int signals = 0;
            MarkBuySignals(request, walk.barCount, m_buySignals);
            CountSignals(*flow, walk, m_buySignals);
            for (int k = 0; k < walk.barCount; ++k) {
                // Comes before the orders of the bar, so the periods read by IsSell include this
                // bar for older buys and are 0 for one made now.
                UpdateHolding(*flow, walk.bars[k], walk.unit);
                if (m_buySignals[static_cast<size_t>(k)]) {
                    signals += 1;
                    // One lot has to be affordable, at 12.34 that is 1234; otherwise the signal is
                    // counted but leaves repeat and holding as they were.
                    if (GetUsableMoney(*flow) >= Price(walk.closes[k], walk.unit) * kLotShares) {
                        if (repeat > 0) {
                            repeat += 1;
                            // With ignorePeriods of 3, the second signal (2 < 3) is skipped and
                            // the third one buys.
                            if (!(m_buy.ignoreRepeats && repeat < m_buy.ignorePeriods))
                                BuyStock(walk, k, false);
                        } else {
                            repeat = 1;
                            BuyStock(walk, k, true);
                        }
                        holding = true;
                    }
                }
                // Asked after the buy, so a position may be opened and closed on the same bar.
                const int reason = IsSell(walk, k);
                if (reason > 0) {
                    signals += 1;
                    // Reset even when nothing is held, so the next buy signal counts as a first
                    // one.
                    repeat = 0;
                    if (holding) {
                        SellStock(walk, k, reason);
                        holding = false;
                    }
                }
                // Progress is looked at every few bars: a whole percent spans many of them.
                if ((k & 63) == 0)
                    ReportProgress(base + i * perInstrument + k * perInstrument / walk.barCount);
            }
            if (holding)
                SellStock(walk, walk.barCount - 1, kDealForcedClose);
            flow->signalEvents = signals;
            ReportProgress(base + (i + 1) * perInstrument);
            return 0;
        });
    if (end != 0)
        return end;
    if (SumResult())
        return 0;
    return StopRequested() ? kExchEndStopped : kExchEndNoSummary;
}

// Walks all instruments together, bar by bar, on one cash. The first 30 % of its progress collects
// the series, because every instrument has to be ready before bar 0; the other 70 % is the walk.
// Bars are matched by their index in each series.
int CExchCalcMain::CalcWholeMarket(int combination, int combinations) {
    const double share = 100.0 / std::max(combinations, 1);
    const double base = combination * share;
    const int count = GetInstrumentCount();
    TExchCalcRequest request;
    if (!PrepareRequest(request, *m_results.back()))
        return kExchEndNoRecord;

    // One instrument's data for the common walk. The walk points into the request and the closes;
    // both live on the heap, so the pointers stay valid when the vector of entries grows and moves
    // them.
    struct Kept {
        std::unique_ptr<TExchCalcRequest> request;
        Walk walk;
        std::vector<LONG> closes;
        std::vector<char> buys;
        BYTE signal = 0;
        int repeat = 0;
        int events = 0;
    };
    std::vector<Kept> kept;
    int longest = 0;
    const int end = RequestEachInstrument(
        request, [&](int i, const StockUserInfo& stock, TDealFlowStock* flow, bool requested) {
            if (requested) {
                // Each instrument keeps its own copy of the bars and series, and its own price unit.
                auto copy = std::make_unique<TExchCalcRequest>(request);
                if (!copy->signals || copy->signals->capacity == 0 || !copy->dayRecords)
                    return kExchEndNoRecord;
                // The walk is started on the copy and not on the shared request, which the next
                // instrument will overwrite.
                const Walk walk = StartWalk(flow, *copy, stock, nullptr);
                longest = std::max(longest, walk.barCount);
                kept.push_back(Kept{std::move(copy), walk, {}, {}});
                Kept& added = kept.back();
                TakeCloses(*added.request, added.closes);
                // Set only after the closes are filled and in their final vector.
                added.walk.closes = added.closes.data();
                MarkBuySignals(*added.request, added.walk.barCount, added.buys);
                CountSignals(*flow, added.walk, added.buys);
            }
            ReportProgress(base + static_cast<double>(i) / count * share * 0.3);
            return 0;
        });
    if (end != 0)
        return end;
    if (longest == 0)
        return kExchEndNoData;
    const double fee = ExchValues().commissionRate;
    for (int p = 0; p < longest; ++p) {
        if (StopRequested())
            return kExchEndStopped;
        // The first pass only decides; the second carries out. All decisions of a bar thus see the
        // cash and holdings from before its orders, and a buy cannot be closed on its own bar.
        for (Kept& one : kept) {
            one.signal = 0;
            if (p >= one.walk.barCount)
                continue;
            UpdateHolding(*one.walk.flow, one.walk.bars[p], one.walk.unit);
            // An instrument listed twice shares its flow with the other entry, which may have dealt.
            one.walk.last = one.walk.flow->LastDeal();
            const int reason = IsSell(one.walk, p);
            if (reason > 0) {
                one.events += 1;
                one.signal = static_cast<BYTE>(reason);
            }
            if (one.buys[static_cast<size_t>(p)]) {
                one.events += 1;
                // A buy signal replaces a sell signal of the same bar, provided the shared cash
                // covers the price.
                if (ExchValues().workingCapital * (1 - fee) >= Price(one.walk.closes[p], one.walk.unit))
                    one.signal = kDealBuy;
            }
        }
        int bought = 0;
        // Orders go in list order, so earlier instruments get the cash and the free places first,
        // and the money of a sale is there for those after it.
        for (Kept& one : kept) {
            if (p >= one.walk.barCount)
                continue;
            if (one.signal == kDealBuy) {
                if (!CanBuyInMarket(*one.walk.flow, bought))
                    continue;
                if (one.repeat > 0) {
                    one.repeat += 1;
                    if (!(m_buy.ignoreRepeats && one.repeat < m_buy.ignorePeriods)) {
                        BuyStock(one.walk, p, false);
                        bought += 1;
                    }
                } else {
                    // repeat becomes 1 only when shares were bought. After a buy of no lots, the
                    // next signal is again a first one.
                    if (BuyStock(one.walk, p, true) > 0)
                        one.repeat = 1;
                    // The attempt counts towards maxStocksPerBuy even if it bought nothing.
                    bought += 1;
                }
            } else if (one.signal >= 1 && one.signal <= kDealForcedClose && one.repeat > 0) {
                // Reached only with repeat above 0, that is, after a buy that has not been closed
                // yet.
                SellStock(one.walk, p, one.signal);
                one.repeat = 0;
            }
        }
        ReportProgress(base + share * 0.3 + share * 0.7 * p / longest);
    }
    // Positions still open are closed on each instrument's own last bar, which may lie well before
    // the longest series ends.
    for (Kept& one : kept) {
        one.walk.flow->signalEvents = one.events;
        if (one.repeat > 0)
            SellStock(one.walk, one.walk.barCount - 1, kDealForcedClose);
    }
    return SumResult() ? 0 : kExchEndNoSummary;
}

// Evaluates every flow of the newest result and totals them for the chosen model. The old entries
// are deleted first, so a second call would not count a flow twice. It returns 0 only when there
// is no result.
int CExchCalcMain::SumResult() {
    if (m_results.empty())
        return 0;
    TExchCaclResult& result = *m_results.back();
    result.result.DeleteAll();
    for (int i = 0; i < result.dealFlows.Count(); ++i) {
        if (TDealFlowStock* flow = result.dealFlows.At(i))
            result.result.AddStockResult(flow->Evaluate(nullptr));
    }
    result.result.Total(m_model.perStockModel);
    return 1;
}
