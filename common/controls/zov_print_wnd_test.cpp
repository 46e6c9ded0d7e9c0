#include "common/controls/zov_print_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/zov_news_pre_view.h"
#include "common/controls/zov_print_settings.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_bar.h"
#include "platform/window/frame_ids.h"
#include "platform/window/view.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

class ZovPrintWndTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        GetPrintSettings() = ZovPrintSettings{};
    }
};

TEST_F(ZovPrintWndTest, EscapeClosesTheFrameTellsTheViewAndClearsTheCreatorsVariable) {
    auto* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // The view a print frame reports its end to.
    platform::testing::MessageCountingWindow<CWnd> view(messages::PrintPageMessage());
    ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner->m_hWnd, nullptr));
    CZovPrintWnd* printFrame = new CZovPrintWnd(owner, &printFrame, &view);
    ASSERT_TRUE(printFrame->Create(nullptr, "preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    printFrame->SetFocus();
    RunUntilIdle();
    platform::testing::PressKey(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_EQ(printFrame, nullptr);
    EXPECT_EQ(view.count, 1);
    EXPECT_EQ(::GetFocus(), owner->m_hWnd);
    view.DestroyWindow();
    owner->DestroyWindow();
    RunUntilIdle();
}

// A view that notes whether its frame's activation reaches it.
class ActivationNotedView : public CView {
public:
    std::vector<UINT> states;
    void OnDraw(CDC*) override {}
    void OnActivateFrame(UINT nState, CFrameWnd*) override { states.push_back(nState); }
};

TEST_F(ZovPrintWndTest, ActivatingThePrintFrameLeavesItsViewAlone) {
    auto* printFrame = new CZovPrintWnd(nullptr, nullptr, nullptr);
    ASSERT_TRUE(printFrame->Create(nullptr, "preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    auto* view = new ActivationNotedView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), printFrame,
                             AFX_IDW_PANE_FIRST));
    printFrame->SetActiveView(view, FALSE);
    HWND other = platform::testing::CreateTestWindow();
    ::SetActiveWindow(printFrame->m_hWnd);
    ::SetActiveWindow(other);
    ::SetActiveWindow(printFrame->m_hWnd);
    EXPECT_TRUE(view->states.empty());
    EXPECT_EQ(::GetActiveWindow(), printFrame->m_hWnd) << "the frame itself is still activated";
    printFrame->DestroyWindow();
    ::DestroyWindow(other);
    RunUntilIdle();
}

class ZovNewsPreViewTest : public ZovPrintWndTest {
protected:
    void Open(BOOL editable) {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CZovNewsPreView;
        view->SetMarginsEditable(editable);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 40, 300, 200), frame,
                                 AFX_IDW_PANE_FIRST));
        frame->SetActiveView(view);
        RunUntilIdle();
        ASSERT_NE(view->GetPreviewBar(), nullptr);
    }
    void TearDown() override {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        RunUntilIdle();
    }
    CWnd* Field(UINT id) { return view->GetPreviewBar()->GetDlgItem(static_cast<int>(id)); }
    CString Text(UINT id) {
        CString text;
        Field(id)->GetWindowText(text);
        return text;
    }
    void Type(UINT id, const char* text) {
        Field(id)->SetFocus();
        Field(id)->SendMessage(EM_SETSEL, 0, -1);
        platform::testing::PressKey(VK_DELETE);
        platform::testing::TypeText(text);
        RunUntilIdle();
    }
    CFrameWnd* frame = nullptr;
    CZovNewsPreView* view = nullptr;
};

TEST_F(ZovNewsPreViewTest, TypedMarginsAndTitleReachTheSharedSettings) {
    GetPrintSettings().left = 7;
    GetPrintSettings().top = 9;
    GetPrintSettings().title = "old";
    Open(TRUE);
    EXPECT_EQ(GetPrintSettings().title, "") << "a new preview starts without a title";
    EXPECT_EQ(Text(CZovNewsPreView::kLeftEdit), "7");
    EXPECT_EQ(Text(CZovNewsPreView::kTopEdit), "9");
    Type(CZovNewsPreView::kLeftEdit, "25");
    EXPECT_EQ(GetPrintSettings().left, 25);
    Type(CZovNewsPreView::kTopEdit, "ab");
    EXPECT_EQ(GetPrintSettings().top, 0) << "letters read as 0";
    Type(CZovNewsPreView::kTitleEdit, "月报");
    EXPECT_EQ(GetPrintSettings().title, "月报");
}

TEST_F(ZovNewsPreViewTest, WithoutEditableMarginsTheFieldsShowButCannotBeTyped) {
    GetPrintSettings().left = 12;
    Open(FALSE);
    EXPECT_EQ(Text(CZovNewsPreView::kLeftEdit), "12");
    for (UINT id : {CZovNewsPreView::kLeftEdit, CZovNewsPreView::kTopEdit, CZovNewsPreView::kTitleEdit})
        EXPECT_FALSE(Field(id)->IsWindowEnabled()) << id;
}

// The tooltip a window owns, or null.
HWND TipsOwnedBy(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            char name[64] = "";
            ::GetClassName(hwnd, name, sizeof name);
            if (::GetWindow(hwnd, GW_OWNER) == s->owner && std::string(name) == TOOLTIPS_CLASS)
                s->found = hwnd;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(ZovNewsPreViewTest, TheBarsControlsHaveTips) {
    Open(TRUE);
    CDialogBar* bar = view->GetPreviewBar();
    // A child's tip is owned by the top-level frame.
    HWND tips = TipsOwnedBy(frame->m_hWnd);
    ASSERT_NE(tips, nullptr);
    int children = 0;
    for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ++children;
    ASSERT_EQ(::SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0), children);
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    ASSERT_TRUE(::SendMessage(tips, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(tool.hwnd, bar->m_hWnd) << "the bar is asked for the texts";
}

TEST_F(ZovNewsPreViewTest, CloseEndsTheViewAndItsFrame) {
    Open(TRUE);
    const HWND frameWindow = frame->m_hWnd, viewWindow = view->m_hWnd;
    frame = nullptr; // the frame deletes itself when its window goes
    view->SendMessage(WM_COMMAND, 0xE300, 0);
    RunUntilIdle();
    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_FALSE(::IsWindow(viewWindow));
}

} // namespace
