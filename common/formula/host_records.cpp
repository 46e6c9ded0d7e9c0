#include "common/formula/host_records.h"
#include "common/formula/formula_value.h"

double GetFinanceFigureByNumber(const FinanceRecord* record, int n) {
    if (!record || n < -1 || n > 37)
        return LowestValue;
    return record->figures[n + 1];
}

double GetQuoteFieldValue(const FinanceRecord* record, int fieldId) {
    if (fieldId >= 11151 && fieldId <= 11159)
        return GetFinanceFigureByNumber(record, fieldId - 11150);
    if (fieldId >= 11172 && fieldId <= 11199)
        return GetFinanceFigureByNumber(record, fieldId - 11162);
    return LowestValue;
}

namespace {

// Second numbers of the quote figures that have one.
int QuoteFigureNumber(int index) {
    static const struct {
        int second;
        int figure;
    } kSecondNumbers[] = {{10059, 3},  {10048, 4},  {10053, 5},  {10054, 6},  {10049, 7},  {10051, 8},
                          {10052, 9},  {10067, 10}, {10069, 11}, {10050, 12}, {10070, 13}, {10057, 14},
                          {10071, 15}, {10072, 16}, {10060, 17}, {10062, 18}, {10064, 19}, {10061, 20},
                          {10063, 21}, {10065, 22}, {10066, 23}, {10122, 37}, {10123, 38}, {10124, 39}};
    for (const auto& row : kSecondNumbers) {
        if (row.second == index)
            return row.figure;
    }
    return index;
}

} // namespace

double GetQuoteFigure(const RealtimeQuoteRecord* record, int index, int priceUnit, int) {
    if (!record)
        return LowestValue;
    const double u = priceUnit > 0 ? priceUnit : 1;
    const DWORD h = record->volumeUnit < 1 ? 100 : static_cast<DWORD>(record->volumeUnit);
    const auto& q = *record;
    LONGLONG bidSum = 0, askSum = 0;
    for (int i = 0; i < 5; ++i) {
        bidSum += q.bids[i].volume;
        askSum += q.asks[i].volume;
    }
    switch (QuoteFigureNumber(index)) {
    case 3:
        return q.prevClose / u;
    case 4:
        return q.open / u;
    case 5:
        return q.high / u;
    case 6:
        return q.low / u;
    case 7:
        return q.last / u;
    case 8:
        return q.totalVolume / h;
    case 9:
        return q.currentVolume / h;
    case 10:
        return q.amount / 10000.0;
    case 11:
        // Before the first trade there is no volume and so no average price.
        return q.totalVolume == 0 ? LowestValue : q.amount / static_cast<double>(q.totalVolume);
    case 12:
        return (static_cast<double>(q.last) - q.prevClose) / u;
    case 13:
        return q.prevClose == 0 ? LowestValue : (static_cast<double>(q.high) - q.low) * 100 / q.prevClose;
    case 14:
        return q.prevClose == 0 || q.last == 0
                   ? LowestValue
                   : (static_cast<double>(q.last) - q.prevClose) * 100 / q.prevClose;
    case 15:
        return bidSum + askSum == 0 || bidSum == askSum ? LowestValue
                                                        : static_cast<double>(bidSum - askSum) * 10000 /
                                                              static_cast<double>(bidSum + askSum) / 100;
    case 16:
        return static_cast<double>((bidSum - askSum) / static_cast<LONGLONG>(h));
    case 17:
        return q.referenceVolume == 0
                   ? LowestValue
                   : static_cast<double>(q.totalVolume) * 100 * q.minutePointsPerDay /
                         (static_cast<double>(q.referenceVolume) * (q.lastTradeMinute + 1)) / 100;
    case 18:
    case 25:
        return q.bids[0].volume / h;
    case 19:
    case 31:
        return q.asks[0].volume / h;
    case 20:
    case 28:
        return q.bids[0].price / u;
    case 21:
    case 34:
        return q.asks[0].price / u;
    case 22:
        return q.activeSellVolume / h;
    case 23:
        return q.activeBuyVolume / h;
    case 26:
    case 27:
        return q.bids[index - 25].volume / h;
    case 29:
    case 30:
        return q.bids[index - 28].price / u;
    case 32:
    case 33:
        return q.asks[index - 31].volume / h;
    case 35:
    case 36:
        return q.asks[index - 34].price / u;
    case 37: {
        const double c = q.circulatingCapital;
        if (c == 0)
            return 0;
        return c > 10000 ? q.totalVolume / (c / 10000) / 10000 : q.totalVolume / c / 10000;
    }
    case 38:
        return q.referenceVolume / h;
    case 39: {
        const double e = u * q.earningsPerShare;
        return e != 0 && q.last != 0 ? q.last / e : LowestValue;
    }
    default:
        return LowestValue;
    }
}
