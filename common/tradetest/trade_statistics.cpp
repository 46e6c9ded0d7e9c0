// The figures of one instrument's deal flow: every deal adds to the traded amount and the fees;
// closes count as trades unless they are forced closes that the test leaves out.
#include "common/tradetest/deal_flow.h"
#include "common/tradetest/exch_values.h"
#include "common/tradetest/stock_result.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The state stays none until the first counted close, so a flow without one records no streak.
enum class StreakState { none, win, loss };

double OneWhenZero(double value) {
    return value == 0 ? 1.0 : value;
}

} // namespace

// Adds to the record passed in, so it must be cleared beforehand. With null it allocates one,
// which the caller then owns, or returns null when memory is short.
TCaclOneStockResult* TDealFlowStock::Evaluate(TCaclOneStockResult* result) const {
    if (!result) {
        result = new (std::nothrow) TCaclOneStockResult;
        if (!result)
            return nullptr;
    }
    const ExchEngineValues& engine = ExchValues();
    TCaclOneStockResult& r = *result;
    double openAmount = 0;
    double buySum = 0;
    // Buys of the position now open, kept apart so that a forced close left out can take them back
    // from buySum.
    double positionBuys = 0;
    StreakState state = StreakState::none;
    int winStreak = 0;
    int lossStreak = 0;
    for (INT_PTR i = 0; i < deals.GetSize(); ++i) {
        const TDealFlowItem* d = deals[i];
        if (!d)
            continue;
        const double amount = d->volume * d->price;
        r.turnover += amount;
        r.commission += amount * engine.commissionRate;
        if (d->dealType == kDealBuy) {
            openAmount += amount;
            buySum += amount;
            positionBuys += amount;
            continue;
        }
        // Turnover and commission already include this deal; only the trade figures pass it over.
        // A lot of 1000 closed normally and one of 2000 forced out leave buySum at 1000.
        if (d->dealType == kDealForcedClose && engine.countForcedClose == 0) {
            buySum -= positionBuys;
            positionBuys = 0;
            continue;
        }
        positionBuys = 0;
        // Holds the largest sum bought up to a counted close; the fee is added only after
        // maxPosition has been taken from it.
        r.effectiveInvestment = PackedMax(r.effectiveInvestment, openAmount);
        openAmount = 0;
        r.avgVolume += d->volume;
        r.maxVolume = PackedMax(r.maxVolume, static_cast<double>(d->volume));
        if (d->profit > 0) {
            r.totalWin += d->profit;
            r.winCount += 1;
            r.maxWin = PackedMax(r.maxWin, d->profit);
            r.avgWinPeriods += d->periods;
            // A streak is recorded when the opposite outcome ends it; the one still running is
            // recorded after the loop.
            if (state == StreakState::loss)
                r.maxLossStreak = PackedMax(r.maxLossStreak, lossStreak);
            winStreak = state == StreakState::win ? winStreak + 1 : 1;
            state = StreakState::win;
        } else {
            r.totalLoss += d->profit;
            r.lossCount += 1;
            r.maxLoss = PackedMin(r.maxLoss, d->profit);
            r.avgLossPeriods += d->periods;
            if (state == StreakState::win)
                r.maxWinStreak = PackedMax(r.maxWinStreak, winStreak);
            lossStreak = state == StreakState::loss ? lossStreak + 1 : 1;
            state = StreakState::loss;
        }
        r.tradeCount += 1;
        r.avgPeriods += d->periods;
    }
    if (state == StreakState::win)
        r.maxWinStreak = PackedMax(r.maxWinStreak, winStreak);
    else if (state == StreakState::loss)
        r.maxLossStreak = PackedMax(r.maxLossStreak, lossStreak);

    const double t = r.tradeCount != 0 ? r.tradeCount : 1;
    const double cap = OneWhenZero(engine.initialCapitalValue);
    r.avgPosition = buySum / t * 100 / cap;
    r.maxPosition = r.effectiveInvestment * 100 / cap;
    r.avgVolume /= t;
    r.effectiveInvestment *= 1 + engine.commissionRate;
    r.periodCount = periodCount;
    r.startDate = engine.testStartDate;
    r.endDate = engine.testEndDate;
    r.code = code;
    // Losses are summed as negative numbers, hence the plus.
    r.netProfit = r.totalWin + r.totalLoss;
    const double e = OneWhenZero(r.effectiveInvestment);
    r.profitRate = r.netProfit * 100 / e;
    // Years are kept in single precision, as the figures of earlier tests were.
    double years = static_cast<float>(periodCount / 250.0);
    // Even 1 bar gives 0.004, so only a count of zero bars becomes one year.
    if (std::fabs(years) < 0.001)
        years = 1;
    r.avgWinPeriods /= r.winCount != 0 ? r.winCount : 1;
    r.avgLossPeriods /= r.lossCount != 0 ? r.lossCount : 1;
    r.avgPeriods /= t;
    r.tradesPerYear = r.tradeCount / years;
    r.winRate = r.winCount * 100 / t;
    r.totalInvestment = engine.initialCapitalValue;
    r.annualReturn = r.profitRate / years;
    // Starts from the funds and not from netProfit, and divides by the investment with its fee:
    // 4570.48 x 100 / (99065.52 x 2) is about 2.31 percent.
    r.effectiveAnnualReturn = (funds - engine.initialCapitalValue) * 100 / (e * years);
    const double p0 = OneWhenZero(firstClose);
    // A first close of 0 has been replaced by 1 in p0; a move from 10 to 11 gives 10 percent.
    r.buyHoldReturn = (lastClose - p0) * 100 / p0;
    r.buyHoldAnnualReturn = r.buyHoldReturn / years;
    r.maxFloatProfit = maxFloatProfit;
    r.maxFloatLoss = maxFloatLoss;
    r.signalCount = signalCount;
    // Without signals the divisor is 1, which avoids a division by zero.
    const double n = signalCount != 0 ? signalCount : 1;
    r.successRate = successSignals * 100 / n;
    r.win5Rate = win5Signals * 100 / n;
    r.win10Rate = win10Signals * 100 / n;
    r.win20Rate = win20Signals * 100 / n;
    r.winTargetRate = winTargetSignals * 100 / n;
    return result;
}
