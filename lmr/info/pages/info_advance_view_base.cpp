/*
 * Builds the tabs of one pane from the page table and makes each page view when its tab is clicked
 * or the program asks for it. BuildPages must run first, because it sets the pane key and fills
 * the modules, tabs and view slots the other methods look up. Tab i and view slot i stand for the
 * same page, and the page id links a tab to its module. Program requests run through ShowPage,
 * CreatePageView and SwitchTo; clicks arrive in OnChangeActiveTab and share the creation step.
 * OnDestroy stores the page id that RestoreLastPage reads back.
 */
#include "lmr/info/pages/info_advance_view_base.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CInfoAdvanceViewBase, CUOSplitViewBase)

BEGIN_MESSAGE_MAP(CInfoAdvanceViewBase, CUOSplitViewBase)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr char kPaneProfileSection[] = "UserData";
constexpr char kLastViewKey[] = "LastView%d";
constexpr char kMaximiseText[] = "□";
// Code flags of a page brought to the front: its requests go out, and pages that keep their own
// code keep it.
constexpr int kSwitchCodeFlags = 0x10001;
// The low bit of 0x10001 without 0x10000: a clicked tab passes this value, SwitchTo passes the
// other.
constexpr int kTabCodeFlags = 1;

// Each pane has its own key, so panes do not overwrite each other's choice: pane key 3 gives
// "LastView3".
CString LastViewKey(int paneKey) {
    CString key;
    key.Format(kLastViewKey, paneKey);
    return key;
}
} // namespace

CInfoAdvanceViewBase::CInfoAdvanceViewBase() = default;

CInfoAdvanceViewBase::~CInfoAdvanceViewBase() = default;

void CInfoAdvanceViewBase::SetupTabBar() {
    CZovCoolTab* bar = GetCoolTab();
    if (bar == nullptr)
        return;
    // The left panes keep their row style and get no maximise item. The test reads m_nPaneKey, so
    // the key must be set before this runs.
    if (m_nPaneKey == info_frame::kPaneLeftTop || m_nPaneKey == info_frame::kPaneLeftBottom)
        return;
    bar->RemoveStyle(CZovCoolTab::kStyleDarkRows);
    TabInsertRecord maximise;
    maximise.flags = TabInsertRecord::kLeading;
    maximise.id = kMaximiseItemId;
    maximise.text = kMaximiseText;
    bar->InsertItem(maximise);
}

void CInfoAdvanceViewBase::BuildPages(int paneKey) {
    if (!m_modules.empty())
        return;
    m_nPaneKey = paneKey;
    OnInitialUpdate();
    SetupTabBar();
    CZovCoolTab* bar = GetCoolTab();
    for (const info_frame::PageRow& row : info_frame::PageRows()) {
        if (row.pane != paneKey)
            continue;
        // Modules live on the heap and stay in the map as long as the pane object, so the address
        // of a module's link can be handed to its page.
        auto module = std::make_unique<SplitModule>();
        module->pageId = row.pageId;
        module->title = row.title;
        module->link = info_frame::LinkRecordOf(row);
        module->viewClass = CRuntimeClass::FromName(row.viewClass);
        if (bar != nullptr) {
            TabInsertRecord tab;
            tab.position = bar->GetItemCount();
            tab.text = row.title;
            tab.id = row.pageId;
            bar->InsertItem(tab);
            // An empty slot is added with each tab to keep view indexes equal to tab indexes;
            // CreatePageView fills it later.
            m_views.push_back({});
        }
        m_modules.emplace(row.pageId, std::move(module));
    }
    UpdateTabBar(kFollowTabCount);
}

CInfoAdvanceViewBase::SplitModule* CInfoAdvanceViewBase::FindModule(int pageId) {
    const auto found = m_modules.find(pageId);
    return found != m_modules.end() ? found->second.get() : nullptr;
}

int CInfoAdvanceViewBase::PageIdOfView(const CWnd* view) const {
    // The null test matters: a module whose page is not made yet holds a null view, and a null
    // argument would otherwise match it.
    for (const auto& [pageId, module] : m_modules)
        if (view != nullptr && module->view == view)
            return pageId;
    return 0;
}

