/*
 * Exercises the window functions by creating real windows, driving them through calls and
 * comparing the messages, rectangles, tree order and return values that come back. The fixtures
 * build on each other: the base setup runs first, then the message log is emptied and the "LogWnd"
 * class registered, and the tests create most of their windows from that class. Messages sent to
 * the windows collect in one shared log, so a test empties it just before the step whose messages
 * it wants to check. Several tests also keep a handle after destroying its window, to check that
 * later calls fail cleanly.
 */
#include "platform/window/window_api.h"

#include <unistd.h>

#include "platform/base/last_error.h"

#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

// Gives each test an empty message log and a registered "LogWnd" class; without the class the
// creation calls in the tests would return null.
class WindowApiTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The log is reached through a static accessor and isn't a member of the fixture, so
        // entries from an earlier test could still be in it.
        MessageLog::Entries().clear();
        RegisterLoggingClass("LogWnd");
    }
};

TEST_F(WindowApiTest, CreateSendsCreationMessagesAndDestroyOrdersTheTree) {
    HWND top = CreateWindowEx(0, "LogWnd", "top", WS_OVERLAPPED, 10, 20, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_TRUE(top);
    // The handle must be nonzero and fit in 31 bits, which keeps it positive even when it is
    // squeezed into a signed 32-bit LONG.
    EXPECT_GT(reinterpret_cast<uintptr_t>(top), 0u);
    EXPECT_LE(reinterpret_cast<uintptr_t>(top), 0x7FFFFFFFu);
    HWND child =
        CreateWindowEx(0, "LogWnd", "child", WS_CHILD, 0, 0, 50, 50, top, (HMENU)7, nullptr, nullptr);
    HWND grandchild = CreateWindowEx(0, "LogWnd", "", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child && grandchild);
    EXPECT_EQ(MessageLog::Messages(child, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));

    // Drops the creation messages so that the log holds only what the destruction produces.
    MessageLog::Entries().clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (auto& e : MessageLog::Entries())
        if (e.message == WM_DESTROY || e.message == WM_NCDESTROY)
            order.push_back({e.hwnd, e.message});
    // WM_DESTROY travels from the parent down, while its children still exist; WM_NCDESTROY comes
    // back from the deepest window up. A parent therefore gets its WM_NCDESTROY after its children
    // have had theirs.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{top, WM_DESTROY},
                                                         {child, WM_DESTROY},
                                                         {grandchild, WM_DESTROY},
                                                         {grandchild, WM_NCDESTROY},
                                                         {child, WM_NCDESTROY},
                                                         {top, WM_NCDESTROY}}));
    // Destroying the top window takes its descendants with it, so the three handles are now stale.
    // Sending to one yields 0 and posting yields FALSE.
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(top, WM_USER, 0, 0));
}

} // namespace

