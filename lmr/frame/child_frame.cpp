/*
 * Maps the class of a page's view to the page's ids and follows the page's window from creation to
 * its end. While the base OnCreate runs, OnCreateClient matches the view's class chain against a
 * table and stores what it finds; OnCreate then reads the tool-bar id, so the order matters.
 * Activation passes through WindowProc, which has ApplyFrameBars set the main window's menu and
 * tool bar for this page. Destruction hands those bars to the page that stays and forgets the
 * frame recorded as last active.
 */
#include "lmr/frame/child_frame.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/page_tool_bar.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/quote_client_registration.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/frame_sub_title.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/uo_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/menu_xp.h"

#include "platform/window/control_bar.h"
#include "platform/window/message_map.h"
#include "platform/window/view.h"
#include "platform/window/win_thread.h"

IMPLEMENT_DYNCREATE(CChildFrame, CUOChildFrame)

namespace {
// Style bits of the main frame that page frames read.
constexpr WORD kResizablePageFrames = 0x0002;
// This bit counts in PreCreateWindow only together with the one above: 0x0010 alone takes the
// borderless branch there, 0x0012 the one that strips the caption.
constexpr WORD kPageFramesWithOwnTitle = 0x0010;
// The main menu of a page whose definition names none.
constexpr int kDefaultMainMenuId = 26028;
// The settings colour of the search page's splitter bar.
constexpr short kSearchSplitterColourId = 21;
constexpr COLORREF kSearchSplitterSecondColour = 0xFFFFFF;
constexpr int kSearchPaneInitialSize = 100;

// Both stay null until SetSearchPagePaneClasses runs, and CreateSearchPageClient refuses while
// either is null.
CRuntimeClass* g_searchIndexPane = nullptr;
CRuntimeClass* g_searchContentPane = nullptr;

// Rows name view classes as text, so the table needs none of the view headers; a renamed view
// class must be renamed here too or its row stops matching.
struct ChildFrameRow {
    const char* viewClass;
    // Values left out of a row keep the struct's own: {-1, 26018, 26031, true} makes a container
    // page that is still remembered as the last page, while a row ending in false, false is not
    // remembered.
    ChildFrameDefaults defaults;
};

// A class comes before its bases.
const ChildFrameRow kChildFrameRows[] = {
    {"CViewSuperStock", {kStockPoolPageId, 26018, 26031}},
    {"CViewNewSplit", {kNewSplitFramePageId, 26018, 26031}},
    {"CViewCompare", {kTwoChartsCommand, 26018, 26031}},
    {"CViewTLFX", {kArbitrageCommand, 26018, 26031}},
    {"CViewLevel2Quote", {kLevel2TrendPageId, 26018, 26031, true}},
    {"CViewQuote", {-1, 26018, 26031, true}},
    {"CViewRavoSmall", {-1, 26018, 26031}},
    {"CViewSzbSmall", {-1, 26018, 26031}},
    {"CViewReport", {kReportPageId, 26019, 26019}},
    {"CViewMulti", {kMultiStockCommand, 26020, 26020}},
    {"CViewMenuPage", {kMenuPageCommand, 26021, 26021}},
    {"CUOHtmlView", {kMenuPageCommand, 24101, 26021}},
    {"CViewInfo", {kInformationPageId, 26022, 26022}},
    {"CViewChat", {kChatPageId, 26022, 26022}},
    {"CViewHtmlMeet", {kMeetingPageId, 26022, 26022}},
    {"CViewHtmlEdu", {kEducationPageId, 26022, 26022}},
    {"CViewSpecial", {kSpecialInfoPageId, 26022, 7003}},
    {"CViewDetail", {kDetailPageId, 26022, 26023}},
    {"CViewReportAnalysis", {kReportAnalysisPageId, 26024, 26024}},
    {"CUOGraphicFinanceView", {kFinanceChartPageId, 26022, 26024}},
    {"CViewFinanceAnalysis", {kFinanceAnalysisPageId, 26022, 26013}},
    {"CFLHomeView", {kSplitPageId, 26022, 26013, false, false}},
    {"CInfoTreeDisp", {kInfoTreePageId, 26022, 26013, false, false}},
    {"CViewSearch", {kDataSearchPageId, 26022, 26013}},
    {"CUOSplitViewBase", {kSplitPageId, 26043, 26043}},
};

// Follows the base links up to the root, so the most derived name stands first; a null class gives
// an empty chain.
std::vector<CString> ClassChainOf(const CRuntimeClass* viewClass) {
    std::vector<CString> chain;
    for (const CRuntimeClass* c = viewClass; c != nullptr; c = c->m_pBaseClass)
        chain.emplace_back(c->m_lpszClassName);
    return chain;
}

// Without a main frame the answer is 0, which callers read as borderless page frames with no title
// bar of their own.
WORD MainFrameStyle() {
    const CMainFrame* main = GetMainFrameObject();
    return main != nullptr ? main->GetFrameStyle() : 0;
}
} // namespace

