/*
 * Runs the program from its first instruction in InitInstance to the forced end in ExitInstance.
 * The start goes through the instance check, update and settings work, login or offline load, main
 * window, page templates, start page and window placement, and a failure at one of the guarded
 * steps returns FALSE. The free functions turn the command line and the stored placement numbers
 * into values that InitInstance and PlaceMainWindow act on. Handlers for messages posted to the
 * thread serve the running program afterwards.
 */
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/app_start_services.h"
#include "lmr/frame/auto_start.h"
#include "lmr/frame/live_video_notice.h"
#include "lmr/frame/order_reminder.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/frame/start_downloads.h"
#include "lmr/frame/update/update_hand_over.h"
#include "lmr/frame/update/upgrade_settings.h"
#include "lmr/frame/web_popup_hooks.h"

#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/quote_client_registration.h"
#include "lmr/tables/command_ids.h"

#include "common/config/force_exit.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "common/controls/skin_settings.h"
#include "common/controls/ver_info_dlg.h"
#include "common/store/market_init.h"
#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/string_table.h"
#include "platform/base/sync.h"
#include "platform/window/command_line_info.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_map.h"
#include "platform/window/session_end_signal.h"

#include <cctype>
#include <memory>

namespace {
platform::StringTableRegistrar g_marvaneAppStrings{{CMarvaneApp::kMainFrameResource, "Lumora财经"}};
BOOL g_autoConnect = FALSE;

// Main-window placement of the user settings.
constexpr const char* kPlacementSection = CMainFrame::kPlacementSection;
// The standard place is 1000 wide and 550 high. ComputeMainWindowPlacement uses the horizontal
// pair and the vertical pair independently.
constexpr int kStandardLeft = 100;
constexpr int kStandardRight = 1100;
constexpr int kStandardTop = 100;
constexpr int kStandardBottom = 650;

// The page templates in registration order: page id, frame class, view class. A row whose classes
// are not part of the program yet is left out until they are.
struct PageTemplateRow {
    int pageId;
    // Class names are resolved at run time by CRuntimeClass::FromName, so they must match the
    // runtime class names exactly; a name that is not found drops the row without a message.
    const char* frameClass;
    const char* viewClass;
};
constexpr PageTemplateRow kPageTemplateRows[] = {
    {kSplitPageId, "CChildFrame", "CUOSplitViewBase"},
    {kNewSplitFramePageId, "CChildFrameSplit", "CViewNewSplit"},
    {kStockPoolPageId, "CChildFrameSuperStock", "CViewSuperStock"},
    {CMarvaneApp::kQuotePageId, "CChildFrame", "CViewQuote"},
    {kMultiStockCommand, "CChildFrame", "CViewMulti"},
    {kReportPageId, "CChildFrame", "CViewReport"},
    {kMenuPageCommand, "CChildFrame", "CUOHtmlView"},
    {kInformationPageId, "CChildFrame", "CViewInfo"},
    {kBrowserPageId, "CChildFrame", "CViewInfo"},
    {kChatPageId, "CChildFrame", "CViewChat"},
    {kMeetingPageId, "CChildFrame", "CViewHtmlMeet"},
    {kEducationPageId, "CChildFrame", "CViewHtmlEdu"},
    {kSpecialInfoPageId, "CChildFrame", "CViewSpecial"},
    {kDetailPageId, "CChildFrame", "CViewDetail"},
    {kReportAnalysisPageId, "CChildFrame", "CViewReportAnalysis"},
    {kFinanceAnalysisPageId, "CChildFrame", "CViewFinanceAnalysis"},
    {kDataSearchPageId, "CChildFrame", "CViewSearch"},
    {kBlockHotspotPageId, "CChildFrame", "CFLHomeView"},
    {kInfoTreePageId, "CChildFrame", "CInfoTreeDisp"},
    {kFinanceChartPageId, "CChildFrame", "CUOGraphicFinanceView"},
    {kTwoChartsCommand, "CChildFrame", "CViewCompare"},
    {kArbitrageCommand, "CChildFrame", "CViewTLFX"},
    {kLevel2TrendPageId, "CChildFrame", "CViewLevel2Quote"},
    {kInfoAdvancePageId, "CInfoAdvanceFrame", "CInfoAdvanceViewBase"},
    // The text main menu, opened by the page definition that names its menu's id.
    {26027, "CChildFrame", "CViewMenuPage"},
};

// The words of a command line, split at white space.
std::vector<CString> SplitCommandWords(const CString& commandLine) {
    // Words are never empty, which lets callers read the first character without a length test. "
    // -a  b " gives "-a" and "b".
    std::vector<CString> words;
    const std::string text = static_cast<LPCSTR>(commandLine);
    size_t at = 0;
    while (at < text.size()) {
        // The cast matters for Chinese text: a byte above 127 may be a negative char, and isspace
        // is undefined for negative values other than EOF.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // At trailing white space the skip loop stops at the end of the text, so end equals at and
        // no word is added.
        if (end > at)
            words.emplace_back(text.substr(at, end - at).c_str());
        at = end;
    }
    return words;
}

CString UserSettingsFile() {
    return GetUserPath(50, 0) + "UserSeting.ini";
}

int ReadUserSettingInt(LPCSTR section, LPCSTR key) {
    // The zero remains when the read stores nothing. For "pos" that leads to a maximized window.
    int value = 0;
    GetPublicData()->ReadSettingInt(section, key, &value, UserSettingsFile());
    return value;
}
} // namespace