namespace {

class WindowTreeTest : public WindowApiTest {};

// Creates a "LogWnd" window with few arguments. The id travels in the menu parameter, which a
// WS_CHILD window takes as its control id; going through INT_PTR widens it to pointer size before
// the cast. For a WS_POPUP window the parent argument sets the owner instead.
HWND make(const char* name, DWORD style, int x, int y, int w, int h, HWND parent, int id = 0,
          DWORD exStyle = 0) {
    return CreateWindowEx(exStyle, "LogWnd", name, style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

TEST_F(WindowTreeTest, RectanglesAndCoordinateMappingFollowTheNesting) {
    HWND top = make("top", WS_POPUP | WS_BORDER, 100, 50, 300, 200, nullptr);
    HWND child = make("child", WS_CHILD | WS_BORDER, 10, 20, 100, 80, top, 1);
    HWND inner = make("inner", WS_CHILD, 5, 5, 20, 20, child, 2);
    // Expected screen and client rectangles. Child positions count from the parent's client
    // origin, which a border shifts by one pixel: child.left is 100 + 1 + 10 = 111 and inner.left
    // is 111 + 1 + 5 = 117. A border also takes two pixels off each client dimension, so 300 x 200
    // becomes 298 x 198.
    struct Case {
        HWND hwnd;
        RECT window;
        RECT client;
    } cases[] = {
        {top, {100, 50, 400, 250}, {0, 0, 298, 198}},
        {child, {111, 71, 211, 151}, {0, 0, 98, 78}},
        {inner, {117, 77, 137, 97}, {0, 0, 20, 20}},
    };
    for (auto& c : cases) {
        RECT r;
        ASSERT_TRUE(GetWindowRect(c.hwnd, &r));
        EXPECT_TRUE(EqualRect(&r, &c.window)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        ASSERT_TRUE(GetClientRect(c.hwnd, &r));
        EXPECT_TRUE(EqualRect(&r, &c.client)) << r.right << "x" << r.bottom;
    }
    POINT p{0, 0};
    ClientToScreen(inner, &p);
    EXPECT_EQ(p.x, 117);
    EXPECT_EQ(p.y, 77);
    // The client area of top starts at (101, 51), so the screen point (117, 77) becomes (16, 26).
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 26);
    POINT pts[2] = {{0, 0}, {1, 1}};
    // inner has no border and sits at (5, 5) in child's client area, so (1, 1) maps to (6, 6).
    MapWindowPoints(inner, child, pts, 2);
    EXPECT_EQ(pts[1].x, 6);
    EXPECT_EQ(pts[1].y, 6);
    POINT screen{120, 80};
    EXPECT_EQ(WindowFromPoint(screen), nullptr); // nothing is visible yet
    ShowWindow(top, SW_SHOWNA);
    ShowWindow(child, SW_SHOW);
    ShowWindow(inner, SW_SHOW);
    EXPECT_EQ(WindowFromPoint(screen), inner);
    // Inside top but left of and above child, which starts at (111, 71).
    screen = {105, 55};
    EXPECT_EQ(WindowFromPoint(screen), top);

    MessageLog::Entries().clear();
    // Changes both position and size, so both WM_MOVE and WM_SIZE are due. The border leaves a
    // client width of 50 - 2 = 48.
    MoveWindow(child, 0, 0, 50, 40, TRUE);
    EXPECT_EQ(MessageLog::Messages(child, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
    RECT r;
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 48);
}

TEST_F(WindowTreeTest, ZOrderAndTreeWalks) {
    HWND parent = make("p", WS_POPUP, 0, 0, 100, 100, nullptr);
    HWND a = make("a", WS_CHILD, 0, 0, 1, 1, parent, 1);
    HWND b = make("b", WS_CHILD, 0, 0, 1, 1, parent, 2);
    HWND c = make("c", WS_CHILD, 0, 0, 1, 1, parent, 3);
    HWND aa = make("aa", WS_CHILD, 0, 0, 1, 1, a, 4);
    // Walks the siblings from the top of the z-order to the bottom.
    auto children = [&] {
        std::vector<HWND> out;
        for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            out.push_back(h);
        return out;
    };
    EXPECT_EQ(children(), (std::vector<HWND>{a, b, c})); // creation order
    // The two flags make the call ignore the zero position and size, so only the z-order changes.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(children(), (std::vector<HWND>{c, a, b}));
    // From c, a, b this gives a, b, c; placing a behind b then gives b, a, c.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(children(), (std::vector<HWND>{b, a, c}));
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);

    // The walk visits a window's descendants before its next sibling, hence aa between a and c.
    // The vector is passed through the LPARAM, and returning TRUE keeps the enumeration going.
    std::vector<HWND> walked;
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walked));
    EXPECT_EQ(walked, (std::vector<HWND>{b, a, aa, c}));
    EXPECT_EQ(GetDlgItem(parent, 3), c);
    EXPECT_EQ(GetDlgItem(parent, 4), nullptr); // only direct children
    EXPECT_EQ(GetDlgCtrlID(aa), 4);
    EXPECT_TRUE(IsChild(parent, aa));
    EXPECT_FALSE(IsChild(a, b));
    EXPECT_EQ(GetParent(aa), a);
    EXPECT_EQ(GetAncestor(aa, GA_ROOT), parent);

    // aa is a child window and can't own a popup, so ownership moves up to its top-level ancestor.
    HWND popup = make("owned", WS_POPUP, 0, 0, 1, 1, aa);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), parent); // the owner is the top-level window
    EXPECT_EQ(GetParent(popup), parent);
    HWND topmost = make("topmost", WS_POPUP, 0, 0, 1, 1, nullptr);
    SetWindowPos(topmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND later = make("later", WS_POPUP, 0, 0, 1, 1, nullptr);
    EXPECT_EQ(GetTopWindow(nullptr), topmost); // new windows stay below the topmost one
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), later);
    EXPECT_TRUE(GetWindowLong(topmost, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // Class names match without regard to case.
    EXPECT_EQ(FindWindow("logwnd", "later"), later);
    EXPECT_EQ(FindWindow(nullptr, "nobody"), nullptr);
    EXPECT_EQ(FindWindowEx(parent, nullptr, "LogWnd", "c"), c);
    // The search begins after b in z-order, and null for class and title accepts any window, so
    // the next sibling a is found.
    EXPECT_EQ(FindWindowEx(parent, b, nullptr, nullptr), a);
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(c, &pid), GetWindowThreadProcessId(parent, nullptr));
    EXPECT_EQ(pid, static_cast<DWORD>(getpid()));
}

