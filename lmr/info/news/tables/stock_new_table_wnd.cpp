/*
 * Lists the news of one column and fetches it page by page on a worker. SetColumn chooses the
 * column and queues page 1; the worker has BuildQuery write the request's text, and the answer
 * arrives in OnResult, which fills the list. Scrolling to the end queues the next page, while the
 * timer asks for page 1 again. The column number travels in each request as its key, so that an
 * answer for a column left meanwhile can be recognised.
 */
#include "lmr/info/news/tables/stock_new_table_wnd.h"

#include "lmr/info/news/flash/flash_news_item.h"
#include "lmr/info/news/tables/news_list_items.h"
#include "lmr/info/news/tables/news_table_look.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/news/tables/view_stock_new_table.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/tables/news_page_addresses.h"

#include "platform/skin/dialog_builder.h"
#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"
#include "platform/skin/skin_log.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {
// The "暂无数据！" entry of this window stands in the title column.
constexpr int kStockNoDataColumn = 0;

} // namespace

CStockNewTableWnd::CStockNewTableWnd() : CNewsSideWnd(kShownSection) {}

// Closes while this class's members and overrides still exist; from the base destructor, virtual
// calls would no longer reach them.
CStockNewTableWnd::~CStockNewTableWnd() {
    Close();
}

// Answers false for the refresh timer too and leaves the result untouched.
bool CStockNewTableWnd::HandleOwnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message == WM_TIMER && wParam == kRefreshTimer)
        Refresh();
    return false;
}

// The controls are looked up and the fold state read before the worker starts. Without "Newslist"
// creation fails, whereas "market" and "NewsBtn" may be missing.
bool CStockNewTableWnd::OnCreate() {
    if (!BuildSkinnedWindow(m_pm, m_hWnd, kLayout, this))
        return false;
    m_newsList = static_cast<DuiLib::CListUI*>(m_pm.FindControl("Newslist") == nullptr
                                                   ? nullptr
                                                   : m_pm.FindControl("Newslist")->GetInterface("List"));
    FindFoldButtons();
    m_market = m_pm.FindControl("market");
    m_newsButton = m_pm.FindControl("NewsBtn");
    m_client.m_hWnd = m_hWnd;
    ReadFoldState();
    m_worker.Start();
    return m_newsList != nullptr;
}

bool CStockNewTableWnd::BuildQuery(const NewsTableRequest& request, CString& query) const {
    // Read once, so the test and the query use the same number even if SetColumn runs meanwhile.
    // -1 means that no column was chosen yet.
    const int column = m_column.load();
    if (request.kind != web_lists::NewsToo || column == -1)
        return false;
    // Column 12, page 2 with broadcasts shown gives "col=12&num=10&page=2&exceptCol=0"; with
    // broadcasts off the last value is 1.
    query.Format("col=%d&num=10&page=%d&exceptCol=%d", column, request.page,
                 IsBroadcastColumnShown() ? 0 : 1);
    return true;
}

void CStockNewTableWnd::QueuePage(int page) {
    NewsTableRequest request;
    request.kind = web_lists::NewsToo;
    request.page = page;
    request.key = m_column;
    m_worker.Queue(request);
}

// Drops an answer whose key is no longer the current column, which would otherwise mix another
// column's news into the list.
void CStockNewTableWnd::OnResult(const NewsTableRequest* request, const WebListResult* result) {
    if (request == nullptr || result == nullptr || m_newsList == nullptr ||
        request->kind != web_lists::NewsToo || request->key != m_column)
        return;
    // Both conditions are needed: a further page that adds nothing must not fold a window that
    // still lists news.
    if (!news_items::FillNews(m_newsList, *result, m_titleWidth, kStockNoDataColumn) &&
        news_items::HoldsOnly(m_newsList, news_items::kNothingToShow))
        Fold();
}

void CStockNewTableWnd::Fold() {
    if (m_expanded == 0)
        return;
    m_expanded = 0;
    UpdateLayout();
}