void StartOfflineFromDisk() {
    // The tables are reloaded before the flag is set, so pages that wait for the flag find them in
    // place.
    ReloadMarketTables();
    SetPageLoadComplete(1);
}

BOOL GetAutoConnectFlag() {
    return g_autoConnect;
}

void SetAutoConnectFlag(BOOL on) {
    g_autoConnect = on;
}

std::vector<CString> CollectCommandSwitches(const CString& commandLine) {
    std::vector<CString> switches;
    for (const CString& word : SplitCommandWords(commandLine))
        if (word.GetAt(0) == '-' || word.GetAt(0) == '/')
            switches.push_back(word.Mid(1));
    return switches;
}

void ApplyCommandSwitches(const CString& commandLine) {
    // Only the first switch is looked at; "SUPPER" is taken and changes nothing.
    const std::vector<CString> switches = CollectCommandSwitches(commandLine);
    // The comparison ignores case. Without the switch the flag keeps its value; nothing here
    // clears it.
    if (!switches.empty() && switches.front().CompareNoCase("StartAutoConnect") == 0)
        g_autoConnect = TRUE;
}

CCommandLineInfo ParseStartCommand(const CString& commandLine) {
    CCommandLineInfo info;
    const std::vector<CString> words = SplitCommandWords(commandLine);
    for (size_t i = 0; i < words.size(); ++i) {
        const bool flag = words[i].GetAt(0) == '-' || words[i].GetAt(0) == '/';
        // ParseParam gets the word without its switch character and is told which word is the
        // last. For "-a b" the calls are ("a", true, false) and ("b", false, true). An empty
        // command line makes no call and leaves the defaults of info.
        info.ParseParam(flag ? words[i].Mid(1) : words[i], flag, i + 1 == words.size());
    }
    // The updater's words are no page file: the plain start follows.
    if (CMarvaneApp::IsUpdaterWord(info.m_strFileName)) {
        // Both the command and the file name are reset, because parsing a plain word as a file
        // name also asks for that file to be opened.
        info.m_nShellCommand = CCommandLineInfo::FileNew;
        info.m_strFileName.Empty();
    }
    return info;
}

MainWindowPlacement ComputeMainWindowPlacement(int pos, int left, int top, int right, int bottom) {
    MainWindowPlacement placement;
    // Placement stays maximized unless pos is 1 and the rectangle is at least 1 by 1. The size is
    // tested on the stored edges, before negative ones are replaced: left -50 and right 900 pass
    // with a width of 950, while -1 and -1 leave the window maximized.
    if (pos != 1 || right - left < 1 || bottom - top < 1)
        return placement;
    if (left < 0 || right < 0) {
        left = kStandardLeft;
        right = kStandardRight;
    }
    // Each direction is replaced as a pair and leaves the other alone. Stored edges left -8, top
    // 40, right 800, bottom 600 give 100, 40, 1100, 600.
    if (top < 0 || bottom < 0) {
        top = kStandardTop;
        bottom = kStandardBottom;
    }
    placement.maximized = false;
    placement.rect = CRect(left, top, right, bottom);
    return placement;
}

CMarvaneApp::CMarvaneApp() {
    SetMarvaneApp(this);
}

CMarvaneApp::~CMarvaneApp() {
    // Another object may have been registered since, and its registration must survive this
    // destructor.
    if (GetMarvaneApp() == this)
        SetMarvaneApp(nullptr);
    // The handle is null here when a second start has already closed it in InitInstance.
    if (m_hInstanceMutex != nullptr)
        ::CloseHandle(m_hInstanceMutex);
}

