// The window base and the paint manager's window-wide services: class registration, the modal loop,
// the last message, control timers and tool tips.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/threads.h"
#include "platform/controls/commctrl.h"
#include "platform/skin/container.h"
#include "platform/skin/skin_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"

namespace {

using namespace platform::testing;

// Every test here finds sample.xml written, which has to follow the base class's own setup.
// QueueClick only injects the input and runs no loop, so that a test can have a click waiting
// before it enters a call that does not return until the window closes.
class WindowWndTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        WriteSampleSkin();
    }
    // A click queued for the loop that runs next, at a control's middle.
    static void QueueClick(TestSkinWindow& window, const char* name) {
        POINT at = window.Middle(name);
        ClientToScreen(window.GetHWND(), &at);
        platform::InjectMouse(WM_MOUSEMOVE, at);
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        platform::InjectMouse(WM_LBUTTONUP, at);
    }
};

// Changes the class name and style through the virtual functions the base asks while registering,
// and keeps each handle OnFinalMessage was given, so a test can see both that the call came and
// how often.
class StyledWindow : public TestSkinWindow {
public:
    using TestSkinWindow::TestSkinWindow;
    std::vector<HWND> finished;

protected:
    LPCSTR GetWindowClassName() const override { return "SkinStyledWindow"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    void OnFinalMessage(HWND hwnd) override { finished.push_back(hwnd); }
};

TEST_F(WindowWndTest, TheWindowHasItsClassAndHearsItsLastMessage) {
    StyledWindow window("sample.xml");
    HWND hwnd = window.Open(RECT{0, 0, 360, 240});
    ASSERT_NE(hwnd, nullptr);
    char name[64] = "";
    GetClassName(hwnd, name, sizeof name);
    EXPECT_STREQ(name, "SkinStyledWindow");
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, "SkinStyledWindow", &wc));
    // The three style bits add up: CS_VREDRAW is 1, CS_HREDRAW is 2 and CS_DBLCLKS is 8.
    EXPECT_EQ(wc.style, 11u);
    EXPECT_EQ(static_cast<HWND>(window), hwnd);
    // DestroyWindow sends its messages before it returns, so no message loop has to run before the
    // checks.
    DestroyWindow(hwnd);
    // The last message is told once, with the handle as argument; the object's own m_hWnd has been
    // cleared by then.
    EXPECT_EQ(window.finished, std::vector<HWND>{hwnd});
    EXPECT_EQ(window.GetHWND(), nullptr);
}

TEST_F(WindowWndTest, AWindowMayDeleteItselfWithItsLastMessage) {
    // The flag is reached through a pointer to a local of the test, since no member can be read
    // once the object has deleted itself. For the same reason the window is made with new and
    // never deleted by the test.
    struct SelfDeleting : TestSkinWindow {
        using TestSkinWindow::TestSkinWindow;
        bool* gone = nullptr;
        void OnFinalMessage(HWND) override {
            *gone = true;
            delete this;
        }
    };
    bool gone = false;
    auto* window = new SelfDeleting("sample.xml");
    window->gone = &gone;
    HWND hwnd = window->Open(RECT{0, 0, 360, 240});
    ASSERT_NE(hwnd, nullptr);
    // Close only posts WM_CLOSE, so the object lives on until the loop below handles it. After
    // that the window pointer is dead and only gone and hwnd may be used.
    window->Close();
    RunUntilIdle();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowWndTest, AModalLoopRunsUntilCloseAndDisablesTheOwnerMeanwhile) {
    HWND owner = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 500});
    TestSkinWindow window("sample.xml");
    HWND hwnd = window.Open(RECT{100, 100, 460, 340}, WS_POPUP | WS_VISIBLE, owner);
    ASSERT_NE(hwnd, nullptr);
    // Starts as true, so the later check for false also fails if the click never reached the
    // receiver.
    bool ownerEnabledWhileModal = true;
    window.onNotify = [&](DuiLib::TNotifyUI& msg) {
        if (msg.sType == "click" && msg.pSender->GetName() == "ok") {
            ownerEnabledWhileModal = IsWindowEnabled(owner);
            window.Close(IDOK);
        }
    };
    // ShowModal does not return while the window is open, so the click has to be queued first. Its
    // loop then delivers the click, the receiver calls Close(IDOK), and the posted WM_CLOSE ends
    // the loop with that result.
    QueueClick(window, "ok");
    EXPECT_EQ(window.ShowModal(), static_cast<UINT>(IDOK));
    EXPECT_FALSE(ownerEnabledWhileModal);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetActiveWindow(), owner);
    DestroyWindow(owner);
}

TEST_F(WindowWndTest, AModalLoopAsksTheTestsAnswersFirst) {
    ModalAnswers answers;
    // The act does nothing, so the window is still open when the queue is next empty, and the loop
    // takes IDYES and destroys the window itself.
    answers.Act(
        platform::ModalKind::Dialog, [](HWND) {}, IDYES);
    TestSkinWindow acted("sample.xml");
    ASSERT_NE(acted.Open(RECT{0, 0, 360, 240}), nullptr);
    EXPECT_EQ(acted.ShowModal(), static_cast<UINT>(IDYES)) << "left open by the act, it ends with the answer";
    // The object's handle is null once the window has gone, and IsWindow answers false for it.
    EXPECT_FALSE(IsWindow(acted.GetHWND()));
    answers.Return(platform::ModalKind::Dialog, IDNO);
    TestSkinWindow returned("sample.xml");
    ASSERT_NE(returned.Open(RECT{0, 0, 360, 240}), nullptr);
    EXPECT_EQ(returned.ShowModal(), static_cast<UINT>(IDNO));
    // Each ShowModal asks for its answer once, before the loop begins, so two windows make two
    // requests.
    EXPECT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[0].caption, "skin test");
}

