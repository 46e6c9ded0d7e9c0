#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/frame/configured_menu_entries.h"
#include "lmr/frame/page_tab_manager.h"

#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/control_colour_sync.h"
#include "lmr/frame/formula_host_data.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/news_event_fetch.h"
#include "lmr/frame/page_connection.h"
#include "lmr/settings/external_programs.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/process_texts.h"
#include "lmr/views/browser_tab_page.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_data_manager.h"
#include "common/messages/registered_messages.h"
#include "platform/base/exception.h"
#include "platform/window/dialog_wnd.h"
#include "platform/window/document.h"
#include "platform/window/message_map.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>
#include <map>
#include <string>

IMPLEMENT_DYNCREATE(CUOChildFrame, CPageFrameBase)

namespace {
std::map<std::string, CUOChildFrame*>& FrameRegistry() {
    static std::map<std::string, CUOChildFrame*> registry;
    return registry;
}

bool g_sharedServicesStarted = false;
bool g_startMessageSent = false;
// The page frames whose creation went through.
int g_livePageFrames = 0;

// The split page's columns: the first takes what the fixed ones leave.
constexpr int kRowMinHeight = 100;
constexpr int kFirstColumnMinWidth = 300;
constexpr int kOtherColumnWidth = 200;
constexpr int kOtherColumnMinWidth = 100;
} // namespace

BEGIN_MESSAGE_MAP(CUOChildFrame, CPageFrameBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_COMMAND(ID_FILE_PRINT, &CUOChildFrame::OnPrintCommand)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CUOChildFrame::OnPrintPreviewCommand)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CUOChildFrame::OnCommData)
ON_REGISTERED_MESSAGE(messages::InitDataMessage(), &CUOChildFrame::OnInitDataMessage)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CUOChildFrame::OnCompileDataMessage)
ON_REGISTERED_MESSAGE(messages::CompileUpdateDataMessage(), &CUOChildFrame::OnCompileUpdateDataMessage)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CUOChildFrame::OnCompileDragDataMessage)
ON_WM_CHAR()
ON_REGISTERED_MESSAGE(messages::DownloadDataOtherMessage(), &CUOChildFrame::OnZeroAnswer)
ON_REGISTERED_MESSAGE(messages::DownloadDataMessage(), &CUOChildFrame::OnDownloadDataMessage)
ON_REGISTERED_MESSAGE(messages::DownloadUoMessage(), &CUOChildFrame::OnDownloadMessage)
ON_REGISTERED_MESSAGE(messages::MenuSelectMessage(), &CUOChildFrame::OnZeroAnswer)
ON_REGISTERED_MESSAGE(messages::StatusBarSendParentMessage(), &CUOChildFrame::OnZeroAnswer)
ON_REGISTERED_MESSAGE(messages::ZiXunDataRequestMessage(), &CUOChildFrame::OnZiXunDataRequest)
ON_REGISTERED_MESSAGE(messages::GetMainWindowMessage(), &CUOChildFrame::OnStartMainPageMessage)
ON_UPDATE_COMMAND_UI_RANGE(kFrameMenuCommands.first, kFrameMenuCommands.last,
                           &CUOChildFrame::OnUpdateMenuCommand)
