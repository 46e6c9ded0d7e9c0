#include "lmr/grid/view_right.h"

#include "lmr/chart/framework/record_stock.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/chart/tables/price_alarms.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/grid/def_right_base.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/tree_quote_control.h"
#include "lmr/grid/typed_stock_lookup.h"
#include "lmr/grid/wnd_pie_chart.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_cool_tab.h"
#include "lmr/views/zov_tc_item.h"

#include "lmr/grid/block_list_rewrite.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/runtime_class.h"
#include "platform/window/message_map.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CViewRight, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewRight, CViewCutPage)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MOUSEWHEEL()
ON_COMMAND_RANGE(kBottomTabCommands.first, kBottomTabCommands.last, &CViewRight::OnTabCommand)
END_MESSAGE_MAP()

namespace {
// The tab bar class of the right-hand panel; without it the panel switches by tab command alone.
constexpr const char* kTabBarClass = "CTabRight";
constexpr UINT kTabBarId = 0xE910;
// The function keys F1 to F24 belong to the page.
constexpr UINT kLastFunctionKey = 0x87;

std::string SideKey(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", id);
    return text;
}

bool IsSideItem(int id) {
    return kBottomGridWindowCommands.Contains(id);
}

// The page kinds the panel manager has a pane for.
bool IsPanelMode(int mode) {
    switch (mode) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 15:
    case 17:
    case 18:
    case 19:
        return true;
    default:
        return false;
    }
}

bool IsLive(const CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd);
}
} // namespace

CViewRight::CViewRight() {
    SetViewType(kViewTypeRightPanelShown);
}

CViewRight::~CViewRight() {
    DestroySideWindows();
}

int CViewRight::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    if (auto* bar = dynamic_cast<CZovCoolTab*>(CRuntimeClass::CreateObject(kTabBarClass))) {
        std::unique_ptr<CZovCoolTab> owned(bar);
        if (owned->Create(this, WS_CHILD | WS_VISIBLE, kTabBarId))
            SetTabBar(std::move(owned));
    }
    AddState(kStateShowTabBar, FALSE);
    return 0;
}

void CViewRight::OnDestroy() {
    DestroySideWindows();
    CViewCutPage::OnDestroy();
}

int CViewRight::OpenPanel(StockUserInfo* stock, int mode) {
    if (GetPanel() != nullptr)
        return 1;
    // A host that gave the view a panel kind of its own (the level-2 bars: the ten-level book, the
    // extended quote) keeps it.
    if (mode == 0 && IsPanelMode(GetViewType(nullptr)))
        mode = GetViewType(nullptr);
    if (mode == 0) {
        // The panel shows what suits the page beside it: the index panes beside an index page, the
        // quote form beside anything else.
        CPageFrameBase* frame = GetPageChildFrame();
        CViewCutPage* beside = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        mode = beside != nullptr && beside != this && ::IsWindow(beside->m_hWnd)
                   ? beside->GetViewType(nullptr)
                   : 0;
        if (!IsPanelMode(mode))
            mode = kViewTypeKLine;
    }
    // Without an instrument nothing opens, and the view keeps its kind for the first one.
    const int opened = OpenRightPanel(stock, mode);
    if (opened != 0)
        SetViewType(kViewTypeRightPanelShown);
    return opened;
}

void CViewRight::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    // The panel opens on the instrument the page beside shows for the same record.
    if (m_panelWanted != 0)
        OpenPanel(FindRecordStock(*GetPageRecord()), 0);
    if (ReadIniIntDefault("选项", "右边小图只显示ie页面", 0, FilterMenuPath()) != 0 &&
        GetPanel() != nullptr) {
        SendPanelTab(kBottomPanelWindowCommand);
        AddState(kStateWebOnly, FALSE);
    }
}

void CViewRight::InitAsPanel(int mode) {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (mode != 0)
        OpenPanel(nullptr, mode);
}

void CViewRight::FreeCreatedObjects() {
    DestroySideWindows();
    CViewCutPage::FreeCreatedObjects();
}

CCutRMainManager* CViewRight::GetPanel() {
    return dynamic_cast<CCutRMainManager*>(GetRightPanelPane());
}

StockUserInfo* CViewRight::GetPanelStock() {
    CCutRMainManager* panel = GetPanel();
    return panel != nullptr ? panel->GetStock() : nullptr;
}

