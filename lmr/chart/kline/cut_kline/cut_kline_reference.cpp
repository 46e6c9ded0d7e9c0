// The reference period of the K-line pane: a formula of the pane that imports another period of the
// pane's own instrument makes its data source hold a second source; the pane asks for that period
// along with its own bars and hands the answer to that source.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_ask.h"

#include "common/config/period_info.h"
#include "common/stock/bourse_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

#include <cstring>

namespace {

// The six code characters decide, whatever their case: the market word is the source's own business.
bool SameCodeText(const CodeInfo& a, const CodeInfo& b) {
    return CodeInfoToText(&a).CompareNoCase(CodeInfoToText(&b)) == 0;
}

} // namespace

void CCutTechAnalysis::RequestReferencePeriod() {
    CUODataSource* reference = ReferenceSourceOf(m_dataSource.get());
    const StockUserInfo* stock = GetStock();
    if (reference == nullptr || stock == nullptr || !SameCodeText(ReferenceCode(reference), stock->code))
        return;
    m_bRefInstrument = 1;
    SendAsk();
}

BYTE* CCutTechAnalysis::MakeReferenceAsk(short* length, int serial) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr) {
        *length = 0;
        return nullptr;
    }
    CUODataSource* reference = ReferenceSourceOf(m_dataSource.get());
    if (reference == nullptr || !SameCodeText(ReferenceCode(reference), stock->code))
        return nullptr;
    int multiple = 0;
    WORD unit = 0;
    CString caption;
    if (!GetPeriodTypeInfo(ReferencePeriodType(reference), &multiple, &unit, &caption)) {
        *length = 0;
        return nullptr;
    }
    if (m_dwReferenceToken == 0)
        m_dwReferenceToken = NewAskRequesterToken();
    KLineAsk record{};
    record.head.type = kKLineAskType;
    record.head.serial = static_cast<BYTE>(serial);
    record.head.key = m_dwReferenceToken;
    record.head.code = stock->code;
    record.head.count = kKLineAskCodeSlots;
    record.head.option = kKLineAskOption;
    record.body.multiplier = static_cast<WORD>(multiple);
    record.body.serverPeriod = unit;
    record.body.barCount = m_askBody.barCount;
    record.body.code = stock->code;
    auto* ask = new BYTE[sizeof(KLineAsk)];
    std::memcpy(ask, &record, sizeof(record));
    m_bRefInstrument = 0;
    *length = static_cast<short>(sizeof(KLineAsk));
    return ask;
}

int CCutTechAnalysis::GetReferenceFirstSession() {
    CUODataSource* reference = ReferenceSourceOf(m_dataSource.get());
    const StockUserInfo* stock = GetStock();
    if (reference == nullptr || stock == nullptr || !SameCodeText(ReferenceCode(reference), stock->code))
        return -1;
    const MarketKindEntry* entry = GetMarketTypeEntry(ReferenceCode(reference).market);
    if (entry == nullptr)
        return -1;
    const TradingPeriod& first = entry->periods[0];
    return static_cast<int>(static_cast<DWORD>(static_cast<WORD>(first.close)) << 16 | static_cast<WORD>(first.open));
}
