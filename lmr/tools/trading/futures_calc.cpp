#include "lmr/tools/trading/futures_calc.h"

bool CalculateFutures(const CFSItem& item, const FuturesCalcSettings& settings, FuturesCalcValues* values) {
    FuturesCalcValues& v = *values;
    if (v.hands == 0)
        return false;
    v.openValue = v.openPrice * v.hands * item.unitsPerHand;
    v.closeValue = v.closePrice * v.hands * item.unitsPerHand;
    v.openMargin = v.openValue * item.marginRate / 100;
    v.closeMargin = v.closeValue * item.marginRate / 100;
    // A fee per hand is charged on both sides.
    v.fee = item.feePerHand != 0 ? v.hands * item.fee * 2 : (v.openValue + v.closeValue) * item.fee / 1000;
    const float sign = settings.type == 0 ? 1.f : -1.f;
    v.profit = sign * (v.closeValue - v.openValue) - v.fee;
    v.breakEven = v.openPrice + sign * (v.fee / v.hands);
    v.minProfitPrice = v.breakEven + sign * (settings.minProfit * v.openPrice / 100);
    v.maxLossPrice = v.breakEven - sign * (settings.maxLoss * v.openPrice / 100);
    const float invested = v.openMargin + v.closeMargin + v.fee;
    v.profitRate = invested != 0 ? v.profit / invested * 100 : 0;
    return true;
}
