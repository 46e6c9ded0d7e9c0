// The MDI client as a program drives it: every operation on the children is a message sent to the
// client, and what each answers (the child made, the active one, the frame menu) and what it tells the
// children is checked here, on a plain client of a plain frame.
#include "platform/window/mdi_client.h"

#include <string>
#include <vector>

#include "platform/window/frame_test_support.h"

using namespace platform::testing;

namespace {

// The client numbers its children upwards from this id, and refreshWindowList removes menu items
// whose ids lie in the 0x100 ids starting here, so a menu command a test wants kept must have an
// id outside that range.
constexpr UINT kFirstChild = 0xFF00;
// The expected rectangles below follow from these: a default child is 400 * 3 / 4 = 300 wide and
// 300 * 3 / 4 = 225 high.
constexpr int kClientWidth = 400, kClientHeight = 300;

// Where a child is asked to go, as the creation record gives it: position and size.
struct Asked {
    int x, y, cx, cy;
};
constexpr Asked kDefaultPlace{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};

// Gives each test a visible frame holding an MDI client with no children and a window menu with
// one command. Tests act on the children by sending messages to the client, then compare window
// rectangles, styles, menu items and the message log with what the client should have done.
class MdiClientTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        MessageLog::Entries().clear();
        RegisterLoggingClass("MdiTestFrame");
        RegisterLoggingClass("MdiTestChild");
        frame = CreateWindowEx(0, "MdiTestFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, nullptr, nullptr);
        windowMenu = MakePopup();
        // A local is enough: startClient copies the menu and the first id out of it while
        // CreateWindowEx is still running.
        CLIENTCREATESTRUCT ccs{windowMenu, kFirstChild};
        client = CreateWindowEx(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                kClientWidth, kClientHeight, frame, nullptr, nullptr, &ccs);
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override {
        // In Win32 a window's menu is destroyed along with the window. Detaching the bar first
        // leaves it to the loop below, which destroys only handles that are still menus.
        SetMenu(frame, nullptr);
        DestroyWindow(frame);
        for (HMENU menu : menus)
            if (IsMenu(menu))
                DestroyMenu(menu);
        WindowTest::TearDown();
    }
    // A window menu with one command of its own, which the children's list goes after.
    HMENU MakePopup() {
        HMENU menu = CreatePopupMenu();
        // Id 100 is below kFirstChild, so rebuilding the list leaves this command in place.
        AppendMenu(menu, MF_STRING, 100, "Cascade");
        menus.push_back(menu);
        return menu;
    }
    // Returns what WM_MDICREATE answers. SendMessage comes back only after the child is made, so
    // the record can live on the stack.
    HWND Create(const char* title, DWORD style, Asked at = kDefaultPlace) {
        MDICREATESTRUCT mcs{"MdiTestChild", title, nullptr, at.x, at.y, at.cx, at.cy, style, 0};
        return reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }
    // The child goes in wParam, where the client's handlers look for it; null means that no child
    // is named.
    LRESULT Send(UINT message, HWND child, LPARAM lParam = 0) {
        return SendMessage(client, message, reinterpret_cast<WPARAM>(child), lParam);
    }
    // The null lParam makes the client skip writing the maximised flag and answer only the active
    // child.
    HWND Active() { return reinterpret_cast<HWND>(Send(WM_MDIGETACTIVE, nullptr)); }
    bool ClientSaysMaximized() {
        // Starts as neither TRUE nor FALSE, so the result is true only if the client itself wrote
        // TRUE.
        BOOL maximized = -1;
        Send(WM_MDIGETACTIVE, nullptr, reinterpret_cast<LPARAM>(&maximized));
        return maximized == TRUE;
    }
    // Reads the child's own style bit, which can differ from the client's state: an inactive child
    // may be maximised while the client says it is not.
    static bool IsMaximized(HWND child) { return (GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE) != 0; }
    // The menu's items as "text", "-" for a separator, a checked item marked " *".
    static std::vector<std::string> Items(HMENU menu) {
        std::vector<std::string> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // Asked by position, since a separator has no id of its own to be found by.
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            char text[64] = "";
            GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            std::string item = (state & MF_SEPARATOR) ? "-" : text;
            items.push_back((state & MF_CHECKED) ? item + " *" : item);
        }
        return items;
    }
    // The activation messages the children heard, as "child: message(wParam child, lParam child)".
    std::vector<std::string> Activations(const std::vector<std::pair<HWND, const char*>>& names) {
        // Null is written "0" and a handle not in the list "?", so an unexpected window shows up
        // in the comparison instead of being dropped.
        auto nameOf = [&](HWND h) -> std::string {
            for (const auto& [hwnd, name] : names)
                if (hwnd == h)
                    return name;
            return h ? "?" : "0";
        };
        std::vector<std::string> heard;
        // Entries are taken in the order logged, so comparing the result also checks who was told
        // first. The log keeps growing through a test; clear it just before the step being
        // checked.
        for (const MessageLog::Entry& e : MessageLog::Entries()) {
            if (e.message == WM_MDIACTIVATE)
                heard.push_back(nameOf(e.hwnd) + ": activate(" + nameOf(reinterpret_cast<HWND>(e.wParam)) +
                                ", " + nameOf(reinterpret_cast<HWND>(e.lParam)) + ")");
            else if (e.message == WM_CHILDACTIVATE)
                heard.push_back(nameOf(e.hwnd) + ": child activate");
        }
        return heard;
    }