void CMarvaneApp::SetProfileFile(LPCTSTR lpszPath) {
    // The name is released with free, so whatever is stored in it must come from malloc or strdup,
    // never from new. A null path is stored as an empty string.
    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = strdup(lpszPath != nullptr ? lpszPath : "");
}

const CString& CMarvaneApp::GetConfigFilePath() {
    // The path is built on the first call and kept, so a later change of the settings folder has
    // no effect on it. The returned reference lives as long as the application object.
    if (m_strConfigFilePath.IsEmpty())
        m_strConfigFilePath = GetUserPath(kUserPathSettings, 0) + "Communication.ini";
    return m_strConfigFilePath;
}

void CMarvaneApp::WriteShowRequest() {
    GetPublicData()->WriteSetting("lmrshow", "show", "1", UserSettingsFile(), CString());
}

bool CMarvaneApp::IsUpdaterWord(const CString& text) {
    // The whole text must equal one of the words, whatever its case. InitInstance passes the
    // entire trimmed command line, ParseStartCommand only the file name, so "Update_Ok -x" counts
    // as an updater word for the second but not for the first.
    return text.CompareNoCase("Update_Ok") == 0 || text.CompareNoCase("Update_False") == 0 ||
           text.CompareNoCase("Update") == 0;
}

BOOL CMarvaneApp::InitInstance() {
    // One instance: a second start asks the running one to show itself and ends.
    m_hInstanceMutex = ::CreateMutex(nullptr, FALSE, kInstanceMutexName);
    // The error code must be read directly after CreateMutex, as another system call could
    // overwrite it.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(m_hInstanceMutex);
        // Cleared so that the destructor does not close the handle a second time.
        m_hInstanceMutex = nullptr;
        WriteShowRequest();
        return FALSE;
    }
    const CString commandLine = m_lpCmdLine != nullptr ? m_lpCmdLine : "";
    // A start made by the updater has just been updated.
    CString wholeLine = commandLine;
    wholeLine.Trim();
    if (!IsUpdaterWord(wholeLine))
        CheckConfigUpdate(m_updateFileLists);
    DownloadUrlConfig();
    DownloadAdInfo();
    EndBrowserHelpers();

    StartEmbeddedBrowser();
    ApplyDrawLineDeletion();
    UpgradeSettings();
    // The skin the owner-drawn buttons draw from, fixed for the run.
    InitSkinPaths(GetProfileString("当前皮肤", "当前皮肤", kDefaultSkinName));

    // Login: anything but OK ends the program before any window of its own exists.
    if (LoginRunner) {
        if (LoginRunner() != IDOK)
            return FALSE;
    } else {
        StartOfflineFromDisk();
    }

    // The flag has to be set before ProcessShellCommand opens the first page, because the first
    // page frame looks at it.
    ApplyCommandSwitches(commandLine);

    if (!CUOControlApp::InitInstance())
        return FALSE;
    RegisterProgramPath();

    auto* mainFrame = new CMainFrame;
    if (!mainFrame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        delete mainFrame;
        return FALSE;
    }
    // PlaceMainWindow and the about box work through this pointer, so it is set before either can
    // run.
    m_pMainWnd = mainFrame;
    // From the main window on, a SIGTERM ends the program as the session's end does, keeping the
    // last page; before it the program has nothing to keep.
    platform::DeliverTerminationToWindow(mainFrame->m_hWnd);

    // The templates must exist before ProcessShellCommand, which opens the start page or a page
    // file through them.
    RegisterPageTemplates();

    // Kept before the shell command runs, so that code opening the first page can already read it
    // through GetCommandLineText.
    m_strCommandLine = commandLine;
    CCommandLineInfo shellCommand = ParseStartCommand(commandLine);
    if (!ProcessShellCommand(shellCommand))
        return FALSE;

    // A missing entry reads as 0, which shows the window. When hidden, PlaceMainWindow is left out
    // altogether, so the window is neither moved nor shown by it.
    const bool hidden = ReadIniIntDefault("登录框", "是否隐藏主窗口", 0,
                                          GetUserPath(kUserPathSettings, 0) + "userCheckAddr.cfg") != 0;
    if (!hidden)
        PlaceMainWindow();
    mainFrame->UpdateWindow();
    // Outside trading programs find the main window by its registration.
    CString caption;
    mainFrame->GetWindowText(caption);
    RegisterQuoteClient(caption);
    ShowTipAtStartup(shellCommand);
    if (LoginManagerStarter)
        LoginManagerStarter();
    PrepareTradingBarAtStart();
    // The shared web pop-up waits hidden, so that pages shown later open in a window already made.
    if (GetWebPopupHooks().makeHidden)
        GetWebPopupHooks().makeHidden();
    mainFrame->SetForegroundWindow();
    // From here on a close request closes the program.
    SetProgramReady(true);
    return TRUE;
}

