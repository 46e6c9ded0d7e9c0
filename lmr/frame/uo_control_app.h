#pragma once
// The application base between the class library's application and the program's own: it makes
// "Quillmere.ini" of the settings folder the application profile and the settings' fallback file,
// builds the built-in settings, restores the ex-rights mode, keeps the page templates in the page
// document manager and opens the start page for the plain start.
#include "lmr/services/service_slot.h"
#include "platform/window/win_app.h"

class CCommandLineInfo;
class CUOChildFrame;
class CUODocManager;

class CUOControlApp : public CWinApp {
public:
    static constexpr const char* kProfileFileName = "Quillmere.ini";

    CUOControlApp();

    // Profile, settings defaults, ex-rights mode; 1.
    BOOL InitInstance() override;
    // Writes the ex-rights mode back (SaveExRightsMode), so the user's choice holds at the next start.
    int ExitInstance() override;
    // The ex-rights options as the profile keeps them: -1 automatic, 1 automatic and backward, 0 off.
    // The main window's close calls it too, since the program ends its process before its exit.
    void SaveExRightsMode();
    // Makes the page document manager on the first call.
    void AddDocTemplate(CDocTemplate* pTemplate);
    // The plain start opens the start page; a file named on the command line is opened.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    CUODocManager* GetUODocManager() const;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The tip-of-the-day dialog lives above the frame. On demand it is the runner of its command; at
    // start-up the program installs what offers it, and the dialog itself decides whether the user
    // still wants it then.
    inline static ServiceSlot<void()> StartupTipRunner{"CUOControlApp::StartupTipRunner"};
    // The tip at start-up, when the command line asks for the start-up screen; nothing without a
    // runner.
    void ShowTipAtStartup(const CCommandLineInfo& startCommand);

protected:
    // The application's exit command: the main window closes as when the user closes it, through its
    // close sequence.
    afx_msg void OnNewPage();
    afx_msg void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    // The roads from the pages to the page frames, open while the application runs.
    ServiceSet m_pageRoutes;
};

// The live page frame of the page id (-1 the default page), brought to the front when create is
// set; null when there is no page document manager or the frame is not a window.
CUOChildFrame* OpenPageFrame(int pageId, int create);