// Subclass procedure that forwards to the procedure stored in the window's "old" property and
// doubles the result for WM_USER. The property has to be set before this procedure is installed.
LRESULT CALLBACK doublingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, "old"));
    if (message == WM_USER)
        return 2 * CallWindowProc(old, hwnd, message, wParam, lParam);
    return CallWindowProc(old, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK answerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER)
        return 21;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowTreeTest, TextLongsPropertiesAndSubclassing) {
    RegisterLoggingClass("Answer", 0, answerProc);
    HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW, "Answer", "标题", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    char text[16];
    // Lengths count bytes, not characters: the two characters take two bytes each. This relies on
    // the encoding the literal is compiled with; in UTF-8 it would be 6 bytes long.
    EXPECT_EQ(GetWindowTextLength(hwnd), 4);
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 4);
    EXPECT_STREQ(text, "标题");
    // A size of 3 includes the terminator, which leaves room for 2 bytes, here exactly one
    // character.
    EXPECT_EQ(GetWindowText(hwnd, text, 3), 2); // truncated to the buffer, always terminated
    EXPECT_TRUE(SetWindowText(hwnd, "x"));
    EXPECT_EQ(GetWindowTextLength(hwnd), 1);
    EXPECT_EQ(GetClassName(hwnd, text, sizeof text), 6);
    EXPECT_STREQ(text, "Answer");

    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(this));

    // Saves the current procedure before the swap, because doublingProc looks it up on every
    // message.
    EXPECT_TRUE(SetProp(hwnd, "old", reinterpret_cast<HANDLE>(GetWindowLongPtr(hwnd, GWLP_WNDPROC))));
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(doublingProc)),
              reinterpret_cast<LONG_PTR>(answerProc));
    // answerProc returns 21 and doublingProc doubles it.
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 42);
    // Property names also ignore case.
    EXPECT_EQ(GetProp(hwnd, "OLD"), reinterpret_cast<HANDLE>(answerProc));
    EXPECT_EQ(RemoveProp(hwnd, "old"), reinterpret_cast<HANDLE>(answerProc));
    EXPECT_EQ(GetProp(hwnd, "old"), nullptr);
    EXPECT_EQ(UnregisterClass("Answer", nullptr), FALSE); // still in use
    DestroyWindow(hwnd);
    // 0 could also be a valid style value, so the last error is what tells a stale handle apart.
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(UnregisterClass("Answer", nullptr));
    EXPECT_EQ(CreateWindowEx(0, "Answer", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(WindowTreeTest, HandlesDifferBetweenProcesses) {
    HWND first = make("first", WS_POPUP, 0, 0, 1, 1, nullptr);
    HWND theirs = FromChildProcess<HWND>([] { return make("child", WS_POPUP, 0, 0, 1, 1, nullptr); });
    // Created after the other process's window, so both are the next handle after `first` in their
    // own process. A plain counter carried over into the child would give them the same value.
    HWND mine = make("mine", WS_POPUP, 0, 0, 1, 1, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_NE(first, theirs);
    EXPECT_LE(reinterpret_cast<uintptr_t>(theirs), 0x7FFFFFFFu);
    EXPECT_FALSE(IsWindow(theirs)); // another process's window is not one of ours
}

TEST_F(WindowTreeTest, ShowCodesEnablingAndBadCalls) {
    HWND hwnd = make("w", WS_POPUP, 10, 10, 200, 100, nullptr);
    // The commands run in order on one window, so each row starts from the state the previous one
    // left: SW_RESTORE undoes the maximizing and SW_SHOWNORMAL the minimizing. A minimized window
    // still counts as visible.
    struct Case {
        int cmd;
        bool visible;
        bool zoomed;
        bool iconic;
    } cases[] = {{SW_SHOW, true, false, false},         {SW_HIDE, false, false, false},
                 {SW_SHOWMAXIMIZED, true, true, false}, {SW_RESTORE, true, false, false},
                 {SW_MINIMIZE, true, false, true},      {SW_SHOWNORMAL, true, false, false}};
    for (auto& c : cases) {
        ShowWindow(hwnd, c.cmd);
        EXPECT_EQ(IsWindowVisible(hwnd) != 0, c.visible) << c.cmd;
        EXPECT_EQ(IsZoomed(hwnd) != 0, c.zoomed) << c.cmd;
        EXPECT_EQ(IsIconic(hwnd) != 0, c.iconic) << c.cmd;
    }
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 10); // restored to where it was
    EXPECT_EQ(r.right, 210);

    MessageLog::Entries().clear();
    // The return value tells whether the window was disabled before the call: no, then yes, then
    // yes. The second call changes nothing and sends no WM_ENABLE, so only two are logged.
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));
    EXPECT_TRUE(EnableWindow(hwnd, FALSE));
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(EnableWindow(hwnd, TRUE));
    EXPECT_EQ(MessageLog::Messages(hwnd, {WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));

    HWND stale = hwnd;
    DestroyWindow(hwnd);
    HWND fresh = make("w2", WS_POPUP, 0, 0, 1, 1, nullptr);
    EXPECT_NE(fresh, stale); // handles are never reused
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(12345)));
    EXPECT_FALSE(ShowWindow(stale, SW_SHOW));
    EXPECT_FALSE(SetWindowPos(stale, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(GetWindowRect(stale, &r));
    EXPECT_FALSE(SetWindowText(stale, "x"));
    EXPECT_EQ(GetParent(stale), nullptr);
    EXPECT_EQ(CreateWindowEx(0, "LogWnd", "", WS_CHILD, 0, 0, 1, 1, stale, nullptr, nullptr, nullptr),
              nullptr);
    // A WS_CHILD window needs a parent; null is refused just like the stale handle above.
    EXPECT_EQ(CreateWindowEx(0, "LogWnd", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

} // namespace
