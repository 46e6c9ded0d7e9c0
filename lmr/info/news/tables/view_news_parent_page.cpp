/*
 * Stacks a report page over a news table in a two-row splitter and keeps the table on the category
 * the report shows. OnInitialUpdate builds the splitter once, then OpenTopView gives the report
 * its record and SyncNewsCategory passes the news table its code. A record set later runs the last
 * two steps again. Requests, data and stock queries go to the top page, whereas redraws and page
 * rectangles go to both panes.
 */
#include "lmr/info/news/tables/view_news_parent_page.h"

#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/info/news/tables/view_news_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/futures_market_list.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/view_report.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "platform/window/create_context.h"
#include "platform/window/paint_api.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CViewNewsParentPage, CViewCutPage)

namespace {
constexpr short kSplitterColourId = 21;
constexpr char kAllKindsTab[] = "所有品种";

// What a page's title key changes in the record handed to the top page.
struct MarketGroup {
    const char* titleKey;
    WORD market;
    const char* listName; // null: the record's name stays
    bool futuresList;
};
constexpr MarketGroup kMarketGroups[] = {
    {"WH", 0x8100, nullptr, false},        {"WP", 0x0620, "外盘主力合约", false},
    {"QH", 0x0410, "期货主力合约", false}, {"HJ", 0x0640, "黄金主力合约", false},
    {"GZ", 0x5110, nullptr, true},         {"YH", 0x5601, nullptr, true},
    {"YY", 0x0630, "原油主力合约", false},
};

// Accepts the parent page itself or a page in one of its panes, whose parent is the splitter and
// whose grandparent is the parent page. Null gives null.
CViewNewsParentPage* ParentPageOf(CWnd* page) {
    if (auto* parent = dynamic_cast<CViewNewsParentPage*>(page))
        return parent;
    CWnd* up = page != nullptr ? page->GetParent() : nullptr;
    return dynamic_cast<CViewNewsParentPage*>(up != nullptr ? up->GetParent() : nullptr);
}

// Empty when there is no bar, no selected tab or no readable item.
CString CurrentTabText(CZovCoolTab* bar) {
    if (bar == nullptr)
        return CString();
    const int selected = bar->GetCurSel();
    char text[128] = {};
    TabItemRecord record;
    record.mask = TabItemRecord::kMaskText;
    record.text = text;
    // Leaves the last byte of the zeroed buffer as terminator.
    record.textMax = sizeof text - 1;
    if (selected < 0 || !bar->GetItem(selected, &record))
        return CString();
    return text;
}
} // namespace

// False unless the active frame's current page belongs to a news parent page. A news table that
// has no news window yet counts as showing any column.
bool NewsParentPageShowsColumn(int column) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewNewsParentPage* page = ParentPageOf(frame != nullptr ? frame->GetCurrentPage() : nullptr);
    CViewNewsTable* view = page != nullptr ? page->GetNewsTableView() : nullptr;
    if (view == nullptr)
        return false;
    return !view->HasNewsWindow() || view->GetNewsWindow().GetNewsColumn() == column;
}

// Looks exactly two levels up, so it holds for the direct panes and not for windows nested inside
// them.
bool IsInNewsParentPage(CWnd* view) {
    CWnd* splitter = view != nullptr && view->m_hWnd != nullptr ? view->GetParent() : nullptr;
    auto* page = dynamic_cast<CViewNewsParentPage*>(splitter != nullptr ? splitter->GetParent() : nullptr);
    return page != nullptr && page->m_pSplitter != nullptr;
}

CViewNewsParentPage::CViewNewsParentPage() = default;

// "WP" sets market 0x0620 and the name "外盘主力合约"; "GZ" sets 0x5110, keeps the name and has the
// futures list filled in. An unknown key leaves the record as it was.
void CViewNewsParentPage::ApplyMarketGroup(const CString& titleKey, StockLinkParam& link) {
    for (const MarketGroup& group : kMarketGroups) {
        if (titleKey != group.titleKey)
            continue;
        link.code.market = group.market;
        if (group.listName != nullptr)
            link.SetName(group.listName);
        // Runs after the market is set, since it receives the same record.
        if (group.futuresList)
            InitFuturesMarketList(&link);
        return;
    }
}

// A pointer alone is not enough: calls are passed on only while the pane's window exists.
bool CViewNewsParentPage::HasTopView() const {
    return m_pTopView != nullptr && ::IsWindow(m_pTopView->m_hWnd);
}