    HWND frame = nullptr;
    HWND client = nullptr;
    HMENU windowMenu = nullptr;
    // TearDown destroys what is listed here, so a test that makes a menu without MakePopup has to
    // add it.
    std::vector<HMENU> menus;
};

TEST_F(MdiClientTest, ChildrenTakeTheNextIdAPlaceOfTheirOwnAndTheWindowList) {
    EXPECT_EQ(SendMessage(client, WM_MDICREATE, 0, 0), 0) << "no creation record, no child";

    HWND one = Create("one", WS_VISIBLE);
    // Without WS_VISIBLE the child is not activated, yet it still takes an id, a default-place
    // slot and a line in the window list.
    HWND two = Create("two", 0, Asked{10, 20, 100, 50});
    // Sizes of zero or less count as default. Two children exist already, so the slot is 2 and the
    // place 2 * 24 = 48, giving right 48 + 300 = 348 and bottom 48 + 225 = 273.
    HWND three = Create("three", WS_VISIBLE, Asked{CW_USEDEFAULT, CW_USEDEFAULT, 0, -5});
    ASSERT_TRUE(one && two && three);

    struct Expected {
        HWND child;
        UINT id;
        CRect place;
        bool visible;
    };
    // Default places step down by 24 a child; default sizes are three quarters of the client.
    for (const Expected& e : {Expected{one, kFirstChild, CRect(0, 0, 300, 225), true},
                              Expected{two, kFirstChild + 1, CRect(10, 20, 110, 70), false},
                              Expected{three, kFirstChild + 2, CRect(48, 48, 348, 273), true}}) {
        EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(e.child)), e.id);
        EXPECT_EQ(RectInParent(e.child), e.place);
        EXPECT_EQ(IsWindowVisible(e.child) != FALSE, e.visible);
        EXPECT_EQ(GetParent(e.child), client);
        EXPECT_TRUE(GetWindowLong(e.child, GWL_STYLE) & WS_CLIPSIBLINGS);
        EXPECT_TRUE(GetWindowLong(e.child, GWL_EXSTYLE) & WS_EX_MDICHILD);
    }
    EXPECT_EQ(Active(), three) << "a hidden child is not activated";
    EXPECT_EQ(Items(windowMenu),
              (std::vector<std::string>{"Cascade", "-", "&1 one", "&2 two", "&3 three *"}));
}

TEST_F(MdiClientTest, ActivationTellsTheLoserFirstThenTheGainerAndGivesItTheFocus) {
    HWND one = Create("one", WS_VISIBLE);
    HWND two = Create("two", WS_VISIBLE);
    const std::vector<std::pair<HWND, const char*>> names{{one, "one"}, {two, "two"}};
    ASSERT_EQ(Active(), two);
    // Creating the two visible children activated each in turn; those messages must not mix with
    // the ones checked next.
    MessageLog::Entries().clear();

    EXPECT_EQ(Send(WM_MDIACTIVATE, one), 0);
    // Both children get the same pair, loser in wParam and gainer in lParam, so each tells its
    // role by comparing them with its own handle.
    EXPECT_EQ(Activations(names),
              (std::vector<std::string>{"two: activate(two, one)", "one: activate(two, one)",
                                        "one: child activate"}));
    EXPECT_EQ(Active(), one);
    EXPECT_EQ(GetFocus(), one);
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"Cascade", "-", "&1 one *", "&2 two"}));

    MessageLog::Entries().clear();
    Send(WM_MDIACTIVATE, one);
    // The frame is not among the client's children, so onActivateChild ignores it; the line before
    // ends in activateChild, which returns at once for the child already active.
    Send(WM_MDIACTIVATE, frame);
    EXPECT_EQ(Activations(names), std::vector<std::string>{}) << "the active child again, or no child";
    EXPECT_EQ(Active(), one);
}