void SetSearchPagePaneClasses(CRuntimeClass* indexPane, CRuntimeClass* contentPane) {
    g_searchIndexPane = indexPane;
    g_searchContentPane = contentPane;
}

// The table's order decides, not the nearness of the base: rows are the outer loop, so for a chain
// naming both CViewLevel2Quote and CViewQuote the earlier level-2 row wins. The result points into
// the static table and is not the caller's to delete.
const ChildFrameDefaults* FindChildFrameDefaults(const std::vector<CString>& classChain) {
    for (const ChildFrameRow& row : kChildFrameRows)
        for (const CString& name : classChain)
            if (name == row.viewClass)
                return &row.defaults;
    return nullptr;
}

BEGIN_MESSAGE_MAP(CChildFrame, CUOChildFrame)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CChildFrame::kPageNameQuery, &CChildFrame::OnPageNameQuery)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

// Defined here because the header only declares the two bar classes, and the unique_ptr members
// need the complete types to delete them.
CChildFrame::~CChildFrame() = default;

int CChildFrame::OnCreate(LPCREATESTRUCT create) {
    // The base call comes first because it creates the client, and OnCreateClient sets
    // m_nToolBarId; read earlier, the id would still be -1.
    if (CUOChildFrame::OnCreate(create) == -1)
        return -1;
    CMenuXP::SetXPLook(m_hWnd, true);
    m_pPageToolBar = CreatePageToolBar(this, m_nToolBarId);
    if (MainFrameStyle() & kPageFramesWithOwnTitle)
        GetClientRect(&m_rectBeforeStretch);
    return 0;
}

LRESULT CChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MDIACTIVATE) {
        const LRESULT result = CUOChildFrame::WindowProc(message, wParam, lParam);
        // Both the page losing activation and the one gaining it get this message, and lParam
        // names the gaining one; without the test the page going back would put its own bars up.
        if (reinterpret_cast<HWND>(lParam) == m_hWnd) {
            // The main window's caption names the page now in front.
            if (!IsShuttingDown())
                UpdateFrameSubTitle(CString(), 0);
            ApplyFrameBars(0);
            // The keys go on where the user left them in this page.
            ReactivatePane();
        }
        return result;
    }
    if (!CMenuXP::IsMenuMessage(message))
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    // The base procedure is passed as a lambda that captures this call's arguments by reference,
    // so it may be used only while the call lasts.
    return CMenuXP::RouteMenuMessage(m_hWnd, message, wParam, lParam,
                                     [&] { return CUOChildFrame::WindowProc(message, wParam, lParam); });
}

