/*
 * Shows the K-line chart of an instrument in the information frame. GotoStock takes the period
 * from the low byte of the record's flags, and ShowChart merges page and given record through
 * InfoChartRecord, stores the result on the page and has CViewQuote load it.
 */
#include "lmr/info/pages/info_quote.h"

#include "lmr/views/page_frame_base.h"

#include "common/stock/market_words.h"

#include <vector>

IMPLEMENT_DYNCREATE(CInfoQuote, CViewQuote)

namespace {
constexpr LONG kIndexKind = CViewQuote::kTypeIndexKLine;
constexpr LONG kStockKind = CViewQuote::kTypeKLine;
constexpr DWORD kKeptLowBits = 0xFF00;
constexpr DWORD kKeptHighBits = 0xFF000000;
constexpr DWORD kHighWordMark = 0x10000;
} // namespace

StockLinkParam InfoChartRecord(const StockLinkParam& page, const StockLinkParam* given, int period) {
    StockLinkParam record = page;
    // Only the instrument comes from the given record; the rest starts from the page's own.
    if (given != nullptr)
        record.code = given->code;
    record.type = IsStockIndexCode(record.code.market) ? kIndexKind : kStockKind;
    // Flags 0x12345608 with period 6 keep 0x12005600, gain 0x10000 and end as 0x12015606.
    const DWORD flags = static_cast<DWORD>(record.flags);
    record.flags = static_cast<LONG>((flags & (kKeptLowBits | kKeptHighBits)) | kHighWordMark |
                                     (static_cast<DWORD>(period) & 0xFF));
    return record;
}

int CInfoQuote::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    ShowChart(record, record != nullptr ? static_cast<int>(record->flags & 0xFF) : kDailyPeriod);
    return 0;
}

void CInfoQuote::ShowChart(const StockLinkParam* record, int period) {
    const StockLinkParam shown = InfoChartRecord(*GetPageRecord(), record, period);
    SetPageRecord(&shown);
    // Copied before the base call, which may change the list the page holds; a list that was not
    // empty is put back afterwards.
    const std::vector<StockUserInfo*> kept =
        GetStockList() != nullptr ? *GetStockList() : std::vector<StockUserInfo*>();
    CViewQuote::GotoStock(&shown, 1, 1, nullptr, 0);
    SetPageRect(RECT{}, -1);
    if (!kept.empty())
        SetStockList(&shown, &kept, -1);
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->ActivatePage(this);
}

int CInfoQuote::OpenTechAnalysis(StockUserInfo* stock, int) {
    CViewQuote::OpenTechAnalysis(stock, kTechMode);
    return 0;
}
