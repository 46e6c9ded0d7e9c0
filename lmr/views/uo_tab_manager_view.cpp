/*
 * Runs a page that holds several child views behind a tab bar and shows one of them at a time. The
 * view list and the bar's items run in parallel: one index serves both, and an item's param holds
 * its view's pointer, so whatever adds, removes or moves a view must change both in step. A new
 * view is created hidden, appended to the list, given a tab and, if asked, shown, and the shown
 * index then names it, or is -1 when none is shown. Showing a view also makes it the frame's
 * active view, which is cleared before a view is destroyed or handed over. Codes and keys that
 * reach the page are passed on to the children from here.
 */
#include "lmr/views/uo_tab_manager_view.h"

#include "lmr/views/browser_tab_page.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/stock_to_stock.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/html_view.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CUOTabManagerView, CViewCutPage)

BEGIN_MESSAGE_MAP(CUOTabManagerView, CViewCutPage)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr char kProfileSection[] = "ZovViewTab";
constexpr char kOpenNewTabsKey[] = "ActiveNewWnd";
constexpr DWORD kEdgeStyles = 0xF0000;
// The size kind a window receives when another window is restored (SIZE_MAXSHOW).
constexpr WPARAM kSizeOtherRestored = 3;
constexpr DWORD kCodeKindHigh = 0x10000;
// Pages that keep their own instrument list whatever code reaches the tab manager.
constexpr const char* kCodeKeepingPages[] = {"CViewUserDefIndex", "CViewQuickInfoIndex"};
} // namespace

// The stored pointer may outlive its view, so it is compared and not followed. The handle alone
// would not do, because the system can give an old handle to a new window; the permanent map must
// still lead from the handle to this very object.
CWnd* CUOTabManagerView::ChildEntry::Live() const {
    return view != nullptr && ::IsWindow(handle) && CWnd::FromHandlePermanent(handle) == view ? view
                                                                                              : nullptr;
}

CUOTabManagerView::CUOTabManagerView() {
    // A profile without the key gives 1. Without an application object the member keeps its
    // initial value.
    if (CWinApp* app = AfxGetApp())
        m_bOpenNewTabs = app->GetProfileInt(kProfileSection, kOpenNewTabsKey, 1);
}

CUOTabManagerView::~CUOTabManagerView() = default;

int CUOTabManagerView::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    // The result is not checked: a page without a bar still works, since the methods that use the
    // bar test it for null.
    ShowTabBar();
    return 0;
}

void CUOTabManagerView::OnDestroy() {
    // The entries are dropped without destroying the views, whose windows go with this parent
    // window. From here on GetViewAt answers null for whatever index is asked.
    m_views.clear();
    m_nShownIndex = -1;
    CViewCutPage::OnDestroy();
}

CZovCoolTab* CUOTabManagerView::GetCoolTab() {
    return dynamic_cast<CZovCoolTab*>(GetTabBar());
}

// May be called again: an existing bar is kept and counts as success.
int CUOTabManagerView::ShowTabBar() {
    if (GetTabBar() != nullptr)
        return 1;
    CZovCoolTab* bar = CZovCoolTab::CreateCoolTab(this, CZovCoolTab::kStyleTop, "");
    if (bar == nullptr)
        return 0;
    bar->AddStyle(CZovCoolTab::kStyleDarkRows);
    SetTabBar(std::unique_ptr<CViewTabBar>(bar));
    return 1;
}

CWnd* CUOTabManagerView::GetViewAt(int index) const {
    return index >= 0 && index < GetViewCount() ? m_views[static_cast<size_t>(index)].Live() : nullptr;
}

CView* CUOTabManagerView::GetActiveView() const {
    return dynamic_cast<CView*>(GetViewAt(m_nShownIndex));
}

CViewCutPage* CUOTabManagerView::GetMainChartView() {
    return dynamic_cast<CViewCutPage*>(GetActiveView());
}

