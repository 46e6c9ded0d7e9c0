/*
 * Manages the life of a page window, its raw-pointer links to other pages, its place in the frame
 * and its private messages. Construction enters the page in a program-wide set. Window destruction
 * and the destructor both walk that set to clear pointers to the page, then free what it owns. A
 * change of instrument updates the caption and goes on to the right-hand bar's page, which sends
 * its own requests when it takes the code. The frame is looked up through the parent windows on
 * each call and may be null.
 */
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/shared_ex_rights_dialog.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/ask_collection.h"
#include "lmr/views/history_day_opener.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/page_stock_follower.h"
#include "lmr/views/page_title_bar.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/message_map.h"
#include "platform/window/splitter_wnd.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNCREATE(CViewCutPage, CUOBaseView)

namespace {
// The code change a rebuilt watch-list tree is given the page's instrument with.
constexpr int kWatchTreeCodeChange = 34;

// The page that was clicked last, program-wide; a destroyed page must not stay behind in it.
CViewCutPage* g_lastClickedPage = nullptr;

// Every page alive. Pages keep raw pointers to one another (partners, leaders, the views of a
// comprehensive page), set from either side; a page that goes is taken out of all of them.
std::set<CViewCutPage*>& LiveCutPages() {
    // A function-local static is built on first use, so the set exists before the first page
    // constructor inserts into it, whatever the initialisation order of the source files.
    static std::set<CViewCutPage*> pages;
    return pages;
}

} // namespace

// The first matching entry takes a message, so a new range must not overlap an earlier one. The
// ranges with equal first and last id are there because a range handler receives the id and a
// plain command handler does not. The EX entries return BOOL: FALSE lets the command travel on to
// the next target. WM_USER + 100 to + 106 are taken by the page's own messages.
BEGIN_MESSAGE_MAP(CViewCutPage, CUOBaseView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SYSKEYDOWN()
ON_MESSAGE(WM_USER + 100, &CViewCutPage::OnPageKindCommand)
ON_MESSAGE(CViewCutPage::kPanModeMessage, &CViewCutPage::OnPanModeMessage)
ON_MESSAGE(WM_USER + 102, &CViewCutPage::OnPaneUserMessage)
ON_MESSAGE(WM_USER + 103, &CViewCutPage::OnRemoveSplit)
ON_COMMAND_RANGE(kInsertCellLeftCommand, kZoomCellCommand, &CViewCutPage::OnUnitCommand)
ON_COMMAND_RANGE(kEnclosingPagesCommand, kTableModeOneCommand, &CViewCutPage::OnPageSplitCommand)
ON_MESSAGE(0xA1DF, &CViewCutPage::OnThemeMenuMessage)
ON_MESSAGE(WM_USER + 104, &CViewCutPage::OnRefreshPage)
ON_MESSAGE(WM_USER + 105, &CViewCutPage::OnIsActiveFrame)
ON_MESSAGE(CViewCutPage::kRefreshWatchTreeMessage, &CViewCutPage::OnRefreshWatchTree)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CViewCutPage::OnCompileDragDataMessage)
ON_REGISTERED_MESSAGE(messages::CompileUpdateDataMessage(), &CViewCutPage::OnCompileUpdateDataMessage)
ON_REGISTERED_MESSAGE(messages::ActiveTabChangedMessage(), &CViewCutPage::OnChangeActiveTabMessage)
ON_REGISTERED_MESSAGE(messages::ActiveTabRightUpMessage(), &CViewCutPage::OnTabRButtonUpMessage)
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEACTIVATE()
ON_COMMAND(kTechAnalysisCommand, &CViewCutPage::OnTechAnalysisCommand)
ON_COMMAND(kFinanceChartCommand, &CViewCutPage::OnFinanceChartCommand)
ON_COMMAND(kTrendPageCommand, &CViewCutPage::OnTrendCommandMessage)
ON_COMMAND_RANGE(kStarFieldCommand, kStarFieldCommand, &CViewCutPage::OnCommandPageMessage)
ON_COMMAND_RANGE(kTicksCommand, kTicksCommand, &CViewCutPage::OnCommandPageMessage)
ON_COMMAND_RANGE(kGannToolCommands.first, kGannToolCommands.last, &CViewCutPage::OnCommandPageMessage)
ON_COMMAND(kGannSettingsCommand, &CViewCutPage::OnGannSettingsCommand)
// The star field's column pairs and axis choices, from its menu through the frame.
ON_COMMAND_RANGE(kStarFieldPricePairCommand, kStarFieldYAxisCommands.last, &CViewCutPage::OnStarFieldCommand)
ON_COMMAND_EX_RANGE(kShiftFiguresForwardCommand, kGridLinesCommand, &CViewCutPage::OnChartMenuCommand)
ON_COMMAND_RANGE(kCommonIndicatorsCommand, kLastCommonIndicatorCommand,
                 &CViewCutPage::OnCommonIndicatorCommand)
