/*
 * Hosts the instrument news window on a quote page: a linked code becomes a KeyCode key, the key a
 * column, and the column goes to the window, which a timer also refreshes.
 */
#include "lmr/info/news/tables/view_stock_new_table.h"

#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_quote.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CViewStockNewTable, CViewCutPage)

namespace {
constexpr int kCodeKeyLength = 6;

// Tries the page itself, then the window two levels up; a null page or a missing parent ends as
// null.
CViewQuote* QuotePageOf(CViewCutPage* page) {
    if (auto* quote = dynamic_cast<CViewQuote*>(page))
        return quote;
    CWnd* parent = page != nullptr ? page->GetParent() : nullptr;
    return dynamic_cast<CViewQuote*>(parent != nullptr ? parent->GetParent() : nullptr);
}
} // namespace

bool StockNewsPageShowsColumn(int column) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewQuote* quote = QuotePageOf(frame != nullptr ? frame->GetCurrentPage() : nullptr);
    // The page's own news view wins; the lower view counts only without one.
    CViewCutPage* row = quote == nullptr                ? nullptr
                        : quote->m_pNewsView != nullptr ? quote->m_pNewsView
                                                        : quote->GetLowerView();
    auto* view = dynamic_cast<CViewStockNewTable*>(row);
    return view != nullptr && view->HasNewsWindow() && view->GetNewsWindow().GetColumn() == column;
}

CViewStockNewTable::CViewStockNewTable() {
    SetHelpText("个股新闻类");
}

void CViewStockNewTable::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    // Without a window there is no handle to carry the timer.
    if (!CreateNewsWindow())
        return;
    // The window refreshes on this timer; its pace is the host's.
    ::SetTimer(m_newsWnd.GetHWND(), CStockNewTableWnd::kRefreshTimer, kRefreshMillis, nullptr);
}

int CViewStockNewTable::OnLinkedCodeChanged(const CodeInfo* code, int) {
    if (code == nullptr)
        return 0;
    if (HasNewsWindow()) {
        // The code may fill its six bytes without a terminator, hence the bounded length; trailing
        // blanks would spoil the key lookup.
        CString key(code->code, static_cast<int>(strnlen(code->code, kCodeKeyLength)));
        key.TrimRight();
        m_newsWnd.SetColumn(NewsColumnOfKey(key));
    }
    // The code counts as taken even when no window exists yet.
    return 1;
}

int CViewStockNewTable::TitleRoom(int cx) {
    return cx - kTimeColumnWidth;
}