TEST_F(WindowWndTest, RoundCornersLetTheScreenBehindShow) {
    WriteSkinLayout("round.xml", u8R"(<Window roundcorner="20,20"><Control bkcolor="#FF2040C0"/></Window>)");
    HWND behind = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 400});
    TestSkinWindow window("round.xml");
    HWND hwnd = window.Open(RECT{100, 100, 300, 200});
    ASSERT_NE(hwnd, nullptr);
    // The window covers 100,100 to 299,199. Its first and last pixels lie in cut corners and
    // belong to the window behind, while a point 10 pixels in from both edges is its own.
    EXPECT_EQ(WindowFromPoint(POINT{100, 100}), behind);
    EXPECT_EQ(WindowFromPoint(POINT{110, 110}), hwnd);
    EXPECT_EQ(WindowFromPoint(POINT{299, 199}), behind);
    // Sized, it keeps its round corners at the new size.
    SetWindowPos(hwnd, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    RunUntilIdle();
    // At 300 by 150 the old corner pixel 299,199 lies well inside the window, and the last pixel
    // is now 399,249. A shape left at the old size would fail the first of these checks.
    EXPECT_EQ(WindowFromPoint(POINT{299, 199}), hwnd);
    EXPECT_EQ(WindowFromPoint(POINT{399, 249}), behind);
    DestroyWindow(hwnd);
    DestroyWindow(behind);
}

TEST_F(WindowWndTest, CentredOverItsOwner) {
    HWND owner = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 500});
    TestSkinWindow window("sample.xml");
    ASSERT_NE(window.Open(RECT{0, 0, 200, 100}, WS_POPUP | WS_VISIBLE, owner), nullptr);
    window.CenterWindow();
    RECT r;
    GetWindowRect(window.GetHWND(), &r);
    // The owner is 600 by 400 at 100,100, so a window of 360 by 240 belongs at 220,180. The 200 by
    // 100 given to Open would put it elsewhere.
    EXPECT_EQ(r.left, 100 + (600 - 360) / 2) << "the layout made the window 360 wide";
    EXPECT_EQ(r.top, 100 + (400 - 240) / 2);
    DestroyWindow(window.GetHWND());
    DestroyWindow(owner);
}

TEST_F(WindowWndTest, AControlsTimerTicksUntilTheControlGoes) {
    FakeClock clock;
    TestSkinWindow window("sample.xml");
    ASSERT_NE(window.Open(RECT{0, 0, 360, 240}), nullptr);
    DuiLib::CControlUI* more = window.Find("more");
    ASSERT_TRUE(window.pm.SetTimer(more, 7, 100));
    // Time moves only by these steps, and each is one full period of the timer, so each gives
    // exactly one tick.
    AdvanceClock(clock, 100);
    AdvanceClock(clock, 100);
    ASSERT_EQ(window.Heards({"timer"}), (std::vector<std::string>{"timer more", "timer more"}));
    EXPECT_EQ(window.heard.back().wParam, 7u);
    window.Find<DuiLib::CContainerUI>("side")->Remove(more);
    // Five periods pass here; a timer that outlived its control would raise the count from two to
    // seven.
    AdvanceClock(clock, 500);
    EXPECT_EQ(window.Heards({"timer"}).size(), 2u);
    EXPECT_FALSE(window.pm.KillTimer(more, 7)) << "its timer went with it";
}

TEST_F(WindowWndTest, ATipShowsTheTextOfTheControlUnderTheMouse) {
    TestSkinWindow window("sample.xml");
    HWND hwnd = window.Open(RECT{100, 100, 460, 340});
    ASSERT_NE(hwnd, nullptr);
    window.Find("ok")->SetToolTip("确定后保存");
    MoveMouse(hwnd, window.Middle("ok"));
    HWND tip = nullptr;
    // The test has no handle of the tip window, so it searches the thread's windows by class name.
    // The callback captures nothing, which lets it convert to a plain function pointer; the result
    // travels through the LPARAM instead.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM found) {
            char name[64] = "";
            GetClassName(candidate, name, sizeof name);
            if (std::strcmp(name, TOOLTIPS_CLASS) == 0)
                *reinterpret_cast<HWND*>(found) = candidate;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    char text[64] = "";
    TOOLINFO tool{};
    // A tip control finds a tool by its window and id together, so both must match what was
    // registered. lpszText names the buffer that TTM_GETTEXT fills, and wParam limits how much it
    // writes.
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd;
    tool.uId = 1;
    tool.lpszText = text;
    SendMessage(tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_GBK_EQ("确定后保存", text);
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(tip)) << "the tip goes with its window";
}

} // namespace