int CInfoAdvanceViewBase::TabIndexOf(int pageId) {
    CZovCoolTab* bar = GetCoolTab();
    for (int i = 0; bar != nullptr && i < bar->GetItemCount(); ++i)
        if (const ZovTCItem* item = bar->GetTCItem(i); item != nullptr && item->id == pageId)
            return i;
    return -1;
}

CViewCutPage* CInfoAdvanceViewBase::CreatePageView(SplitModule& module) {
    // FromName gives null for a class name the program has not registered, so such a page keeps
    // its tab but never gets a view.
    if (HasSplitter() || !HasNoPane() || module.viewClass == nullptr)
        return nullptr;
    const int index = TabIndexOf(module.pageId);
    if (index < 0 || index >= GetViewCount() || !CreateChildView(module.viewClass))
        return nullptr;
    auto* page = dynamic_cast<CViewCutPage*>(GetLastCreatedView());
    if (page == nullptr) {
        // A view of another type cannot serve as a page, so its window is destroyed and the tab's
        // slot stays empty.
        if (CWnd* made = GetLastCreatedView())
            made->DestroyWindow();
        return nullptr;
    }
    m_views[static_cast<size_t>(index)] = {page, page->m_hWnd};
    if (ZovTCItem* item = GetCoolTab()->GetTCItem(index))
        item->param = reinterpret_cast<LPARAM>(page);
    module.view = page;
    page->SetViewType(module.link.type);
    // Left-bottom pages get 0x20006 | 0x10000 = 0x30006, pages of the other panes 0x20006.
    DWORD state = kPageStateBits;
    if (m_nPaneKey == info_frame::kPaneLeftBottom)
        state |= kLeftBottomPageState;
    page->AddState(state, FALSE);
    page->SetPageRecord(&module.link);
    page->GotoStock(&module.link, 1, 0, nullptr, 0);
    SetPageRect(RECT{}, -1);
    return page;
}

StockUserInfo* CInfoAdvanceViewBase::InstrumentFor(CViewCutPage* page, int pageId) {
    // Such a page is looked up by the code in its own page record, so a change of the frame's
    // instrument does not move it.
    if (info_frame::KeepsOwnInstrument(pageId))
        return GetStockUserInfo(&page->GetPageRecord()->code, FALSE);
    auto* frame = dynamic_cast<CUOChildFrame*>(GetPageChildFrame());
    return frame != nullptr ? frame->GetCurrentStock() : nullptr;
}

// Without an instrument the page still comes to the front, but its panes and code are left alone.
// The tab is selected last, and only when the bar does not have it already.
void CInfoAdvanceViewBase::SwitchTo(CViewCutPage* page, int pageId) {
    const int index = IndexOfView(page);
    if (index != GetShownIndex()) {
        ShowView(page);
        page->Invalidate();
    }
    if (StockUserInfo* stock = InstrumentFor(page, pageId)) {
        page->ResetPanes(0);
        page->SetCode(stock, kSwitchCodeFlags, nullptr, nullptr);
    }
    if (CZovCoolTab* bar = GetCoolTab(); bar != nullptr && bar->GetCurSel() != index)
        bar->SetCurSel(index);
}

CViewCutPage* CInfoAdvanceViewBase::ShowPage(int pageId, BOOL create, BOOL activate) {
    const int index = TabIndexOf(pageId);
    SplitModule* module = FindModule(pageId);
    if (index < 0 || module == nullptr)
        return nullptr;
    auto* page = dynamic_cast<CViewCutPage*>(GetViewAt(index));
    if (page == nullptr && create)
        page = CreatePageView(*module);
    // A page that is already on show is not switched to again, which spares it a pane reset and a
    // repeated SetCode.
    if (page != nullptr && activate && GetViewAt(GetShownIndex()) != page)
        SwitchTo(page, pageId);
    return page;
}

void CInfoAdvanceViewBase::RestoreLastPage(int defaultPageId) {
    CWinApp* app = AfxGetApp();
    const int stored = app != nullptr
                           ? app->GetProfileInt(kPaneProfileSection, LastViewKey(m_nPaneKey), defaultPageId)
                           : defaultPageId;
    // The stored id may belong to no tab of this pane or to a page that cannot be made; either way
    // ShowPage returns null and the default page is tried.
    if (ShowPage(stored, TRUE, TRUE) != nullptr || ShowPage(defaultPageId, TRUE, TRUE) != nullptr)
        return;
    // A page whose class the program lacks still has its tab shown as the pane's choice.
    if (CZovCoolTab* bar = GetCoolTab())
        bar->SetCurSel(TabIndexOf(TabIndexOf(stored) >= 0 ? stored : defaultPageId));
}