void CStockNewTableWnd::SetColumn(int column) {
    if (m_newsList == nullptr)
        return;
    // The same column keeps its entries: the first page is asked for again and the fold state is
    // read anew, which can undo an earlier Fold.
    if (column == m_column) {
        Refresh();
        ReadFoldState();
        UpdateLayout();
        return;
    }
    m_newsList->RemoveAll();
    if (column == kNoNewsColumn) {
        news_items::PutNoDataEntry(m_newsList, kStockNoDataColumn);
        Fold();
        return;
    }
    news_items::PutWaitingEntry(m_newsList, m_pm, true);
    // Set before QueuePage, which copies the column into the request's key.
    m_column = column;
    m_page = 1;
    QueuePage(1);
    // A column without a name clears the label, so the former column's name does not stay.
    if (m_market != nullptr)
        m_market->SetText(NewsColumnLabel(column));
}

// Leaves m_page alone: after scrolling to page 3, a refresh asks for page 1 and the next scroll to
// the end for page 4.
void CStockNewTableWnd::Refresh() {
    if (m_hostView == nullptr || !StockNewsPageShowsColumn(m_column))
        return;
    QueuePage(1);
}

void CStockNewTableWnd::ShowPushedNews() {
    if (m_newsList != nullptr)
        news_items::AddPushedNews(m_newsList, LatestFlashNews(), m_column, m_titleWidth);
}

void CStockNewTableWnd::RefitTitles() {
    if (m_newsList != nullptr)
        news_items::RefitTitles(m_newsList, m_titleWidth);
}

// The market label takes the same text colour as the list's entries.
void CStockNewTableWnd::ApplyOwnTheme(bool white) {
    SetSchemePicture(m_pm, "HLine1", white, "边框线-白.bmp", "边框线-黑.bmp");
    SetSchemePicture(m_pm, "HLine2", white, "边框线-白.bmp", "边框线-黑.bmp");
    SetSchemePicture(m_pm, "NewsBtn", white, "资讯_白.bmp", "资讯_黑.bmp");
    SetSchemePicture(m_pm, "NewTime", white, "标题-白.bmp", "标题-黑.bmp");
    SetSchemePicture(m_pm, "NewTitle", white, "标题-白.bmp", "标题-黑.bmp");
    ColourNewsList(m_newsList, white, white ? 0xFF45362B : 0xFFC8C8C8, white ? 0xFF7B7B7B : 0xFF444444);
    if (auto* label =
            m_market == nullptr ? nullptr : static_cast<DuiLib::CLabelUI*>(m_market->GetInterface("Label")))
        label->SetTextColor(white ? 0xFF45362B : 0xFFC8C8C8);
}

// The end is reached when position and range are equal. m_page is -1 until a column is set, and it
// moves on when the request is queued, not when the answer comes.
void CStockNewTableWnd::OnScroll() {
    if (m_newsList == nullptr || m_page == -1)
        return;
    if (m_newsList->GetScrollPos().cy != m_newsList->GetScrollRange().cy)
        return;
    ++m_page;
    QueuePage(m_page);
}

// The entry's user data is the news id. Entries without one and the nothing-to-show entry open no
// page, and the usage report follows only once the popup was given its page.
void CStockNewTableWnd::OnItemClick(DuiLib::CControlUI* item) {
    const CString id = item->GetUserData();
    if (id.IsEmpty() || id == news_items::kNothingToShow || m_column == kNoNewsColumn)
        return;
    CDlgNewTable* popup = CDlgNewTable::GetWebPopup();
    if (popup == nullptr)
        return;
    popup->ShowPage(NewsContentAddress(id, m_column, IsBroadcastColumnShown() == 0), 0);
    ReportNewsAction(kNewsOpened, m_column, id);
}

void CStockNewTableWnd::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.pSender == nullptr)
        return;
    if (IsNotification(msg, DuiLib::kNotifyScroll) && msg.pSender == m_newsList) {
        OnScroll();
    } else if (IsNotification(msg, DuiLib::kNotifyButtonDown)) {
        // The news button only unfolds; the fold buttons work both ways.
        if (IsFoldButton(msg.pSender) || (msg.pSender == m_newsButton && m_expanded == 0))
            ToggleExpanded();
    } else if (IsNotification(msg, DuiLib::kNotifyItemLeftClick)) {
        OnItemClick(msg.pSender);
    }
}