ON_REGISTERED_MESSAGE(messages::AllMenuMessage(), &CUOChildFrame::OnAllMenuMessage)
ON_MESSAGE(CUOChildFrame::kShowTechPeriodMessage, &CUOChildFrame::OnShowTechPeriod)
ON_MESSAGE(CUOChildFrame::kShowTrendMessage, &CUOChildFrame::OnShowTrend)
ON_MESSAGE(CCutTechAnalysis::kArbitrageFormulaMessage, &CUOChildFrame::OnArbitrageFormula)
ON_MESSAGE(CUOChildFrame::kHolidayCheckMessage, &CUOChildFrame::OnHolidayCheck)
ON_MESSAGE(WM_FRAME_CODE_CHANGED, &CUOChildFrame::OnCodeChanged)
ON_MESSAGE(kNewsEventAnswerMessage, &CUOChildFrame::OnNewsEventAnswer)
ON_COMMAND_RANGE(kFrameMenuCommands.first, kFrameMenuCommands.last, &CUOChildFrame::OnMenuCommand)
// The new split page lies outside the menu range but runs and greys as the menu's commands do.
ON_COMMAND_RANGE(kNewSplitPageCommand, kNewSplitPageCommand, &CUOChildFrame::OnMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kNewSplitPageCommand, kNewSplitPageCommand, &CUOChildFrame::OnUpdateMenuCommand)
// So does the hot-key help of the help menu, just below the range.
ON_COMMAND_RANGE(kHotKeyHelpCommand, kHotKeyHelpCommand, &CUOChildFrame::OnMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kHotKeyHelpCommand, kHotKeyHelpCommand, &CUOChildFrame::OnUpdateMenuCommand)
// So do the information tree's command of the information menu and the tab strip's tree toggle.
ON_COMMAND_RANGE(kInfoTreeCommand, kInfoTreeCommand, &CUOChildFrame::OnMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kInfoTreeCommand, kInfoTreeCommand, &CUOChildFrame::OnUpdateMenuCommand)
ON_COMMAND_RANGE(kInfoTreeBarCommand, kInfoTreeBarCommand, &CUOChildFrame::OnMenuCommand)
// So does the information menu's choice of the information providers.
ON_COMMAND_RANGE(kInfoSettingsCommand, kInfoSettingsCommand, &CUOChildFrame::OnMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kInfoSettingsCommand, kInfoSettingsCommand, &CUOChildFrame::OnUpdateMenuCommand)
// So does the information search, which the favourites bar sends.
ON_COMMAND_RANGE(kInfoSearchCommand, kInfoSearchCommand, &CUOChildFrame::OnMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kInfoSearchCommand, kInfoSearchCommand, &CUOChildFrame::OnUpdateMenuCommand)
// The star map's "参数设置..." opens the dialog of its axis columns.
ON_COMMAND_RANGE(kStarFieldSettingsCommand, kStarFieldSettingsCommand, &CUOChildFrame::OnMenuCommand)
ON_COMMAND_RANGE(kPageSwitchCommands.first, kPageSwitchCommands.last, &CUOChildFrame::OnPageSwitchCommand)
ON_UPDATE_COMMAND_UI_RANGE(kPageSwitchCommands.first, kPageSwitchCommands.last,
                           &CUOChildFrame::OnUpdatePageSwitchCommand)
ON_COMMAND_RANGE(kIndexMenuCommands.first, kIndexMenuCommands.last, &CUOChildFrame::OnIndexPageCommand)
ON_COMMAND_RANGE(kFinanceChartCommands.first, kFinanceChartCommands.last,
                 &CUOChildFrame::OnFinanceChartCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFinanceChartCommands.first, kFinanceChartCommands.last,
                           &CUOChildFrame::OnUpdateFinanceChartCommand)
ON_COMMAND_RANGE(kBlockFilePopupCommands.first, kBlockFilePopupCommands.last,
                 &CUOChildFrame::OnBlockFileCommand)
ON_UPDATE_COMMAND_UI_RANGE(kBlockFilePopupCommands.first, kBlockFilePopupCommands.last,
                           &CUOChildFrame::OnUpdateBlockFileCommand)
ON_REGISTERED_MESSAGE(messages::WindowDataRorovoziMessage(), &CUOChildFrame::OnWindowDataRorovoziMessage)
ON_WM_KEYDOWN()
ON_MESSAGE(WM_ERASEBKGND, &CUOChildFrame::OnEraseBackground)
ON_COMMAND_RANGE(kFirstLayoutCommand, kLastLayoutCommand, &CUOChildFrame::OnLayoutCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFirstLayoutCommand, kLastLayoutCommand, &CUOChildFrame::OnUpdateLayoutCommand)
ON_COMMAND_RANGE(kFirstLayoutListCommand, kLastLayoutListCommand, &CUOChildFrame::OnLayoutListCommand)
ON_UPDATE_COMMAND_UI_RANGE(kLayoutListPlaceholder, kLastLayoutListCommand,
                           &CUOChildFrame::FillPageDefinitionMenu)
ON_COMMAND_RANGE(kFirstWindowListCommand, kLastWindowListCommand, &CUOChildFrame::OnWindowListCommand)
ON_UPDATE_COMMAND_UI_RANGE(kWindowListPlaceholder, kLastWindowListCommand, &CUOChildFrame::FillWindowListMenu)
ON_COMMAND_RANGE(kFirstColourTemplateCommand, kLastFontTemplateCommand, &CUOChildFrame::OnTemplateCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFirstColourTemplateCommand, kLastColourTemplateCommand,
                           &CUOChildFrame::OnUpdateColourTemplate)
ON_UPDATE_COMMAND_UI_RANGE(kFontTemplatesCommand, kColourTemplatesCommand,
                           &CUOChildFrame::OnUpdateTemplateLists)