// Compares pointers without asking whether the window still lives, so a dead entry can still be
// found. Null gives -1.
int CUOTabManagerView::IndexOfView(CWnd* view) const {
    for (int i = 0; i < GetViewCount(); ++i)
        if (view != nullptr && m_views[static_cast<size_t>(i)].view == view)
            return i;
    return -1;
}

// Leaves the new view hidden and in m_lastCreated, from where AddChildView appends it to the list.
// The result is 0 for a null class, a class that is no window or a window that fails, and then
// m_lastCreated keeps its former value.
int CUOTabManagerView::CreateChildView(CRuntimeClass* viewClass) {
    CObject* object = viewClass != nullptr ? viewClass->CreateObject() : nullptr;
    auto* view = dynamic_cast<CWnd*>(object);
    if (view == nullptr) {
        delete object;
        return 0;
    }
    // A view whose window fails deletes itself.
    if (!view->Create(nullptr, nullptr, WS_CHILD, CRect(-800, -600, 0, 0), this, 0, nullptr))
        return 0;
    if (dynamic_cast<BrowserTabPage*>(view) != nullptr)
        if (auto* browser = dynamic_cast<CHtmlView*>(view)) {
            // Script errors of outside pages never reach the user as dialogs.
            browser->SetSilent(TRUE);
            browser->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        }
    view->ShowWindow(SW_HIDE);
    // Hidden and disabled go together: ShowView turns both on for the view it shows and off for
    // the one it replaces, so a view in the background takes no input.
    view->EnableWindow(FALSE);
    m_lastCreated = {view, view->m_hWnd};
    // A browser tab gets the plain view update: its own would take the browser offline.
    if (auto* browser = dynamic_cast<CHtmlView*>(view))
        browser->CView::OnInitialUpdate();
    else if (auto* page = dynamic_cast<CView*>(view))
        page->OnInitialUpdate();
    return 1;
}

CWnd* CUOTabManagerView::AddChildView(CRuntimeClass* viewClass) {
    if (!CreateChildView(viewClass))
        return nullptr;
    m_views.push_back(m_lastCreated);
    return m_lastCreated.view;
}

CViewCutPage* CUOTabManagerView::CreateSubView(CRuntimeClass* viewClass, LPCSTR caption, int activate,
                                               int image) {
    auto* page = dynamic_cast<CViewCutPage*>(AddChildView(viewClass));
    if (page == nullptr)
        return nullptr;
    AddTabItem(caption, page, image, activate, 11);
    return page;
}

// Numbers tabs that share a title. With one "News" present, adding another renames the first to
// "News:1" and names the new one "News:2"; a third becomes "News:3". An item matches when its text
// contains the title, so numbered items are found again and counted from 1. An empty title is not
// numbered. The view must already be the last entry of m_views, because activating shows the last
// index.
int CUOTabManagerView::AddTabItem(LPCSTR caption, CWnd* view, int image, int activate, UINT) {
    CZovCoolTab* bar = GetCoolTab();
    if (bar == nullptr)
        return 0;
    const CString title = caption != nullptr ? caption : "";
    int same = 0;
    for (int i = 0; i < bar->GetItemCount(); ++i) {
        ZovTCItem* item = bar->GetTCItem(i);
        if (item == nullptr || title.IsEmpty() || item->text.Find(title) < 0)
            continue;
        item->text.Format("%s:%i", static_cast<LPCSTR>(title), ++same);
    }
    TabInsertRecord record;
    record.position = bar->GetItemCount();
    // The pointer is the key by which FindItemByParam later finds the tab for a view.
    record.param = reinterpret_cast<LPARAM>(view);
    if (same > 0)
        record.text.Format("%s:%i", static_cast<LPCSTR>(title), same + 1);
    else
        record.text = title;
    const int index = bar->InsertItem(record);
    if (ZovTCItem* item = bar->GetTCItem(index))
        item->image = image;
    if (activate) {
        ShowTab(bar->GetItemCount() - 1);
        bar->SetCurSel(bar->GetItemCount() - 1);
    }
    UpdateTabBar(kFollowTabCount);
    return 0;
}