// Side windows.

CDefRightBase* CViewRight::FindSideWindow(int id) const {
    const auto found = m_sideWindows.find(SideKey(id));
    return found != m_sideWindows.end() ? found->second.get() : nullptr;
}

CDefRightBase* CViewRight::LiveSideWindow(int id) const {
    CDefRightBase* window = FindSideWindow(id);
    return IsLive(window) ? window : nullptr;
}

CDefRightBase* CViewRight::MakeSideWindow(int id) {
    if (CDefRightBase* window = FindSideWindow(id))
        return window;
    std::unique_ptr<CDefRightBase> window = CreateRightPanel(static_cast<UINT>(id));
    if (window == nullptr || !window->Create(this, static_cast<UINT>(id)))
        return nullptr;
    CDefRightBase* made = window.get();
    m_sideWindows[SideKey(id)] = std::move(window);
    return made;
}

void CViewRight::ActivateSideWindow(int id) {
    if (CDefRightBase* window = LiveSideWindow(id))
        window->Activate(static_cast<UINT>(id), GetPanelStock());
}

void CViewRight::DestroySideWindows() {
    for (auto& [key, window] : m_sideWindows)
        if (IsLive(window.get()))
            window->DestroyWindow();
    m_sideWindows.clear();
}

void CViewRight::AddPageWindow(int pageId, std::unique_ptr<CDefRightBase> window) {
    m_sideWindows[SideKey(pageId)] = std::move(window);
}

BOOL CViewRight::ShowPanelTable(int pageId) {
    if (GetPanel() == nullptr)
        return FALSE;
    SendPanelTab(pageId);
    m_currentItem = pageId;
    return TRUE;
}

void CViewRight::SendPanelTab(int id) {
    if (CCutRMainManager* panel = GetPanel())
        panel->OnTabCommand(id);
}

int CViewRight::SelectSideItem(int id) {
    if (!IsLive(this))
        return 0;
    m_currentItem = id;
    auto* bar = dynamic_cast<CZovCoolTab*>(GetTabBar());
    if (bar != nullptr)
        bar->SetCurSel(bar->FindItemByParam(id));
    // The side windows come from the same factory the tab bar makes its panels with, so a page
    // without the bar still shows them.
    if (IsSideItem(id)) {
        MakeSideWindow(id);
        ActivateSideWindow(id);
    }
    SendPanelTab(id);
    // The panel places the item's window in its tab area when it is laid out.
    RelayoutPanes();
    Invalidate(FALSE);
    return 1;
}

void CViewRight::OnTabCommand(UINT id) {
    SelectSideItem(static_cast<int>(id));
}

int CViewRight::OnChangeActiveTab(WPARAM wParam, TabNotifyInfo* info) {
    auto* bar = dynamic_cast<CZovCoolTab*>(GetTabBar());
    if (info == nullptr || bar == nullptr || info->bar != bar)
        return CViewCutPage::OnChangeActiveTab(wParam, info);
    switch (info->code) {
    case kTabNotifyHover:
    case kTabNotifyLeadingRightClick:
    case kTabNotifyLeadingClick:
    case kTabNotifyDoubleClick:
        return 0;
    default:
        break;
    }
    TabItemRecord item{};
    item.mask = TabItemRecord::kMaskParam;
    if (!bar->GetItem(static_cast<int>(wParam), &item))
        return 0;
    const int id = static_cast<int>(item.param);
    ActivateSideWindow(id);
    SendPanelTab(id);
    m_currentItem = id;
    Invalidate(FALSE);
    return 0;
}

CWnd* CViewRight::GetChildWindow(int id, void* data) {
    CDefRightBase* window = id == kBottomStatisticsCommand ? MakeSideWindow(id) : LiveSideWindow(id);
    if (window != nullptr && data != nullptr)
        window->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(data));
    return window;
}

