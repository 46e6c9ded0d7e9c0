#include "platform/window/wnd.h"

#include <atomic>
#include <string>
#include <thread>

#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/poll_until.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

std::vector<std::string> g_calls;
UINT g_registered = 0;

void note(const std::string& what) {
    g_calls.push_back(what);
}

constexpr UINT kNotifyA = 0xFFFFFFF0; // notification codes are negative numbers, like the common ones
constexpr UINT kNotifyB = 0xFFFFFFEF;

class CBaseView : public CWnd {
public:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        note(std::string("create ") + cs->lpszName);
        return 0;
    }
    afx_msg void OnSize(UINT type, int cx, int cy) {
        note("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg void OnTimer(UINT_PTR id) { note("base timer " + std::to_string(id)); }
    afx_msg void OnLButtonDown(UINT flags, CPoint pt) {
        note("lbutton " + std::to_string(flags) + " " + std::to_string(pt.x) + "," + std::to_string(pt.y));
    }
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
        note("key " + std::to_string(ch) + " " + std::to_string(repeat) + " " + std::to_string(flags & 0xFF));
    }
    LRESULT OnUserMessage(WPARAM w, LPARAM l) {
        note("user " + std::to_string(w) + " " + std::to_string(l));
        return 77;
    }
    LRESULT OnRegistered(WPARAM w, LPARAM) {
        note("registered " + std::to_string(w));
        return 5;
    }
    void OnSave() { note("save"); }
    void OnPage(UINT id) { note("page " + std::to_string(id)); }
    void OnUpdateSave(CCmdUI* ui) {
        note("update save");
        ui->Enable(FALSE);
    }
    void OnUpdatePage(CCmdUI* ui) { ui->Enable(ui->m_nID % 2 == 0); }
    void OnNotifyA(NMHDR* n, LRESULT* result) {
        note("notify A from " + std::to_string(n->idFrom));
        *result = 9;
    }
    void OnNotifyRange(UINT id, NMHDR*, LRESULT*) { note("notify range " + std::to_string(id)); }
    void OnControlChanged() { note("control changed"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_USER + 1, &CBaseView::OnUserMessage)
ON_REGISTERED_MESSAGE(g_registered, &CBaseView::OnRegistered)
ON_COMMAND(100, &CBaseView::OnSave)
ON_COMMAND_RANGE(200, 210, &CBaseView::OnPage)
ON_UPDATE_COMMAND_UI(100, &CBaseView::OnUpdateSave)
ON_UPDATE_COMMAND_UI_RANGE(200, 210, &CBaseView::OnUpdatePage)
ON_NOTIFY(kNotifyA, 300, &CBaseView::OnNotifyA)
ON_NOTIFY_RANGE(kNotifyB, 310, 319, &CBaseView::OnNotifyRange)
ON_CONTROL(5, 400, &CBaseView::OnControlChanged)
END_MESSAGE_MAP()

// Overrides one handler and adds a command; the rest comes from the base class's map.
class CDerivedView : public CBaseView {
public:
    afx_msg void OnTimer(UINT_PTR id) { note("derived timer " + std::to_string(id)); }
    void OnPageFive() { note("page five"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedView, CBaseView)
ON_WM_TIMER()
ON_COMMAND(205, &CDerivedView::OnPageFive)
END_MESSAGE_MAP()

class WndTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(WndTest, MessageMapsDispatchThroughTheClassChain) {
    CDerivedView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(view.m_hWnd), &view);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"create main", "size 0 120x80"}));
    g_calls.clear();
    g_registered = RegisterWindowMessage("LMR_TEST_VIEW_MESSAGE"); // registered after the map was built

    EXPECT_EQ(view.SendMessage(WM_USER + 1, 3, 4), 77);
    EXPECT_EQ(view.SendMessage(g_registered, 8, 0), 5);
    view.SendMessage(WM_TIMER, 12);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 7));
    view.SendMessage(WM_KEYDOWN, VK_F5, 1 | (0x3F << 16));
    view.SendMessage(WM_COMMAND, 100);
    view.SendMessage(WM_COMMAND, 204);
    view.SendMessage(WM_COMMAND, 205); // the derived class's own entry wins over the base range
    view.SendMessage(WM_COMMAND, 211); // outside every range: nobody
    view.SendMessage(WM_COMMAND, MAKEWPARAM(206, 1)); // an accelerator key's command
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"user 3 4", "registered 8", "derived timer 12", "lbutton 1 -3,7",
                                        "key 116 1 63", "save", "page 204", "page five", "page 206"}));
}