ON_COMMAND_EX_RANGE(kChartZoomInCommand, kChartZoomOutCommand, &CViewCutPage::OnChartMenuCommand)
ON_COMMAND_RANGE(kIndexMenuCommands.first, kIndexMenuCommands.last, &CViewCutPage::OnIndexPageCommand)
ON_COMMAND_RANGE(kViewCombinationCommands.first, kViewCombinationCommands.last,
                 &CViewCutPage::OnViewCombinationCommand)
ON_COMMAND_RANGE(kMaSetCommands.first, kMaSetCommands.last, &CViewCutPage::OnMaGroupCommand)
ON_COMMAND_RANGE(kTrendSubChartCommands.first, kTrendSubChartCommands.last,
                 &CViewCutPage::OnTrendSubChartCommand)
ON_UPDATE_COMMAND_UI_RANGE(kTrendSubChartCommands.first, kTrendSubChartCommands.last,
                           &CViewCutPage::OnUpdateTrendSubChartCommand)
ON_COMMAND_RANGE(kBottomTableCommands.first, kBottomTableCommands.last, &CViewCutPage::OnBottomTableCommand)
ON_UPDATE_COMMAND_UI_RANGE(kBottomTableCommands.first, kBottomTableCommands.last,
                           &CViewCutPage::OnUpdateBottomTableCommand)
END_MESSAGE_MAP()

CViewCutPage::CViewCutPage() {
    // The set holds addresses only, so a page can be entered before its fields are reset.
    LiveCutPages().insert(this);
    CViewCutPage::ResetPage();
}

BOOL CViewCutPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The page-switch commands are the frame's first: it hands the page those it leaves to it, sent
    // to the page itself, while a command routed through the frame's handlers passes the page by.
    const UINT id = LOWORD(wParam);
    // Menu and accelerator commands carry a zero lParam; a control's notification carries its
    // window handle there. A control whose id falls in the switch range therefore still reaches
    // the base class.
    if (lParam == 0 && kPageSwitchCommands.Contains(id)) {
        OnPageSwitchCommand(id);
        return TRUE;
    }
    return CUOBaseView::OnCommand(wParam, lParam);
}

// Repeats the clean-up of OnDestroy, because a page may be deleted without ever having had a
// window. Running it twice is harmless: owned pointers are nulled as they are freed and the
// containers are emptied. The page leaves the live set here and not in OnDestroy, so a page
// without a window still has its links cleared when a partner goes.
CViewCutPage::~CViewCutPage() {
    ForgetLinksToThisPage();
    ForgetContractWindow(this);
    LiveCutPages().erase(this);
    if (g_lastClickedPage == this)
        g_lastClickedPage = nullptr;
    SharedExRightsDialog().reset();
    // Overrides of derived classes can't run any more at this point; a derived page must free its
    // own objects in its own destructor or in OnDestroy.
    CViewCutPage::FreeCreatedObjects();
}