BOOL CChildFrame::DestroyWindow() {
    // The frame may be deleted once its window is gone: what is needed afterwards is taken first.
    CMDIFrameWnd* main = GetMDIFrame();
    // The parent is asked for now because m_hWnd no longer names a window after the base call; the
    // handle can still be checked with IsWindow.
    const HWND client = ::GetParent(m_hWnd);
    // While the frame goes, the main window must not name it in its caption.
    const bool addsToTitle = main != nullptr && (main->GetStyle() & FWS_ADDTOTITLE) != 0;
    if (addsToTitle)
        main->ModifyStyle(FWS_ADDTOTITLE, 0);
    const BOOL destroyed = CUOChildFrame::DestroyWindow();
    if (client != nullptr && ::IsWindow(client))
        ::SendMessage(client, WM_MDIACTIVATE, 0, 0);
    // The bit returns only if it was set before, so a main window that never added page names
    // keeps its style.
    if (addsToTitle && ::IsWindow(main->m_hWnd)) {
        main->ModifyStyle(0, FWS_ADDTOTITLE);
        if (!IsShuttingDown())
            main->OnUpdateFrameTitle(TRUE);
    }
    return destroyed;
}

// Three outcomes: without 0x0002 the frame loses its border and starts maximized; with 0x0002 and
// 0x0010 it loses caption and buttons but keeps its sizing edge; with 0x0002 alone the style goes
// to the base unchanged.
BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
    const WORD style = MainFrameStyle();
    if ((style & kResizablePageFrames) == 0) {
        cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_BORDER);
        if (!CUOChildFrame::PreCreateWindow(cs))
            return FALSE;
        cs.style |= WS_MAXIMIZE;
        return TRUE;
    }
    if ((style & kPageFramesWithOwnTitle) != 0)
        cs.style &= ~static_cast<LONG>(WS_BORDER | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return CUOChildFrame::PreCreateWindow(cs);
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if ((MainFrameStyle() & kPageFramesWithOwnTitle) && PageTitleBarMaker)
        m_pTitleBar.reset(PageTitleBarMaker(this));
    // A frame made without a view class is still a valid frame: it keeps the default ids and
    // creation goes on.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    const ChildFrameDefaults* row = FindChildFrameDefaults(ClassChainOf(pContext->m_pNewViewClass));
    // With no matching row the ids stay as the constructor left them, and the page id stays what
    // the base holds.
    if (row != nullptr) {
        m_nMenuId = row->menuId;
        m_nToolBarId = row->toolBarId;
        m_bRememberAsLastPage = row->rememberAsLastPage;
        SetPageId(row->pageId);
    }
    if (GetPageId() == static_cast<int>(kDataSearchPageId))
        return CreateSearchPageClient(pContext);
    // The quote pages, and pages of no known kind, are made by the frame itself.
    if (GetPageId() != -1 && GetPageId() != static_cast<int>(kLevel2TrendPageId))
        return CUOChildFrame::OnCreateClient(lpcs, pContext);
    auto* view = dynamic_cast<CUOBaseView*>(CreateView(pContext, AFX_IDW_PANE_FIRST));
    if (view != nullptr) {
        SetMainView(view, FALSE);
        // The row is tested as well because a page of no known kind also gets here, with row null.
        if (auto* page = dynamic_cast<CViewCutPage*>(view);
            page != nullptr && row != nullptr && row->containerPage)
            page->SetContainerPage(1);
        CreatePageBars(view);
    }
    return TRUE;
}

// OnCreateClient calls this only for page id -1 or the level-2 id, so the first branch serves the
// -1 pages.
void CChildFrame::CreatePageBars(CView* view) {
    if (GetPageId() != static_cast<int>(kLevel2TrendPageId)) {
        CreateControlBar(GetBarMap(), this, view, kRightBarId);
        return;
    }
    for (const WORD id : {kLevel2RightBarId, kLevel2SimpleBarId, kLevel2BottomBarId})
        CreateControlBar(GetBarMap(), this, view, id);
}

// The show command passed in is ignored.
void CChildFrame::ActivateFrame(int) {
    CUOChildFrame::ActivateFrame(SW_SHOWMAXIMIZED);
    // Maximized once active, so that the page follows the main window's size from now on.
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->MDIMaximize(this);
    const PageDefineItem definition = GetPageDefinition();
    SetTitleInfo(definition, TRUE);
}

