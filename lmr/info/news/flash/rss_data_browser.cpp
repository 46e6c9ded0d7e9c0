/*
 * Lists feed articles in a report-style list and requests the feed of the current instrument.
 * SetStock and SetItems only store what they get and restart a timer, and the timer handler does
 * the work; SetRect moves the panel at once and delays just the repaint. A started fetch stays in
 * the request map until it is removed or the window is destroyed. Items handed over belong to the
 * panel: they wait in one list, move to a second when they get a row, and must outlive that row,
 * which points at them.
 */
#include "lmr/info/news/flash/rss_data_browser.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/info/news/flash/news_fetch.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {
const platform::DialogResource kPanelTemplate(TerminalDialogTable(
    CRSSDataBrowser::kTemplateId, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 300, 150,
    {{CRSSDataBrowser::kListId, "SysListView32", "",
      LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_VISIBLE | WS_TABSTOP, 0, 0,
      300, 150}}));

struct ColumnSpec {
    const char* caption;
    int width;
};
constexpr ColumnSpec kColumns[] = {{"文章标题", 420}, {"发表时间", 180}, {"作者", 120}};
} // namespace

BEGIN_MESSAGE_MAP(CRSSDataBrowser, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_NOTIFY(NM_DBLCLK, CRSSDataBrowser::kListId, &CRSSDataBrowser::OnListDoubleClick)
END_MESSAGE_MAP()

CRSSDataBrowser::CRSSDataBrowser(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    // OnInitDialog runs during Create, while this constructor is still active, so a derived
    // class's override would not be called. The panel stays hidden and without size until it is
    // given a rectangle and shown.
    if (Create(kTemplateId, parent))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

CRSSDataBrowser::~CRSSDataBrowser() {
    // Destroyed here, while the object is still a CRSSDataBrowser, so that its OnDestroy runs and
    // cancels the fetches. Items still pending are not freed there, hence the next step.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    FreeItems(&m_pending);
    DeleteShownItems();
}

BOOL CRSSDataBrowser::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(kListId, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const COLORREF background = GetChartBackColor();
    m_list.SetBkColor(background);
    m_list.SetTextBkColor(background);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].caption, LVCFMT_LEFT, kColumns[i].width);
    m_list.GetScrollBar().SetColourReader(ChartColor);
    m_list.AttachScrollBar();
    return TRUE;
}

int CRSSDataBrowser::SetStock(const StockUserInfo* stock) {
    // Null keeps the present instrument and any request already waiting.
    if (stock == nullptr)
        return 0;
    m_stock = *stock;
    // Each change starts the wait afresh: calls at 0, 200 and 400 ms give one request at about 900
    // ms, for the last instrument.
    KillTimer(StockTimer());
    SetTimer(StockTimer(), kStockDelay, nullptr);
    return 1;
}

void CRSSDataBrowser::SetRect(const RECT& rect) {
    if (m_rect == CRect(rect))
        return;
    m_rect = rect;
    MoveWindow(&m_rect, TRUE);
    SetTimer(RepaintTimer(), kRepaintDelay, nullptr);
}

void CRSSDataBrowser::SetItems(std::vector<CFeedItem*>* items) {
    KillTimer(ItemTimer());
    if (items != nullptr) {
        // Batches that arrive during the wait add up. The caller's vector is emptied because the
        // panel now owns the items and will delete them.
        m_pending.insert(m_pending.end(), items->begin(), items->end());
        items->clear();
    }
    SetTimer(ItemTimer(), kItemDelay, nullptr);
}

void CRSSDataBrowser::ShowText(const CString& text) {
    // Rows go before the items, since each row's data points at one.
    m_list.DeleteAllItems();
    DeleteShownItems();
    if (text.IsEmpty())
        return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), text);
    m_list.SetItemText(row, 1, "");
    m_list.SetItemText(row, 2, "");
}

void CRSSDataBrowser::RemoveRequest(NewsFetch* request) {
    std::lock_guard lock(m_lock);
    m_requests.erase(request);
}

void CRSSDataBrowser::OnTimer(UINT_PTR id) {
    // Windows timers repeat, so each branch kills its own first to make it fire once.
    if (id == RepaintTimer()) {
        KillTimer(id);
        Invalidate();
        m_list.Invalidate();
    } else if (id == ItemTimer()) {
        KillTimer(id);
        ShowPendingItems();
    } else if (id == StockTimer()) {
        KillTimer(id);
        RequestFeed();
    } else {
        CZovBaseDialog::OnTimer(id);
    }
}

void CRSSDataBrowser::RequestFeed() {
    NewsFetchRequest request;
    request.serial = m_serial++;
    // An empty address has the fetcher use its own feed.
    request.browserValue.Format("%x", static_cast<unsigned>(m_stock.code.market));
    request.window = m_hWnd;
    request.message = messages::CommDataMessage();
    request.browser = this;
    if (NewsFetch* fetch = StartNewsFetch(&request)) {
        // The map is shared with RemoveRequest, so each access that changes it takes the lock.
        std::lock_guard lock(m_lock);
        m_requests[fetch] = fetch;
    }
}

void CRSSDataBrowser::ShowPendingItems() {
    for (CFeedItem* item : m_pending)
        if (item != nullptr)
            AddRow(item);
    // Drops only the pointers; the items now belong to m_shown, and null entries were skipped.
    m_pending.clear();
}

void CRSSDataBrowser::AddRow(CFeedItem* item) {
    m_shown.push_back(item);
    const int row = m_list.InsertItem(m_list.GetItemCount(), item->title);
    m_list.SetItemText(row, 1, item->pubDate);
    m_list.SetItemText(row, 2, item->author);
    // This is the pointer a double click reads back, valid as long as the item stays in m_shown.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(item));
}

void CRSSDataBrowser::DeleteShownItems() {
    for (CFeedItem* item : m_shown)
        delete item;
    m_shown.clear();
}

void CRSSDataBrowser::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    // A size message can arrive during creation, before OnInitDialog has attached the list.
    if (!::IsWindow(m_list.m_hWnd))
        return;
    m_list.MoveWindow(0, 0, cx, cy);
    // At a width of 800 the title column gets 480; the other two take 180 and 120.
    m_list.SetColumnWidth(0, cx - kFixedColumnsWidth);
}

void CRSSDataBrowser::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    const auto* item = row >= 0 ? reinterpret_cast<const CFeedItem*>(m_list.GetItemData(row)) : nullptr;
    // Null covers both no selection and the row made by ShowText, which has no item behind it.
    if (item != nullptr)
        OpenRssItemDetail(*item);
}

void CRSSDataBrowser::OnDestroy() {
    KillTimer(StockTimer());
    KillTimer(ItemTimer());
    KillTimer(RepaintTimer());
    {
        // A cancelled fetch delivers nothing more to this window.
        std::lock_guard lock(m_lock);
        // The mutex is not recursive, so cancelling must not call back into RemoveRequest on this
        // thread.
        for (auto& entry : m_requests)
            CancelNewsFetch(entry.first);
        m_requests.clear();
    }
    if (::IsWindow(m_list.m_hWnd))
        m_list.DeleteAllItems();
    // Clears m_shown as well, so the destructor's later call finds nothing to delete twice.
    DeleteShownItems();
    CZovBaseDialog::OnDestroy();
}