// Only forgets pointers and frees nothing, so a page that still owns windows must go through
// FreeCreatedObjects first, or they leak.
void CViewCutPage::ResetPage() {
    std::fill(std::begin(m_SplitGeometry), std::end(m_SplitGeometry), 0);
    m_pSplitter = nullptr;
    m_pSubPage1 = m_pSubPage2 = nullptr;
    m_pLinkedWnd = nullptr;
    m_pTableWnd = nullptr;
    std::fill(std::begin(m_pOwnedWnd), std::end(m_pOwnedWnd), nullptr);
    m_pPopupWnd = nullptr;
    m_pExtraBar = nullptr;
    m_pTitleBar = nullptr;
    m_wTradingHoursMarket = 0;
    m_TradingHoursMarkets.clear();
    m_pInnerView = m_pNewsView = m_pCenterView = nullptr;
    m_pInnerSplitter = nullptr;
    m_bHostsInnerSplitter = 0;
    // Forgotten, not destroyed: the frame went with its own window.
    m_pPreviewFrame = nullptr;
    // By default the key is the page's own address, so TakePageByKey finds a page by its pointer
    // until another key is set.
    m_pPageKey = this;
    m_nContentId = -1;
    SetLinkedPage(nullptr);
    m_bContainerPage = 0;
}

// Needs an existing window and runs at most once: a second call, or a page that already has
// another extra bar, changes nothing. The strip is then reachable through two pointers, of which
// m_pExtraBar is the one that gets deleted.
void CViewCutPage::MakeTitleBar(UINT templateId, WORD style) {
    if (m_pTitleBar != nullptr || m_pExtraBar != nullptr || !PageTitleBarFactory || GetSafeHwnd() == nullptr)
        return;
    PageTitleBar* bar = PageTitleBarFactory(this, templateId, style);
    if (bar == nullptr)
        return;
    m_pTitleBar = bar;
    m_pExtraBar = bar->GetBarWindow();
}

// The window handle may already be gone with its parent while the C++ object remains, hence the
// IsWindow test before DestroyWindow and the delete in either case. The window's class must not
// delete itself when destroyed, or the object would be deleted twice. The caller's pointer is
// nulled.
void CViewCutPage::DestroyOwnedWindow(CWnd*& window) {
    if (window == nullptr)
        return;
    if (::IsWindow(window->m_hWnd))
        window->DestroyWindow();
    delete window;
    window = nullptr;
}

// A CSplitterWnd* can't bind to a CWnd*& parameter, so a copy is passed; only the copy is nulled
// there, and the member has to be cleared here.
void CViewCutPage::DestroySplitter(CSplitterWnd*& splitter) {
    CWnd* window = splitter;
    DestroyOwnedWindow(window);
    splitter = nullptr;
}

// The order matters: the lists and the selection drop their pane pointers before the base class
// deletes the panes, so none is left dangling. The linked window is only detached, not destroyed.
void CViewCutPage::FreeCreatedObjects() {
    m_menuData.clear();
    DetachLinkedWindow();
    // The panes the view created are deleted by the view interface; the lists only forget them.
    objectList.RemoveAll();
    redrawList.RemoveAll();
    m_selection.clear();
    CUOBaseView::FreeCreatedObjects();
    DestroySplitter(m_pInnerSplitter);
    DestroySplitter(m_pSplitter);
    DestroyOwnedWindow(m_pPopupWnd);
    DestroyOwnedWindow(m_pTableWnd);
    // The title strip and the extra bar are the same bar, so this pointer is dropped and the
    // deletion happens once, through m_pExtraBar.
    m_pTitleBar = nullptr;
    DestroyOwnedWindow(m_pExtraBar);
    for (POSITION pos = m_mapObjects.GetStartPosition(); pos != nullptr;) {
        WORD key = 0;
        CObject* object = nullptr;
        // Moves pos on before the object is deleted. The map owns its objects but does not delete
        // them itself, so RemoveAll alone would leak them.
        m_mapObjects.GetNextAssoc(pos, key, object);
        delete object;
    }
    m_mapObjects.RemoveAll();
    for (CWnd*& window : m_pOwnedWnd)
        DestroyOwnedWindow(window);
}

int CViewCutPage::OnCreate(LPCREATESTRUCT create) {
    if (CUOBaseView::OnCreate(create) == -1)
        return -1;
    // The hook runs before the page is registered with its frame, so an override can't count on
    // being the frame's main page yet.
    OnPageCreated();
    if (CPageFrameBase* frame = GetPageFrame(); frame != nullptr) {
        SetMainFrame(frame);
        // The first page created in a frame becomes its main page; later ones leave that choice
        // alone.
        if (frame->GetMainPage() == nullptr)
            frame->SetMainPage(this, FALSE);
    }
    return 0;
}