void* CViewRight::OnPanelNotice(int id, PanelNotice* notice) {
    if (!IsLive(this) || !kBottomWindowTabCommands.Contains(id))
        return CViewCutPage::OnPanelNotice(id, notice);
    CDefRightBase* window = LiveSideWindow(id);
    if (window == nullptr)
        return nullptr;
    if (notice == nullptr) {
        if (window->IsWindowVisible()) {
            window->ShowWindow(SW_HIDE);
            window->EnableWindow(FALSE);
        }
        return nullptr;
    }
    if (!window->IsWindowVisible()) {
        window->ShowWindow(SW_SHOW);
        window->EnableWindow(TRUE);
    }
    if (notice->kind == id) {
        // The panel asks for the window's request: the window answers with a packet of its own.
        int serial = notice->rect != nullptr ? *static_cast<BYTE*>(notice->rect) : 0;
        WORD length = 0;
        RightPanelAsk ask{id, 0, &serial, &length, notice->stock, nullptr, nullptr, 0};
        auto* packet = reinterpret_cast<BYTE*>(window->SendMessage(
            messages::ParentMessage(), static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&ask)));
        if (notice->length != nullptr)
            *notice->length = packet != nullptr ? length : 0;
        return packet;
    }
    if (notice->rect != nullptr) {
        const CRect area(*static_cast<const RECT*>(notice->rect));
        window->MoveWindow(&area, TRUE);
    }
    return nullptr;
}

// Keys, wheel and instruments.

int CViewRight::OnViewKey(UINT key, UINT repeat, UINT flags) {
    if (!IsLive(this))
        return 0;
    const LPARAM keyData = static_cast<LPARAM>((flags << 16) | (repeat & 0xFFFF));
    if (key == VK_ADD || key == VK_SUBTRACT)
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_KEYDOWN, key, keyData);
    if (key >= VK_F1 && key <= kLastFunctionKey)
        return CViewCutPage::OnViewKey(key, repeat, flags);
    if (GetTabBar() != nullptr) {
        if (key == VK_UP || key == VK_DOWN) {
            if (CDefRightBase* window = LiveSideWindow(m_currentItem))
                window->SendMessage(WM_KEYDOWN, key, keyData);
            else if (CCutRMainManager* panel = GetPanel())
                panel->OnKeyDown(key, repeat, flags, this);
            return 1;
        }
        if (key == VK_ADD || key == VK_SUBTRACT) {
            if (CPageFrameBase* frame = ActivePageFrame())
                frame->SendMessage(WM_COMMAND, key == VK_ADD ? kZoomInCommand : kZoomOutCommand, 0);
            return 1;
        }
    }
    if (!TestState(kStateInSplitPage) || GetPanel() == nullptr || GetPageChildFrame() == nullptr)
        return 0;
    if (key == VK_RETURN) {
        const CString* typed = GetKeyWizardText();
        if (typed != nullptr && (typed->GetLength() == 1 || typed->GetLength() == 2))
            return CViewCutPage::OnViewKey(key, repeat, flags);
    } else if (key == VK_ESCAPE) {
        return OnEscape(1);
    } else if (key != VK_PRIOR && key != VK_NEXT) {
        return 0;
    }
    return ShowPanelStock(StockOfKey(key)) ? 1 : 0;
}

StockUserInfo* CViewRight::StockOfKey(UINT key) {
    if (key == VK_PRIOR || key == VK_NEXT)
        return NextStock(GetPanelStock(), key == VK_NEXT);
    const CString* typed = GetKeyWizardText();
    if (typed == nullptr || typed->IsEmpty())
        return GetPanelStock();
    return FindTypedStock(*typed);
}

BOOL CViewRight::ShowPanelStock(StockUserInfo* stock) {
    CCutRMainManager* panel = GetPanel();
    if (stock == nullptr || panel == nullptr || IsStockIndexMarket(stock->code.market))
        return FALSE;
    TakePanelStock(stock);
    ChangeCode(kCodeNew, stock, 1, 0);
    return TRUE;
}

void CViewRight::TakePanelStock(StockUserInfo* stock) {
    CCutRMainManager* panel = GetPanel();
    panel->ChangeStock(stock);
    SetCurrentStock(stock);
    ResetTabsForMarket(stock->code.market);
    // The page beside asks only for the table of the panel's tab; the quote form asks for its
    // own quote with it, or it would stay empty until the next push.
    if (CCutRBottom* bottom = panel->GetBottomPanel(); bottom != nullptr && panel->IsShowingBottom())
        bottom->SendAsks();
    Invalidate(FALSE);
}

