// What the user does with the news bar: clicks, drags and the menu.
#include "lmr/ui/scoll_news_ctrl.h"

#include "lmr/ui/scoll_news_test_support.h"

#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"

namespace {

using news_testing::NewsBarTest;

// Moves the clock on and lets the button go when its message comes, so a drag takes time.
class ReleaseLater : public CWnd {
public:
    // Set in SetUp before a test can post to this window; the handler uses it without a null
    // check.
    platform::testing::FakeClock* clock = nullptr;
    CPoint release;

protected:
    // The message's wParam carries the milliseconds that the press is to last. Other messages go
    // to CWnd, which creation and destruction of the window rely on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_APP)
            return CWnd::WindowProc(message, wParam, lParam);
        // The clock moves first, so the release already sees the later time; the other way round
        // each drag would look instant.
        clock->Advance(static_cast<uint64_t>(wParam));
        platform::InjectMouse(WM_LBUTTONUP, release);
        return 0;
    }
};

// Adds a helper window to the shared fixture. It exists only to receive the posted message that
// ends a drag, so it is a 1 by 1 pop-up without WS_VISIBLE.
class NewsBarMouseTest : public NewsBarTest {
protected:
    void SetUp() override {
        NewsBarTest::SetUp();
        ASSERT_TRUE(later.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        later.clock = &clock;
    }
    void TearDown() override {
        later.DestroyWindow();
        NewsBarTest::TearDown();
    }
    // Stores the settings and the news before MakeBar, since the bar takes them up when it is
    // made. Item 0 links to a web address, item 1 to a '#' link.
    CScollNewsCtrl* MakeLinkBar(int singleClick = 1) {
        WriteNews("[1]\r\na=头条\r\nb=新闻\r\nc=http://127.0.0.1:8080/"
                  "a.htm\r\n[2]\r\na=内部\r\nb=链接\r\nc=#x#1\r\n");
        NewsBarSettings stored = DefaultNewsBarSettings();
        stored.flags = kNewsBarSingleLine | kNewsBarNews;
        // Interval 0 means RestartTimer sets no timer, so the strip cannot slide away between
        // working out a point and clicking it.
        stored.scrollInterval = 0;
        stored.singleClickOpens = singleClick;
        const CString profile = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
        ::WritePrivateProfileStruct("ZovDynNews", "ZovDynNews", &stored, sizeof stored, profile);
        return MakeBar();
    }
    // A point on the item, right of the move grip that a floating bar has at its left.
    CPoint ItemPoint(CScollNewsCtrl* bar, int item) {
        // The item's rectangle is in strip coordinates. Adding the view's left gives a client
        // point only while the scroll offset is 0, and the HitTest check below catches any other
        // case.
        const CRect rect = bar->GetItem(item)->rect;
        // The grip covers client x 0 to 29, so an item centred at 20 is clicked at 31 instead,
        // while one centred at 90 is clicked at 90.
        const CPoint at(bar->GetView().left + std::max<int>(rect.CenterPoint().x, 31),
                        bar->GetView().CenterPoint().y);
        EXPECT_FALSE(bar->IsOnGrip(at));
        EXPECT_EQ(bar->HitTest(at), item);
        return at;
    }
    CPoint Screen(CScollNewsCtrl* bar, CPoint client) {
        bar->ClientToScreen(&client);
        return client;
    }
    // Turns each recorded link request into its wParam, a space and the address, in order of
    // arrival, so a test can compare plain strings.
    std::vector<std::string> Links() const {
        std::vector<std::string> links;
        for (const news_testing::Request& request : target.requests)
            if (request.message == messages::CompileDragDataMessage())
                links.push_back(std::to_string(request.wParam) + " " + request.text);
        return links;
    }
    // Press at from, move to to, then let go after millis.
    void Drag(CScollNewsCtrl* bar, CPoint from, CPoint to, uint64_t millis) {
        // The pointer is put on the start point before the press, so the only movement with the
        // button down is the one from start to end.
        platform::InjectMouse(WM_MOUSEMOVE, Screen(bar, from));
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(bar, from));
        platform::NoteMouseButtonsHeld(true, false, false);
        platform::InjectMouse(WM_MOUSEMOVE, Screen(bar, to));
        // The release point must be set before the message is pumped, because the handler reads it
        // then.
        later.release = Screen(bar, to);
        // Posting only queues the message. The button goes up when RunUntilIdle reaches it, from
        // within message handling, and not in this call.
        later.PostMessage(WM_APP, static_cast<WPARAM>(millis));
        platform::testing::RunUntilIdle();
        // Clears the held state, or a second drag in the same test would begin with the left
        // button already down.
        platform::NoteMouseButtonsHeld(false, false, false);
    }
    platform::testing::FakeClock clock;
    ReleaseLater later;
};

TEST_F(NewsBarMouseTest, AClickOnALinkOpensItInThePageFrameAndAHashLinkDoesNothing) {
    CScollNewsCtrl* bar = MakeLinkBar();
    ASSERT_NE(bar, nullptr);
    // The '#' link goes first, while the list is still empty, so that any request it caused would
    // show.
    platform::testing::Click(bar->m_hWnd, ItemPoint(bar, 1));
    EXPECT_TRUE(Links().empty()) << "no handler is registered for '#'";
    platform::testing::Click(bar->m_hWnd, ItemPoint(bar, 0));
    EXPECT_EQ(Links(), (std::vector<std::string>{"4107 http://127.0.0.1:8080/a.htm"}));
}