// Clears the other side of each link, found by walking all live pages, so partners need not know
// each other. A new member that points to a page must be added to the list below, or it dangles
// once that page is gone. The page's own outgoing links stay, except its followers.
void CViewCutPage::ForgetLinksToThisPage() {
    for (CViewCutPage* other : LiveCutPages()) {
        if (other == this)
            continue;
        if (other->m_pLinkedPage == this)
            other->m_pLinkedPage = nullptr;
        auto& followers = other->m_arFollowPages;
        // Erases every entry equal to this page, since AddFollowPage does not check for
        // duplicates.
        followers.erase(std::remove(followers.begin(), followers.end(), this), followers.end());
        for (CViewCutPage** view :
             {&other->m_pMainView, &other->m_pRightView, &other->m_pWatchView, &other->m_pDrivenView,
              &other->m_pSideView, &other->m_pInnerView, &other->m_pNewsView, &other->m_pCenterView,
              &other->m_pSubPage1, &other->m_pSubPage2, &other->m_pOwnerPage, &other->m_pLinkedBar})
            if (*view == this)
                *view = nullptr;
    }
    m_arFollowPages.clear();
}

// The timers and the frame are dealt with while the window still exists: KillTimer needs the
// handle and GetPageFrame climbs from it. The base class handler therefore comes last.
void CViewCutPage::OnDestroy() {
    ForgetLinksToThisPage();
    SetLinkedPage(nullptr);
    FreeCreatedObjects();
    KillTimer(kTimerAutoPageChange);
    KillTimer(reinterpret_cast<UINT_PTR>(this));
    if (CPageFrameBase* frame = GetPageFrame(); frame != nullptr) {
        // The active page is cleared before the frame forgets the page, so the frame does not keep
        // a dead page as its active one.
        if (frame->GetActivePage() == this)
            frame->ClearActivePage();
        frame->ForgetPage(this);
    }
    if (g_lastClickedPage == this)
        g_lastClickedPage = nullptr;
    CUOBaseView::OnDestroy();
}

// Links.

void CViewCutPage::SetLinkedPage(CViewCutPage* page) {
    // Setting a partner links both sides; clearing or replacing one changes only this side. After
    // A links B, A.SetLinkedPage(nullptr) leaves B pointing at A, and ForgetLinksToThisPage
    // removes that pointer when A goes.
    m_pLinkedPage = page;
    if (page != nullptr)
        page->m_pLinkedPage = this;
}

void CViewCutPage::SetLinkedBar(CViewCutPage* barPage) {
    m_pLinkedBar = barPage;
    if (barPage == nullptr)
        return;
    barPage->SetPageRecord(GetPageRecord());
    AttachRightTabBar(barPage);
}

namespace {
// The frame gathers the requests of its current page only: a page beside it asks for itself.
void SendPageAsksAlone(CViewCutPage* page) {
    // One serial marks both the asks and the batch that carries them.
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    AppendPageAsk(page, serial, &packets, &lengths, false, &stocks);
    if (!packets.empty())
        SendAskBatch(serial, packets, stocks, 0);
}
} // namespace

void CViewCutPage::OnLinkRecord(const StockLinkParam* record) {
    if (record != nullptr)
        FollowInLinkedBar(GetStockUserInfo(&record->code, FALSE));
}

void CViewCutPage::OnCurrentStockChanged(const StockUserInfo* stock) {
    UpdateFrameCaption(0);
    FollowInLinkedBar(stock);
}

void CViewCutPage::FollowInLinkedBar(const StockUserInfo* stock) {
    // The bar's page may have lost its window before its pointer was cleared, so the handle is
    // tested too.
    if (m_pLinkedBar == nullptr || !::IsWindow(m_pLinkedBar->m_hWnd) || stock == nullptr)
        return;
    // Requests go out only when the page reports that it took the code; the bar around it is told
    // of the market either way.
    if (m_pLinkedBar->SetCode(stock, 0, nullptr, nullptr) != 0)
        SendPageAsksAlone(m_pLinkedBar);
    if (auto* bar = dynamic_cast<CPageStockFollower*>(m_pLinkedBar->GetParent()))
        bar->FollowPageStock(static_cast<int>(GetPageRecord()->type), stock->code.market);
}

