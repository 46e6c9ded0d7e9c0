/*
 * Creates windows on a headless desktop, drives them with injected mouse input or sent messages,
 * and checks what the frame answers: sizes, hit-test codes, system commands, painted pixels and
 * cursors. The fixture's windows belong to a logging class whose messages land in one shared log,
 * so a test empties that log before the step whose messages it compares. Input is injected first
 * and handled when the test runs until idle. Points come in window, client and screen coordinates,
 * and the fixture's helpers convert between them, since hit tests take screen points while clicks
 * and pixel reads take client ones.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::MessageLog;
using platform::testing::WindowTest;

// Presses the left button at the path's first point, moves through the others and releases at the last.
void DragLeftButton(std::initializer_list<POINT> path) {
    // The path needs at least one point, in screen coordinates. No message loop runs here, so the
    // caller must run until idle before looking at the result.
    platform::InjectMouse(WM_LBUTTONDOWN, *path.begin());
    for (auto point = path.begin() + 1; point != path.end(); ++point)
        platform::InjectMouse(WM_MOUSEMOVE, *point);
    // The last point has already been sent as a move, so the release itself adds no distance to
    // the drag.
    platform::InjectMouse(WM_LBUTTONUP, *(path.end() - 1));
}

class NonClient : public WindowTest {
protected:
    // The base set-up comes first, then the class that Make names. The log is static and outlives
    // a single test, so it is emptied here.
    void SetUp() override {
        WindowTest::SetUp();
        platform::testing::RegisterLoggingClass("NcLog");
        MessageLog::Entries().clear();
    }
    // A shown window of the logging class at a screen rectangle.
    static HWND Make(DWORD style, RECT r, DWORD exStyle = 0) {
        // The rectangle holds edges, not a size: {100, 100, 400, 300} gives a window 300 wide and
        // 200 high at (100, 100).
        HWND hwnd = CreateWindowEx(exStyle, "NcLog", "Title", style | WS_VISIBLE, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        // Lets the messages and painting that follow creation finish, so they do not mix with what
        // the test does next.
        platform::testing::RunUntilIdle();
        return hwnd;
    }
    // The hit test at a point in window coordinates.
    static LRESULT Hit(HWND hwnd, POINT inWindow) {
        RECT w;
        GetWindowRect(hwnd, &w);
        // Sent as a message rather than by calling NonClientHitTest, so that a class which answers
        // for itself is tested through its own window procedure.
        return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(w.left + inWindow.x, w.top + inWindow.y));
    }
    // A point in window coordinates as client coordinates, for the input helpers.
    static POINT ClientPoint(HWND hwnd, POINT inWindow) {
        RECT w;
        GetWindowRect(hwnd, &w);
        POINT p{w.left + inWindow.x, w.top + inWindow.y};
        // Points on the frame or caption come out negative. In a plain sizing window, the middle
        // of the caption has a client y of about minus half the caption height.
        ScreenToClient(hwnd, &p);
        return p;
    }
    // Where a hit-test code first appears walking along the caption's middle from the right.
    static POINT FindOnCaption(HWND hwnd, LRESULT code) {
        RECT w;
        GetWindowRect(hwnd, &w);
        // The row assumes a sizing frame of equal width on all sides. On a window with a dialog
        // frame it is off by the difference between the two frame widths, which must still leave
        // it inside the caption buttons.
        const int y = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        // Coming from the right, the first match is the part's rightmost pixel. Stepping two
        // pixels further left gives a point off its edge, which requires a part at least three
        // pixels wide.
        for (int x = w.right - w.left - 1; x >= 0; --x)
            if (Hit(hwnd, {x, y}) == code)
                return POINT{x - 2, y};
        // This records the failure but does not stop the test, so a point still has to be
        // returned.
        ADD_FAILURE() << "no part " << code << " on the caption";
        return POINT{0, 0};
    }
    // Masking the low four bits lets a command be compared with its SC_ constant: 0xF012 would be
    // listed as 0xF010, SC_MOVE. Entries are matched by handle value alone, so this also works
    // after the window is destroyed.
    static std::vector<WPARAM> SysCommands(HWND hwnd) {
        std::vector<WPARAM> out;
        for (auto& e : MessageLog::Entries())
            if (e.hwnd == hwnd && e.message == WM_SYSCOMMAND)
                out.push_back(e.wParam & 0xFFF0);
        return out;
    }
};

TEST_F(NonClient, ClientAreaLiesInsideFrameCaptionEdgeAndBars) {
    const int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    const int edge = GetSystemMetrics(SM_CXEDGE), bar = GetSystemMetrics(SM_CXVSCROLL);
    HWND plain = Make(WS_OVERLAPPEDWINDOW, {0, 0, 300, 200});
    RECT c;
    GetClientRect(plain, &c);
    // The frame is taken off on both sides, but the caption only once, from the height.
    EXPECT_EQ(c.right, 300 - 2 * frame);
    EXPECT_EQ(c.bottom, 200 - 2 * frame - caption);
    POINT origin{0, 0};
    // The window sits at screen (0, 0), so the client origin in screen coordinates is also its
    // offset inside the window.
    ClientToScreen(plain, &origin);
    EXPECT_EQ(origin.x, frame);
    EXPECT_EQ(origin.y, frame + caption);
    HWND edged = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL, {0, 0, 300, 200}, WS_EX_CLIENTEDGE);
    GetClientRect(edged, &c);
    // The client edge costs its width on both sides and the vertical bar costs its width once. The
    // height below loses the edges but nothing for the bar.
    EXPECT_EQ(c.right, 300 - 2 * frame - 2 * edge - bar);
    EXPECT_EQ(c.bottom, 200 - 2 * frame - caption - 2 * edge);
}

TEST_F(NonClient, AMenuBarTakesTheBandBelowTheCaption) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, {0, 0, 300, 200});
    RECT before;
    GetClientRect(hwnd, &before);
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 100, "File");
    // The remaining checks mean nothing without the menu, so a failure here ends the test.
    ASSERT_TRUE(SetMenu(hwnd, bar));
    RECT after;
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
    // Half a menu height below the caption, so the point lies in the middle of the bar's band; x
    // 150 is far to the right of the single short item.
    const int y =
        GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) / 2;
    EXPECT_EQ(Hit(hwnd, {150, y}), HTMENU);
    // The menu is detached before it is destroyed, so the window is not left holding a dead
    // handle.
    SetMenu(hwnd, nullptr);
    DestroyMenu(bar);
}

TEST_F(NonClient, HitTestsNameEachPart) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, {100, 100, 400, 300});
    const int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The window is 300 by 200 at (100, 100), so the table below is in window coordinates and its
    // last point, x 305, lies just outside the right edge.
    const int w = 300, h = 200, captionY = frame + caption / 2;
    const struct {
        POINT at;
        LRESULT hit;
    } cases[] = {
        {{w / 2, h / 2}, HTCLIENT},
        {{w / 2, captionY}, HTCAPTION},
        {{1, h / 2}, HTLEFT},
        {{w - 1, h / 2}, HTRIGHT},
        {{w / 2, 1}, HTTOP},
        {{w / 2, h - 1}, HTBOTTOM},
        {{1, 1}, HTTOPLEFT},
        {{w - 1, 1}, HTTOPRIGHT},
        {{1, h - 1}, HTBOTTOMLEFT},
        {{w - 1, h - 1}, HTBOTTOMRIGHT},
        {{w - frame - bar / 2, h / 2}, HTVSCROLL},
        {{w / 2, h - frame - bar / 2}, HTHSCROLL},
        {{w - frame - bar / 2, h - frame - bar / 2}, HTGROWBOX},
        {{w + 5, h / 2}, HTNOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hit(hwnd, c.at), c.hit) << c.at.x << "," << c.at.y;
    // From the right along the caption: close, then maximise and minimise side by side.
    std::vector<LRESULT> order;
    // Starts on the last pixel inside the right frame and records a code only when it changes. The
    // result is the sequence of parts, independent of their widths.
    for (int x = w - frame - 1; x > w / 2; --x) {
        const LRESULT hit = Hit(hwnd, {x, captionY});
        if (order.empty() || order.back() != hit)
            order.push_back(hit);
    }
    // The first HTCAPTION is the gap between the frame and the close button, the second the gap
    // before the maximise button. No HTCAPTION stands between maximise and minimise because those
    // two touch.
    EXPECT_EQ(order,
              (std::vector<LRESULT>{HTCAPTION, HTCLOSE, HTCAPTION, HTMAXBUTTON, HTMINBUTTON, HTCAPTION}));
    // A fixed dialog frame has a border, not sizing edges, and only a close button.
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU, {0, 0, 200, 100});
    EXPECT_EQ(Hit(dialog, {1, 50}), HTBORDER);
    order.clear();
    // The dialog frame is taken as 3 pixels wide, so 200 - 4 = 196 is the last column inside it,
    // and the row below likewise starts from 3.
    for (int x = 200 - 4; x > 100; --x) {
        const LRESULT hit = Hit(dialog, {x, 3 + caption / 2});
        if (order.empty() || order.back() != hit)
            order.push_back(hit);
    }
    EXPECT_EQ(order, (std::vector<LRESULT>{HTCAPTION, HTCLOSE, HTCAPTION}));
}

TEST_F(NonClient, CaptionButtonsGiveSystemCommandsAndTheirDefaults) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300});
    platform::testing::Click(hwnd, ClientPoint(hwnd, FindOnCaption(hwnd, HTMAXBUTTON)));
    EXPECT_EQ(SysCommands(hwnd), (std::vector<WPARAM>{SC_MAXIMIZE}));
    EXPECT_TRUE(IsZoomed(hwnd));
    MessageLog::Entries().clear();
    // The button is looked up again because the maximised window has another width. The same
    // button now has to send SC_RESTORE.
    platform::testing::Click(hwnd, ClientPoint(hwnd, FindOnCaption(hwnd, HTMAXBUTTON)));
    EXPECT_EQ(SysCommands(hwnd), (std::vector<WPARAM>{SC_RESTORE}));
    EXPECT_FALSE(IsZoomed(hwnd));
    RECT r;
    GetWindowRect(hwnd, &r);
    // Restoring must bring back the rectangle from before the maximise, not just clear the zoomed
    // state.
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 400);
    MessageLog::Entries().clear();
    platform::testing::Click(hwnd, ClientPoint(hwnd, FindOnCaption(hwnd, HTMINBUTTON)));
    EXPECT_EQ(SysCommands(hwnd), (std::vector<WPARAM>{SC_MINIMIZE}));
    EXPECT_TRUE(IsIconic(hwnd));
    // The window has to be back at its normal size before the close button can be found and
    // pressed.
    ShowWindow(hwnd, SW_RESTORE);
    platform::testing::RunUntilIdle();
    MessageLog::Entries().clear();
    // Pressed on close but let go elsewhere: nothing happens.
    POINT close = FindOnCaption(hwnd, HTCLOSE);
    RECT w;
    GetWindowRect(hwnd, &w);
    // Press and release are injected separately, since a click would do both at one point. The
    // release at window point (150, 100) is in the client area.
    platform::InjectMouse(WM_LBUTTONDOWN, POINT{w.left + close.x, w.top + close.y});
    platform::InjectMouse(WM_LBUTTONUP, POINT{w.left + 150, w.top + 100});
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(SysCommands(hwnd).empty());
    // The abandoned press moved nothing, so the point found earlier still lies on the close
    // button.
    platform::testing::Click(hwnd, ClientPoint(hwnd, close));
    EXPECT_EQ(SysCommands(hwnd), (std::vector<WPARAM>{SC_CLOSE}));
    // SC_CLOSE is left to its default handling, which ends in the window being destroyed.
    EXPECT_FALSE(IsWindow(hwnd));
}

// A context-help window without minimise and maximise boxes shows a "?" beside its close button;
// a click on it asks for context help.
TEST_F(NonClient, AContextHelpCaptionHasItsQuestionMarkBesideTheCloseButton) {
    const int caption = GetSystemMetrics(SM_CYCAPTION), frame = GetSystemMetrics(SM_CXDLGFRAME);
    // Lists the parts along the caption's right half, one entry per change. It relies on windows
    // exactly 200 wide with a dialog frame.
    auto partsFromTheRight = [&](HWND hwnd) {
        std::vector<LRESULT> order;
        for (int x = 200 - frame - 1; x > 100; --x) {
            const LRESULT hit = Hit(hwnd, {x, frame + caption / 2});
            if (order.empty() || order.back() != hit)
                order.push_back(hit);
        }
        return order;
    };
    HWND boxed = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {0, 0, 200, 100},
                      WS_EX_CONTEXTHELP);
    EXPECT_EQ(partsFromTheRight(boxed),
              (std::vector<LRESULT>{HTCAPTION, HTCLOSE, HTCAPTION, HTMAXBUTTON, HTMINBUTTON, HTCAPTION}))
        << "with the boxes the caption has no question mark";
    // Placed from x 300 so that it does not overlap the first window, which ends at x 200; the
    // click further down must reach this one.
    HWND help = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU, {300, 0, 500, 100}, WS_EX_CONTEXTHELP);
    EXPECT_EQ(partsFromTheRight(help),
              (std::vector<LRESULT>{HTCAPTION, HTCLOSE, HTCAPTION, HTHELP, HTCAPTION}));

    // The mark is drawn on the button's face.
    const platform::NonClientLayout nc = platform::LayoutNonClient(help);
    // The layout is in window coordinates while WindowPixel takes client ones, so the client's
    // corner is subtracted from each point.
    const POINT client{nc.client.left, nc.client.top};
    int marked = 0;
    // The outermost ring of pixels is skipped, so the button's own border is not counted as part
    // of the mark.
    for (int y = nc.helpButton.top + 1; y < nc.helpButton.bottom - 1; ++y)
        for (int x = nc.helpButton.left + 1; x < nc.helpButton.right - 1; ++x)
            marked += platform::WindowPixel(help, {x - client.x, y - client.y}) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(marked, 5);

    platform::testing::Click(help, ClientPoint(help, FindOnCaption(help, HTHELP)));
    EXPECT_EQ(SysCommands(help), (std::vector<WPARAM>{SC_CONTEXTHELP}));
    // Asking for context help must leave the window alive, unlike the close button beside it.
    EXPECT_TRUE(IsWindow(help));
}

// A window that draws its own frame answers WM_NCCALCSIZE with the whole window as its client.
// A test class whose windows are blue wherever nothing else paints.
void registerBlueClass(const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    wc.lpszClassName = name;
    platform::testing::RegisterTestClass(&wc);
}

LRESULT CALLBACK AllClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE) {
        // Returning early bypasses LoggingProc, so the message is put in the log by hand.
        MessageLog::Entries().push_back({hwnd, message, wParam, lParam});
        // The proposed rectangle in lParam is left untouched, which makes the client area as large
        // as the window.
        return 0;
    }
    return platform::testing::LoggingProc(hwnd, message, wParam, lParam);
}

TEST_F(NonClient, AWindowThatIsAllClientTakesPressesWhereItsStyleWouldHaveAFrame) {
    registerBlueClass("NcAllClient", AllClientProc);
    const int w = 300, h = 200;
    HWND hwnd = CreateWindowEx(0, "NcAllClient", "Title", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, w, h,
                               nullptr, nullptr, nullptr, nullptr);
    platform::testing::RunUntilIdle();
    RECT c;
    GetClientRect(hwnd, &c);
    // The points below are used both as window and as client coordinates. That holds only while
    // the two areas coincide, so a mismatch stops the test.
    ASSERT_EQ(c.right, w);
    ASSERT_EQ(c.bottom, h);
    const int captionY = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    const POINT caption{w / 2, captionY}, corner{1, 1}, closeButton{w - 6, captionY};
    for (const POINT& p : {caption, corner, closeButton})
        EXPECT_EQ(Hit(hwnd, p), HTCLIENT) << p.x << "," << p.y;
    EXPECT_EQ(platform::WindowPixel(hwnd, caption), RGB(0, 0, 255)) << "no caption is painted over it";
    EXPECT_EQ(platform::WindowPixel(hwnd, corner), RGB(0, 0, 255)) << "nor a frame";

    MessageLog::Entries().clear();
    platform::testing::Click(hwnd, caption);
    platform::testing::Click(hwnd, corner);
    platform::testing::RunUntilIdle();
    // Two clicks must give two plain press and release pairs. A non-client press, a system command
    // or the start of a move loop would show up as an extra entry.
    EXPECT_EQ(MessageLog::Messages(
                  hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 100) << "no move loop ran";
    EXPECT_EQ(r.top, 100);
    DestroyWindow(hwnd);
}

TEST_F(NonClient, DraggingTheCaptionMovesAndTheFrameSizes) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300});
    const int captionY = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    // The pointer travels (30, 20) in two equal steps, so the window goes from (100, 100) to (130,
    // 120) with its size unchanged.
    DragLeftButton({{200, 100 + captionY}, {215, 110 + captionY}, {230, 120 + captionY}});
    platform::testing::RunUntilIdle();
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(MessageLog::Messages(hwnd, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    // The bottom-right corner drags two edges; the mouse ends over a window behind.
    HWND behind = Make(WS_POPUP, {0, 0, 800, 600});
    // The new window would otherwise lie above the one being sized and take the press. It goes to
    // the bottom without being activated.
    SetWindowPos(behind, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The window is now at (130, 120) to (430, 320). The press at (429, 319) and release at (469,
    // 339) differ by (40, 20), so 300 by 200 becomes 340 by 220 while the left edge stays.
    DragLeftButton({{r.right - 1, r.bottom - 1}, {r.right + 39, r.bottom + 19}});
    platform::testing::RunUntilIdle();
    RECT sized;
    GetWindowRect(hwnd, &sized);
    EXPECT_EQ(sized.left, 130);
    EXPECT_EQ(sized.right - sized.left, 340);
    EXPECT_EQ(sized.bottom - sized.top, 220);
}

TEST_F(NonClient, ACaptionPressSentAfterItsReleaseMovesNothing) {
    // As a page does that starts a window drag from its client area after a click ran a dialog of its
    // own: the dialog took the release, and the later mouse moves are no drag.
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300});
    const int captionY = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    platform::InjectMouse(WM_MOUSEMOVE, POINT{215, 110 + captionY});
    platform::InjectMouse(WM_MOUSEMOVE, POINT{230, 120 + captionY});
    // The release arrives before the press is sent below, so a move loop started by that press
    // would have no button-up left to end it.
    platform::InjectMouse(WM_LBUTTONUP, POINT{230, 120 + captionY});
    SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(200, 100 + captionY));
    platform::testing::RunUntilIdle();
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    // A capture left behind would keep sending later mouse input to this window.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NonClient, AMaximisedWindowIsNotMovedByItsCaption) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300});
    ShowWindow(hwnd, SW_MAXIMIZE);
    platform::testing::RunUntilIdle();
    RECT before;
    GetWindowRect(hwnd, &before);
    MessageLog::Entries().clear();
    // Measured from the maximised rectangle, since its top need not be at the old position or at
    // zero.
    const int captionY = before.top + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    DragLeftButton({{before.left + 200, captionY}, {before.left + 230, captionY + 20}});
    platform::testing::RunUntilIdle();
    RECT after;
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    // It is not enough that the window ends up where it was: the move loop must not have been
    // entered.
    EXPECT_EQ(MessageLog::Messages(hwnd, {WM_ENTERSIZEMOVE}), std::vector<UINT>{});
    DestroyWindow(hwnd);
}

TEST_F(NonClient, CaptionAndScrollBarArePaintedIntoTheSurface) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VSCROLL, {50, 50, 350, 250});
    HWND other = Make(WS_POPUP, {400, 400, 500, 500});
    // The second window was created later, so the first is made active explicitly to get the
    // active caption colour.
    SetActiveWindow(hwnd);
    platform::testing::RunUntilIdle();
    const int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    RECT c;
    GetClientRect(hwnd, &c);
    // In client coordinates the caption is above the client area, the bar right of it.
    const POINT inCaption{20 + GetSystemMetrics(SM_CXSIZE) * 4, -caption + 1};
    // Three pixels above the bottom arrow button, in the middle of the bar's width, where the bare
    // track is expected.
    const POINT inTrack{c.right + GetSystemMetrics(SM_CXVSCROLL) / 2,
                        c.bottom - GetSystemMetrics(SM_CYVSCROLL) - 3};
    const POINT inArrow{c.right + 2, 2};
    EXPECT_EQ(platform::WindowPixel(hwnd, inCaption), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(platform::WindowPixel(hwnd, inTrack), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(platform::WindowPixel(hwnd, inArrow), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(platform::WindowPixel(hwnd, {-frame, 5}), GetSysColor(COLOR_BTNSHADOW)); // outer frame line
    // Activating the other window must repaint this one's caption, although nothing in it was
    // invalidated by the test.
    SetActiveWindow(other);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(hwnd, inCaption), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(NonClient, AParentRepaintLeavesAChildsFrameDrawn) {
    registerBlueClass("NcBlue", DefWindowProc);
    HWND parent = CreateWindowEx(0, "NcBlue", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    // The plain border is one pixel wide, so client x -1 is the border itself; the parent has no
    // WS_CLIPCHILDREN to keep its painting off the child.
    HWND child = CreateWindowEx(0, "NcBlue", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 20, 20, 100,
                                100, parent, nullptr, nullptr, nullptr);
    platform::testing::RunUntilIdle();
    RECT c;
    GetClientRect(child, &c);
    const POINT inTrack{c.right + 8, c.bottom / 2 + 20};
    // Confirms the first painting drew the bar; otherwise the same check after the repaint would
    // prove nothing.
    ASSERT_EQ(platform::WindowPixel(child, inTrack), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(platform::WindowPixel(child, {-1, 10}), GetSysColor(COLOR_WINDOWFRAME));
    InvalidateRect(parent, nullptr, TRUE);
    EXPECT_TRUE(GetQueueStatus(QS_PAINT) & QS_PAINT);
    platform::testing::RunUntilIdle();
    // Redrawing the child's frame must not leave a new paint request behind, or the windows would
    // go on repainting.
    EXPECT_FALSE(GetQueueStatus(QS_PAINT) & QS_PAINT);
    EXPECT_EQ(platform::WindowPixel(child, inTrack), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(platform::WindowPixel(child, {-1, 10}), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(NonClient, TheCursorOverTheSizingFrameShowsTheWayItSizes) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    // The class cursor is a cross, so the client case can be told from the caption, which shows
    // the arrow.
    wc.hCursor = LoadCursor(nullptr, IDC_CROSS);
    wc.lpszClassName = "NcCross";
    platform::testing::RegisterTestClass(&wc);
    const int w = 300, h = 200;
    HWND hwnd = CreateWindowEx(0, "NcCross", "Title", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, w, h,
                               nullptr, nullptr, nullptr, nullptr);
    platform::testing::RunUntilIdle();
    const int captionMiddle = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    const struct {
        const char* name;
        POINT inWindow;
        LRESULT hit;
        LPCSTR cursor;
    } cases[] = {
        {"left", {1, h / 2}, HTLEFT, IDC_SIZEWE},
        {"right", {w - 2, h / 2}, HTRIGHT, IDC_SIZEWE},
        {"top", {w / 2, 1}, HTTOP, IDC_SIZENS},
        {"bottom", {w / 2, h - 2}, HTBOTTOM, IDC_SIZENS},
        {"top left", {1, 1}, HTTOPLEFT, IDC_SIZENWSE},
        {"bottom right", {w - 2, h - 2}, HTBOTTOMRIGHT, IDC_SIZENWSE},
        {"top right", {w - 2, 1}, HTTOPRIGHT, IDC_SIZENESW},
        {"bottom left", {1, h - 2}, HTBOTTOMLEFT, IDC_SIZENESW},
        {"client", {w / 2, h / 2}, HTCLIENT, IDC_CROSS},
        {"caption", {w / 2, captionMiddle}, HTCAPTION, IDC_ARROW},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Hit(hwnd, c.inWindow), c.hit) << c.name;
        platform::testing::MoveMouse(hwnd, ClientPoint(hwnd, c.inWindow));
        // Handles are compared, which works because loading a system cursor again gives the same
        // shared handle. The next check asks the backend, so a cursor set but not passed on to the
        // display is caught too.
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.name;
        EXPECT_EQ(platform::testing::Headless()->Cursor(), LoadCursor(nullptr, c.cursor)) << c.name;
    }
    DestroyWindow(hwnd);
}

} // namespace
