#include "lmr/tools/prompt/open_prompt_thread.h"

#include "platform/base/threads.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <memory>
#include <mutex>

IMPLEMENT_DYNCREATE(COpenPromptThread, CWinThread)

namespace {

constexpr int kReplacingMode = 1;
constexpr int kSharedSlot = 0;
constexpr int kReplacingSlot = 1;
constexpr UINT kOwnedShowMs = 5000;
constexpr UINT kUnownedShowMs = 1000;
// Posted to a notice window from the main thread: a new text (lParam, a CString the window frees) or
// hide before close. A window's own thread is the only one that touches it.
constexpr UINT kPromptTextMessage = WM_APP + 0x147;
constexpr UINT kPromptHideMessage = WM_APP + 0x148;

// The two slots, read and written by the main thread and emptied by an ending prompt thread.
struct PromptSlots {
    std::mutex lock;
    COpenPromptThread* threads[2] = {nullptr, nullptr};
};

PromptSlots& Slots() {
    static PromptSlots slots;
    return slots;
}

// A notice window that takes its texts and hides from messages, so that other threads only post.
class CThreadPrompt : public CDlgPrompt {
public:
    using CDlgPrompt::CDlgPrompt;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kPromptTextMessage) {
            std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
            if (text)
                SetNoticeText(*text, 1);
            return 0;
        }
        if (message == kPromptHideMessage) {
            ShowWindow(SW_HIDE);
            return 0;
        }
        if (message == WM_NCDESTROY) {
            // The thread lives as long as its notice: it forgets the window before the window
            // deletes itself, and ends.
            if (auto* thread = dynamic_cast<COpenPromptThread*>(AfxGetThread());
                thread && thread->m_pMainWnd == this) {
                thread->NoticeClosed();
                ::PostQuitMessage(0);
            }
        }
        return CDlgPrompt::WindowProc(message, wParam, lParam);
    }
};

void PostText(HWND window, const CString& text) {
    auto posted = std::make_unique<CString>(text);
    if (::PostMessage(window, kPromptTextMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
        posted.release();
}

} // namespace

COpenPromptThread::COpenPromptThread() = default;

COpenPromptThread::~COpenPromptThread() {
    PromptSlots& slots = Slots();
    std::lock_guard guard(slots.lock);
    for (COpenPromptThread*& slot : slots.threads)
        if (slot == this)
            slot = nullptr;
}

BOOL COpenPromptThread::InitInstance() {
    auto* notice = new CThreadPrompt(nullptr, m_request.text, &m_pNotice, CDlgPrompt::kTemplateId, 0);
    if (notice->m_hWnd == nullptr) {
        m_pNotice = nullptr;
        delete notice;
        return FALSE;
    }
    notice->CenterWindow();
    m_pMainWnd = notice;
    if (m_request.owner != nullptr)
        ::SetWindowLongPtr(notice->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_request.owner));
    notice->SetTimer(notice->ShowTimerId(), m_request.mode != 0 ? kOwnedShowMs : kUnownedShowMs, nullptr);
    m_noticeWindow = notice->m_hWnd;
    return TRUE;
}

void COpenPromptThread::NoticeClosed() {
    m_noticeWindow = nullptr;
    m_pMainWnd = nullptr;
}

int COpenPromptThread::ExitInstance() {
    m_noticeWindow = nullptr;
    return CWinThread::ExitInstance();
}

COpenPromptThread* BeginPromptThread(const PromptRequest& request) {
    auto* thread = static_cast<COpenPromptThread*>(RUNTIME_CLASS(COpenPromptThread)->CreateObject());
    if (thread == nullptr)
        return nullptr;
    thread->m_request = request;
    if (!thread->CreateThread(CREATE_SUSPENDED)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(THREAD_PRIORITY_HIGHEST);
    thread->ResumeThread();
    return thread;
}

void ShowPromptOnThread(const CString& text, int mode) {
    CString notice = text;
    notice.Trim();
    if (notice.IsEmpty())
        return;
    PromptRequest request;
    request.text = notice;
    request.mode = mode;
    if (mode != 0)
        if (CWnd* main = AfxGetMainWnd())
            request.owner = main->m_hWnd;
    PromptSlots& slots = Slots();
    std::lock_guard guard(slots.lock);
    if (mode == kReplacingMode) {
        if (COpenPromptThread* previous = slots.threads[kReplacingSlot]) {
            if (HWND window = previous->NoticeWindow()) {
                ::PostMessage(window, kPromptHideMessage, 0, 0);
                ::PostMessage(window, WM_CLOSE, 0, 0);
            }
            slots.threads[kReplacingSlot] = nullptr;
        }
        request.slot = kReplacingSlot;
        // A new thread shows the request's text once its window is made.
        slots.threads[kReplacingSlot] = BeginPromptThread(request);
        return;
    }
    request.slot = kSharedSlot;
    if (slots.threads[kSharedSlot] == nullptr) {
        slots.threads[kSharedSlot] = BeginPromptThread(request);
        return;
    }
    if (HWND window = slots.threads[kSharedSlot]->NoticeWindow())
        PostText(window, notice);
}

HWND PromptWindowOfMode(int mode) {
    PromptSlots& slots = Slots();
    std::lock_guard guard(slots.lock);
    COpenPromptThread* thread = slots.threads[mode == kReplacingMode ? kReplacingSlot : kSharedSlot];
    return thread != nullptr ? thread->NoticeWindow() : nullptr;
}