void CViewCutPage::AttachRightTabBar(CViewCutPage* right) {
    if (CViewTabBar* bar = right->GetTabBar()) {
        bar->AttachRightView(right, 0);
        bar->SelectMarket(0, 3, GetPageRecord()->code.market);
    }
}

void CViewCutPage::AddFollowPage(CViewCutPage* page) {
    if (page == nullptr)
        return;
    // Many pages can follow one leader: each follower points back through m_pLinkedPage, while the
    // leader's own m_pLinkedPage stays as it was, unlike with SetLinkedPage.
    m_arFollowPages.push_back(page);
    page->m_pLinkedPage = this;
}

// The nearest link wins: the partner, then the page's own right view, then the page itself if it
// is a right panel, and last the frame's right page. Null is possible.
CViewCutPage* CViewCutPage::GetRightPanelView() {
    if (m_pLinkedPage != nullptr)
        return m_pLinkedPage;
    if (m_pRightView != nullptr)
        return m_pRightView;
    if (IsRightPanelView())
        return this;
    CPageFrameBase* frame = GetPageChildFrame();
    return frame != nullptr ? frame->GetRightPage() : nullptr;
}

int CViewCutPage::ShowRightInfoPanel(int show, int, int viewType) {
    CPageFrameBase* frame = GetPageChildFrame();
    if (frame == nullptr)
        return 0;
    // The user's setting can only block showing; a request to hide always reaches the frame.
    if (show != 0 && GetPublicData()->TestOptionBits(kRightInfoWantedOption, 0) == 0)
        return 0;
    return frame->ShowRightInfoPanel(show, viewType != 0 ? viewType : GetPageKind());
}

CViewCutPage* CViewCutPage::GetLastClickedPage() {
    return g_lastClickedPage;
}

void CViewCutPage::SetLastClickedPage(CViewCutPage* page) {
    g_lastClickedPage = page;
}

// Takes the first match out of the list and returns it without destroying it. Keys are compared as
// addresses and never dereferenced; null entries are skipped.
CViewCutPage* CViewCutPage::TakePageByKey(const void* key, std::vector<CViewCutPage*>* list) {
    if (list == nullptr)
        return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (*it != nullptr && (*it)->m_pPageKey == key) {
            CViewCutPage* page = *it;
            list->erase(it);
            return page;
        }
    }
    return nullptr;
}

// Frame and kinds.

CPageFrameBase* CViewCutPage::GetPageChildFrame() {
    return m_hWnd != nullptr ? dynamic_cast<CPageFrameBase*>(GetParentFrame()) : nullptr;
}

std::vector<CUOBaseView*>* CViewCutPage::GetFrameViewList() {
    CPageFrameBase* frame = GetPageFrame();
    return frame != nullptr ? frame->GetViewList() : nullptr;
}

CDocument* CViewCutPage::GetFrameDocument() {
    CPageFrameBase* frame = GetPageChildFrame();
    return frame != nullptr ? frame->GetActiveDocument() : nullptr;
}

// Climbs from the page's frame and answers the main window only if it is an ancestor; a page in a
// frame outside the main window gets null.
CWnd* CViewCutPage::GetMainFrameWnd() {
    CWnd* main = AfxGetMainWnd();
    CWnd* at = GetPageChildFrame();
    while (at != nullptr && main != nullptr && at != main)
        at = at->GetParent();
    return main != nullptr && at == main ? main : nullptr;
}

CWnd* CViewCutPage::GetTopWindow() {
    CWnd* reached = this;
    // reached trails parent by one step, so at the first page frame it is the frame's direct child
    // on the path. For page P in splitter S in page Q in frame F it runs P, S, Q and the answer is
    // Q; a child that is no page gives null.
    for (CWnd* parent = GetParent(); parent != nullptr; reached = parent, parent = parent->GetParent())
        if (dynamic_cast<CPageFrameBase*>(parent) != nullptr)
            return dynamic_cast<CViewCutPage*>(reached);
    return nullptr;
}

BOOL CViewCutPage::IsActivePage() {
    CPageFrameBase* frame = GetPageChildFrame();
    return frame != nullptr && frame->GetActivePage() == this;
}