void CUOTabManagerView::ClearFrameActiveView() {
    if (CPageFrameBase* frame = GetPageChildFrame())
        frame->SetActiveViewEx(nullptr, FALSE);
}

void CUOTabManagerView::SendContentSize() {
    CRect content;
    GetContentRect(&content);
    // The size message is sent although the window's size has not changed, so that size handling
    // runs again after the shown view or the bar has changed.
    SendMessage(WM_SIZE, kSizeOtherRestored, MAKELPARAM(content.Width(), content.Height()));
}

int CUOTabManagerView::ShowView(CWnd* view) {
    if (view == nullptr || !::IsWindow(view->m_hWnd))
        return 0;
    if (CWnd* shown = GetViewAt(m_nShownIndex); shown != nullptr && shown != view) {
        shown->EnableWindow(FALSE);
        shown->ShowWindow(SW_HIDE);
    }
    // Enabling comes before SetFocus, because a disabled window cannot take the focus.
    view->EnableWindow(TRUE);
    view->ShowWindow(SW_SHOW);
    ClearFrameActiveView();
    view->SetFocus();
    m_nShownIndex = IndexOfView(view);
    // Cleared once more after SetFocus, so the frame starts from no active view before the new one
    // is set. A window that is no CView leaves the frame without one.
    ClearFrameActiveView();
    if (CPageFrameBase* frame = GetPageChildFrame())
        if (auto* shown = dynamic_cast<CView*>(view))
            frame->SetActiveViewEx(shown, TRUE);
    SendContentSize();
    return 1;
}

int CUOTabManagerView::ShowTab(int index) {
    CWnd* view = GetViewAt(index);
    if (view == nullptr)
        return 0;
    // The bar is told just when its selection differs, so callers may select the tab before or
    // after this call.
    if (CZovCoolTab* bar = GetCoolTab(); bar != nullptr && bar->GetCurSel() != index)
        bar->SetCurSel(index);
    return ShowView(view);
}

int CUOTabManagerView::ShowViewByObject(CWnd* view) {
    CZovCoolTab* bar = GetCoolTab();
    const int index = bar != nullptr ? bar->FindItemByParam(reinterpret_cast<LPARAM>(view)) : -1;
    if (index < 0)
        return 0;
    bar->SetCurSel(index);
    return ShowTab(index);
}

void CUOTabManagerView::SetPageRect(RECT rect, int flag) {
    CViewCutPage::SetPageRect(rect, flag);
    PlaceShownView();
}

void CUOTabManagerView::PlaceShownView() {
    CWnd* shown = GetViewAt(m_nShownIndex);
    if (shown == nullptr)
        return;
    CRect content;
    GetShownViewRect(&content);
    shown->MoveWindow(&content, TRUE);
}

// Keeps the shown index on the same view: with 3 shown, removing 1 makes it 2. Removing the shown
// tab leaves -1, and the caller has to show another.
int CUOTabManagerView::RemoveTab(int index) {
    if (index < 0 || index >= GetViewCount())
        return 0;
    if (index == m_nShownIndex)
        m_nShownIndex = -1;
    else if (index < m_nShownIndex)
        --m_nShownIndex;
    ClearFrameActiveView();
    if (CZovCoolTab* bar = GetCoolTab())
        bar->DeleteItem(index);
    CWnd* view = GetViewAt(index);
    // The view is looked up before the entry goes and destroyed after it, so code that runs during
    // the destruction no longer finds it in the list.
    m_views.erase(m_views.begin() + index);
    if (view != nullptr)
        view->DestroyWindow();
    return 1;
}

