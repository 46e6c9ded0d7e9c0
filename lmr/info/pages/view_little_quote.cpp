#include "lmr/info/pages/view_little_quote.h"

#include "lmr/info/pages/info_advance_view_base.h"
#include "lmr/info/pages/info_frame_pages.h"

#include "common/stock/bourse_info.h"
#include "common/stock/index_ids.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"

IMPLEMENT_DYNCREATE(CViewLittleQuote, CViewQuote)

namespace {
// The index table's numbers of the Shanghai and the Shenzhen index.
constexpr int kShanghaiIndexNumber = 17;
constexpr int kShenzhenIndexNumber = 26;
constexpr LONG kTrendKind = CViewQuote::kTypeTrend;
constexpr LONG kTrendFlags = 48;
} // namespace

StockUserInfo* CViewLittleQuote::InstrumentOf(int pageId, const StockLinkParam& record) {
    if (pageId == info_frame::kShanghaiIndexPage)
        return FindStockByNumber(kShanghaiIndexNumber);
    if (pageId == info_frame::kShenzhenIndexPage)
        return FindStockByNumber(kShenzhenIndexNumber);
    const CString code = CodeInfoToText(&record.code);
    if (StockUserInfo* listed = LookupStockInfo(code, record.code.market, SearchByCode, FALSE))
        return listed;
    return FindStockByCode(code, 0, SearchByCode, FALSE);
}

int CViewLittleQuote::OwnPageId() {
    auto* pane = dynamic_cast<CInfoAdvanceViewBase*>(GetParent());
    return pane != nullptr ? pane->PageIdOfView(this) : 0;
}

int CViewLittleQuote::GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                                int asTrend) {
    if (!TestState(kLeftBottomPane))
        return CViewQuote::GotoStock(record, withStock, notify, source, asTrend);
    if (record == nullptr)
        return 0;
    StockLinkParam shown = *record;
    shown.type = kTrendKind;
    shown.flags = kTrendFlags;
    if (StockUserInfo* stock = InstrumentOf(OwnPageId(), shown))
        shown.code = stock->code;
    SetPageRecord(&shown);
    CViewQuote::GotoStock(&shown, withStock, notify, source, asTrend);
    m_link = shown;
    return 0;
}

int CViewLittleQuote::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                              const std::vector<StockUserInfo*>* stocks) {
    if (!TestState(kLeftBottomPane))
        return CViewQuote::SetCode(stock, flag, record, stocks);
    if (stock == nullptr)
        return 0;
    StockLinkParam shown = m_link;
    shown.code = stock->code;
    GotoStock(&shown, 1, 1, nullptr, 0);
    if (LOWORD(static_cast<DWORD>(flag)) != 0)
        SendRequests();
    return 1;
}