CViewCutPage* CInfoAdvanceViewBase::GetCurrentPageView() {
    return dynamic_cast<CViewCutPage*>(GetViewAt(GetShownIndex()));
}

int CInfoAdvanceViewBase::GetCurrentPageId() {
    CZovCoolTab* bar = GetCoolTab();
    // The id comes from the tab bar, not from the view, so a selected tab whose page could not be
    // made still reports its id. 0 means no current item.
    const ZovTCItem* item = bar != nullptr ? bar->GetTCItem(bar->GetCurSel()) : nullptr;
    return item != nullptr ? item->id : 0;
}

void CInfoAdvanceViewBase::OnFormulaUpdate(WPARAM notice, LPARAM formula) {
    CUOSplitViewBase::OnFormulaUpdate(notice, formula);
    for (int i = 0; i < GetViewCount(); ++i)
        if (auto* page = dynamic_cast<CViewCutPage*>(GetViewAt(i)))
            page->OnFormulaUpdate(notice, formula);
}

void CInfoAdvanceViewBase::RedrawAll(UINT kind, void* extra) {
    CUOSplitViewBase::RedrawAll(kind, extra);
    // Slots of pages not made yet fail the cast and are skipped, as are pages whose window no
    // longer exists.
    for (int i = 0; i < GetViewCount(); ++i)
        if (auto* page = dynamic_cast<CViewCutPage*>(GetViewAt(i));
            page != nullptr && ::IsWindow(page->m_hWnd))
            page->RedrawAll(kind, extra);
}

int CInfoAdvanceViewBase::OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) {
    CZovCoolTab* bar = GetCoolTab();
    if (info == nullptr || bar == nullptr)
        return 0;
    if (info->code == kTabNotifyLeadingClick || info->code == kTabNotifyLeadingRightClick) {
        // For clicks on a leading item wParam is a pointer to the item; for the other
        // notifications it is a tab index. The code must therefore be tested before wParam is
        // used.
        const auto* item = reinterpret_cast<const ZovTCItem*>(wParam);
        CPageFrameBase* frame = GetActiveChildFrame();
        if (item == nullptr || item->id != kMaximiseItemId || frame == nullptr)
            return 0;
        InfoModuleOperateRecord record;
        // The record may live on the stack because SendMessage returns only after the frame has
        // handled it.
        record.sender = m_hWnd;
        record.messageLParam = reinterpret_cast<LPARAM>(this);
        return static_cast<int>(frame->SendMessage(messages::InfoModuleOperateMessage(),
                                                   info_operation::Reset, reinterpret_cast<LPARAM>(&record)));
    }
    const int index = static_cast<int>(wParam);
    const ZovTCItem* item = bar->GetTCItem(index);
    SplitModule* module = item != nullptr ? FindModule(item->id) : nullptr;
    // Hovering leaves before the creation step, so moving the mouse over the tabs makes no pages.
    if (module == nullptr || info->code == kTabNotifyHover)
        return 0;
    auto* page = dynamic_cast<CViewCutPage*>(GetViewAt(index));
    if (page == nullptr)
        page = CreatePageView(*module);
    // A double click may make the page but goes no further; 1 is returned only when the page has
    // been shown.
    if (page == nullptr || info->code == kTabNotifyDoubleClick)
        return 0;
    ShowView(page);
    page->Invalidate();
    if (StockUserInfo* stock = InstrumentFor(page, module->pageId))
        page->SetCode(stock, kTabCodeFlags, nullptr, nullptr);
    return 1;
}

void CInfoAdvanceViewBase::OnDestroy() {
    // The page id is read from the tab bar, so it is saved before the base class handles the
    // destruction. A pane key of 0 means the tabs were never built, and nothing is written.
    if (CWinApp* app = AfxGetApp(); app != nullptr && m_nPaneKey != 0 && GetCurrentPageId() != 0)
        app->WriteProfileInt(kPaneProfileSection, LastViewKey(m_nPaneKey), GetCurrentPageId());
    CUOSplitViewBase::OnDestroy();
}