TEST_F(WndTest, FailedRegistrationNeverMatchesTheNullMessage) {
    CBaseView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "v", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    g_calls.clear();
    g_registered = 0; // what a failed registration leaves
    EXPECT_EQ(view.SendMessage(WM_NULL, 8, 0), 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(WndTest, NotificationsAndControlCodesFindTheirEntries) {
    CBaseView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "v", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND control = CreateTestWindow(nullptr, WS_CHILD, {0, 0, 5, 5}, view.m_hWnd);
    g_calls.clear();
    struct Case {
        UINT code;
        UINT id;
        LRESULT result;
        std::vector<std::string> calls;
    } cases[] = {
        {kNotifyA, 300, 9, {"notify A from 300"}},
        {kNotifyA, 301, 0, {}},
        {kNotifyB, 310, 0, {"notify range 310"}},
        {kNotifyB, 319, 0, {"notify range 319"}},
        {kNotifyB, 320, 0, {}},
    };
    for (auto& c : cases) {
        g_calls.clear();
        NMHDR n{control, c.id, c.code};
        EXPECT_EQ(view.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&n)), c.result) << c.id;
        EXPECT_EQ(g_calls, c.calls) << c.id;
    }
    g_calls.clear();
    view.SendMessage(WM_COMMAND, MAKEWPARAM(400, 5), reinterpret_cast<LPARAM>(control));
    view.SendMessage(WM_COMMAND, MAKEWPARAM(400, 6), reinterpret_cast<LPARAM>(control));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"control changed"}));
}

// A control that handles some of its own notifications.
class CSelfHandlingCtrl : public CWnd {
public:
    void OnReflectedA(NMHDR*, LRESULT* result) {
        note("ctrl A");
        *result = 4;
    }
    BOOL OnReflectedB(NMHDR*, LRESULT*) {
        note("ctrl B");
        return FALSE; // the parent sees it too
    }
    void OnReflectedChange() { note("ctrl change"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfHandlingCtrl, CWnd)
ON_NOTIFY_REFLECT(kNotifyA, &CSelfHandlingCtrl::OnReflectedA)
ON_NOTIFY_REFLECT_EX(kNotifyB, &CSelfHandlingCtrl::OnReflectedB)
ON_CONTROL_REFLECT(5, &CSelfHandlingCtrl::OnReflectedChange)
END_MESSAGE_MAP()

TEST_F(WndTest, ReflectionLetsTheControlAnswerFirst) {
    CBaseView parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CSelfHandlingCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &parent, 300));
    g_calls.clear();
    NMHDR a{ctrl.m_hWnd, 300, kNotifyA};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&a)), 4);
    NMHDR b{ctrl.m_hWnd, 315, kNotifyB};
    parent.SendMessage(WM_NOTIFY, 315, reinterpret_cast<LPARAM>(&b));
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(400, 5), reinterpret_cast<LPARAM>(ctrl.m_hWnd));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ctrl A", "ctrl B", "notify range 315", "ctrl change"}));
}

// A child that says it is a button, as the button control does; its style says which kind.
LRESULT CALLBACK ButtonLikeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WndTest, CommandUserInterfaceUpdatesFollowTheHandlers) {
    CBaseView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "v", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    RegisterLoggingClass("Ctl");
    RegisterLoggingClass("ButtonLike", 0, ButtonLikeProc);
    // 100 and 203 have handlers that grey them; 202 one that enables it; the rest have none, and
    // only a button the user does not set himself is greyed for that.
    struct Case {
        int id;
        const char* cls;
        DWORD style;
        bool enabledAfter;
    } cases[] = {
        {100, "ButtonLike", BS_PUSHBUTTON, false},
        {202, "ButtonLike", BS_PUSHBUTTON, true},
        {203, "Ctl", 0, false},
        {400, "ButtonLike", BS_PUSHBUTTON, false},
        {999, "ButtonLike", BS_OWNERDRAW, false},
        {401, "Ctl", 0, true},
        {402, "ButtonLike", BS_AUTOCHECKBOX, true},
        {403, "ButtonLike", BS_AUTORADIOBUTTON, true},
        {404, "ButtonLike", BS_GROUPBOX, true},
    };
    std::vector<HWND> controls;
    for (auto& c : cases)
        controls.push_back(CreateWindowEx(0, c.cls, "", WS_CHILD | c.style, 0, 0, 1, 1, view.m_hWnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), nullptr,
                                          nullptr));
    view.UpdateDialogControls(&view, TRUE);
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(IsWindowEnabled(controls[i]) != 0, cases[i].enabledAfter) << cases[i].id;
}