TEST_F(MdiClientTest, TheClientPassesTheFocusItIsGivenToTheActiveChildWhileItIsShown) {
    SetFocus(client);
    EXPECT_EQ(GetFocus(), client) << "no child yet";
    HWND one = Create("one", WS_VISIBLE);
    SetFocus(client);
    EXPECT_EQ(GetFocus(), one);
    // Hiding does not clear the client's active child; the visibility check in onSetFocus is what
    // leaves the focus on the client.
    ShowWindow(one, SW_HIDE);
    SetFocus(client);
    EXPECT_EQ(GetFocus(), client);
}

TEST_F(MdiClientTest, NextGoesRoundTheChildrenInCreationOrderEitherWay) {
    HWND one = Create("one", WS_VISIBLE);
    EXPECT_EQ(Send(WM_MDINEXT, nullptr), 0);
    EXPECT_EQ(Active(), one) << "with one child there is no other to go to";
    HWND two = Create("two", WS_VISIBLE);
    HWND three = Create("three", WS_VISIBLE);
    // A null `from` makes the client start at its active child.
    struct Step {
        HWND from;
        bool previous;
        HWND then;
    };
    // Each step starts where the one before left off, at "three"; a given child replaces the active one.
    for (const Step& step : {Step{nullptr, false, one}, Step{nullptr, false, two}, Step{nullptr, true, one},
                             Step{nullptr, true, three}, Step{one, false, two}, Step{one, true, three}}) {
        // Among three children the index wraps: next from "three" is (2 + 1) % 3 = 0, "one";
        // previous from "one" is (0 + 3 - 1) % 3 = 2, "three". The fifth step names "one" while
        // "three" is active and so reaches "two".
        EXPECT_EQ(Send(WM_MDINEXT, step.from, step.previous ? 1 : 0), 0);
        EXPECT_EQ(Active(), step.then);
    }
}

TEST_F(MdiClientTest, AMaximisedActiveChildFillsTheClientAndHandsTheStateOn) {
    const CRect onePlace(10, 10, 110, 60), twoPlace(20, 20, 140, 100);
    HWND one = Create("one", WS_VISIBLE, Asked{10, 10, 100, 50});
    HWND two = Create("two", WS_VISIBLE, Asked{20, 20, 120, 80});
    EXPECT_FALSE(ClientSaysMaximized());

    EXPECT_EQ(Send(WM_MDIMAXIMIZE, two), 0);
    EXPECT_EQ(RectInParent(two), CRect(0, 0, kClientWidth, kClientHeight));
    EXPECT_TRUE(IsMaximized(two));
    EXPECT_TRUE(ClientSaysMaximized());

    // The resize reaches the client as WM_SIZE, which fills it with the child again. As the child
    // already has WS_MAXIMIZE, its normal rectangle is not recorded anew, and the later check
    // against twoPlace depends on that.
    SetWindowPos(client, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(RectInParent(two), CRect(0, 0, 500, 350)) << "a maximised child follows the client's size";

    // The gainer is maximised before the loser is restored to its recorded place.
    Send(WM_MDIACTIVATE, one);
    EXPECT_EQ(RectInParent(one), CRect(0, 0, 500, 350));
    EXPECT_TRUE(IsMaximized(one));
    EXPECT_EQ(RectInParent(two), twoPlace);
    EXPECT_FALSE(IsMaximized(two));
    EXPECT_TRUE(ClientSaysMaximized());

    EXPECT_EQ(Send(WM_MDIRESTORE, one), 0);
    EXPECT_EQ(RectInParent(one), onePlace);
    EXPECT_FALSE(IsMaximized(one));
    EXPECT_FALSE(ClientSaysMaximized());

    // An inactive child may be maximised, but the client's state is the active child's.
    Send(WM_MDIMAXIMIZE, two);
    EXPECT_TRUE(IsMaximized(two));
    EXPECT_FALSE(ClientSaysMaximized());
    Send(WM_MDIRESTORE, two);
    EXPECT_EQ(RectInParent(two), twoPlace);

    Send(WM_MDIMAXIMIZE, frame);
    Send(WM_MDIMAXIMIZE, nullptr);
    EXPECT_FALSE(IsMaximized(frame)) << "only children are maximised";
    EXPECT_FALSE(ClientSaysMaximized());
}

TEST_F(MdiClientTest, DestroyingTheActiveChildActivatesThePreviousAndRenumbersTheRest) {
    HWND one = Create("one", WS_VISIBLE);
    HWND two = Create("two", WS_VISIBLE);
    HWND three = Create("three", WS_VISIBLE);
    HWND stranger = CreateHiddenLoggingWindow("MdiTestStranger");
    const std::vector<std::pair<HWND, const char*>> names{{one, "one"}, {two, "two"}, {three, "three"}};

    EXPECT_EQ(Send(WM_MDIDESTROY, stranger), 0);
    EXPECT_TRUE(IsWindow(stranger)) << "only children are destroyed";
    DestroyWindow(stranger);

    // With the middle child active, the previous and the next are different windows, so the check
    // below shows which of them is chosen.
    Send(WM_MDIACTIVATE, two);
    EXPECT_EQ(Send(WM_MDIDESTROY, two), 0);
    EXPECT_FALSE(IsWindow(two));
    EXPECT_EQ(Active(), one);
    EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(one)), kFirstChild);
    // Ids stay without gaps: "three" moves from kFirstChild + 2 to kFirstChild + 1.
    EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(three)), kFirstChild + 1);
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"Cascade", "-", "&1 one *", "&2 three"}));

    // The maximised state goes on to the child activated in the place of the one destroyed.
    Send(WM_MDIMAXIMIZE, one);
    // "one" is first of two, so its previous wraps to (0 + 2 - 1) % 2 = 1, "three".
    Send(WM_MDIDESTROY, one);
    EXPECT_EQ(Active(), three);
    EXPECT_TRUE(ClientSaysMaximized());
    EXPECT_EQ(RectInParent(three), CRect(0, 0, kClientWidth, kClientHeight));

    // The last child hears that it lost the activation to none; the list leaves the menu.
    MessageLog::Entries().clear();
    // With no neighbour to activate, the client sends the message itself, before DestroyWindow,
    // while the child can still receive it.
    Send(WM_MDIDESTROY, three);
    EXPECT_EQ(Activations(names), std::vector<std::string>{"three: activate(three, 0)"});
    EXPECT_EQ(Active(), nullptr);
    EXPECT_FALSE(ClientSaysMaximized());
    EXPECT_EQ(Items(windowMenu), std::vector<std::string>{"Cascade"});
}

