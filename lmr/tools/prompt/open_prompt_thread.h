#pragma once
// The notices' own user-interface thread: a notice stays shown and answers the mouse whatever the main
// thread is doing. Mode 1 notices replace the previous one in a new thread and window; the notices of
// other modes share one thread whose window takes each new text.
#include "lmr/tools/prompt/dlg_prompt.h"

#include "platform/window/win_thread.h"

#include <atomic>

struct PromptRequest {
    CString text;
    int mode = 0;
    // The main window for modes other than 0, else none.
    HWND owner = nullptr;
    // The slot (0 shared, 1 replaceable) the thread fills.
    int slot = 0;
};

class COpenPromptThread : public CWinThread {
    DECLARE_DYNCREATE(COpenPromptThread)
public:
    COpenPromptThread();
    ~COpenPromptThread() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The notice window once the thread has made it; none before and after.
    HWND NoticeWindow() const { return m_noticeWindow; }
    // Told by the notice window as it goes; the thread then ends.
    void NoticeClosed();

    PromptRequest m_request;

private:
    CDlgPrompt* m_pNotice = nullptr;
    std::atomic<HWND> m_noticeWindow{nullptr};
};

// The notices' entry: trims the text (blanks only show nothing) and hands it to the thread of its
// mode. The program installs it as the sink of the page frames' notices.
void ShowPromptOnThread(const CString& text, int mode);
// The notice window of a mode's thread, or none (tests and the shutdown).
HWND PromptWindowOfMode(int mode);
// The thread of that request, started, or none when it cannot be made.
COpenPromptThread* BeginPromptThread(const PromptRequest& request);