class CFilter : public CWnd {
public:
    explicit CFilter(std::string name, bool eat) : name_(std::move(name)), eat_(eat) {}
    BOOL PreTranslateMessage(MSG* msg) override {
        note(name_ + " pre");
        return eat_ && msg->message == WM_KEYDOWN;
    }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { note(name_ + " keydown"); }
    DECLARE_MESSAGE_MAP()

private:
    std::string name_;
    bool eat_;
};

BEGIN_MESSAGE_MAP(CFilter, CWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, PreTranslateMessageWalksUpTheParents) {
    CFilter top("top", true), middle("middle", false), leaf("leaf", false);
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(middle.Create(nullptr, "", 0, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(leaf.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &middle, 2));
    g_calls.clear();
    ::PostMessage(leaf.m_hWnd, WM_KEYDOWN, 'A', 1);
    ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf pre", "middle pre", "top pre"}));

    g_calls.clear();
    MSG msg{leaf.m_hWnd, WM_KEYDOWN, 'A', 1, 0, {}};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.m_hWnd, &msg)); // stops at the middle window
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf pre", "middle pre"}));

    g_calls.clear();
    ::PostMessage(leaf.m_hWnd, WM_KEYUP, 'A', 1); // not eaten: reaches the window
    ::PostMessage(leaf.m_hWnd, WM_KEYDOWN, 'A', 1);
    leaf.SendMessage(WM_KEYDOWN, 'A', 1);
    ASSERT_TRUE(AfxPumpMessage());
    ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string("leaf keydown")),
              1); // only the sent one
}

