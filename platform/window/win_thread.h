#pragma once
// Threads of the class library: worker threads that run one function, and user-interface threads
// with their own message loop, idle processing and main window.
#include "platform/base/kernel_objects.h"
#include "platform/window/wnd.h"

#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    // Thread priorities are recorded only; the scheduler treats our threads alike.
    BOOL SetThreadPriority(int nPriority);
    int GetThreadPriority() const { return m_nPriority; }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    operator HANDLE() const { return m_hThread; }

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    // The message loop: idle processing while the queue is empty, until WM_QUIT; returns ExitInstance().
    virtual int Run();
    // Thread messages go to the thread's message map; window messages to PreTranslateMessage of the
    // window and its parents up to the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount 0: command-user-interface updates of the main window (more idle work follows); 1: temporary
    // objects freed (done).
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual void Delete();

protected:
    int m_nPriority = THREAD_PRIORITY_NORMAL;
    DECLARE_MESSAGE_MAP()
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// A user-interface thread of the given class (created by its run-time class).
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The calling thread's object (the application object on the main thread), or null.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
// Takes and handles one message through the calling thread's PreTranslateMessage; FALSE on WM_QUIT.
BOOL AfxPumpMessage();
// The message the calling thread's loop took last.
const MSG* AfxGetCurrentMessage();