bool CViewNewsParentPage::HasNewsTableView() const {
    return m_pNewsTableView != nullptr && ::IsWindow(m_pNewsTableView->m_hWnd);
}

// On failure the half-made splitter is destroyed and m_pSplitter stays null, so a later
// OnInitialUpdate tries again.
bool CViewNewsParentPage::BuildSplitter() {
    auto* splitter = new ST_SplitterWnd(0, FALSE);
    if (!splitter->CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, kSplitterId)) {
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        return false;
    }
    // Stored before the panes are created, so IsInNewsParentPage already answers true for a view
    // that asks during its own creation.
    m_pSplitter = splitter;
    const ColorProperty* colour = GetPublicData()->GetColorProperty(kSplitterColourId);
    splitter->SetSplitStyle(ST_SplitterWnd::kStylePageColumns, colour != nullptr ? &colour->colour : nullptr,
                            0xFFFFFF);
    CRect client;
    GetClientRect(&client);
    CCreateContext context;
    context.m_pCurrentDoc = GetDocument();
    // The top page is the report the record's type asks for, a page container itself.
    splitter->CreateView(0, 0, RUNTIME_CLASS(CViewReport),
                         CSize(client.Width(), std::max(0, client.Height() - kNewsRowHeight)), &context);
    splitter->CreateView(1, 0, RUNTIME_CLASS(CViewNewsTable), CSize(client.Width(), kNewsRowHeight),
                         &context);
    // The casts leave null for a pane of another type; later code tests for it.
    m_pTopView = dynamic_cast<CViewCutPage*>(splitter->GetPane(0, 0));
    m_pNewsTableView = dynamic_cast<CViewNewsTable*>(splitter->GetPane(1, 0));
    splitter->MoveWindow(&client, FALSE);
    return true;
}

void CViewNewsParentPage::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    // A repeated call must not build a second splitter; it just brings the news category up to
    // date.
    if (m_pSplitter != nullptr) {
        SyncNewsCategory();
        return;
    }
    if (!BuildSplitter())
        return;
    if (m_pTopView != nullptr)
        m_pTopView->OnInitialUpdate();
    if (m_pNewsTableView != nullptr)
        m_pNewsTableView->OnInitialUpdate();
    // Comes last, as it needs both panes after their own initial update.
    OpenTopView();
}

void CViewNewsParentPage::OpenTopView() {
    if (!HasTopView())
        return;
    // A copy, so the market and name put in for the group do not change the page's own record.
    StockLinkParam link = *GetPageRecord();
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame != nullptr) {
        ApplyMarketGroup(frame->GetPageDefinition().shortcut, link);
        frame->SetActivePane(m_pTopView);
    }
    // The record is handed over before GotoStock moves the page to the same instrument.
    m_pTopView->SetPageRecord(&link);
    m_pTopView->GotoStock(&link, 1, 1, nullptr, 0);
    FocusTopGrid();
    m_pSplitter->RecalcLayout();
    // The news list starts on the category the page shows.
    SyncNewsCategory();
}

// Puts the focus on the first cell that scrolls: with one fixed row and two fixed columns that is
// row 1, column 2. A missing host or grid ends it quietly.
void CViewNewsParentPage::FocusTopGrid() {
    CWnd* hostWindow = m_pTopView->GetDlgItem(CViewReport::kTableHostId);
    auto* host = dynamic_cast<ReportTableHost*>(hostWindow);
    auto* grid = dynamic_cast<CUOGridCtrl*>(host != nullptr ? host->GetContentGrid() : nullptr);
    if (grid != nullptr)
        grid->SetFocusCell(grid->GetFixedRowCount(), grid->GetFixedColumnCount());
}

// Before the splitter exists the record is just stored, and OnInitialUpdate opens the top page
// with it.
void CViewNewsParentPage::SetPageRecord(const StockLinkParam* record) {
    CViewCutPage::SetPageRecord(record);
    // A page read from its file takes its record after it was built.
    if (record != nullptr && m_pSplitter != nullptr)
        OpenTopView();
}

void CViewNewsParentPage::PassCodeToChild(const CString& text) {
    if (!text.IsEmpty() && m_pNewsTableView != nullptr)
        m_pNewsTableView->SetNewsCode(text, TRUE);
}