class CModalWnd : public CWnd {
public:
    HWND owner = nullptr;
    bool ownerDisabledDuringLoop = false;
    int enterIdle = 0;
    afx_msg void OnTimer(UINT_PTR id) {
        ownerDisabledDuringLoop = owner && !::IsWindowEnabled(owner);
        KillTimer(id);
        EndModalLoop(42);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModalWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

class COwnerWnd : public CWnd {
public:
    int enterIdle = 0;
    // The first idle moment of the modal loop lets the modal window's timer come due.
    FakeClock* clock = nullptr;
    LRESULT OnEnterIdle(WPARAM, LPARAM) {
        if (++enterIdle == 1 && clock)
            clock->Advance(500);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
ON_MESSAGE(WM_ENTERIDLE, &COwnerWnd::OnEnterIdle)
END_MESSAGE_MAP()

TEST_F(WndTest, ModalLoopEndedFromATimerWithTheOwnerDisabled) {
    FakeClock clock;
    COwnerWnd owner;
    owner.clock = &clock;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CModalWnd modal;
    ASSERT_TRUE(modal.CreateEx(0, nullptr, "modal", WS_POPUP, 10, 10, 100, 50, owner.m_hWnd, nullptr));
    modal.owner = owner.m_hWnd;
    modal.SetTimer(reinterpret_cast<UINT_PTR>(&modal), 500, nullptr);
    EXPECT_EQ(platform::RunModal(modal, owner.m_hWnd, 0), 42);
    EXPECT_TRUE(modal.ownerDisabledDuringLoop);
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    EXPECT_GE(owner.enterIdle, 1);
    EXPECT_FALSE(modal.m_nFlags & WF_MODALLOOP);
}

TEST_F(WndTest, ModalLoopEndsWhenItsWindowIsDestroyedOrQuitArrives) {
    CModalWnd modal;
    ASSERT_TRUE(modal.CreateEx(0, nullptr, "modal", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ::PostMessage(modal.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(modal.RunModalLoop(MLF_NOIDLEMSG), -1);
    EXPECT_EQ(modal.m_hWnd, nullptr);

    CModalWnd second;
    ASSERT_TRUE(second.CreateEx(0, nullptr, "modal", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    PostQuitMessage(3);
    EXPECT_EQ(second.RunModalLoop(0), -1);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)); // the quit is kept for the outer loop
    EXPECT_EQ(msg.wParam, 3u);
}

class CSelfDeleting : public CWnd {
public:
    explicit CSelfDeleting(bool* deleted) : deleted_(deleted) {}
    ~CSelfDeleting() override { *deleted_ = true; }
    void PostNcDestroy() override { delete this; }

private:
    bool* deleted_;
};

TEST_F(WndTest, PostNcDestroyMayDeleteTheObjectAndHandlesAreForgotten) {
    bool deleted = false;
    auto* wnd = new CSelfDeleting(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hwnd = wnd->m_hWnd;
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);

    HWND plain = CreateTestWindow();
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandle(plain), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(plain)); // freeing a temporary object leaves its window alone
}

class CSubclasser : public CWnd {
public:
    int preSubclass = 0;
    void PreSubclassWindow() override { ++preSubclass; }
    afx_msg void OnLButtonDown(UINT, CPoint) {
        note("subclassed click");
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclasser, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(WndTest, SubclassWindowKeepsTheOldProcedureForDefaults) {
    MessageLog::Entries().clear();
    RegisterLoggingClass("LogWnd");
    HWND hwnd = CreateWindowEx(0, "LogWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        CSubclasser sub;
        ASSERT_TRUE(sub.SubclassWindow(hwnd));
        EXPECT_EQ(sub.preSubclass, 1);
        MessageLog::Entries().clear();
        ::SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
        ::SendMessage(hwnd, WM_USER, 0, 0);
        EXPECT_EQ(g_calls, (std::vector<std::string>{"subclassed click"}));
        EXPECT_EQ(MessageLog::Messages(hwnd), (std::vector<UINT>{WM_LBUTTONDOWN, WM_USER}));
        sub.UnsubclassWindow();
    }
    EXPECT_TRUE(IsWindow(hwnd));
    g_calls.clear();
    ::SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(g_calls.empty());

    CSubclasser created;
    ASSERT_TRUE(created.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(created.preSubclass, 1);
}

class CUiThread : public CWinThread {
    DECLARE_DYNCREATE(CUiThread)
public:
    static std::atomic<HWND> window;
    static std::atomic<int> threadMessages;
    BOOL InitInstance() override {
        auto* wnd = new CBaseView;
        wnd->CreateEx(0, nullptr, "ui", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        m_pMainWnd = wnd;
        window = wnd->m_hWnd;
        return TRUE;
    }
    int ExitInstance() override {
        delete m_pMainWnd;
        return CWinThread::ExitInstance() + 100;
    }
    static std::atomic<int> early;
    void OnEarly(WPARAM, LPARAM) { ++early; }
    void OnStop(WPARAM code, LPARAM) {
        ++threadMessages;
        PostQuitMessage(static_cast<int>(code));
    }
    DECLARE_MESSAGE_MAP()
};

std::atomic<HWND> CUiThread::window{nullptr};
std::atomic<int> CUiThread::threadMessages{0};
std::atomic<int> CUiThread::early{0};
IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

BEGIN_MESSAGE_MAP(CUiThread, CWinThread)
ON_THREAD_MESSAGE(WM_APP + 1, &CUiThread::OnStop)
ON_THREAD_MESSAGE(WM_APP + 2, &CUiThread::OnEarly)
END_MESSAGE_MAP()

TEST_F(WndTest, UserInterfaceThreadRunsItsOwnLoop) {
    CUiThread::window = nullptr;
    CUiThread::threadMessages = 0;
    CUiThread::early = 0;
    auto* thread = static_cast<CUiThread*>(
        AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_TRUE(thread->PostThreadMessage(WM_APP + 2, 0, 0)); // kept until the thread runs
    thread->ResumeThread();
    PollUntil([] { return CUiThread::window.load() != nullptr; });
    HWND hwnd = CUiThread::window;
    ASSERT_NE(hwnd, nullptr) << "the thread made no window";
    EXPECT_EQ(GetWindowThreadProcessId(hwnd, nullptr), thread->m_nThreadID);
    g_registered = 0;
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 1, 1, 2), 77); // handled on the thread's own loop
    EXPECT_TRUE(thread->PostThreadMessage(WM_APP + 1, 7, 0));
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    EXPECT_EQ(code, 107u);
    EXPECT_EQ(CUiThread::threadMessages, 1);
    EXPECT_EQ(CUiThread::early, 1);
    EXPECT_FALSE(IsWindow(hwnd));
    delete thread;
}

UINT workerProc(LPVOID param) {
    return *static_cast<UINT*>(param) * 2;
}

TEST_F(WndTest, WorkerThreadRunsItsFunction) {
    UINT input = 21;
    CWinThread* worker = AfxBeginThread(workerProc, &input, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(worker->m_hThread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(worker->m_hThread, &code);
    EXPECT_EQ(code, 42u);
    delete worker;
    EXPECT_EQ(AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr), nullptr);
}

} // namespace