ON_COMMAND_RANGE(kFeedbackCommand, kLastAddressCommand, &CUOChildFrame::OnMarketRangeCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFeedbackCommand, kLastAddressCommand, &CUOChildFrame::OnUpdateMarketRangeCommand)
ON_COMMAND_RANGE(kTrafficLightsCommand, kVareskRainbowCommand, &CUOChildFrame::OnMarketRangeCommand)
ON_UPDATE_COMMAND_UI_RANGE(kTrafficLightsCommand, kVareskRainbowCommand,
                           &CUOChildFrame::OnUpdateMarketRangeCommand)
// The zoom commands lie inside the market range and keep their own handlers.
ON_COMMAND_RANGE(kFirstMarketRangeCommand, kZoomOutDisplayCommand - 1, &CUOChildFrame::OnMarketRangeCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFirstMarketRangeCommand, kZoomOutDisplayCommand - 1,
                           &CUOChildFrame::OnUpdateMarketRangeCommand)
ON_COMMAND_RANGE(kZoomInDisplayCommand + 1, kLastMarketRangeCommand, &CUOChildFrame::OnMarketRangeCommand)
ON_UPDATE_COMMAND_UI_RANGE(kZoomInDisplayCommand + 1, kLastMarketRangeCommand,
                           &CUOChildFrame::OnUpdateMarketRangeCommand)
ON_COMMAND_RANGE(kZoomOutDisplayCommand, kZoomInDisplayCommand, &CUOChildFrame::OnZoomCommand)
ON_UPDATE_COMMAND_UI_RANGE(kZoomOutDisplayCommand, kZoomInDisplayCommand, &CUOChildFrame::OnUpdateZoomCommand)
ON_COMMAND(kHelpTopicsCommand, &CUOChildFrame::OnHelpTopics)
ON_COMMAND(kOnlineHelpCommand, &CUOChildFrame::OnCommandWithoutEffect)
ON_COMMAND(kBrowserTabCommand, &CUOChildFrame::OnCommandWithoutEffect)
ON_COMMAND(kOnlineF10Command, &CUOChildFrame::OnStockInfoMenu)
ON_COMMAND(kCommentaryCommand, &CUOChildFrame::OnCommentaryCommand)
ON_COMMAND(kInfoFavouritesCommand, &CUOChildFrame::OnInfoFavouritesCommand)
ON_COMMAND(kChatProgramCommand, &CUOChildFrame::OnChatProgramCommand)
ON_COMMAND_RANGE(kExternalProgramCommands.first, kExternalProgramCommands.last,
                 &CUOChildFrame::OnExternalProgramMenu)
ON_UPDATE_COMMAND_UI(kOnlineHelpCommand, &CUOChildFrame::OnUpdateOnlineHelp)
ON_COMMAND(kHelpWithoutEffectCommand, &CUOChildFrame::OnCommandWithoutEffect)
ON_COMMAND(kServicePageCommand, &CUOChildFrame::OnServicePage)
ON_COMMAND(kContextHelpCommand, &CUOChildFrame::OnContextHelp)
ON_COMMAND(kFrameWithoutEffectCommand, &CUOChildFrame::OnCommandWithoutEffect)
// The configured items of the information and custom menus; the custom menu's placeholder is the
// main window's to fill.
ON_COMMAND_RANGE(kFirstInfoMenuItem, kCustomMenuPlaceholder - 1, &CUOChildFrame::OnInfoMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFirstInfoMenuItem, kCustomMenuPlaceholder - 1,
                           &CUOChildFrame::OnUpdateInfoMenuCommand)