// The title key goes to the news table first, then the more exact text: the selected tab, or the
// page's name if there is none. An empty text is not passed on.
void CViewNewsParentPage::SyncNewsCategory() {
    if (m_pSplitter == nullptr || m_pNewsTableView == nullptr)
        return;
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame != nullptr)
        m_pNewsTableView->SetNewsCode(frame->GetPageDefinition().shortcut, FALSE);
    auto* bar = HasTopView() ? dynamic_cast<CZovCoolTab*>(m_pTopView->GetTabBar()) : nullptr;
    CString text = CurrentTabText(bar);
    // `bar` cannot be null once the text matches, because a null bar gives an empty text. Under
    // "所有品种" the attached bar's tab names the kind; without an attached bar the text stays "所有品种".
    if (text == kAllKindsTab && bar->GetAttachedBar() != nullptr)
        text = CurrentTabText(bar->GetAttachedBar());
    // A top page without market tabs gives the news of the page's own name.
    if (text.IsEmpty() && frame != nullptr)
        text = frame->GetPageDefinition().name;
    PassCodeToChild(text);
}

BYTE* CViewNewsParentPage::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                                   std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                   std::vector<int>* lengths) {
    // The length is zeroed along with the null answer, so a caller reading it finds no stale
    // value.
    if (!HasTopView()) {
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    return m_pTopView->MakeAsk(stock, serial, outLength, mode, stocks, packets, lengths);
}

void CViewNewsParentPage::SendRequests() {
    if (HasTopView())
        m_pTopView->SendRequests();
}

int CViewNewsParentPage::OnAcceptData(WPARAM wParam, void* record) {
    return HasTopView() ? m_pTopView->OnAcceptData(wParam, record) : 0;
}

std::vector<StockUserInfo*>* CViewNewsParentPage::GetStockList() {
    return HasTopView() ? m_pTopView->GetStockList() : nullptr;
}

StockUserInfo* CViewNewsParentPage::GetCurrentStock(int word) {
    return HasTopView() ? m_pTopView->GetCurrentStock(word) : nullptr;
}

// The first and last arguments are ignored, and null is passed on when there is no top page.
int CViewNewsParentPage::ChangeCode(int, const StockUserInfo* stock, int send, int) {
    return ChangeCodeThrough(HasTopView() ? m_pTopView : nullptr, stock, send);
}

// Until the splitter exists the base class does the redraw; afterwards the panes do it and the
// base is not called.
void CViewNewsParentPage::RedrawAll(UINT kind, void* extra) {
    if (m_pSplitter == nullptr) {
        CViewCutPage::RedrawAll(kind, extra);
        return;
    }
    if (HasTopView())
        m_pTopView->RedrawAll(kind, extra);
    if (HasNewsTableView())
        m_pNewsTableView->RedrawAll(kind, extra);
}

void CViewNewsParentPage::SetPageRect(RECT rect, int flag) {
    if (HasTopView())
        m_pTopView->SetPageRect(rect, flag);
    if (HasNewsTableView())
        m_pNewsTableView->SetPageRect(rect, flag);
}

LRESULT CViewNewsParentPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // BeginPaint and EndPaint are still needed: they validate the update region, without which
    // Windows would keep sending WM_PAINT.
    if (message == WM_PAINT) {
        // The splitter's panes show everything; the page itself draws nothing over them.
        PAINTSTRUCT paint;
        ::BeginPaint(m_hWnd, &paint);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    // TRUE tells Windows the background is done, so nothing is wiped behind the panes.
    if (message == WM_ERASEBKGND)
        return TRUE;
    if (message == WM_SIZE) {
        // The base handles the size first, then the splitter is fitted to the new client area, and
        // the news table is laid out within it.
        const LRESULT result = CViewCutPage::WindowProc(message, wParam, lParam);
        if (m_pSplitter != nullptr && ::IsWindow(m_pSplitter->m_hWnd))
            m_pSplitter->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        // Skipped when the height leaves no room above the news row, as in a minimised window of
        // height 0. The pane is tested as well because a size message can arrive while the
        // splitter is being built.
        if (HIWORD(lParam) > kNewsRowHeight && m_pSplitter != nullptr && m_pNewsTableView != nullptr) {
            m_pNewsTableView->UpdateLayout();
            m_pSplitter->RecalcLayout();
        }
        return result;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
