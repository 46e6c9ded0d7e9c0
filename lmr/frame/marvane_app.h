#pragma once
// The program's application object. Its start makes sure one instance runs, shows the login, builds
// the main window, registers the page templates under their page ids, opens the start page and
// places the main window. A second start leaves a show request for the running one and ends.
// The stored market data under the program folder is never deleted at start: it is the only copy
// of years of bars an offline start reads.
#include "lmr/frame/help_overlays.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/update/update_file_lists.h"

#include "common/config/marvane_app.h"
#include "common/config/uo_config_base.h"
#include "lmr/services/service_slot.h"
#include "platform/base/win_geometry.h"
#include "platform/window/command_line_info.h"

#include <vector>

class CUOMultiDocTemplate;

class CMarvaneApp : public CUOControlApp, public CUOConfigBase, public IMarvaneApp {
public:
    static constexpr const char* kInstanceMutexName = "CReadOracleDBApp";
    static constexpr UINT kMainFrameResource = 128;
    static constexpr UINT kPageTemplateResource = 129;
    static constexpr int kQuotePageId = 65535;
    static constexpr UINT kSetAutoStartMessage = WM_USER + 2001;

    CMarvaneApp();
    ~CMarvaneApp() override;

    BOOL InitInstance() override;
    // The program ends itself at once: the class library's own exit would wait for the workers,
    // which never end. Returns only when the process could not be ended.
    int ExitInstance() override;

    // IMarvaneApp: the application profile.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) override {
        return CWinApp::GetProfileString(lpszSection, lpszEntry, lpszDefault);
    }
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) override {
        return CWinApp::WriteProfileString(lpszSection, lpszEntry, lpszValue);
    }
    void SetProfileFile(LPCTSTR lpszPath) override;

    // The configuration object's file: "Communication.ini" of the settings folder.
    CString GetFileName() override { return GetConfigFilePath(); }
    const CString& GetConfigFilePath();

    CUOMultiDocTemplate* GetQuotePageTemplate() const { return m_pQuotePageTemplate; }
    const CString& GetCommandLineText() const { return m_strCommandLine; }
    void ClearCommandLineText() { m_strCommandLine.Empty(); }

    // The show request a second start leaves for the running instance.
    static void WriteShowRequest();
    // The words with which the configuration updater starts the program.
    static bool IsUpdaterWord(const CString& text);

protected:
    // The about box: the picture face when "about.bmp" lies in the settings folder, else the text face.
    afx_msg void OnAppAbout();
    // The system settings' "开机自动启动": lParam non-zero starts the program at logon.
    afx_msg void OnSetAutoStart(WPARAM wParam, LPARAM lParam);
    // A strategy-trade reminder (lParam an OrderReminderTexts the application owns and frees).
    afx_msg void OnStrategySignal(WPARAM wParam, LPARAM lParam);
    // A page family's first-use help (wParam 1 the start page, 0 the page kind text in lParam).
    afx_msg void OnHelpOverlay(WPARAM wParam, LPARAM lParam);
    // A minute's live programmes (lParam a LiveProgrammeList the application frees).
    afx_msg void OnLiveVideoNotice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RegisterPageTemplates();
    // The main window's placement from the user settings.
    void PlaceMainWindow();

    HANDLE m_hInstanceMutex = nullptr;
    CUOMultiDocTemplate* m_pQuotePageTemplate = nullptr;
    CString m_strCommandLine;
    CString m_strConfigFilePath;
    // The file lists the start-time update check compared.
    UpdateFileLists m_updateFileLists;
    HelpOverlays m_helpOverlays;
};

// The login the start runs: the splash's DoModal result (IDOK goes on). The program installs the
// splash; without one the start goes on from the local store as the splash's offline start does.
inline ServiceSlot<INT_PTR()> LoginRunner{"LoginRunner"};
// Starts the login connection manager, which speaks for the program to the trading container until
// the program ends. The program installs it.
inline ServiceSlot<void()> LoginManagerStarter{"LoginManagerStarter"};
// The offline start: the market tables reloaded from disk and the pages allowed to ask for data.
void StartOfflineFromDisk();

// Set by the "StartAutoConnect" switch; the first page frame connects at once when it is set.
BOOL GetAutoConnectFlag();
void SetAutoConnectFlag(BOOL on);
// Where the main window goes: maximized, or normal at the rectangle. Out of "UserSeting.ini"
// [主窗口]; a negative edge puts the window at the standard place of that direction.
struct MainWindowPlacement {
    bool maximized = true;
    CRect rect;
};
MainWindowPlacement ComputeMainWindowPlacement(int pos, int left, int top, int right, int bottom);

// The switches of a command line: the words after "-" or "/", in order.
std::vector<CString> CollectCommandSwitches(const CString& commandLine);
// The auto-connect flag of the command line's first switch, "StartAutoConnect".
void ApplyCommandSwitches(const CString& commandLine);
// What the start opens: the first word that is no switch names a page file, unless it is one of the
// updater's words; without one the start page.
CCommandLineInfo ParseStartCommand(const CString& commandLine);