ON_COMMAND_RANGE(kFirstCustomMenuItem, kLastInfoMenuItem, &CUOChildFrame::OnInfoMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kFirstCustomMenuItem, kLastInfoMenuItem, &CUOChildFrame::OnUpdateInfoMenuCommand)
ON_COMMAND_RANGE(kServiceMenuPlaceholder, kLastServiceMenuItem, &CUOChildFrame::OnServiceMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(kServiceMenuPlaceholder, kLastServiceMenuItem,
                           &CUOChildFrame::OnUpdateServiceMenuCommand)
ON_COMMAND_RANGE(kFirstHongKongIndexCommand, kLastHongKongIndexCommand,
                 &CUOChildFrame::OnHongKongIndexCommand)
ON_UPDATE_COMMAND_UI_RANGE(kHongKongIndexPlaceholder, kLastHongKongIndexCommand,
                           &CUOChildFrame::OnUpdateHongKongIndexList)
END_MESSAGE_MAP()

CUOChildFrame::CUOChildFrame() : m_frameCommands(HoldFrameCommands()) {
    RegisterFrameAnswers();
}

void CUOChildFrame::ReplaceDataInitDialog(std::unique_ptr<CDialog> dialog) {
    if (m_pDataInitDialog != nullptr && ::IsWindow(m_pDataInitDialog->m_hWnd))
        m_pDataInitDialog->DestroyWindow();
    m_pDataInitDialog = std::move(dialog);
}

CUOChildFrame::~CUOChildFrame() {
    ReplaceDataInitDialog(nullptr);
    // While the program shuts down a closing frame keeps its name; the frame itself never outlives
    // its entry.
    std::erase_if(FrameRegistry(), [this](const auto& entry) { return entry.second == this; });
    if (m_pSplitter != nullptr) {
        if (::IsWindow(m_pSplitter->m_hWnd))
            m_pSplitter->DestroyWindow();
        delete m_pSplitter;
    }
}

// Registry.

CUOChildFrame* CUOChildFrame::RegisterPageName(const char* name, CUOChildFrame* frame) {
    if (frame == nullptr || name == nullptr)
        return nullptr;
    auto& registry = FrameRegistry();
    const CString& old = frame->m_pageDefinition.name;
    if (!old.IsEmpty() && old.CompareNoCase(name) != 0)
        if (auto found = registry.find(static_cast<LPCSTR>(old));
            found != registry.end() && found->second == frame)
            registry.erase(found);
    // A frame without a page name has no entry: the window list would show it as a number alone.
    if (*name == '\0')
        return frame;
    if (auto found = registry.find(name); found != registry.end())
        return found->second;
    registry[name] = frame;
    return frame;
}

int CUOChildFrame::UnregisterPageName(const char* name) {
    return name != nullptr && FrameRegistry().erase(name) > 0 ? 1 : 0;
}

CUOChildFrame* CUOChildFrame::FindFrameByPageName(const char* name) {
    if (name == nullptr)
        return nullptr;
    auto found = FrameRegistry().find(name);
    return found != FrameRegistry().end() ? found->second : nullptr;
}

int IsPageClosed(LPCSTR name) {
    return CUOChildFrame::FindFrameByPageName(name) == nullptr ? 1 : 0;
}

const std::map<std::string, CUOChildFrame*>& GetPageFrameMap() {
    return FrameRegistry();
}

CUOChildFrame* CUOChildFrame::SetPageName(const char* name) {
    CUOChildFrame* registered = RegisterPageName(name, this);
    m_pageDefinition.name = name;
    return registered;
}

CUOChildFrame* CUOChildFrame::SetTitleInfo(const PageDefineItem& definition, BOOL rename) {
    CUOChildFrame* registered = rename ? SetPageName(definition.name) : this;
    m_pageDefinition = definition;
    return registered;
}

// Views.

namespace {
// The page view that holds the window: the window itself or its nearest page view ancestor.
CUOBaseView* EnclosingPageView(CWnd* window) {
    for (HWND at = window->GetSafeHwnd(); at != nullptr; at = ::GetParent(at))
        if (auto* view = dynamic_cast<CUOBaseView*>(CWnd::FromHandlePermanent(at)))
            return view;
    return nullptr;
}
} // namespace

int CUOChildFrame::PageTabHeightOf(CWnd* frame) {
    auto* pageFrame = dynamic_cast<CUOChildFrame*>(frame);
    auto* view = pageFrame != nullptr ? dynamic_cast<CUOBaseView*>(pageFrame->GetActiveView()) : nullptr;
    return view != nullptr ? view->GetTabBarsHeight() : 0;
}

CUOBaseView* CUOChildFrame::GetCurrentView() {
    CView* active = GetActiveView();
    if (auto* page = dynamic_cast<CViewCutPage*>(active);
        page != nullptr && page->IsContainerPage() && page->m_pInnerView != nullptr)
        return page->m_pInnerView;
    // A browser tab of a browser page that lies inside another page hands its commands to that page.
    if (auto* browser = dynamic_cast<BrowserTabPage*>(active))
        if (CUOBaseView* host = browser->GetHostView())
            return host;
    // A table cell of a multi-chart page stands for the page that holds it; a view of another kind
    // outside any page (a browser page) has no page commands.
    if (active != nullptr)
        return EnclosingPageView(active);
    if (m_pPageView != nullptr)
        return m_pPageView;
    if (m_pMainView != nullptr)
        return m_pMainView;
    // A frame left without an active view (the multi-chart page's, once its cells are rebuilt) goes
    // on with the page it showed last.
    return m_pActivePage != nullptr ? m_pActivePage : m_pMainPage;
}

CViewCutPage* CUOChildFrame::GetCurrentPage() {
    return dynamic_cast<CViewCutPage*>(GetCurrentView());
}

void CUOChildFrame::SetMainView(CUOBaseView* view, BOOL replace) {
    if (replace && m_pMainView != nullptr) {
        if (CDocument* document = m_pMainView->GetDocument(); document != nullptr && view != nullptr)
            document->AddView(view);
        m_pMainView = nullptr;
    }
    if (m_pMainView == nullptr)
        m_pMainView = view;
    AddSplitView(view);
}

void CUOChildFrame::AddSplitView(CUOBaseView* view) {
    auto* unit = dynamic_cast<CUOSplitViewBase*>(view);
    if (unit != nullptr && std::find(m_splitViews.begin(), m_splitViews.end(), unit) == m_splitViews.end())
        m_splitViews.push_back(unit);
}

void CUOChildFrame::LayoutSplitter() {
    if (m_pSplitter == nullptr || !::IsWindow(m_pSplitter->m_hWnd))
        return;
    CRect client;
    GetClientRect(&client);
    const int rows = m_pSplitter->GetRowCount();
    const int columns = m_pSplitter->GetColumnCount();
    for (int row = 0; row < rows; ++row)
        m_pSplitter->SetRowInfo(row, client.Height() / rows, kRowMinHeight);
    m_pSplitter->SetColumnInfo(0, std::max(0, client.Width() - kOtherColumnWidth), kFirstColumnMinWidth);
    for (int column = 1; column < columns; ++column)
        m_pSplitter->SetColumnInfo(column, kOtherColumnWidth, kOtherColumnMinWidth);
    m_pSplitter->RecalcLayout();
}

// Life.

void CUOChildFrame::ResetOncePerProcess() {
    g_sharedServicesStarted = false;
    g_startMessageSent = false;
    ForgetChannelsStarted();
}

int CUOChildFrame::OnCreate(LPCREATESTRUCT create) {
    if (CPageFrameBase::OnCreate(create) == -1)
        return -1;
    LoadEditionFileNames();
    LoadMoveCostData();
    InitMoveCostParams();
    if (!g_sharedServicesStarted) {
        g_sharedServicesStarted = true;
        // The ink and paper that every chart prints with, shared by all pages from now on.
        CreatePrintObjects();
        if (CUOChildFrame::SharedServicesStarter)
            CUOChildFrame::SharedServicesStarter(this);
    }
    m_countedLive = true;
    if (g_livePageFrames++ == 0 && NewsBarMaker)
        NewsBarMaker(this);
    if (!g_startMessageSent) {
        g_startMessageSent = true;
        SyncControlColorsToFormulaDll(0);
        const UINT startMessage = messages::GetMainWindowMessage();
        SendMessage(startMessage, startMessage, 0);
    }
    SetTimer(reinterpret_cast<UINT_PTR>(this), kFrameTimerMillis, nullptr);
    SetLastActiveChildFrame(this);
    return 0;
}

void CUOChildFrame::OnDestroy() {
    WaitForLoginDeals();
    if (m_newsEvents)
        m_newsEvents->Stop();
    const CString& name = m_pageDefinition.name;
    if (!IsProgramClosing() && !name.IsEmpty() && FindFrameByPageName(name) == this)
        UnregisterPageName(name);
    KillTimer(reinterpret_cast<UINT_PTR>(this));
    // The fallback of the active-frame lookup never outlives a frame that goes, whichever it names.
    SetLastActiveChildFrame(nullptr);
    ReleaseFormulaHostWindow(m_hWnd);
    ReleaseAllControlBars(&m_controlBars, TRUE);
    if (m_countedLive) {
        m_countedLive = false;
        if (--g_livePageFrames == 0 && NewsBarsEnder)
            NewsBarsEnder();
    }
    CPageFrameBase::OnDestroy();
}

void CUOChildFrame::OnClose() {
    if (!IsProgramClosing() && !CanClose())
        return;
    const CTabBarUpdateLock tabs;
    try {
        CPageFrameBase::OnClose();
    } catch (CException* e) {
        e->Delete();
    }
}

LRESULT CUOChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The caption comes from the page definition; nobody else may change it.
    if (message == WM_SETTEXT)
        return 0;
    return CPageFrameBase::WindowProc(message, wParam, lParam);
}

// Messages.

LRESULT CUOChildFrame::OnCommDataMessage(WPARAM wParam, LPARAM lParam) {
    return GetCommDataManager().OnCommNotify(this, static_cast<int>(wParam), reinterpret_cast<void*>(lParam));
}

void CUOChildFrame::OnFilePrintPreview() {
    if (CView* view = GetActiveView())
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
}

void CUOChildFrame::OnFilePrint() {
    if (CView* view = GetActiveView())
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}