int CUOTabManagerView::CloseCurrentTab() {
    CZovCoolTab* bar = GetCoolTab();
    if (bar == nullptr)
        return 0;
    if (bar->GetItemCount() < 2) {
        bar->DeleteItem(0);
        RemoveTab(0);
        SendMessage(kLastTabClosedMessage, 0, 0);
        UpdateTabBar(kFollowTabCount);
        return 0;
    }
    const int current = bar->GetCurSel();
    if (current < 0 || !RemoveTab(current))
        return 1;
    // Picks the left neighbour: closing tab 2 goes to 1. Closing tab 0 stays at 0, which after the
    // removal is the former second tab.
    const int next = current > 0 ? current - 1 : 0;
    ZovTCItem* item = bar->GetTCItem(next);
    if (item == nullptr) {
        bar->SetCurSel(-1);
        return 0;
    }
    bar->SetCurSel(next);
    if (dynamic_cast<CView*>(GetViewAt(next)) == nullptr)
        return 0;
    ShowTab(next);
    UpdateTabBar(kFollowTabCount);
    return 1;
}

int CUOTabManagerView::UpdateTabBar(int flags) {
    CZovCoolTab* bar = GetCoolTab();
    if (bar == nullptr)
        return 0;
    if (flags & kToggleEdge) {
        // The edge styles come off first, so the old edge does not remain beside the new one added
        // below.
        bar->RemoveStyle(kEdgeStyles);
        if (TestState(kStateTabAtTop)) {
            RemoveState(kStateTabAtTop, FALSE);
            bar->AddStyle(CZovCoolTab::kStyleBottom);
        } else {
            AddState(kStateTabAtTop, FALSE);
            bar->AddStyle(CZovCoolTab::kStyleTop);
        }
        bar->Invalidate();
    }
    if (flags & kFollowTabCount) {
        // A single tab needs no bar: one item hides and disables it, and a second brings it back.
        const BOOL several = bar->GetItemCount() >= 2;
        if (several)
            AddState(kStateShowTabBar, FALSE);
        else
            RemoveState(kStateShowTabBar, FALSE);
        bar->EnableWindow(several);
        bar->ShowWindow(several ? SW_SHOW : SW_HIDE);
        bar->Invalidate();
    }
    SendContentSize();
    return 1;
}

int CUOTabManagerView::SetTabTitle(const char* text, CUOView* view) {
    return SetTabTextOf(dynamic_cast<CWnd*>(view), text);
}

int CUOTabManagerView::SetTabTextOf(CWnd* window, const char* text) {
    CZovCoolTab* bar = GetCoolTab();
    const int index =
        bar != nullptr && window != nullptr ? bar->FindItemByParam(reinterpret_cast<LPARAM>(window)) : -1;
    if (index < 0)
        return 0;
    CString title = text != nullptr ? text : "";
    TabItemRecord record;
    record.mask = TabItemRecord::kMaskText;
    // The record points into the string's own buffer, so ReleaseBuffer waits until SetItem has
    // read it. The maximum counts the closing null as well.
    record.text = title.GetBuffer();
    record.textMax = title.GetLength() + 1;
    bar->SetItem(index, &record);
    title.ReleaseBuffer();
    return 1;
}

int CUOTabManagerView::MoveViewsTo(CUOTabManagerView* target) {
    CZovCoolTab* bar = GetCoolTab();
    if (bar == nullptr || target == nullptr)
        return 0;
    // The selection is read now because the items are deleted before it is used.
    const int current = bar->GetCurSel();
    m_nShownIndex = -1;
    m_lastCreated = {};
    ClearFrameActiveView();
    // The list is moved to a local one, so this page no longer claims the views while the target
    // adopts them. Captions are still read from the old items by the same index, which is why the
    // bar is emptied after the loop.
    const std::vector<ChildEntry> views = std::move(m_views);
    m_views.clear();
    for (size_t i = 0; i < views.size(); ++i) {
        const ZovTCItem* item = bar->GetTCItem(static_cast<int>(i));
        if (CWnd* view = views[i].Live())
            target->AdoptView(view, item != nullptr ? static_cast<LPCSTR>(item->text) : "");
    }
    bar->DeleteAllItems();
    UpdateTabBar(kFollowTabCount);
    if (current >= 0)
        target->ShowTab(current);
    return 1;
}

