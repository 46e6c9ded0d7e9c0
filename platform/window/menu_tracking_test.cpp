/*
 * Runs popup menus, menu bars and accelerators against a real owner window without a user, and
 * checks the messages, return values, rectangles and pixels that come out. The tracking call
 * blocks in its own loop, so input has to come from inside it: when the loop goes idle it sends
 * WM_ENTERIDLE, and OwnerProc answers by playing the next step of the global script. OwnerProc
 * also logs the menu messages, which the tests compare once tracking has returned. A chosen
 * command is posted rather than sent, so most checks of it clear the log and pump the queue first.
 * The log, script and reply are globals shared by all the tests here, and SetUp resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/accelerators.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu.h"
#include "platform/window/menu_bar.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

namespace {

using platform::InjectKey;
using platform::InjectMouse;
using platform::InjectText;
using platform::testing::TapKey;

// One logged message with its raw parameters. For WM_MEASUREITEM and WM_DRAWITEM lParam points to
// a structure that lives only during the message, so it must not be followed later; lastMeasure
// and draws keep copies instead.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the owner window saw, and the steps a test plays whenever the menu loop goes idle.
std::vector<Seen> seen;
// A step receives the popup's window and may append further steps while it runs, which is how a
// test acts after the loop has handled a key.
std::deque<std::function<void(HWND popup)>> script;
// Stands in for DefWindowProc on WM_MENUCHAR alone. While it is empty, unknown menu characters get
// the default answer.
std::function<LRESULT(UINT, WPARAM, LPARAM)> reply;
// Taken after the owner has filled in the size, and not reset by SetUp, so it means something only
// after a measure in the same test.
MEASUREITEMSTRUCT lastMeasure;
// Copies in drawing order. The hDC inside them is not for use after the message.
std::vector<DRAWITEMSTRUCT> draws;

// Keeps the log to menu traffic, so a test can compare a whole sequence exactly. Painting, focus
// and WM_ENTERIDLE are left out because their number depends on timing and not on the menu's
// behaviour.
bool Recorded(UINT message) {
    switch (message) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        return true;
    default:
        return false;
    }
}

// Logs before it handles anything, so messages caused by the handling come later in the log than
// their cause.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Recorded(message))
        seen.push_back({message, wParam, lParam});
    // For MSGF_MENU, lParam carries the window of the menu being shown, which is passed on to the
    // step.
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
        platform::testing::PlayMenuStep(script, reinterpret_cast<HWND>(lParam));
        return 0;
    }
    // The size goes back through the structure itself. The copy is taken after the two writes, so
    // it holds 120 by 30 as well as the item's identity.
    if (message == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->itemWidth = 120;
        mis->itemHeight = 30;
        lastMeasure = *mis;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        draws.push_back(*dis);
        // Plain red differs from the menu's own colours, so one pixel proves that the owner
        // painted the item.
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dis->hDC, &dis->rcItem, red);
        DeleteObject(red);
        return TRUE;
    }
    // DefWindowProc would act on the command. SC_CLOSE, for instance, would close the owner while
    // the test and TearDown still use it.
    if (message == WM_SYSCOMMAND)
        return 0; // recorded only: the owner stays as it is
    if (reply && message == WM_MENUCHAR)
        return reply(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The centre of an item of a menu being tracked, on the screen.
POINT ItemCentre(HMENU menu, UINT position) {
    // With a null window the rectangle comes back in screen coordinates, which is what InjectMouse
    // takes. A failed lookup is reported but does not stop the test, and the result is then (0,
    // 0).
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(nullptr, menu, position, &r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Plays the move first, so the pointer is already over the target when the press and release
// arrive.
void ClickAt(POINT screen) {
    InjectMouse(WM_MOUSEMOVE, screen);
    InjectMouse(WM_LBUTTONDOWN, screen);
    InjectMouse(WM_LBUTTONUP, screen);
}

// Drops the parameters so that an order of messages can be compared in one check. It returns a new
// vector on each call, so iterators for one search must come from one stored result.
std::vector<UINT> MessagesSeen() {
    std::vector<UINT> messages;
    for (const Seen& s : seen)
        messages.push_back(s.message);
    return messages;
}

class MenuTracking : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // These globals outlive a test, so a step or message left by the previous one would
        // otherwise leak into this one.
        seen.clear();
        script.clear();
        reply = nullptr;
        draws.clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "MenuOwner";
        RegisterClass(&wc);
        owner = platform::testing::CreateTestWindow("MenuOwner", WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
        SetActiveWindow(owner);
        SetFocus(owner);
        // The file menu by position: 0 is 101, 1 the separator, 2 the grey 102, 3 is 103 and 4 the
        // sub-menu with 111 and 112. Tests use both the positions and the mnemonics O, S, X and R,
        // so a change here moves many expected numbers.
        AppendMenu(file, MF_STRING, 101, "打开(&O)\tCtrl+O");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING | MF_GRAYED, 102, "保存(&S)");
        AppendMenu(file, MF_STRING, 103, "退出(&X)");
        AppendMenu(recent, MF_STRING, 111, "一(&1)");
        AppendMenu(recent, MF_STRING, 112, "二(&2)");
        // From here on the file menu owns recent and destroys it along with itself, which is why
        // TearDown does not mention recent.
        AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "最近(&R)");
    }
    void TearDown() override {
        // Must not meet a popup that a bar has already destroyed. Tests that hand file to a bar
        // therefore put a new popup in its place.
        DestroyMenu(file);
        DestroyWindow(owner);
    }

    HWND owner = nullptr;
    // Created with the fixture object, which the test framework makes anew for each test, so the
    // handles exist before SetUp fills them.
    HMENU file = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
};

TEST_F(MenuTracking, KeyboardChoosesACommandAndReturnsIt) {
    // Down lands on the first item, skips the separator, stops on the grey item, then Enter on 103.
    script = {[](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_DOWN); },
              [](HWND) { TapKey(VK_RETURN); }};
    // The selection goes 101, 102, 103. TPM_RETURNCMD makes the call return the command's
    // identifier instead of a success flag.
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 103);

    // Three selections for three Down keys, then the popup closes, then one last WM_MENUSELECT
    // reports that nothing is selected. There is no WM_COMMAND in the list because the command is
    // the return value.
    const std::vector<UINT> expected = {WM_ENTERMENULOOP,   WM_INITMENU,   WM_INITMENUPOPUP,
                                        WM_MENUSELECT,      WM_MENUSELECT, WM_MENUSELECT,
                                        WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP};
    EXPECT_EQ(MessagesSeen(), expected);
    // TRUE marks a loop started by TrackPopupMenu; a menu bar's loop reports FALSE.
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(seen[2].wParam, reinterpret_cast<WPARAM>(file));
    // The low word is the position in the parent, 0 for a top popup, and the high word says
    // whether it is the window menu.
    EXPECT_EQ(seen[2].lParam, MAKELPARAM(0, FALSE));
    EXPECT_EQ(LOWORD(seen[3].wParam), 101);
    EXPECT_EQ(HIWORD(seen[3].wParam), MF_HILITE);
    EXPECT_EQ(seen[3].lParam, reinterpret_cast<LPARAM>(file));
    EXPECT_EQ(LOWORD(seen[4].wParam), 102);
    // A grey item can be selected with the keys although it cannot be chosen, and the owner learns
    // of its state from the flags.
    EXPECT_EQ(HIWORD(seen[4].wParam), MF_HILITE | MF_GRAYED);
    EXPECT_EQ(LOWORD(seen[5].wParam), 103);
    // Flags of 0xFFFF with a null menu are the signal that the menu has closed, so a status line
    // can drop its help text.
    EXPECT_EQ(seen[7].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(seen[7].lParam, 0);

    // With the command returned, nothing is posted to the owner.
    seen.clear();
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(seen.empty());
}

TEST_F(MenuTracking, WithoutReturnCmdTheCommandIsPostedToTheOwner) {
    // X is the mnemonic of 103. A mnemonic that belongs to a single item chooses it at once, with
    // no Enter.
    script = {[](HWND) { InjectText("x"); }};
    // Without TPM_RETURNCMD the result says only that tracking succeeded; the identifier travels
    // in the message.
    EXPECT_EQ(TrackPopupMenu(file, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 150, 150, 0, owner, nullptr), TRUE);
    // The command is still in the queue at this point. It reaches the owner when the queue is
    // pumped, after the loop has ended.
    EXPECT_EQ(MessagesSeen().back(), static_cast<UINT>(WM_EXITMENULOOP));
    seen.clear();
    platform::testing::RunUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen[0].wParam, 103u);
    EXPECT_EQ(seen[0].lParam, 0);
}

TEST_F(MenuTracking, DismissedMenusReturnNothing) {
    struct Case {
        const char* name;
        std::function<void(HWND)> step;
    };
    // Each step has to end the loop by itself or append one that does, since a case starts with a
    // single step.
    const Case cases[] = {
        {"escape", [](HWND) { TapKey(VK_ESCAPE); }},
        {"click elsewhere",
         [](HWND) {
             // The menu opens at (150, 150) and the owner starts at (100, 100), so this point lies
             // outside both.
             ClickAt({20, 20});
         }},
        {"alt", [](HWND) { TapKey(VK_MENU); }},
        {"grey item then escape",
         [this](HWND) {
             ClickAt(ItemCentre(file, 2)); // a grey item is not chosen; the menu stays
             script.push_back([](HWND) { TapKey(VK_ESCAPE); });
         }},
        {"EndMenu", [](HWND) { EndMenu(); }},
    };
    for (const Case& c : cases) {
        // Copies the step, so the table stays intact while the script is used up.
        script = {c.step};
        seen.clear();
        EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0) << c.name;
        EXPECT_EQ(MessagesSeen().back(), static_cast<UINT>(WM_EXITMENULOOP)) << c.name;
    }
    seen.clear();
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(seen.empty()); // no command was posted
}

TEST_F(MenuTracking, SubMenusOpenWithTheRightArrowAndCloseWithTheLeft) {
    // Up selects position 4, Right opens the sub-menu with 111 selected, Left closes it, Right
    // opens it again, Down moves to 112 and Enter chooses it.
    script = {[](HWND) { TapKey(VK_UP); }, // wraps to the last item, the sub-menu
              [](HWND) { TapKey(VK_RIGHT); }, [](HWND) { TapKey(VK_LEFT); },  [](HWND) { TapKey(VK_RIGHT); },
              [](HWND) { TapKey(VK_DOWN); },  [](HWND) { TapKey(VK_RETURN); }};
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 112);

    std::vector<Seen> popups;
    for (const Seen& s : seen) {
        if (s.message == WM_INITMENUPOPUP || s.message == WM_UNINITMENUPOPUP)
            popups.push_back(s);
    }
    // Six messages: file opens, recent opens, closes and opens again, then recent and file close.
    ASSERT_EQ(popups.size(), 6u);
    EXPECT_EQ(popups[1].message, static_cast<UINT>(WM_INITMENUPOPUP));
    EXPECT_EQ(popups[1].wParam, reinterpret_cast<WPARAM>(recent));
    EXPECT_EQ(popups[1].lParam, MAKELPARAM(4, FALSE)); // its position in the parent menu
    EXPECT_EQ(popups[2].message, static_cast<UINT>(WM_UNINITMENUPOPUP));
    EXPECT_EQ(popups[2].wParam, reinterpret_cast<WPARAM>(recent));
    EXPECT_EQ(popups[4].wParam, reinterpret_cast<WPARAM>(recent)); // the deepest closes first
    EXPECT_EQ(popups[5].wParam, reinterpret_cast<WPARAM>(file));

    // The pop-up item is selected by position, with MF_POPUP.
    bool popupSelected = false;
    // For an item that opens a sub-menu the low word holds its position and not an identifier,
    // hence the 4. The menu handle is compared too, because a number alone could mean an item of
    // another menu.
    for (const Seen& s : seen) {
        if (s.message == WM_MENUSELECT && s.lParam == reinterpret_cast<LPARAM>(file) && LOWORD(s.wParam) == 4)
            popupSelected = HIWORD(s.wParam) & MF_POPUP;
    }
    EXPECT_TRUE(popupSelected);
}

TEST_F(MenuTracking, TheMouseOpensASubMenuOnHoverAndChoosesByClicking) {
    // The hover has to come in a step of its own: the second step asks for rectangles of recent,
    // which has them only once it is open. Position 1 there is 112.
    script = {[this](HWND) { InjectMouse(WM_MOUSEMOVE, ItemCentre(file, 4)); },
              [this](HWND) { ClickAt(ItemCentre(recent, 1)); }};
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 112);
    bool mouseSelect = false;
    // The message that ends the selection has 0 in its low word, so it does not overwrite the flag
    // found here.
    for (const Seen& s : seen) {
        if (s.message == WM_MENUSELECT && LOWORD(s.wParam) == 112)
            mouseSelect = HIWORD(s.wParam) & MF_MOUSESELECT;
    }
    EXPECT_TRUE(mouseSelect);
}

TEST_F(MenuTracking, AnAnsweredMenuIsShownForItsActAndChoosesWithTheKeysItPresses) {
    platform::testing::ModalAnswers answers;
    HMENU shown = nullptr;
    char className[16] = "";
    // The act runs while the menu is open, in place of a script step. It captures locals by
    // reference, which works because tracking returns before they go out of scope.
    answers.Act(platform::ModalKind::Menu, [&](HWND popup) {
        // Asks the popup window which menu it shows, as the act is given only the window.
        shown = reinterpret_cast<HMENU>(SendMessage(popup, MN_GETHMENU, 0, 0));
        GetClassName(popup, className, sizeof className);
        // Queues the keys together. Up wraps to position 4, Right opens the sub-menu on 111, Down
        // reaches 112 and Enter chooses it.
        for (UINT vk : {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN})
            platform::testing::QueueKey(vk);
    });
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 112);
    EXPECT_EQ(shown, file);
    // The class name that Windows gives its menu windows, by which programs recognise them.
    EXPECT_STREQ(className, "#32768");
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].kind, platform::ModalKind::Menu);
    EXPECT_EQ(answers.Requests()[0].owner, owner);
}

TEST_F(MenuTracking, AnAnsweredMenuEndsWithTheAnswersCommandOnceItsActIsDone) {
    struct Case {
        const char* name;
        bool act;
        INT_PTR result;
        UINT_PTR returned;
    };
    // The result counts when the act leaves the menu open: 0 dismisses it and 103 is returned as
    // if chosen. Without an act no popup appears, so neither the act's counter nor
    // WM_INITMENUPOPUP may move.
    const Case cases[] = {
        {"act leaves it open: dismissed", true, 0, 0},
        {"act leaves it open: the answer's command", true, 103, 103},
        {"no act: not shown, the answer's command", false, 101, 101},
    };
    for (const Case& c : cases) {
        // Lives for one case, so an answer from one row cannot serve the next.
        platform::testing::ModalAnswers answers;
        int popups = 0;
        if (c.act)
            answers.Act(
                platform::ModalKind::Menu, [&](HWND) { ++popups; }, c.result);
        else
            answers.Return(platform::ModalKind::Menu, c.result);
        seen.clear();
        EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), c.returned) << c.name;
        EXPECT_EQ(popups, c.act ? 1 : 0) << c.name;
        const std::vector<UINT> messages = MessagesSeen();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), WM_INITMENUPOPUP), c.act ? 1 : 0) << c.name;
    }
    // Without TPM_RETURNCMD a command chosen without showing reaches the owner as the user's would.
    platform::testing::ModalAnswers answers;
    // 111 sits in the sub-menu, so an answer may name a command below the top level.
    answers.Return(platform::ModalKind::Menu, 111);
    EXPECT_EQ(TrackPopupMenu(file, 0, 150, 150, 0, owner, nullptr), TRUE);
    seen.clear();
    platform::testing::RunUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen[0].wParam, 111u);
}

// A window that opens its menu on the right button's press, as a chart does over a bar.
HMENU pressMenu = nullptr;
// Counts the releases that reach the window itself and not the menu's loop.
int releasesSeen = 0;

// Tracking runs inside the handling of the press, so DefWindowProc sees that press only after the
// menu has ended.
LRESULT CALLBACK PressMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN)
        TrackPopupMenu(pressMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 150, 150, 0, hwnd, nullptr);
    if (message == WM_RBUTTONUP)
        ++releasesSeen;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MenuTracking, AMenuOpenedOnAPressTakesThatButtonsReleaseShownOrAnswered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = PressMenuProc;
    wc.lpszClassName = "PressMenuOwner";
    RegisterClass(&wc);
    HWND window = platform::testing::CreateTestWindow("PressMenuOwner", WS_POPUP | WS_VISIBLE, {100, 100, 500, 400});
    // Borrowed: the fixture still owns the menu and destroys it.
    pressMenu = file;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown for an act" : "answered without showing");
        platform::testing::ModalAnswers answers;
        if (shown)
            answers.Act(platform::ModalKind::Menu, [](HWND) {}, 0);
        else
            answers.Return(platform::ModalKind::Menu, 0);
        releasesSeen = 0;
        // The release belongs to the press that opened the menu. Were it delivered to the window,
        // a program that opens its menu on release would open a second one.
        platform::testing::Click(window, POINT{40, 40}, WM_RBUTTONDOWN);
        EXPECT_EQ(releasesSeen, 0);
        EXPECT_EQ(answers.Requests().size(), 1u) << "one menu for one click";
        // The high bit of GetKeyState is set while a key or button is down, so swallowing the
        // release must still update the button's state.
        EXPECT_FALSE(GetKeyState(VK_RBUTTON) & 0x8000) << "the button is up again";
        // The next release the window gets without a menu is its own.
        InjectMouse(WM_RBUTTONUP, POINT{140, 140});
        // Screen point (140, 140) is (40, 40) inside the window. The count of one shows that the
        // menu takes a single release and does not go on hiding later ones.
        platform::testing::RunUntilIdle();
        EXPECT_EQ(releasesSeen, 1);
    }
    DestroyWindow(window);
}

TEST_F(MenuTracking, AMenuNothingAnswersRunsForTheOwnersScriptUnlessThereIsAFallback) {
    platform::testing::ModalAnswers answers;
    // With no answer and no fallback set, the idle messages reach the owner as usual, so Down and
    // Enter choose 101 and no request is logged.
    script = {[](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_RETURN); }};
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 101);
    EXPECT_TRUE(answers.Requests().empty());

    std::vector<platform::ModalKind> fallbacks;
    // From here on a menu that has no answer goes to this function, which runs while the popup is
    // visible.
    answers.Otherwise([&](const platform::ModalRequest& request, HWND modal) {
        fallbacks.push_back(request.kind);
        EXPECT_TRUE(IsWindowVisible(modal));
    });
    // Once the fallback is done the menu is left as a user leaves it, the owner's script untouched.
    script = {[](HWND) { TapKey(VK_DOWN); }};
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
    // The one step is still waiting, which proves that the owner's script was not played beside
    // the fallback.
    EXPECT_EQ(script.size(), 1u);
    EXPECT_EQ(fallbacks, std::vector<platform::ModalKind>{platform::ModalKind::Menu});
    EXPECT_EQ(answers.Unanswered().size(), 1u);
}

TEST_F(MenuTracking, TheRightButtonChoosesOnlyWithTpmRightButton) {
    // Clicks position 0, the enabled item 101, so a failure to choose can come only from the flag.
    auto rightClick = [this](HWND) {
        POINT at = ItemCentre(file, 0);
        InjectMouse(WM_MOUSEMOVE, at);
        InjectMouse(WM_RBUTTONDOWN, at);
        InjectMouse(WM_RBUTTONUP, at);
    };
    // Without the flag the click leaves the menu open, so a second step has to close it. In the
    // next run the click alone ends the loop.
    script = {rightClick, [](HWND) { TapKey(VK_ESCAPE); }};
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
    script = {rightClick};
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD | TPM_RIGHTBUTTON, 150, 150, 0, owner, nullptr), 101);
}

TEST_F(MenuTracking, MnemonicsAndMenuChar) {
    // Two items share "&A": the first press selects, the second moves on; Enter chooses.
    HMENU twin = CreatePopupMenu();
    AppendMenu(twin, MF_STRING, 1, "&Alpha");
    AppendMenu(twin, MF_STRING, 2, "&&B");
    AppendMenu(twin, MF_STRING, 3, "&apple");
    // The first key selects position 0, the second moves on to position 2 whatever the letter's
    // case, and Enter returns its identifier, 3.
    script = {[](HWND) { InjectText("a"); }, [](HWND) { InjectText("A"); }, [](HWND) { TapKey(VK_RETURN); }};
    EXPECT_EQ(TrackPopupMenu(twin, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 3);

    // "&&B" is no mnemonic: the owner is asked, and its answer executes an item by position.
    seen.clear();
    // The low word is a position and not an identifier: 1 is the item "&&B", whose identifier is
    // 2.
    reply = [](UINT, WPARAM, LPARAM) -> LRESULT { return MAKELRESULT(1, MNC_EXECUTE); };
    script = {[](HWND) { InjectText("b"); }};
    EXPECT_EQ(TrackPopupMenu(twin, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 2);
    auto menuChar =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.message == WM_MENUCHAR; });
    ASSERT_NE(menuChar, seen.end());
    // The low word is the typed character, and MF_POPUP in the high word says that the active menu
    // is a popup and not the window menu.
    EXPECT_EQ(menuChar->wParam, MAKEWPARAM('b', MF_POPUP));
    EXPECT_EQ(menuChar->lParam, reinterpret_cast<LPARAM>(twin));

    // No item has Z as its mnemonic, so the owner is asked again. MNC_CLOSE ends the menu with
    // nothing chosen, and the result is 0.
    reply = [](UINT, WPARAM, LPARAM) -> LRESULT { return MAKELRESULT(0, MNC_CLOSE); };
    script = {[](HWND) { InjectText("z"); }};
    EXPECT_EQ(TrackPopupMenu(twin, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);
    DestroyMenu(twin);
}

TEST_F(MenuTracking, OwnerDrawnItemsAreMeasuredThenDrawnByTheOwner) {
    HMENU menu = CreatePopupMenu();
    // For an owner-drawn item the last argument is not text but a value of the program's own,
    // handed back as itemData in the measure and draw messages.
    AppendMenu(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(0x77)));
    AppendMenu(menu, MF_STRING, 8, "文字");
    COLORREF drawn = 0;
    // By the first idle the popup has been painted, so its pixel can be read before the key
    // changes the selection.
    script = {[&](HWND popup) {
                  POINT inside = ItemCentre(menu, 0);
                  // ItemCentre works in screen coordinates while WindowPixel takes them relative
                  // to the popup.
                  ScreenToClient(popup, &inside);
                  drawn = platform::WindowPixel(popup, inside);
                  TapKey(VK_DOWN);
              },
              [](HWND) { TapKey(VK_ESCAPE); }};
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr), 0);

    EXPECT_EQ(lastMeasure.CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(lastMeasure.itemID, 7u);
    EXPECT_EQ(lastMeasure.itemData, 0x77u);
    // At least the first painting and the one after Down. More are allowed, as extra repaints are
    // harmless, so the checks look only at the first and last.
    ASSERT_GE(draws.size(), 2u);
    const DRAWITEMSTRUCT& first = draws.front();
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(first.itemID, 7u);
    EXPECT_EQ(first.itemData, 0x77u);
    // For a menu the hwndItem field carries the menu handle and not a window.
    EXPECT_EQ(first.hwndItem, reinterpret_cast<HWND>(menu));
    EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(first.itemState & ODS_SELECTED, 0u);
    // The item is drawn in a rectangle of exactly the size the owner gave when it was measured.
    EXPECT_EQ(first.rcItem.right - first.rcItem.left, 120);
    EXPECT_EQ(first.rcItem.bottom - first.rcItem.top, 30);
    EXPECT_TRUE(draws.back().itemState & ODS_SELECTED); // drawn again once the key selected it
    EXPECT_EQ(drawn, RGB(255, 0, 0));

    // The measure comes before the first draw.
    std::vector<UINT> order = MessagesSeen();
    // Both searches use one stored vector, since iterators from two separate calls could not be
    // compared.
    auto measure = std::find(order.begin(), order.end(), static_cast<UINT>(WM_MEASUREITEM));
    auto draw = std::find(order.begin(), order.end(), static_cast<UINT>(WM_DRAWITEM));
    EXPECT_LT(measure, draw);
    DestroyMenu(menu);
}

TEST_F(MenuTracking, BreaksStartColumnsAndTheSelectionIsHighlighted) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "一");
    AppendMenu(menu, MF_STRING, 2, "二");
    // The breaks give three columns: 1 above 2, then 3, then 4.
    AppendMenu(menu, MF_STRING | MF_MENUBARBREAK, 3, "三");
    AppendMenu(menu, MF_STRING | MF_MENUBREAK, 4, "四");
    RECT r[4];
    COLORREF selected = 0, plain = 0;
    // The rectangles are read while the menu is open, and the test body uses them after it has
    // closed.
    script = {[&](HWND popup) {
        for (UINT i = 0; i < 4; ++i)
            GetMenuItemRect(nullptr, menu, i, &r[i]);
        TapKey(VK_DOWN);
        // The colours are read in a later step because the key has to be handled and the item
        // repainted first. popup is copied, as it is a parameter of the outer lambda and is gone
        // when this one runs; the rest are locals of the test.
        script.push_back([&, popup](HWND) {
            // Inside the items left of their text, where nothing but the background is painted.
            POINT first{r[0].left + 2, (r[0].top + r[0].bottom) / 2};
            POINT second{r[1].left + 2, (r[1].top + r[1].bottom) / 2};
            ScreenToClient(popup, &first);
            ScreenToClient(popup, &second);
            selected = platform::WindowPixel(popup, first);
            plain = platform::WindowPixel(popup, second);
            TapKey(VK_ESCAPE);
        });
    }};
    TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, owner, nullptr);
    EXPECT_EQ(r[1].top, r[0].bottom);
    EXPECT_EQ(r[2].top, r[0].top);
    EXPECT_GT(r[2].left, r[0].right); // the bar break leaves room for its line
    EXPECT_EQ(r[3].top, r[0].top);
    // A plain break starts the next column right at the edge of the last, while the bar break
    // above needs a gap.
    EXPECT_EQ(r[3].left, r[2].right);
    EXPECT_EQ(selected, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plain, GetSysColor(COLOR_MENU));
    DestroyMenu(menu);
}

TEST_F(MenuTracking, AlignmentFlagsPlaceThePopupAroundThePoint) {
    struct Case {
        UINT flags;
        bool right, bottom;
    };
    // Each flag names the edge of the popup that lies on the point. Right and bottom alignment,
    // for instance, puts the lower right corner at (300, 250).
    for (const Case& c : {Case{TPM_LEFTALIGN | TPM_TOPALIGN, false, false},
                          Case{TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true},
                          Case{TPM_RIGHTALIGN | TPM_TOPALIGN, true, false}}) {
        RECT placed{};
        script = {[&](HWND popup) {
            GetWindowRect(popup, &placed);
            TapKey(VK_ESCAPE);
        }};
        TrackPopupMenu(file, c.flags | TPM_RETURNCMD, 300, 250, 0, owner, nullptr);
        EXPECT_EQ(c.right ? placed.right : placed.left, 300) << c.flags;
        EXPECT_EQ(c.bottom ? placed.bottom : placed.top, 250) << c.flags;
    }
    RECT centred{};
    script = {[&](HWND popup) {
        GetWindowRect(popup, &centred);
        TapKey(VK_ESCAPE);
    }};
    TrackPopupMenu(file, TPM_CENTERALIGN | TPM_VCENTERALIGN, 300, 250, 0, owner, nullptr);
    // A popup with an odd size has no exact middle pixel. One 101 wide placed from 249 to 350
    // gives 299 by integer division, so a difference of one is accepted.
    EXPECT_LE(std::abs((centred.left + centred.right) / 2 - 300), 1);
    EXPECT_LE(std::abs((centred.top + centred.bottom) / 2 - 250), 1);
}

TEST_F(MenuTracking, NoNotifyKeepsTheOwnerUninformed) {
    // The script still plays because WM_ENTERIDLE reaches the owner even with TPM_NONOTIFY; the
    // log stays empty as Recorded does not list that message.
    script = {[](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_RETURN); }};
    EXPECT_EQ(
        TrackPopupMenu(file, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 150, 150, 0, owner, nullptr),
        101);
    EXPECT_TRUE(seen.empty());
}

TEST_F(MenuTracking, InvalidArgumentsFail) {
    EXPECT_FALSE(TrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr));
    // An empty menu shows nothing and chooses nothing.
    HMENU empty = CreatePopupMenu();
    // No step is set up here, so the call has to return without waiting for input.
    EXPECT_EQ(TrackPopupMenu(empty, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    DestroyMenu(empty);
}

TEST_F(MenuTracking, CMenuTracksForItsOwnerWindow) {
    // CMenu and CWnd destroy what they hold when they go out of scope. Both handles belong to the
    // fixture, so they are detached again before the end.
    CMenu menu;
    menu.Attach(file);
    CWnd wnd;
    wnd.Attach(owner);
    script = {[](HWND) { InjectText("o"); }};
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 150, 150, &wnd), 101);
    wnd.Detach();
    file = menu.Detach();
}

TEST_F(MenuTracking, MenuBarOfATopLevelWindow) {
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "文件(&F)");
    AppendMenu(bar, MF_STRING, 200, "帮助(&H)");
    file = CreatePopupMenu(); // the bar owns the old one now
    // Zero before a menu is set, so the check after SetMenu shows that the bar itself made the
    // height.
    EXPECT_EQ(platform::MenuBarHeight(owner), 0);
    ASSERT_TRUE(SetMenu(owner, bar));
    EXPECT_EQ(GetMenu(owner), bar);
    EXPECT_GT(platform::MenuBarHeight(owner), 0);

    HWND child = platform::testing::CreateTestWindow(nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, owner);
    // A child window cannot have a menu, because Windows keeps the child's identifier in that
    // place. The refused call leaves the bar with the owner.
    EXPECT_FALSE(SetMenu(child, bar));
    EXPECT_EQ(GetMenu(child), nullptr);

    // The bar's rectangles lie side by side; pressing the mnemonic of the first opens its pop-up.
    RECT first{}, second{};
    // With a window given, the item is looked up in that window's bar, and this works while
    // nothing is being tracked.
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &first));
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 1, &second));
    EXPECT_EQ(second.left, first.right);
    // The pop-up opens with its first item selected; Down moves through the grey item to 103.
    script = {[](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_RETURN); }};
    // Returns once tracking is over. The command is still queued then, so the log can be cleared
    // and the queue pumped to see it.
    EXPECT_TRUE(platform::KeyMenu(owner, 'f'));
    seen.clear();
    platform::testing::RunUntilIdle();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen.back().wParam, 103u);

    // Alt selects the bar; Right moves to the command item and Enter chooses it.
    script = {[](HWND) { TapKey(VK_RIGHT); }, [](HWND) { TapKey(VK_RETURN); }};
    // With no character the bar's first item is selected but its popup stays closed, so Right goes
    // to the neighbouring bar item instead of into a menu.
    EXPECT_TRUE(platform::KeyMenu(owner, 0));
    seen.clear();
    platform::testing::RunUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 200u);

    // A click on the bar opens the pop-up; a click on the open item closes it again.
    POINT onFile{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    seen.clear();
    // The click that opened the popup is the call below; this step supplies the second click, on
    // the same bar item, which ends the loop.
    script = {[onFile](HWND) { ClickAt(onFile); }};
    EXPECT_TRUE(platform::TrackMenuBar(owner, onFile));
    EXPECT_EQ(MessagesSeen().front(), static_cast<UINT>(WM_ENTERMENULOOP));
    EXPECT_EQ(seen.front().wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(MessagesSeen().back(), static_cast<UINT>(WM_EXITMENULOOP));

    // Takes the bar off first, because a window destroys the menu it still has. SetMenu does not
    // destroy the old one, so that is done by hand, and the popup inside goes with it.
    EXPECT_TRUE(SetMenu(owner, nullptr));
    EXPECT_EQ(GetMenu(owner), nullptr);
    DestroyMenu(bar);
}

TEST_F(MenuTracking, TheBarTakesRoomAboveTheClientAreaAndOpensOnAClick) {
    RECT before{};
    GetClientRect(owner, &before);
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "文件(&F)");
    file = CreatePopupMenu();
    ASSERT_TRUE(SetMenu(owner, bar));
    RECT after{};
    GetClientRect(owner, &after);
    // A client rectangle starts at 0, so its bottom is its height, and the bar takes exactly its
    // own height from it.
    EXPECT_EQ(after.bottom, before.bottom - platform::MenuBarHeight(owner));

    RECT item{};
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &item));
    // One pixel in from the corner, where the background shows and not the text.
    POINT inside{item.left + 1, item.top + 1};
    // The bar lies above the client area, so y becomes negative. WindowPixel and Click are both
    // given this point.
    ScreenToClient(owner, &inside);
    HiliteMenuItem(owner, bar, 0, MF_BYPOSITION | MF_HILITE);
    EXPECT_EQ(platform::WindowPixel(owner, inside), GetSysColor(COLOR_HIGHLIGHT));
    HiliteMenuItem(owner, bar, 0, MF_BYPOSITION | MF_UNHILITE);
    EXPECT_EQ(platform::WindowPixel(owner, inside), GetSysColor(COLOR_MENU));

    // A click on the bar item opens its pop-up; the keys then choose a command for the owner.
    script = {[](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_RETURN); }};
    platform::testing::Click(owner, inside);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen.back().wParam, 101u);
    SetMenu(owner, nullptr);
    DestroyMenu(bar);
}

// A bar window of the program's own that shows the owner's menu: two items, 60 pixels wide, in a
// row 20 pixels high at the owner's top-left corner.
class RecordingBarHost : public platform::MenuBarHost {
public:
    // Keeps the window handle without owning it.
    explicit RecordingBarHost(HWND owner) : owner_(owner) {}
    // Works out the rectangles anew at each call, in screen coordinates, so they follow the owner
    // when it moves. With the client origin at (100, 100), the second item spans 160 to 220.
    std::vector<RECT> MenuItemRects() override {
        POINT origin{0, 0};
        ClientToScreen(owner_, &origin);
        return {RECT{origin.x, origin.y, origin.x + 60, origin.y + 20},
                RECT{origin.x + 60, origin.y, origin.x + 120, origin.y + 20}};
    }
    void ShowHotMenuItem(int item) override { hot.push_back(item); }
    void MenuChanged() override { ++changes; }
    // The items in the order they were reported, with -1 for none.
    std::vector<int> hot;
    int changes = 0;

private:
    HWND owner_;
};

TEST_F(MenuTracking, AHostedBarTakesNoRoomAndTheLoopUsesTheHostsItems) {
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "文件(&F)");
    AppendMenu(bar, MF_STRING, 200, "帮助(&H)");
    file = CreatePopupMenu();
    RECT before{};
    GetClientRect(owner, &before);
    RecordingBarHost host(owner);
    // Registered before SetMenu so that the host hears of the new menu. The window is given a
    // pointer to a local object, so the test unregisters it before returning.
    platform::SetMenuBarHost(owner, &host);
    ASSERT_TRUE(SetMenu(owner, bar));
    EXPECT_EQ(GetMenu(owner), bar);
    EXPECT_EQ(platform::MenuBarHeight(owner), 0);
    RECT after{};
    GetClientRect(owner, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_GE(host.changes, 1);

    RECT second{};
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 1, &second));
    // The width of 60 comes from the host, which shows that the lookup goes through it and not
    // through a layout of the window's own.
    EXPECT_EQ(second.right - second.left, 60);

    // A press on the host's first item opens its pop-up; the keys choose; the host was told the
    // selection and its end.
    POINT onFile{0, 0};
    ClientToScreen(owner, &onFile);
    // The middle of the first item, which is 60 by 20.
    onFile.x += 30;
    onFile.y += 10;
    script = {[](HWND) { TapKey(VK_DOWN); }, [](HWND) { TapKey(VK_RETURN); }};
    EXPECT_TRUE(platform::TrackMenuBar(owner, onFile));
    platform::testing::RunUntilIdle();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen.back().wParam, 101u);
    ASSERT_FALSE(host.hot.empty());
    EXPECT_EQ(host.hot.front(), 0);
    // The host must hear that the selection has ended, or it would go on showing the item as hot.
    EXPECT_EQ(host.hot.back(), -1);

    // Alt selects the host's bar too; Right moves to the command item.
    script = {[](HWND) { TapKey(VK_RIGHT); }, [](HWND) { TapKey(VK_RETURN); }};
    seen.clear();
    EXPECT_TRUE(platform::KeyMenu(owner, 0));
    platform::testing::RunUntilIdle();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().wParam, 200u);

    // Without a host the window shows the menu itself again, so the bar regains a height.
    platform::SetMenuBarHost(owner, nullptr);
    EXPECT_GT(platform::MenuBarHeight(owner), 0);
    SetMenu(owner, nullptr);
    DestroyMenu(bar);
}

TEST_F(MenuTracking, SystemMenuCommandsArriveAsSysCommand) {
    // FALSE asks for the window's own copy of the system menu, and a second call must give the
    // same handle, or changes made to it would be lost.
    HMENU system = GetSystemMenu(owner, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetSystemMenu(owner, FALSE), system);
    // GetMenuState returns -1 for an item that does not exist, so this checks that the close
    // command is there.
    EXPECT_NE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    script = {[](HWND) { InjectText("c"); }};
    // The flags do not mention the system menu. The command still arrives as WM_SYSCOMMAND because
    // of the menu it was chosen from.
    EXPECT_TRUE(TrackPopupMenu(system, 0, 150, 150, 0, owner, nullptr));
    seen.clear();
    platform::testing::RunUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(SC_CLOSE));

    // TRUE resets the menu to its default and returns null. The copy handed out before is
    // destroyed, so handles kept from earlier calls are no longer valid.
    EXPECT_EQ(GetSystemMenu(owner, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(system));
}

TEST_F(MenuTracking, AcceleratorsTurnKeysIntoCommands) {
    // Flags, key, command. Without FVIRTKEY the key is a character matched against WM_CHAR; with
    // it, a virtual key matched against WM_KEYDOWN.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'O', 101}, {FVIRTKEY, VK_F5, 105}, {0, 'a', 106}};
    HACCEL table = CreateAcceleratorTable(entries, 3);
    ASSERT_NE(table, nullptr);
    // A null buffer asks for the number of entries and copies nothing.
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 3);

    // Empties the log first, so whatever is in it afterwards was caused by this one message. The
    // command is sent within the call, so no pumping is needed.
    auto translate = [&](UINT message, WPARAM key) {
        MSG msg{owner, message, key, 0, 0, {0, 0}};
        seen.clear();
        return TranslateAccelerator(owner, table, &msg);
    };
    EXPECT_TRUE(translate(WM_KEYDOWN, VK_F5));
    ASSERT_EQ(seen.size(), 1u);
    // The 1 in the high word marks a command that came from an accelerator; from a menu it is 0.
    EXPECT_EQ(seen[0].wParam, MAKEWPARAM(105, 1));
    EXPECT_FALSE(translate(WM_KEYDOWN, 'O')); // Ctrl is not down
    EXPECT_FALSE(translate(WM_KEYUP, VK_F5));
    EXPECT_TRUE(translate(WM_CHAR, 'a'));
    EXPECT_FALSE(translate(WM_KEYDOWN, 'A')); // a character entry does not match the key

    // The modifiers are read from the keyboard state and not from the message, so Ctrl has to be
    // held down here.
    platform::testing::KeyDown(VK_CONTROL);
    EXPECT_TRUE(translate(WM_KEYDOWN, 'O'));
    EXPECT_EQ(seen[0].wParam, MAKEWPARAM(101, 1));
    // Modifiers must match exactly: an entry that does not name Ctrl is refused while Ctrl is
    // down.
    EXPECT_FALSE(translate(WM_KEYDOWN, VK_F5)); // Ctrl+F5 is not F5
    platform::testing::KeyUp(VK_CONTROL);

    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(translate(WM_KEYDOWN, VK_F5));
}

// A frame-like window: its message map takes the menu messages with the class library's signatures.
class CMenuFrame : public CWnd {
public:
    // The starting values differ from what the test expects, so a handler that was not called
    // shows up as a failure.
    HMENU initialised = nullptr;
    UINT index = 99;
    BOOL system = TRUE;
    std::vector<UINT> selected;
    UINT menuChar = 0;
    BOOL enterPopup = FALSE;

    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
        initialised = pPopupMenu->GetSafeHmenu();
        index = nIndex;
        system = bSysMenu;
        // Asks this window about each command and greys those it has no handler for, before the
        // popup is shown.
        platform::UpdateMenuCommandUI(pPopupMenu, this, TRUE);
    }
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU) {
        // Skips the message that reports the end of the selection, which would otherwise add a 0
        // to the list.
        if (nFlags != 0xFFFF)
            selected.push_back(nItemID);
    }
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT, CMenu* pMenu) {
        menuChar = nChar;
        // The last command item still enabled.
        for (int i = static_cast<int>(pMenu->GetMenuItemCount()) - 1; i >= 0; --i) {
            // Walking back from the end of the file menu: position 4 is a sub-menu with identifier
            // -1, 3 and 2 are grey, 1 is the separator with 0, and so 0, command 101, is executed.
            const UINT id = pMenu->GetMenuItemID(i);
            if (id != 0 && id != static_cast<UINT>(-1) &&
                !(pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED))
                return MAKELRESULT(i, MNC_EXECUTE);
        }
        return 0;
    }
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu) { enterPopup = bIsTrackPopupMenu; }
    // The first idle types the key; any later one gives up.
    LRESULT OnEnterIdle(WPARAM, LPARAM) {
        // The Escape on later idles keeps the test from hanging should the character not end the
        // menu.
        if (idles++ == 0)
            InjectText("q");
        else
            TapKey(VK_ESCAPE);
        return 0;
    }
    int idles = 0;
    // Does nothing when called; being in the message map is what keeps 101 enabled during the
    // update.
    void OnOpen() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CWnd)
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_WM_MENUCHAR()
ON_WM_ENTERMENULOOP()
ON_MESSAGE(WM_ENTERIDLE, &CMenuFrame::OnEnterIdle)
ON_COMMAND(101, &CMenuFrame::OnOpen)
END_MESSAGE_MAP()

TEST_F(MenuTracking, MessageMapsReceiveTheMenuMessages) {
    CMenuFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr));
    // Typed characters go to the window with the focus, which SetUp gave to the other owner.
    frame.SetFocus();
    // Only 101 has a command handler: the update greys the rest, and the owner's answer to the
    // unknown key executes the last item still enabled.
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 150, 150, 0, frame, nullptr), 101);
    EXPECT_EQ(frame.initialised, file);
    EXPECT_EQ(frame.index, 0u);
    EXPECT_FALSE(frame.system);
    EXPECT_TRUE(frame.enterPopup);
    EXPECT_EQ(frame.menuChar, static_cast<UINT>('q'));
    // Executing an item by position selects it first, so 101 appears once although no arrow key
    // was pressed.
    EXPECT_EQ(frame.selected, std::vector<UINT>{101});
    // 103 was enabled in SetUp, so the two flags come from the update, which changed the menu
    // itself and not just its display.
    EXPECT_EQ(GetMenuState(file, 103, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
    // Destroys the window while the object is still whole, so its closing messages find a complete
    // CMenuFrame.
    frame.DestroyWindow();
}

// A namespace-scope object, so the table is registered before main runs and is there for any test
// that loads it by number.
const platform::AcceleratorTableRegistrar keys(4200, {{FVIRTKEY | FSHIFT, VK_DELETE, 310}});

TEST_F(MenuTracking, AcceleratorTablesLoadByIdOrName) {
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(4200));
    ASSERT_NE(table, nullptr);
    ACCEL entry{};
    EXPECT_EQ(CopyAcceleratorTable(table, &entry, 1), 1);
    EXPECT_EQ(entry.cmd, 310);
    EXPECT_EQ(entry.key, VK_DELETE);
    // An identifier that nobody registered gives null and not an empty table.
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(4201)), nullptr);
    DestroyAcceleratorTable(table);
}

} // namespace