BOOL CViewRight::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (CDefRightBase* window = LiveSideWindow(m_currentItem)) {
        CRect area;
        window->GetWindowRect(&area);
        if (area.PtInRect(point)) {
            const UINT key = delta > 0 ? VK_UP : VK_DOWN;
            for (int step = std::abs(delta / WHEEL_DELTA); step > 0; --step)
                window->SendMessage(WM_KEYDOWN, key, 0);
            return TRUE;
        }
    }
    if (CCutRMainManager* panel = GetPanel()) {
        CPoint local = point;
        ScreenToClient(&local);
        if (panel->OnMouseWheel(flags, delta, local.x, local.y))
            return TRUE;
    }
    return CViewCutPage::OnMouseWheel(flags | 0xF000, delta, point);
}

int CViewRight::SetCode(const StockUserInfo* stock, int, const StockLinkParam*,
                        const std::vector<StockUserInfo*>*) {
    if (stock == nullptr || m_pTableWnd != nullptr || IsStockIndexMarket(stock->code.market))
        return 0;
    auto* shown = const_cast<StockUserInfo*>(stock);
    // A page made before any instrument was known gets its panel with the first one.
    if (GetPanel() == nullptr && (m_panelWanted == 0 || OpenPanel(shown, 0) == 0))
        return 0;
    TakePanelStock(shown);
    return 1;
}

void CViewRight::ResetTabsForMarket(WORD market) {
    auto* bar = dynamic_cast<CZovCoolTab*>(GetTabBar());
    if (bar == nullptr || (m_tabsMarket == market && bar->GetItemCount() > 0))
        return;
    m_tabsMarket = market;
    bar->SetOwnerView(this, nullptr);
    bar->ResetForMarket(0, 3, market);
    RelayoutPanes();
}

int CViewRight::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record == nullptr)
        return 0;
    // The record's instrument goes to the panel as any code does: the panes of the record's page
    // type belong to the page beside, not to this one.
    SetCode(FindRecordStock(*record), 0, record, nullptr);
    if (CViewTabBar* bar = GetTabBar()) {
        if (IsSideItem(static_cast<int>(record->flags)))
            SelectSideItem(static_cast<int>(record->flags));
        RemoveState(kStateShowTabBar, FALSE);
        bar->ShowWindow(SW_HIDE);
    }
    return 0;
}

void CViewRight::SerializePageState(CArchive& ar) {
    CViewCutPage::SerializePageState(ar);
    if (ar.IsStoring()) {
        ar << static_cast<LONG>(m_currentItem);
        return;
    }
    LONG item = kBottomFormCommand;
    ar >> item;
    m_currentItem = item;
    SelectSideItem(item);
}

// Actions.

int CViewRight::ToggleFavourite(BOOL add) {
    StockUserInfo* stock = GetPanelStock();
    if (stock == nullptr)
        return 0;
    // One write each way: a failing write leaves the block as it was.
    if (add)
        AppendBlockCodes(CPublicData::kSelfBlock, {stock->code}, true);
    else
        RewriteBlockInListOrder(CPublicData::kSelfBlock, {}, {stock});
    ShowFavouritesChanged();
    return 1;
}

void CViewRight::ShowFavouritesChanged() {
    // The watch list of the page this panel stands in lists the block: it is built again and asks
    // for its quotes; so does the mini quote window's list.
    CWnd* parent = GetParent();
    CViewCutPage* owner = FindOwnerCutPage(parent != nullptr ? parent->GetParent() : nullptr);
    if (CGridTableTreeDisplay* watch = CGridTableTreeDisplay::OfPage(owner)) {
        watch->RefreshTree(CString());
        if (CPageFrameBase* frame = watch->GetPageChildFrame())
            frame->RequestPageData();
    }
    if (const auto& refresh = GetTreeDisplayHooks().refreshMiniWindow)
        refresh(kMiniWindowRequotes, 0);
}

void CViewRight::OpenAlertSystem() {
    if (CPageFrameBase* frame = ActivePageFrame())
        frame->SendMessage(WM_COMMAND, kNewAlarmSystemCommand, 0);
}

BOOL CViewRight::HasPriceAlert(const char* code) {
    PriceAlarmService* alarms = PriceAlarms.Get();
    return alarms != nullptr && code != nullptr && alarms->HasAlarmForCode(code);
}