TEST_F(MdiClientTest, SetMenuMovesTheWindowListAndAnswersTheFramesOldMenu) {
    HMENU firstBar = CreateMenu();
    HMENU secondBar = CreateMenu();
    menus.insert(menus.end(), {firstBar, secondBar});
    SetMenu(frame, firstBar);
    HWND one = Create("one", WS_VISIBLE);
    Create("two", WS_VISIBLE);
    HMENU otherWindowMenu = MakePopup();

    // wParam carries the frame's new menu and lParam the new window menu; the cast to HWND only
    // fits the handle through Send.
    EXPECT_EQ(
        Send(WM_MDISETMENU, reinterpret_cast<HWND>(secondBar), reinterpret_cast<LPARAM>(otherWindowMenu)),
        reinterpret_cast<LRESULT>(firstBar));
    EXPECT_EQ(GetMenu(frame), secondBar);
    // onSetMenu refreshes the old menu with the children set aside, which strips both their items
    // and the separator, then puts them back for the new menu.
    EXPECT_EQ(Items(windowMenu), std::vector<std::string>{"Cascade"}) << "the old window menu lists no child";
    EXPECT_EQ(Items(otherWindowMenu), (std::vector<std::string>{"Cascade", "-", "&1 one", "&2 two *"}));

    // No menus: the frame keeps its menu and the list is only brought up to date.
    SetWindowText(one, "uno");
    EXPECT_EQ(Send(WM_MDISETMENU, nullptr, 0), reinterpret_cast<LRESULT>(secondBar));
    EXPECT_EQ(GetMenu(frame), secondBar);
    EXPECT_EQ(Items(otherWindowMenu), (std::vector<std::string>{"Cascade", "-", "&1 uno", "&2 two *"}));

    SetWindowText(one, "eins");
    // A changed title does not reach the menu by itself; this message rebuilds the list from the
    // current titles and answers the frame's menu.
    EXPECT_EQ(Send(WM_MDIREFRESHMENU, nullptr), reinterpret_cast<LRESULT>(secondBar));
    EXPECT_EQ(Items(otherWindowMenu), (std::vector<std::string>{"Cascade", "-", "&1 eins", "&2 two *"}));
}

} // namespace