BOOL CViewCutPage::IsChartPage() {
    switch (GetViewType(nullptr)) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 15:
    case 17:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CViewCutPage::IsLinkedWindowMode() {
    if (IsProgramClosing())
        return FALSE;
    // The linked window must be alive and a direct child of this page; one moved under another
    // parent no longer counts, and GetPageRecord then falls back to the page's own record.
    return m_pLinkedWnd != nullptr && ::IsWindow(m_pLinkedWnd->m_hWnd) &&
           ::GetParent(m_pLinkedWnd->m_hWnd) == m_hWnd;
}

StockLinkParam* CViewCutPage::GetPageRecord() {
    if (IsLinkedWindowMode())
        if (StockLinkParam* record = m_pLinkedWnd->GetLinkRecord())
            return record;
    return CUOView::GetPageRecord();
}

// Page messages.

LRESULT CViewCutPage::OnPageKindCommand(WPARAM wParam, LPARAM) {
    // Kinds missing from the table, such as 4, 8 and 9, answer -1. Kind 5 sends kReportPageId to
    // the frame and returns it; the id is returned even when there is no frame to send it to.
    static constexpr std::pair<int, UINT> kKindCommands[] = {
        {1, kShanghaiAReportCommand},          {2, kShanghaiBReportCommand},
        {3, kShanghaiMarket1105ReportCommand}, {5, kReportPageId},
        {6, kShanghaiIndexReportCommand},      {7, kShanghaiMarket1104ReportCommand},
        {10, kAllMarketsReportCommands.first}};
    for (const auto& [kind, command] : kKindCommands) {
        if (static_cast<int>(wParam) != kind)
            continue;
        if (CPageFrameBase* frame = GetPageFrame(); frame != nullptr && frame->m_hWnd != nullptr)
            frame->SendMessage(WM_COMMAND, command, 0);
        return command;
    }
    return -1;
}

LRESULT CViewCutPage::OnPaneUserMessage(WPARAM wParam, LPARAM lParam) {
    if (currentCut == nullptr)
        return -1;
    return currentCut->OnUserMessage(wParam, lParam);
}

// The type decides what record points to, so each cast is valid only behind its own type test. A
// minute chart request answers 0 without a record or an installed opener.
int CViewCutPage::OnPaneMessage(int type, void* record) {
    if (type == static_cast<int>(kPaneTipCommand))
        return ShowPaneTip(static_cast<const TextPair*>(record));
    if (type != static_cast<int>(kMinuteChartCommand) || record == nullptr || !HistoryDayOpener)
        return 0;
    HistoryDayOpener(*static_cast<const MinuteChartRequest*>(record));
    return 1;
}

LRESULT CViewCutPage::OnRemoveSplit(WPARAM, LPARAM) {
    ForgetSplit();
    return 0;
}

LRESULT CViewCutPage::OnRefreshPage(WPARAM, LPARAM) {
    SendRequests();
    return 0;
}

// The tree is the page itself or the comprehensive page's watch column; once rebuilt, the page's
// instrument is handed to it again so that its selection follows.
LRESULT CViewCutPage::OnRefreshWatchTree(WPARAM, LPARAM lParam) {
    // lParam is a bare pointer into the sender's memory, so the message must be sent, not posted.
    // The text is copied before any rebuilding starts.
    const CString section = lParam != 0 ? CString(reinterpret_cast<LPCSTR>(lParam)) : CString();
    BOOL rebuilt = RebuildWatchTree(section);
    if (!rebuilt && m_pWatchView != nullptr)
        rebuilt = m_pWatchView->RebuildWatchTree(section);
    if (rebuilt)
        if (const StockUserInfo* stock = GetCurrentStock(0))
            ChangeCode(kWatchTreeCodeChange, stock, 1, 0);
    return 0;
}

LRESULT CViewCutPage::OnIsActiveFrame(WPARAM, LPARAM) {
    CPageFrameBase* active = GetActiveChildFrame();
    // The null test keeps two missing frames from comparing equal and answering 1.
    return active != nullptr && active == dynamic_cast<CPageFrameBase*>(GetParentFrame()) ? 1 : 0;
}