LRESULT CChildFrame::OnPageNameQuery(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(GetPageDefinition().name.GetString());
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CMDIFrameWnd* main = GetMDIFrame();
    if (main == nullptr)
        return;
    main->OnUpdateFrameTitle(bAddToTitle);
    // Both the frame's style and the caller must ask for the title; otherwise outside programs are
    // told nothing.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0 || !bAddToTitle)
        return;
    CString caption;
    // Read after the main window's update above, so the new caption is registered and not the
    // previous one.
    main->GetWindowText(caption);
    RegisterQuoteClient(caption);
}

// The stretched state lives in m_bStretched alone and is separate from the system's maximized
// state.
void CChildFrame::ToggleMaximize() {
    CMDIFrameWnd* main = GetMDIFrame();
    CWnd* client = main != nullptr ? CWnd::FromHandle(main->m_hWndMDIClient) : nullptr;
    if (client == nullptr)
        return;
    if (m_bStretched) {
        MoveWindow(&m_rectBeforeStretch, TRUE);
        m_bStretched = false;
        return;
    }
    GetWindowRect(&m_rectBeforeStretch);
    // MoveWindow places a child relative to its parent, so screen coordinates are converted first:
    // with the page area's origin at (100, 80), a frame at (120, 110) is stored as (20, 30).
    client->ScreenToClient(&m_rectBeforeStretch);
    CRect whole;
    client->GetWindowRect(&whole);
    client->ScreenToClient(&whole);
    MoveWindow(&whole, TRUE);
    m_bStretched = true;
}

BOOL CChildFrame::CreateSearchPageClient(CCreateContext* pContext) {
    if (g_searchIndexPane == nullptr || g_searchContentPane == nullptr)
        return FALSE;
    auto* splitter = new CUOSplitterWnd;
    const ColorProperty* colour = GetPublicData()->GetColorProperty(kSearchSplitterColourId);
    // A missing colour entry is passed on as null.
    splitter->SetSplitStyle(CUOSplitterWnd::kStyleMainFrame, colour != nullptr ? &colour->colour : nullptr,
                            kSearchSplitterSecondColour);
    const CSize initial(kSearchPaneInitialSize, kSearchPaneInitialSize);
    // The chain stops at the first failure, so a splitter without a window gets no panes.
    if (!splitter->CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !splitter->CreateView(0, 0, g_searchIndexPane, initial, pContext) ||
        !splitter->CreateView(1, 0, g_searchContentPane, initial, pContext)) {
        // Destroying the splitter's window also takes a pane already made; the check covers a
        // CreateStatic that failed before there was a window.
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        return FALSE;
    }
    SetSplitter(splitter);
    // The splitter took the frame's size before it had panes, so no later size change reaches it
    // unless the frame itself changes size: the panes get their cells now.
    splitter->RecalcLayout();
    splitter->SetActivePane(0, 0);
    return TRUE;
}

void CChildFrame::ApplyFrameBars(int) {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (IsProgramClosing() || main == nullptr)
        return;
    const PageDefineItem& definition = GetPageDefinition();
    // A 0 in the definition means unset. A CViewReport page with neither id defined gets main menu
    // 26028 and, from its table row, tool bar 26019.
    main->PruneMarketMenus(
        static_cast<UINT>(definition.mainMenuId != 0 ? definition.mainMenuId : kDefaultMainMenuId));
    main->ResetToolBars(static_cast<UINT>(definition.toolBarId != 0 ? definition.toolBarId : m_nToolBarId));
}

void CChildFrame::DetachFrameMenu() {
    // The shared menu handle is only forgotten here, not destroyed.
    m_hMenuShared = nullptr;
    SetLastActiveChildFrame(nullptr);
}

void CChildFrame::OnDestroy() {
    SetLastActiveChildFrame(nullptr);
    m_frameMenu.DestroyMenu();
    // MDIGetActive may still return this frame while it is being destroyed, hence the comparison;
    // a null result or another kind of frame fails the cast and leaves the bars alone.
    if (!IsProgramClosing())
        if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
            if (auto* next = dynamic_cast<CChildFrame*>(main->MDIGetActive());
                next != nullptr && next != this)
                next->ApplyFrameBars(0);
    // The base comes last, so the steps above still work on a frame it has not taken down.
    CUOChildFrame::OnDestroy();
}