TEST_F(NewsBarMouseTest, InSecondClickModeEverySecondReleaseOpens) {
    CScollNewsCtrl* bar = MakeLinkBar(0);
    ASSERT_NE(bar, nullptr);
    // Total links after each of four clicks: the first and third add nothing, the second and
    // fourth add one each.
    const size_t expected[] = {0, 1, 1, 2};
    for (size_t opened : expected) {
        platform::testing::Click(bar->m_hWnd, ItemPoint(bar, 0));
        EXPECT_EQ(Links().size(), opened);
    }
}

TEST_F(NewsBarMouseTest, ALongDragScrollsAndOpensNothingAQuickOneOpensAndTheDirectionFollows) {
    CScollNewsCtrl* bar = MakeLinkBar();
    ASSERT_NE(bar, nullptr);
    // Taken while the strip stands at 0. The first drag scrolls the strip, so later this point may
    // lie on another item; the last checks therefore count links and do not name them.
    const CPoint start = ItemPoint(bar, 1);
    Drag(bar, start + CSize(30, 0), start, 150);
    EXPECT_TRUE(Links().empty()) << "a drag of 150 ms";
    // The direction sits at an odd offset of the record: read as a copy.
    const auto direction = [] { return static_cast<int>(CScollNewsCtrl::Settings().scrollDirection); };
    EXPECT_EQ(direction(), kNewsScrollForward) << "dragged left";
    // Read between the two drags, to show that the quick one moves the strip as well as opening a
    // link.
    const int offset = bar->GetScrollOffset();
    Drag(bar, start, start + CSize(2, 0), 20);
    EXPECT_EQ(direction(), kNewsScrollBackward) << "dragged right";
    EXPECT_EQ(Links().size(), 1u) << "a quick drag opens what is under the release";
    EXPECT_NE(bar->GetScrollOffset(), offset);
}

TEST_F(NewsBarMouseTest, EscapeEndsTheClickWithoutOpening) {
    CScollNewsCtrl* bar = MakeLinkBar();
    ASSERT_NE(bar, nullptr);
    // Key input goes to the window with the focus, so the bar needs it before Escape is injected.
    bar->SetFocus();
    const CPoint at = Screen(bar, ItemPoint(bar, 0));
    platform::InjectMouse(WM_LBUTTONDOWN, at);
    platform::InjectKey(VK_ESCAPE, true);
    // The release still arrives after Escape, and it must not count as the end of a click.
    platform::InjectMouse(WM_LBUTTONUP, at);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(Links().empty());
}

// The texts of a tracked menu's items, as its pop-up window holds them.
std::vector<std::string> MenuTexts(HWND popup) {
    std::vector<std::string> texts;
    // A tracked menu's window hands out its menu handle on MN_GETHMENU. For a bad handle the item
    // count is -1 and the list stays empty.
    const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // Zeroed for each item, so one without text, such as a separator, gives an empty string.
        // Longer texts are cut to 63 bytes.
        char text[64] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(NewsBarMouseTest, TheMenuOffersTheMainWindowWhileFloatingAndItsCommandsAreSaved) {
    CScollNewsCtrl* bar = MakeLinkBar();
    ASSERT_NE(bar, nullptr);
    // Declared before the answers object that captures it by reference, so it is destroyed after
    // it.
    std::vector<std::string> texts;
    platform::testing::ModalAnswers answers;
    // Queued before the click, because the menu runs its own loop and the test gets control back
    // only when it has closed. The closing 0 picks no command.
    answers.Act(
        platform::ModalKind::Menu, [&](HWND popup) { texts = MenuTexts(popup); }, 0);
    platform::testing::Click(bar->m_hWnd, ItemPoint(bar, 0), WM_RBUTTONDOWN);
    EXPECT_EQ(texts, (std::vector<std::string>{"数据追踪", "主窗口", "多行模式", "浮动显示", "高级设置",
                                               "股票行情列设置"}));
    // Answer 4 is the command that switches to multi-line mode, as the two checks after it show.
    answers.Return(platform::ModalKind::Menu, 4);
    bar->SendMessage(WM_COMMAND, kNewsBarMenuButton, 0);
    EXPECT_TRUE(CScollNewsCtrl::IsMultiLine());
    const CString profile = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    // Reads the profile again from disk, so a change held only in memory would fail here.
    EXPECT_TRUE(LoadNewsBarSettings(profile).value().flags & kNewsBarMultiLine) << "saved at once";
}

TEST_F(NewsBarMouseTest, ADockedBarsMenuHasNoMainWindowPopUp) {
    CScollNewsCtrl* bar = MakeDockedBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> texts;
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu, [&](HWND popup) { texts = MenuTexts(popup); }, 0);
    // Opens the menu directly, without a click on an item of the docked bar.
    bar->ShowContextMenu();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "主窗口"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "浮动显示"), 1);
    CScollNewsCtrl::DestroyNewsBars(nullptr);
    dockStrip.DestroyWindow();
}

} // namespace
