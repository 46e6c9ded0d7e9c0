/*
 * Keeps one quote table for the page and feeds it. The table is made on first need, by the initial
 * update or by a stock that comes sooner, and a null m_table means there is none. Stock changes
 * and answer records are passed on to it, and a single routine unhooks and deletes it.
 */
#include "lmr/views/view_ravo_small.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/tables/ravo_draw_r_table.h"

#include "common/stock/stock_user_info.h"

IMPLEMENT_DYNCREATE(CViewRavoSmall, CViewCutPage)

CViewRavoSmall::~CViewRavoSmall() {
    DeleteTable();
}

// Both the destructor and FreeCreatedObjects come here; the null left at the end makes a second
// call do nothing.
void CViewRavoSmall::DeleteTable() {
    if (m_table == nullptr)
        return;
    RemoveObject(m_table);
    // The page must drop both its links to the table before the delete, or it would keep a
    // dangling pointer.
    if (GetCurrentCut() == m_table)
        SetCurrentCut(nullptr);
    delete m_table;
    m_table = nullptr;
}

void CViewRavoSmall::FreeCreatedObjects() {
    // The page's own lists only forget their panes; the table is this page's to delete.
    DeleteTable();
    CViewCutPage::FreeCreatedObjects();
}

void CViewRavoSmall::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    EnsureTable();
}

void CViewRavoSmall::EnsureTable() {
    if (m_table != nullptr)
        return;
    m_table = new CRavoDrawRTable(RECT{});
    m_table->SetView(this);
    AddObject(m_table);
    SetCurrentCut(m_table);
}

int CViewRavoSmall::OnAcceptData(WPARAM, void* record) {
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(record); m_table != nullptr && answer)
        m_table->HandAnswer(*answer, this);
    return 0;
}

int CViewRavoSmall::SetCode(const StockUserInfo* stock, int, const StockLinkParam*,
                            const std::vector<StockUserInfo*>*) {
    EnsureTable();
    if (m_table == nullptr || stock == nullptr)
        return 0;
    GetPageRecord()->code = stock->code;
    m_table->SetStocks(stock, 1, this);
    return 1;
}

void CViewRavoSmall::RedrawObject(CUOBase*) {
    CRect rect;
    GetDrawRect(&rect);
    // Whichever object asks, the whole drawing area is repainted, without erasing it first.
    InvalidateRect(&rect, FALSE);
}

int CViewRavoSmall::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record != nullptr && GetMainFrameWnd() != nullptr)
        SetCode(GetStockByCodeInfo(&record->code, FALSE), 1, nullptr, nullptr);
    return 0;
}
