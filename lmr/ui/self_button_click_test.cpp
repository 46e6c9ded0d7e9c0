// A group under the mouse as the user meets it: which button lights up and which one a press hits,
// what a click sends to the receiving window, and the drag gesture with its three endings.
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_button_test_support.h"

#include "lmr/tables/command_ids.h"
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/views/command_runners.h"

#include "lmr/views/views_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

namespace {

using namespace self_button_testing;

// The window a click reaches: it writes down the commands and the button messages it gets.
class Receiver : public CWnd {
public:
    // Each recorded message gets a fixed answer. The 7 for a button message is unlike the buttons'
    // own 0 and 1, so a test can see that OnClick hands back the receiver's answer.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kSelfButtonMessageId) {
            got.push_back("message" + std::to_string(lParam));
            return 7;
        }
        if (message == CMainFrmTopTitle::kReloadButtonsMessage) {
            got.push_back("reload");
            return 1;
        }
        if (message == WM_COMMAND && lParam == 0) {
            got.push_back("command" + std::to_string(LOWORD(wParam)));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> got;
};

// The top-level window other than the main one: the notice.
HWND NoticeWindow(HWND main) {
    // The callback keeps returning TRUE, so all top-level windows are visited and the last visible
    // one other than the main window is returned, or null if there is none.
    struct Search {
        HWND main;
        HWND found;
    } search{main, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (window != s->main && ::IsWindowVisible(window))
                s->found = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The receiver is a popup without a frame at (100, 100), 300 wide and 100 high, so its client area
// covers the screen from (100, 100) to (400, 200). The drag and notice tests count on these
// numbers.
class SelfButtonClickTest : public SelfButtonTest {
protected:
    void SetUp() override {
        SelfButtonTest::SetUp();
        ASSERT_TRUE(receiver.CreateEx(0, nullptr, "接收", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr,
                                      nullptr));
    }
    void TearDown() override {
        receiver.DestroyWindow();
        SelfButtonTest::TearDown();
    }
    // A button of the kind and command at the rectangle.
    CSelfButton* Add(DWORD flags, int command, const CRect& rect) {
        CSelfButton* button = AppendButton(group, command, flags);
        button->rect = rect;
        return button;
    }
    // The index of the first hot button, or -1 when none is hot.
    int Hot() const {
        for (int i = 0; i < group.Count(); ++i)
            if (group.At(i)->IsHot())
                return i;
        return -1;
    }

    // Declared before the group, so it is destroyed after it and outlives the buttons whose owner
    // points at it.
    Receiver receiver;
    SelfButtonGroup group;
};

// Commands 0 and -1 mark the buttons that must neither light up nor be hit, although the mouse is
// inside their rectangles.
TEST_F(SelfButtonClickTest, TheHotButtonFollowsTheMouseAndLeavingTheAreaReportsOnce) {
    Add(0, 1, CRect(0, 0, 40, 20));
    Add(0, 2, CRect(41, 0, 80, 20));
    Add(0, 0, CRect(81, 0, 120, 20));
    Add(0, -1, CRect(121, 0, 160, 20));
    group.area = CRect(0, 0, 200, 20);
    int changed = 0;
    struct Step {
        int x;
        int hot;
    } steps[] = {{5, 0}, {50, 1}, {90, -1}, {130, -1}};
    for (const Step& s : steps) {
        group.OnMouseMove(changed, s.x, 5, &receiver);
        EXPECT_EQ(s.hot, Hot()) << s.x;
        // HitTest has to agree with the lit button at each step, and find nothing where none is
        // lit.
        EXPECT_EQ(s.hot < 0 ? nullptr : group.At(s.hot), group.HitTest(s.x, 5)) << s.x;
    }
    // All steps stayed inside the area, so no leaving has been reported yet.
    EXPECT_EQ(0, changed);
    group.OnMouseMove(changed, 50, 5, &receiver);
    // The y of 40 lies below the area, which ends at 20: the hot button goes out and the change is
    // reported.
    group.OnMouseMove(changed, 50, 40, &receiver);
    EXPECT_EQ(1, changed);
    EXPECT_EQ(-1, Hot());
    changed = 0;
    group.OnMouseMove(changed, 50, 40, &receiver);
    EXPECT_EQ(0, changed) << "nothing was hot any more";
    EXPECT_EQ(nullptr, group.HitTest(50, 40));
}

TEST_F(SelfButtonClickTest, APageCommandCanLightAButtonByItsPlace) {
    Add(0, 1, CRect(0, 0, 40, 20));
    Add(0, 2, CRect(41, 0, 80, 20));
    group.area = CRect(0, 0, 100, 20);
    // With two buttons the valid places are 0 and 1, so 2 is just past the end and -1 just before
    // the start.
    for (int index : {2, -1})
        EXPECT_EQ(0, group.HoverByIndex(index, &receiver));
    EXPECT_EQ(-1, Hot());
    // A valid place without a window lights nothing either.
    group.HoverByIndex(1, nullptr);
    EXPECT_EQ(-1, Hot());
    group.HoverByIndex(1, &receiver);
    EXPECT_EQ(1, Hot());
}

// The point x = 45 lies in both rectangles, 0 to 50 and 40 to 90. Modes 0 and 2 must find the
// first button, modes 1 and 3 the second.
TEST_F(SelfButtonClickTest, AGroupLaidOutFromTheFarEndHitsTheLaterOfTwoOverlappingButtons) {
    Add(0, 1, CRect(0, 0, 50, 20));
    Add(0, 2, CRect(40, 0, 90, 20));
    group.area = CRect(0, 0, 100, 20);
    struct Case {
        int mode;
        int command;
    } cases[] = {{0, 1}, {1, 2}, {2, 1}, {3, 2}};
    for (const Case& c : cases) {
        group.mode = c.mode;
        ASSERT_NE(nullptr, group.HitTest(45, 5));
        EXPECT_EQ(c.command, group.HitTest(45, 5)->commandId) << c.mode;
        // HitTest also records the place it found; commands 1 and 2 sit at places 0 and 1, hence
        // the subtraction.
        EXPECT_EQ(c.command - 1, group.selectedIndex);
    }
}

TEST_F(SelfButtonClickTest, ClicksReachTheReceivingWindowByTheButtonsKind) {
    struct Case {
        DWORD flags;
        int command;
        int result;
        // Null stands for a kind that sends the receiver nothing.
        const char* got;
    } cases[] = {
        {kSelfButtonMessage, 28, 7, "message28"},
        {0, 28773, 0, "command28773"},
        {0, 28770, 0, "command28770"},
        {kSelfButtonLink, 5, 1, nullptr},
        {kSelfButtonUrlPage, 5, 0, nullptr},
    };
    for (const Case& c : cases) {
        receiver.got.clear();
        CSelfButton* button = Add(c.flags, c.command, CRect(0, 0, 10, 10));
        // The button is clicked directly, so it does not matter that the group keeps the buttons
        // of earlier cases at the same rectangle.
        EXPECT_EQ(c.result, button->OnClick(&receiver, 0, 0, nullptr)) << c.command;
        EXPECT_EQ(c.got == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.got},
                  receiver.got);
        if (c.got != nullptr) {
            // Only the kinds that send something are tried again without a receiver; a link, for
            // one, would still answer 1.
            EXPECT_EQ(0, button->OnClick(nullptr, 0, 0, nullptr)) << "no receiver, nothing done";
        }
    }
}

// The screen point (150, 150) lies over the receiver and (20, 20) does not. Escape over the window
// sends the command just as a release does, while Shift held with the left button ends the drag
// without sending.
TEST_F(SelfButtonClickTest, ADragSendsItsCommandOnlyWhenItEndsOverTheWindow) {
    struct Case {
        POINT cursor;
        WPARAM moveKeys;
        UINT end;
        WPARAM endKey;
        std::vector<std::string> got;
    } cases[] = {
        {{150, 150}, MK_LBUTTON, WM_KEYDOWN, VK_ESCAPE, {"message9"}},
        {{150, 150}, MK_LBUTTON, WM_LBUTTONUP, 0, {"message9"}},
        {{20, 20}, MK_LBUTTON, WM_LBUTTONUP, 0, {}},
        {{150, 150}, MK_LBUTTON | MK_SHIFT, WM_LBUTTONUP, 0, {}},
    };
    for (const Case& c : cases) {
        receiver.got.clear();
        CSelfButton* button = Add(kSelfButtonDrag, 9, CRect(0, 0, 20, 20));
        ::SetCursorPos(c.cursor.x, c.cursor.y);
        // Both messages are queued before the click because OnClick does not return until its own
        // loop has read the end of the drag. The move's coordinates can stay 0, since the loop
        // asks for the cursor position itself.
        receiver.PostMessage(WM_MOUSEMOVE, c.moveKeys, 0);
        receiver.PostMessage(c.end, c.endKey, 0);
        button->OnClick(&receiver, 0, 0, nullptr);
        EXPECT_EQ(c.got, receiver.got) << c.cursor.x << " " << c.moveKeys << " " << c.end;
        // In the Shift case the loop stops at the move and leaves the button release in the queue;
        // it is cleared here so that it cannot end the next case's drag.
        platform::testing::RunUntilIdle();
    }
}

TEST_F(SelfButtonClickTest, TheMoreQuotesMenuTakesItsCaptionsFromResourcesForTheItemsItHas) {
    // The third line has no sub-button to go to and must be ignored.
    WriteSettingFile("Resources.cfg", "[更多行情]\n1=a,0,1,,,新的标题\n2=b,0,2,,,第二\n3=c,0,3,,,多余\n");
    CSelfButton* more = Add(kSelfButtonMoreQuotes, 1, CRect(0, 0, 10, 10));
    more->owner = &receiver;
    for (int i = 0; i < 2; ++i) {
        more->subButtons.push_back(std::make_unique<CSelfButton>());
        more->menuItems.push_back(std::make_unique<CSelfMenuItemData>());
    }
    platform::testing::ModalAnswers answers;
    // A result of 0 is a dismissed menu. The captions are set before the menu opens, so they have
    // changed all the same.
    answers.Return(platform::ModalKind::Menu, 0);
    EXPECT_EQ(0, more->ShowMoreQuotesMenu(&receiver, 0, 0)) << "dismissed";
    EXPECT_EQ(CString("新的标题"), more->subButtons[0]->caption);
    EXPECT_EQ(CString("第二"), more->subButtons[1]->caption);
    // Without sub-buttons no menu opens, so this call needs no prepared answer.
    CSelfButton empty;
    EXPECT_EQ(0, empty.ShowMoreQuotesMenu(&receiver, 0, 0));
}

TEST_F(SelfButtonClickTest, TheMoreQuotesMenuChecksTheKLinePeriodsOfTheUsersList) {
    WriteSettingFile("UserSeting\\UserSeting.ini", "[分类]\nMainFrmTopTitle_KLineBtn=28519;28541;30000;\n");
    CSelfButton* more = Add(kSelfButtonMoreQuotes, 1, CRect(0, 0, 10, 10));
    more->owner = &receiver;
    // One id for each case: listed, not listed, listed at the range's upper end, and listed but
    // outside the range.
    for (int command : {28519, 28520, 28541, 30000}) {
        more->subButtons.push_back(std::make_unique<CSelfButton>());
        more->subButtons.back()->commandId = command;
        more->menuItems.push_back(std::make_unique<CSelfMenuItemData>());
    }
    std::vector<bool> checked;
    platform::testing::ModalAnswers answers;
    // The checks are read from the open popup, since the menu is a local of ShowMoreQuotesMenu and
    // is gone once that returns.
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                checked.push_back((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) !=
                                  0);
        },
        0);
    more->ShowMoreQuotesMenu(&receiver, 0, 0);
    // A listed id outside the K-line periods stays unchecked.
    EXPECT_EQ(checked, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SelfButtonClickTest, TheLastMoreQuotesEntryCustomisesTheMarketsAndOkReloadsTheStrip) {
    CSelfButton* more = Add(kSelfButtonMoreQuotes, 1, CRect(0, 0, 10, 10));
    more->owner = &receiver;
    for (int i = 0; i < 2; ++i) {
        more->subButtons.push_back(std::make_unique<CSelfButton>());
        more->menuItems.push_back(std::make_unique<CSelfMenuItemData>());
    }
    std::vector<HWND> sources;
    // The runner captures this by reference, so changing it later changes the answer without
    // registering again.
    CommandResult answer = CommandResult::Cancelled;
    const CommandRunnerHandle runner =
        RegisterCommandRunner(kTitleMarketsSettingsCommand, [&](const CommandContext& context) {
            sources.push_back(context.source.control);
            return answer;
        });
    platform::testing::ModalAnswers answers;
    // The menu's items count from 1: the second of the two is the last.
    answers.Return(platform::ModalKind::Menu, 1);
    // The first entry has neither the layout nor the link flag, so choosing it does nothing but
    // still returns 1.
    EXPECT_EQ(1, more->ShowMoreQuotesMenu(&receiver, 0, 0));
    EXPECT_TRUE(sources.empty()) << "the first entry is a market";
    answers.Return(platform::ModalKind::Menu, 2);
    EXPECT_EQ(1, more->ShowMoreQuotesMenu(&receiver, 0, 0));
    // The reload is posted, so the queue has to run before its absence or presence means anything.
    platform::testing::RunUntilIdle();
    const auto reloads = [&] { return std::count(receiver.got.begin(), receiver.got.end(), "reload"); };
    EXPECT_EQ(0, reloads()) << "cancelled: the strip stays";
    answer = CommandResult::Taken;
    answers.Return(platform::ModalKind::Menu, 2);
    EXPECT_EQ(1, more->ShowMoreQuotesMenu(&receiver, 0, 0));
    platform::testing::RunUntilIdle();
    // The runner was called for both choices of the last entry, with the owner's window as source,
    // but only the accepted one led to a reload.
    EXPECT_EQ((std::vector<HWND>{receiver.m_hWnd, receiver.m_hWnd}), sources);
    EXPECT_EQ(1, reloads());
}

TEST_F(SelfButtonClickTest, ASecondNoticeClickLeavesTheOpenNoticeWhereItIs) {
    CWinApp app{"测试"};
    // ShowNotice places its window by the application's main window and gives up when there is
    // none.
    app.m_pMainWnd = &receiver;
    CSelfButton* button = Add(kSelfButtonNotice, 3, CRect(10, 20, 50, 40));
    button->target = "公告.txt";
    EXPECT_EQ(1, button->OnClick(&receiver, 0, 0, nullptr));
    ASSERT_FALSE(platform::StatesAwayFromRest().empty()) << "the notice window is open";
    const HWND notice = NoticeWindow(receiver.m_hWnd);
    ASSERT_NE(nullptr, notice);
    RECT first{};
    ::GetWindowRect(notice, &first);
    EXPECT_EQ(100 + 10, first.left) << "below the button, at its left edge on the screen";
    EXPECT_EQ(100 + 40, first.top);
    // The button moves, so a notice opened or placed anew would lie elsewhere; equal rectangles
    // show that the first one was left alone.
    button->rect = CRect(100, 50, 140, 70);
    EXPECT_EQ(1, button->OnClick(&receiver, 0, 0, nullptr));
    RECT second{};
    ::GetWindowRect(notice, &second);
    EXPECT_TRUE(::EqualRect(&first, &second));
    app.m_pMainWnd = nullptr;
    // The notice pointer is a global, so the window is closed here to keep it from blocking the
    // notices of later tests.
    platform::BringStatesToRest();
    platform::testing::RunUntilIdle();
}

TEST_F(SelfButtonClickTest, ANoticeNamesAFileBelowTheFaceFolderOnly) {
    // The targets climb out of the folder, start at a root, name a drive, climb out by way of a
    // subfolder, or are empty.
    for (const char* target : {"..\\secret.txt", "\\etc\\passwd", "C:\\x.txt", "a\\..\\..\\b", ""}) {
        CSelfButton* button = Add(kSelfButtonNotice, 3, CRect(0, 0, 10, 10));
        button->target = target;
        // The click counts as handled even when the target is refused. No application object is
        // needed, because ShowNotice is not reached.
        EXPECT_EQ(1, button->OnClick(&receiver, 0, 0, nullptr)) << target;
        EXPECT_TRUE(platform::StatesAwayFromRest().empty()) << target << ": no notice window";
    }
}

} // namespace