int CUOTabManagerView::AdoptView(CWnd* view, LPCSTR caption) {
    if (view == nullptr)
        return 0;
    view->SetParent(this);
    m_lastCreated = {view, view->m_hWnd};
    m_views.push_back(m_lastCreated);
    // The adopted view is activated at once, so during a move each one replaces the one before it
    // until MoveViewsTo shows the tab that was selected.
    AddTabItem(caption, view, -1, 1, 11);
    return 1;
}

// Tests hex digits of the market: the top one must be 1, the next must not be 0 and the last must
// be 0 or 14. So 0x1100 and 0x110E pass, while 0x1101, 0x1000 and 0x2100 do not. The third digit
// does not count.
BOOL CUOTabManagerView::IsIndexMarket(WORD market) {
    const WORD kind = market & 0x000F;
    return (market & 0xF000) == 0x1000 && (market & 0x0F00) != 0 && (kind == 0 || kind == 14);
}

// The partner replaces the code for the shown page alone; SetCode hands the background pages the
// code as it came.
const StockUserInfo* CUOTabManagerView::LinkCode(const StockUserInfo* stock) {
    if (!TestState(kStateCodeLinkage) || stock == nullptr)
        return stock;
    if (!HasStockToStockFile())
        return stock;
    return FindPartnerStock(stock);
}

int CUOTabManagerView::SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                               const std::vector<StockUserInfo*>* stocks) {
    CViewCutPage* shown = GetMainChartView();
    for (const char* name : kCodeKeepingPages)
        if (IsOfClassNamed(shown, name))
            return 0;
    // Keeps the low 16 bits of the flag and puts the fixed high part on top: 0x50003 becomes
    // 0x10003.
    const int kind = static_cast<int>((static_cast<DWORD>(flag) & 0xFFFF) + kCodeKindHigh);
    const BOOL index = stock != nullptr && IsIndexMarket(stock->code.market);
    for (int i = 0; i < GetViewCount(); ++i) {
        auto* page = dynamic_cast<CViewCutPage*>(GetViewAt(i));
        // An index code goes to the shown page alone, so the pages behind keep their instrument. A
        // null stock does not count as an index and is passed on.
        if (page != nullptr && page != shown && !index)
            page->SetCode(stock, kind, record, stocks);
    }
    if (shown == nullptr)
        return 0;
    return shown->SetCode(LinkCode(stock), kind, record, stocks);
}

void CUOTabManagerView::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    if (key != VK_ADD && key != VK_SUBTRACT) {
        CViewCutPage::OnKeyInput(key, repeat, flags);
        return;
    }
    CZovCoolTab* bar = GetCoolTab();
    if (bar == nullptr)
        return;
    const int count = bar->GetItemCount();
    if (count > 0) {
        // Steps round in a circle: with three tabs, plus on the last gives 3 and wraps to 0, and
        // minus on the first gives -1 and wraps to 2.
        int next = bar->GetCurSel() + (key == VK_ADD ? 1 : -1);
        if (next >= count)
            next = 0;
        if (next < 0)
            next = count - 1;
        bar->SetCurSel(next);
    }
    bar->Invalidate();
}

// Answers 0, as for an unused key, when no view is shown or the shown one is no CUOBaseView.
int CUOTabManagerView::OnViewKey(UINT key, UINT repeat, UINT flags) {
    auto* shown = dynamic_cast<CUOBaseView*>(GetActiveView());
    return shown != nullptr ? shown->OnViewKey(key, repeat, flags) : 0;
}
