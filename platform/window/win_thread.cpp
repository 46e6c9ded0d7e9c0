/*
 * Starts threads that each have a CWinThread object, and runs their message loops or plain thread
 * functions. AfxBeginThread makes the object, CreateThread starts the system thread and prepares
 * its queue, and threadEntry calls either the thread function or InitInstance and Run. Run
 * alternates idle work with PumpMessage, which fetches a message, offers it to PreTranslateMessage
 * and dispatches what is left. Thread-local variables tie the free functions to the running
 * thread; where no thread object is set, they turn to the application object.
 */
#include "platform/window/win_thread.h"

#include "platform/base/threads.h"
#include "platform/window/message_map.h"
#include "platform/window/thread_queue.h"
#include "platform/window/win_app.h"

namespace {

// Set only in threadEntry, so it stays null on a thread that did not start there, such as the one
// running AfxWinMain.
thread_local CWinThread* currentThread = nullptr;
// Kept apart from m_msgCur so that AfxGetCurrentMessage also works on a thread without a
// CWinThread object.
thread_local MSG currentMessage{};

DWORD WINAPI threadEntry(LPVOID param) {
    auto* thread = static_cast<CWinThread*>(param);
    currentThread = thread;
    platform::CurrentQueue(); // takes the queue CreateThread prepared
    // Runs also when the thread leaves through AfxEndThread.
    struct Finish {
        CWinThread* thread;
        ~Finish() {
            // Order matters: the clean-up and the reset of currentThread come first, because
            // Delete may free the object. The exit code has been computed by then, so it does not
            // depend on the object any more.
            CWnd::DeleteTempMap();
            currentThread = nullptr;
            if (thread->m_bAutoDelete)
                thread->Delete();
        }
    } finish{thread};
    // A thread function takes the place of InitInstance, Run and ExitInstance; none of them is
    // called for such a thread.
    if (thread->m_pfnThreadProc)
        return thread->m_pfnThreadProc(thread->m_pThreadParams);
    if (!thread->InitInstance())
        return static_cast<DWORD>(thread->ExitInstance());
    return static_cast<DWORD>(thread->Run());
}

CWinThread* start(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                  LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    // Held suspended whatever the caller asked for, so the thread cannot finish and delete its
    // object while this function still uses it.
    if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        thread->Delete();
        return nullptr;
    }
    thread->SetThreadPriority(nPriority);
    // Last use of the object here: once resumed, an auto-deleting thread may free it at any
    // moment. A caller who needs the pointer can pass CREATE_SUSPENDED and resume the thread
    // itself.
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {}

CWinThread::~CWinThread() {
    if (m_hThread)
        CloseHandle(m_hThread);
    // The variable read here is that of the destroying thread, so it is cleared only when the
    // object dies on the thread it stands for.
    if (currentThread == this)
        currentThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    // Started suspended so its queue exists before anyone can post to it.
    m_hThread = ::CreateThread(lpSecurityAttrs, nStackSize, threadEntry, this,
                               dwCreateFlags | CREATE_SUSPENDED, &m_nThreadID);
    if (!m_hThread)
        return FALSE;
    // Needs the id that ::CreateThread has just stored in m_nThreadID, and has to come before the
    // resume below.
    platform::PrepareThreadQueue(m_nThreadID);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

DWORD CWinThread::ResumeThread() {
    return ::ResumeThread(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int nPriority) {
    m_nPriority = nPriority;
    return TRUE;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

CWnd* CWinThread::GetMainWnd() {
    return m_pMainWnd;
}

// FALSE makes threadEntry go to ExitInstance at once, so a derived class has to override this to
// reach Run.
BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::Run() {
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // Idle work goes on only while the queue is empty, since PM_NOREMOVE looks without taking
        // the message. With the OnIdle below, the counts are 0, then 1, and then the loop blocks
        // in PumpMessage.
        while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        // Empties the queue before idle work gets another chance; the pump's FALSE, given for
        // WM_QUIT, is the only way out of the loop.
        do {
            if (!PumpMessage())
                return ExitInstance();
            // A message that counts starts a new idle round from 0; others leave idle as it is, so
            // a finished round stays finished.
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // Dispatching has no window to deliver such a message to, so the thread's own message map is
    // searched. TRUE tells PumpMessage that it has been handled.
    if (!pMsg->hwnd) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMsg->message, 0, 0);
        if (e) {
            AFX_DISPATCH d{pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr, 0};
            e->pfn(this, d);
            return TRUE;
        }
        return FALSE;
    }
    CWnd* main = GetMainWnd();
    return CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, pMsg);
}

BOOL CWinThread::PumpMessage() {
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) {
        currentMessage = m_msgCur;
        return FALSE;
    }
    // Stored before translation and dispatch, so handlers can already ask AfxGetCurrentMessage
    // about the message they are handling.
    currentMessage = m_msgCur;
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
    // The first step updates the interface of a visible main window and returns TRUE even without
    // one, so that the clean-up step with count 1 follows.
    if (lCount <= 0) {
        CWnd* main = GetMainWnd();
        if (main && main->m_hWnd && main->IsWindowVisible()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
        return TRUE;
    }
    // Temporary window objects go away here, so code must not keep a pointer to one beyond the
    // handling of the current message.
    CWnd::DeleteTempMap();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    // Timers, paints, mouse moves that did not move and the loop's own wake-ups do not restart idle
    // work: an idle update that repaints what it updated (a tool bar's buttons) would otherwise
    // update, paint and update again for as long as the program runs.
    static thread_local POINT lastMouse{-1, -1};
    if (pMsg->message == WM_MOUSEMOVE) {
        // Two moves in a row at (10, 20) give TRUE and then FALSE. The position is thread-local,
        // so the loops of different threads do not disturb each other.
        bool moved = pMsg->pt.x != lastMouse.x || pMsg->pt.y != lastMouse.y;
        lastMouse = pMsg->pt;
        return moved;
    }
    return pMsg->message != WM_TIMER && pMsg->message != WM_PAINT && pMsg->message != WM_NULL &&
           pMsg->message != WM_KICKIDLE;
}

int CWinThread::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

void CWinThread::Delete() {
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pfnThreadProc)
        return nullptr;
    return start(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags,
                 lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    CObject* object = pThreadClass ? pThreadClass->CreateObject() : nullptr;
    // An object of another class is refused and deleted below; deleting null there does nothing.
    auto* thread =
        object && object->IsKindOf(RUNTIME_CLASS(CWinThread)) ? static_cast<CWinThread*>(object) : nullptr;
    if (!thread) {
        delete object;
        return nullptr;
    }
    return start(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AfxEndThread(UINT nExitCode, BOOL bDelete) {
    // The flag has to be cleared before ExitThread, because Finish reads it on the way out and
    // would otherwise delete the object.
    if (currentThread && !bDelete)
        currentThread->m_bAutoDelete = FALSE;
    ExitThread(nExitCode);
}

CWinThread* AfxGetThread() {
    if (currentThread)
        return currentThread;
    CWinApp* app = AfxGetApp();
    // The id check keeps other threads from taking the application object for their own and
    // pumping messages through it.
    return app && app->m_nThreadID == GetCurrentThreadId() ? app : nullptr;
}

// The running thread's window comes first; a thread without one gets the application's main
// window, although that belongs to another thread.
CWnd* AfxGetMainWnd() {
    CWinThread* thread = currentThread;
    if (thread && thread->GetMainWnd())
        return thread->GetMainWnd();
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

BOOL AfxPumpMessage() {
    if (CWinThread* thread = AfxGetThread()) {
        BOOL more = thread->PumpMessage();
        currentMessage = thread->m_msgCur;
        return more;
    }
    // Without a thread object the message is read straight into the thread-local record, and no
    // main window is passed to the pre-translation walk.
    MSG& msg = currentMessage;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    if (msg.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

// The pointer refers to the calling thread's record, whose contents change with the next message
// pumped; copy it to keep it.
const MSG* AfxGetCurrentMessage() {
    return &currentMessage;
}
