#include "lmr/frame/uo_control_app.h"

#include "lmr/chart/framework/current_keyboard.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/api_outside_libraries.h"
#include "lmr/frame/page_routes.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"
#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"
#include "platform/base/exception.h"
#include "platform/window/command_line_info.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"

#include <cstdlib>
#include <cstring>

namespace {
// The ex-rights mode in the profile and the option bits it stands for.
constexpr const char* kExRightsSection = "system";
constexpr const char* kExRightsKey = "除权设置";
constexpr WPARAM kSwallowedKeyUp = 123;

void ApplyExRightsMode(CPublicData* settings, int mode) {
    settings->ClearOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
    if (mode == -1)
        settings->SetOptionBits(kAutoExRightsOption, 0);
    else if (mode == 1)
        settings->SetOptionBits(kAutoExRightsOption | kBackwardExRightsOption, 0);
}

// The colours and fonts the user chose last time. A zoom left in force scales the fonts again, as
// the zoom commands did: until a font template is chosen, those of the first one.
void ApplyCurrentTemplates(CPublicData* settings) {
    CString colour;
    CString font;
    CString key;
    settings->GetCurrentTemplates(colour, font, key);
    if (settings->GetFontZoom() != 1.0)
        font = FontSchemeToZoom(font);
    ApplySchemes(colour, font, kConfigColours | kConfigFonts, nullptr);
}

// The profile's value of the options, as the table read at start maps it back.
int ExRightsModeOf(CPublicData* settings) {
    if (settings->TestOptionBits(kAutoExRightsOption, 0) == 0)
        return 0;
    return settings->TestOptionBits(kBackwardExRightsOption, 0) != 0 ? 1 : -1;
}
} // namespace

BEGIN_MESSAGE_MAP(CUOControlApp, CWinApp)
ON_COMMAND(kNewPageCommand, &CUOControlApp::OnNewPage)
ON_COMMAND(kOpenPageCommand, &CWinApp::OnFileOpen)
ON_COMMAND(kAppExitCommand, &CUOControlApp::OnAppExit)
END_MESSAGE_MAP()

CUOControlApp::CUOControlApp() = default;

void CUOControlApp::OnNewPage() {
    // A new page starts from the templates, not from the page file opened last.
    WriteProfileString("System", "LastOpenDoc", nullptr);
    OnFileNew();
}

void CUOControlApp::OnAppExit() {
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CUOControlApp::InitInstance() {
    const CString profile = GetUserPath(kUserPathSettings, 0) + kProfileFileName;
    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = strdup(profile);
    g_defaultSettingsFile = profile;
    // The resource library, when installed, is handed the program folder once and let go again;
    // what it makes of the folder is its own affair.
    {
        CResourceDllApi resources;
        resources.Load();
        resources.ZovLoad(GetAppPath(), 0);
    }
    CPublicData* settings = GetPublicData();
    settings->InitDefaults();
    // The system parameters the user confirmed last time.
    ApplyStoredOptions();
    settings->LoadWindowStyle();
    ApplyCurrentTemplates(settings);
    LoadCurrentKeyboard(nullptr);
    ApplyExRightsMode(settings, static_cast<int>(GetProfileInt(kExRightsSection, kExRightsKey, 0)));
    // Every start begins with the price axis of day charts on the left.
    settings->ClearOptionBits(kRightPriceAxisOption, 0);
    InstallPageRoutes(m_pageRoutes);
    return TRUE;
}

int CUOControlApp::ExitInstance() {
    SaveExRightsMode();
    ReleaseChartGlobals();
    return CWinApp::ExitInstance();
}

void CUOControlApp::SaveExRightsMode() {
    WriteProfileInt(kExRightsSection, kExRightsKey, ExRightsModeOf(GetPublicData()));
}

void CUOControlApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (m_pDocManager == nullptr)
        m_pDocManager = new CUODocManager;
    CWinApp::AddDocTemplate(pTemplate);
}

CUODocManager* CUOControlApp::GetUODocManager() const {
    return dynamic_cast<CUODocManager*>(m_pDocManager);
}

BOOL CUOControlApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    if (rCmdInfo.m_nShellCommand != CCommandLineInfo::FileNew)
        return CWinApp::ProcessShellCommand(rCmdInfo);
    CUODocManager* manager = GetUODocManager();
    if (manager == nullptr)
        return m_pMainWnd != nullptr;
    WriteProfileString("System", "LastOpenDoc", nullptr);
    manager->OpenStartPage();
    // No start page opened: the first page of the templates stands in.
    if (GetActiveChildFrame() == nullptr)
        manager->OnFileNew();
    return m_pMainWnd != nullptr;
}

BOOL CUOControlApp::PreTranslateMessage(MSG* pMsg) {
    // F12's release belongs to no window.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == kSwallowedKeyUp)
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

void CUOControlApp::ShowTipAtStartup(const CCommandLineInfo& startCommand) {
    if (!startCommand.m_bShowSplash)
        return;
    if (StartupTipRunner)
        StartupTipRunner();
}

CUOChildFrame* OpenPageFrame(int pageId, int create) {
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr;
    if (manager == nullptr)
        return nullptr;
    try {
        CUOChildFrame* frame = manager->OpenPageFrame(pageId, create);
        return frame != nullptr && ::IsWindow(frame->m_hWnd) ? frame : nullptr;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}