// Thread messages carry no window handle, so they are dispatched to the application object and not
// to a window. Only the about command arrives as an ordinary menu command.
BEGIN_MESSAGE_MAP(CMarvaneApp, CUOControlApp)
ON_COMMAND(kAboutCommand, &CMarvaneApp::OnAppAbout)
ON_THREAD_MESSAGE(CMarvaneApp::kSetAutoStartMessage, &CMarvaneApp::OnSetAutoStart)
ON_THREAD_MESSAGE(kOrderReminderMessage, &CMarvaneApp::OnStrategySignal)
ON_THREAD_MESSAGE(kHelpOverlayMessage, &CMarvaneApp::OnHelpOverlay)
ON_THREAD_MESSAGE(kLiveVideoNoticeMessage, &CMarvaneApp::OnLiveVideoNotice)
END_MESSAGE_MAP()

void CMarvaneApp::OnAppAbout() {
    // The file is looked for each time the box opens, so a picture added or removed during the run
    // takes effect at the next opening.
    const bool picture =
        ::GetFileAttributes(GetUserPath(kUserPathSettings, 0) + "about.bmp") != INVALID_FILE_ATTRIBUTES;
    CVerInfoDlg about(picture ? CVerInfoDlg::kPictureTemplate : CVerInfoDlg::kTextTemplate, m_pMainWnd);
    about.DoModal();
}

void CMarvaneApp::OnSetAutoStart(WPARAM, LPARAM lParam) {
    SetAutoStart(lParam != 0);
}

void CMarvaneApp::OnStrategySignal(WPARAM, LPARAM) {
    // The texts come from TakeOrderReminder and not from the message parameters. An empty result
    // means there is nothing to show, and then no sound is played either.
    const std::optional<OrderReminderTexts> texts = TakeOrderReminder();
    if (!texts)
        return;
    ShowStrategySignal(*texts);
    PlayStrategySound();
}

void CMarvaneApp::OnHelpOverlay(WPARAM wParam, LPARAM lParam) {
    m_helpOverlays.OnMessage(wParam, lParam);
}

// The global function of the same name does the work; inside the class its name is hidden by this
// method, which is why the call needs the leading scope operator. It gets a null window when there
// is no main window.
void CMarvaneApp::OnLiveVideoNotice(WPARAM, LPARAM) {
    ::OnLiveVideoNotice(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr);
}

int CMarvaneApp::ExitInstance() {
    // The base class's exit runs first and its code is saved, because nothing after
    // ForceExitProcess can be counted on to run.
    const int code = CUOControlApp::ExitInstance();
    ForceExitProcess();
    return code;
}

void CMarvaneApp::RegisterPageTemplates() {
    for (const PageTemplateRow& row : kPageTemplateRows) {
        CRuntimeClass* frameClass = CRuntimeClass::FromName(row.frameClass);
        CRuntimeClass* viewClass = CRuntimeClass::FromName(row.viewClass);
        // Both classes are needed to build a template, so one missing class skips the row. If that
        // is the quote page's row, m_pQuotePageTemplate stays null.
        if (frameClass == nullptr || viewClass == nullptr)
            continue;
        auto* pageTemplate =
            new CUOMultiDocTemplate(kPageTemplateResource, RUNTIME_CLASS(CMarvaneDoc), frameClass, viewClass);
        // The same template object goes to two places: the application's template list, and the
        // page manager, which files it under its page id. It must therefore outlive its use in
        // both.
        AddDocTemplate(pageTemplate);
        GetUODocManager()->RegisterTemplate(row.pageId, pageTemplate);
        if (row.pageId == kQuotePageId)
            m_pQuotePageTemplate = pageTemplate;
    }
}

void CMarvaneApp::PlaceMainWindow() {
    // Settings that were never written read as 0, so a first run has pos 0 and opens maximized.
    const MainWindowPlacement placement = ComputeMainWindowPlacement(
        ReadUserSettingInt(kPlacementSection, "pos"), ReadUserSettingInt(kPlacementSection, "left"),
        ReadUserSettingInt(kPlacementSection, "top"), ReadUserSettingInt(kPlacementSection, "right"),
        ReadUserSettingInt(kPlacementSection, "bottom"));
    if (placement.maximized) {
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
        return;
    }
    // The window is moved before it is shown, so it appears at its final place without a visible
    // jump.
    m_pMainWnd->MoveWindow(&placement.rect, TRUE);
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
}
