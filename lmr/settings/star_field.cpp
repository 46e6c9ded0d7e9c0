#include "lmr/settings/public_data.h"

#include "common/stock/market_kind.h"
#include "common/stock/quote_snapshot.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kLotBit = 0x4000000;
constexpr int kAllLevelVolumes = 0x2AAAA80;

struct StarFieldMask {
    int first;
    int second;
};

// Request bits of the quote fields 10048 to 10124.
StarFieldMask starFieldMask(int id) {
    if (id >= 10102 && id <= 10121) {
        const bool sell = id >= 10112;
        const int offset = id - (sell ? 10112 : 10102);
        const int level = offset / 2;
        const int priceBit = (sell ? 0x10000 : 0x40) << (2 * level);
        return offset % 2 == 0 ? StarFieldMask{priceBit, 0} : StarFieldMask{(priceBit << 1) | kLotBit, 0};
    }
    switch (id) {
    case 10048:
        return {0x1, 0};
    case 10049:
    case 10050:
    case 10057:
    case 10124:
        return {0x8, 0};
    case 10051:
        return {0x10 | kLotBit, 0};
    case 10052:
        return {kLotBit, 0x2};
    case 10053:
        return {0x2, 0};
    case 10054:
        return {0x4, 0};
    case 10055:
    case 10061:
        return {0x40, 0};
    case 10056:
    case 10063:
        return {0x10000, 0};
    case 10060:
    case 10122:
        return {0x10, 0};
    case 10062:
        return {0x80 | kLotBit, 0};
    case 10064:
        return {0x20000 | kLotBit, 0};
    case 10065:
        return {kLotBit, 0x8};
    case 10066:
        return {kLotBit, 0x4};
    case 10067:
        return {0x20, 0};
    case 10069:
        return {0x30, 0};
    case 10070:
        return {0x6, 0};
    case 10071:
        return {kAllLevelVolumes, 0};
    case 10072:
        return {kAllLevelVolumes | kLotBit, 0};
    default:
        return {0, 0};
    }
}

bool isFinanceField(UINT id) {
    return (id >= 11151 && id <= 11170) || (id >= 11172 && id <= 11221);
}

double validOrZero(double value) {
    return value == kInvalidFieldValue ? 0.0 : value;
}

// The tradable-share figure that suits the instrument's kind.
double tradableShares(const HisFinanceData* finance, const StockUserInfo* stock) {
    return finance != nullptr ? GetCirculatingHands(finance, &stock->code) : kInvalidFieldValue;
}

double financeValue(const StockUserInfo* stock, UINT id) {
    const HisFinanceData* finance = FindFinanceData(&stock->code);
    if (finance == nullptr || (id >= 11160 && id <= 11170) || id >= 11200)
        return 0.0;
    if (id == 11155 || id == 11157) {
        const double shares = tradableShares(finance, stock);
        return shares == kInvalidFieldValue ? 0.0 : shares / 100.0;
    }
    return validOrZero(GetFinanceFieldValue(finance, static_cast<int>(id)));
}

} // namespace

int CPublicData::GetStarFieldMasks(int* firstMask, int* secondMask, std::initializer_list<int> fieldIds) {
    if (firstMask == nullptr || secondMask == nullptr)
        return 0;
    *firstMask = 0;
    *secondMask = 0;
    for (int id : fieldIds) {
        if (static_cast<uint16_t>(id) == 0)
            break;
        const StarFieldMask mask = starFieldMask(static_cast<uint16_t>(id));
        *firstMask |= mask.first;
        *secondMask |= mask.second;
    }
    return *firstMask != 0 || *secondMask != 0 ? 1 : 0;
}

double CPublicData::GetStarFieldValue(const RealtimeQuoteRecord* quote, const StockUserInfo* stock,
                                      int priceUnit, int, UINT fieldId) {
    if (stock == nullptr)
        return 0.0;
    if (isFinanceField(fieldId))
        return financeValue(stock, fieldId);
    if (quote == nullptr || priceUnit == 0)
        return 0.0;
    const double unit = priceUnit;
    const double volumeUnit = std::max(1, GetVolumeUnitOfCode(&stock->code, quote->volumeUnit));
    const double previous = stock->prevClose;
    const double change = quote->last == 0 ? 0.0 : static_cast<double>(quote->last) - previous;
    // The level volumes are added in 64 bits: five levels of 32-bit volumes overflow 32 bits.
    int64_t bought = 0, sold = 0;
    for (int i = 0; i < 5; ++i) {
        bought += quote->bids[i].volume;
        sold += quote->asks[i].volume;
    }
    if (fieldId >= 10102 && fieldId <= 10121) {
        const bool sell = fieldId >= 10112;
        const int offset = static_cast<int>(fieldId) - (sell ? 10112 : 10102);
        const RealtimeQuoteRecord::Level& level = (sell ? quote->asks : quote->bids)[offset / 2];
        return offset % 2 == 0 ? level.price / unit : level.volume / volumeUnit;
    }
    switch (fieldId) {
    case 10048:
        return quote->open / unit;
    case 10049:
        return quote->last / unit;
    case 10050:
        return change / unit;
    case 10051:
        return quote->totalVolume / volumeUnit;
    case 10052:
        return quote->currentVolume / volumeUnit;
    case 10053:
        return quote->high / unit;
    case 10054:
        return quote->low / unit;
    case 10055:
    case 10061:
        return quote->bids[0].price / unit;
    case 10056:
    case 10063:
        return quote->asks[0].price / unit;
    case 10057:
        return previous == 0 ? 0.0 : change * 100.0 / previous;
    case 10059:
        return previous / unit;
    case 10060: {
        int sessions = 0;
        GetTradingPeriods(stock->code.market, &sessions);
        const double divisor = static_cast<double>(sessions + 1) * stock->avgVolume5;
        if (divisor == 0)
            return 0.0;
        return std::trunc(quote->totalVolume * 100.0 * GetTrendPointCount(stock->code.market) / divisor) /
               100.0;
    }
    case 10062:
        return quote->bids[0].volume / volumeUnit;
    case 10064:
        return quote->asks[0].volume / volumeUnit;
    case 10065:
        return quote->activeSellVolume / volumeUnit;
    case 10066:
        return quote->activeBuyVolume / volumeUnit;
    case 10067:
        return quote->amount / 10000.0;
    case 10069:
        if (quote->totalVolume == 0)
            return 0.0;
        return static_cast<float>(unit * quote->amount / quote->totalVolume) / unit;
    case 10070:
        return previous == 0 ? 0.0 : (static_cast<double>(quote->high) - quote->low) / previous;
    case 10071:
        if (bought + sold == 0 || bought == sold)
            return 0.0;
        return std::trunc(static_cast<double>(bought - sold) * 10000.0 / static_cast<double>(bought + sold)) /
               100.0;
    case 10072:
        return static_cast<double>(bought - sold) / volumeUnit;
    case 10122: {
        const double shares = tradableShares(FindFinanceData(&stock->code), stock);
        if (shares == kInvalidFieldValue || shares == 0)
            return 0.0;
        const double turnover =
            shares > 10000 ? quote->totalVolume / (shares / 10000.0) : quote->totalVolume / shares;
        return turnover / 10000.0;
    }
    case 10123:
        return stock->avgVolume5;
    case 10124: {
        const HisFinanceData* finance = FindFinanceData(&stock->code);
        const double earnings = finance != nullptr ? validOrZero(GetFinanceFieldValue(finance, 11195)) : 0.0;
        return earnings == 0 ? 0.0 : quote->last / (unit * earnings);
    }
    default:
        return 0.0;
    }
}
