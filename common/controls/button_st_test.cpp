/*
 * Drives CButtonST through real windows on the headless backend and checks result codes, pixels,
 * sounds, cursors and the commands its parent receives. SetUp makes the parent, and a test then
 * calls Make, which creates a plain button window, subclasses it and gives its background states
 * one blue. A pixel in that blue therefore means that no frame, picture or text was drawn there.
 * Injected input and repaints wait in the queue, so the message loop has to run before their
 * effect is read.
 */
#include "common/controls/button_st.h"

#include <gtest/gtest.h>

#include "common/controls/controls_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

constexpr int kStButtonId = 41;
constexpr UINT kStMenuId = 30977, kStFirstCommand = 32901, kStSecondCommand = 32902;
constexpr COLORREF kStMagenta = RGB(255, 0, 255), kStRed = RGB(255, 0, 0), kStFace = RGB(40, 90, 160);

// A popup with two entries, registered under the id that AttachMenu is later given; the keyboard
// steps in the menu test depend on the order of these entries.
const platform::MenuTableRegistrar
    stButtonMenu(kStMenuId, {{"弹出", {{kStFirstCommand, "第一"}, {kStSecondCommand, "第二"}}}});

// The parent notes the buttons' commands; the base then reflects them to the button.
class CStParentWnd : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> m_commands; // id, code

protected:
    // Notes the command before the base class can act on it. The low word is the id and the high
    // word the code; BN_CLICKED is 0, and so is the code of a menu command, so only the id tells a
    // click from a menu choice.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// A bitmap whose left half has one colour and right half another.
HBITMAP twoColourBitmap(int width, int height, COLORREF left, COLORREF right) {
    // For the 16-pixel bitmap used below the split is at 8: columns 0 to 7 take the left colour
    // and 8 to 15 the right one.
    return SplitColourBitmap(width, height, width / 2, left, right);
}

class ButtonStTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "row", WS_POPUP | WS_VISIBLE, 100, 100, 300, 120, nullptr, nullptr));
    }
    void TearDown() override {
        // The child goes before its parent, and the loop then drains what both left in the queue.
        // The check box test has already destroyed the button itself, so this call has to cope
        // with a button that has no window.
        button.DestroyWindow();
        parent.DestroyWindow();
        RunUntilIdle();
    }
    // The button as a dialog's control becomes one: a plain window subclassed.
    void Make(LPCSTR text, DWORD style, CRect rect = CRect(10, 10, 110, 50)) {
        // The default rectangle gives a button of 100 x 40, and the sampled pixels in the tests
        // count on that size. For a child window the HMENU argument carries the control id, which
        // is how kStButtonId reaches OnCommand.
        HWND hwnd =
            CreateWindowEx(0, "Button", text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           rect.Width(), rect.Height(), parent.m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStButtonId)), nullptr, nullptr);
        ASSERT_TRUE(button.SubclassWindow(hwnd));
        // Normal, hovered and focused share one colour, so a change of state cannot be mistaken
        // for a change of the face.
        button.SetStateColour(CButtonST::BTNST_COLOR_BK_OUT, kStFace, FALSE);
        button.SetStateColour(CButtonST::BTNST_COLOR_BK_IN, kStFace, FALSE);
        button.SetStateColour(CButtonST::BTNST_COLOR_BK_FOCUS, kStFace, FALSE);
        Repaint();
    }
    void Repaint() {
        // Invalidate only marks the area; the painting happens when the queue is run.
        button.Invalidate();
        RunUntilIdle();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(button.m_hWnd, {x, y}); }
    // Client points of the button as screen points.
    POINT Screen(POINT client) {
        // Input is injected in screen coordinates. Client (50, 20) becomes (160, 130): the parent
        // stands at (100, 100) and the button at (10, 10) inside it.
        button.ClientToScreen(&client);
        return client;
    }
    // Scans the client area for exact matches, for cases where the place of a pixel depends on the
    // font.
    int CountOf(COLORREF colour) {
        CRect client;
        button.GetClientRect(&client);
        int n = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                n += At(x, y) == colour;
        return n;
    }

    CStParentWnd parent;
    CButtonST button;
};

TEST_F(ButtonStTest, SettersAnswerResultCodesAndChangeNothingOnBadValues) {
    Make("确定", BS_PUSHBUTTON);
    EXPECT_EQ(button.SetStateColour(6, 0), CButtonST::BTNST_INVALIDINDEX);
    EXPECT_EQ(button.SetImageAlignment(4), CButtonST::BTNST_INVALIDALIGN);
    EXPECT_EQ(button.SetPressedShift(2), CButtonST::BTNST_INVALIDPRESSEDSTYLE);
    EXPECT_EQ(button.ShiftStateColour(0, 256), CButtonST::BTNST_BADPARAM);
    EXPECT_EQ(button.RecaptureBackground(nullptr), CButtonST::BTNST_BADPARAM);
    EXPECT_EQ(button.AssignIcons(nullptr), CButtonST::BTNST_INVALIDRESOURCE);
    // Nothing in this test is registered under 30999, so the same id serves for a bitmap, a cursor
    // and a menu that cannot be found.
    EXPECT_EQ(button.LoadBitmaps(30999, kStMagenta), CButtonST::BTNST_INVALIDRESOURCE);
    EXPECT_EQ(button.SetHoverCursor(30999), CButtonST::BTNST_INVALIDRESOURCE);
    EXPECT_EQ(button.AttachMenu(30999, &parent), CButtonST::BTNST_INVALIDRESOURCE);

    // One amount for all three channels, stopped by the first channel that would leave 0..255.
    struct Shift {
        COLORREF from;
        short shade;
        COLORREF to;
    };
    // With +20, red 250 has room for just 5, so the three channels rise by 5 to (255, 105, 15).
    // With -20, blue 10 stops the shift at 10, giving (240, 90, 0). With -5 nothing is in the way
    // and the full amount applies. The hue is kept because the channels move together.
    for (const Shift& s :
         {Shift{RGB(250, 100, 10), 20, RGB(255, 105, 15)}, Shift{RGB(250, 100, 10), -20, RGB(240, 90, 0)},
          Shift{RGB(20, 30, 40), -5, RGB(15, 25, 35)}}) {
        // The shift works on the stored colour, so each case has to store its own start first.
        button.SetStateColour(2, s.from);
        ASSERT_EQ(button.ShiftStateColour(2, s.shade), CButtonST::BTNST_OK);
        COLORREF now = 0;
        button.GetStateColour(2, &now);
        EXPECT_EQ(now, s.to) << s.shade;
    }
    button.ResetStateColours();
    COLORREF reset = 0;
    button.GetStateColour(CButtonST::BTNST_COLOR_FG_OUT, &reset);
    EXPECT_EQ(reset, GetSysColor(COLOR_BTNTEXT));
}

TEST_F(ButtonStTest, ADefaultNonFlatButtonHasABlackFrameAroundTheClassicOneAndAFlatOneRisesUnderTheMouse) {
    // The caption is empty so that no text can cover the sampled pixels, such as (50, 20) in the
    // middle.
    Make("", BS_DEFPUSHBUTTON);
    EXPECT_TRUE(button.IsDefaultButton());
    // The window was created as a default push button, yet its type bits now read owner-drawn, so
    // the default state has to be remembered apart from the style.
    EXPECT_EQ(button.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    button.SetFlatStyle(FALSE);
    Repaint();
    // The black frame takes the outermost pixel, which pushes the classic one inwards: rows 1 and
    // 2 are its light edges and, in a button 40 high, rows 38 and 37 its dark ones.
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(50, 1), GetSysColor(COLOR_BTNHIGHLIGHT)) << "classic frame inside the black one";
    EXPECT_EQ(At(50, 2), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(At(50, 38), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(50, 37), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(50, 20), kStFace);

    // The dialog manager moves the default look with BM_SETSTYLE; the button stays owner-drawn.
    button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(button.IsDefaultButton());
    EXPECT_EQ(button.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(button.IsDefaultButton());

    // The test compares just the path and the number of sounds, so a file of four bytes will do.
    const std::string hoverSound = platform::testing::WriteTestFile("st_hover.wav", "RIFF");
    ASSERT_EQ(button.SetButtonSound(hoverSound.c_str(), nullptr, 0, TRUE), CButtonST::BTNST_OK);
    // Taken as a baseline, since the backend may have recorded sounds before this point.
    const size_t soundsBefore = platform::testing::Headless()->Sounds().size();
    button.SetFlatStyle(TRUE);
    Repaint();
    EXPECT_EQ(At(50, 0), kStFace) << "flat: no frame";
    // A press does not start hovering.
    platform::InjectMouse(WM_LBUTTONDOWN, Screen({50, 20}));
    // The pointer moves inside the button while the left button is still down, which must not
    // count as entering it.
    platform::InjectMouse(WM_MOUSEMOVE, Screen({52, 21}));
    RunUntilIdle();
    EXPECT_FALSE(button.IsHovered());
    platform::InjectMouse(WM_LBUTTONUP, Screen({52, 21}));
    RunUntilIdle();
    platform::testing::MoveMouse(button.m_hWnd, {40, 20});
    EXPECT_TRUE(button.IsHovered());
    auto sounds = platform::testing::Headless()->Sounds();
    // One more than the baseline also shows that the move with the button held made no sound.
    ASSERT_EQ(sounds.size(), soundsBefore + 1) << "the hover sound, once";
    EXPECT_EQ(sounds.back().path, hoverSound);
    // The raised flat look is one line thick, at rows 0 and 39, with no black frame, although the
    // button is still the default one.
    EXPECT_EQ(At(50, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(50, 39), GetSysColor(COLOR_BTNSHADOW));
    platform::testing::MoveMouse(parent.m_hWnd, {250, 100});
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(At(50, 0), kStFace);
}

TEST_F(ButtonStTest,
       AGreyOutPictureKeepsTheTransparentPixelsAndAPictureWithoutCaptionOnTheRightStaysAtTheTop) {
    Make("", BS_PUSHBUTTON);
    // The left eight columns are the transparent colour and the right eight red. BTNST_AUTO_GRAY
    // is a marker passed in place of a second bitmap handle: it asks the button to make the grey
    // copy itself.
    ASSERT_EQ(button.AssignBitmaps(twoColourBitmap(16, 10, kStMagenta, kStRed), kStMagenta,
                                   reinterpret_cast<HBITMAP>(CButtonST::BTNST_AUTO_GRAY)),
              CButtonST::BTNST_OK);
    Repaint();
    // Centred in 100 x 40: x 42..57, y 15..24. Not hovered: the grey copy.
    const int grey = static_cast<int>(0.299 * 255);
    // The picture starts at x 42, so its red half covers 50 to 57 and its transparent half 42 to
    // 49; 53 and 45 fall inside them.
    EXPECT_EQ(At(53, 20), RGB(grey, grey, grey));
    EXPECT_EQ(At(45, 20), kStFace) << "the transparent half shows the face";
    // Searches the whole button, so magenta left along the edge of the mask would show up too.
    EXPECT_EQ(CountOf(kStMagenta), 0);

    // The picture keeps its columns but moves up to rows 0 to 9: (53, 0) now hits it and (53, 20)
    // shows the face.
    ASSERT_EQ(button.SetImageAlignment(CButtonST::ST_ALIGN_HORIZ_RIGHT), CButtonST::BTNST_OK);
    Repaint();
    EXPECT_EQ(At(53, 0), RGB(grey, grey, grey)) << "centred across, at the top";
    EXPECT_EQ(At(53, 20), kStFace);
}

TEST_F(ButtonStTest, ADisabledCaptionIsEmbossed) {
    Make("禁用", BS_PUSHBUTTON);
    // The enabled button has no pixel in the highlight colour, so those found later come from the
    // disabled look.
    EXPECT_EQ(CountOf(GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
    button.EnableWindow(FALSE);
    Repaint();
    // Embossing draws the text in a light and a dark tone; where they fall depends on the font, so
    // they are counted and not sampled.
    int light = CountOf(GetSysColor(COLOR_BTNHIGHLIGHT)), dark = CountOf(GetSysColor(COLOR_BTNSHADOW));
    EXPECT_GT(light, 0);
    EXPECT_GT(dark, 0);
}

TEST_F(ButtonStTest, CheckBoxModeTogglesAndTakesChecksWhileAPushButtonIgnoresThem) {
    Make("普通", BS_PUSHBUTTON);
    EXPECT_FALSE(button.IsCheckBoxMode());
    button.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), 0);
    button.DestroyWindow();

    // The mode follows from the style the window had when it was subclassed, so a second control
    // is created with BS_AUTOCHECKBOX.
    CButtonST box;
    HWND hwnd = CreateWindowEx(0, "Button", "选择", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 60, 100, 30,
                               parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(box.SubclassWindow(hwnd));
    EXPECT_TRUE(box.IsCheckBoxMode());
    box.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    // The box knows two states: BST_INDETERMINATE is 2 but reads back as 1, and the click then
    // takes it to 0.
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), 1);
    platform::testing::Click(box.m_hWnd, {20, 10});
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), 0) << "a click toggles";
    // TearDown knows nothing of this box, so it is destroyed here, before the object leaves scope.
    box.DestroyWindow();
}

TEST_F(ButtonStTest, ADoubleClickIsTwoClicksAndAMenuButtonPostsTheChosenCommand) {
    Make("菜单", BS_PUSHBUTTON);
    // The second press comes at the same point right after the first, so it can arrive as a double
    // click; the button still has to count it as a press of its own.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP})
        platform::InjectMouse(message, Screen({30, 20}));
    // The program's loop lets the windows see their messages first.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    int clicks = 0;
    for (auto [id, code] : parent.m_commands)
        clicks += id == kStButtonId && code == BN_CLICKED;
    EXPECT_EQ(clicks, 2);

    ASSERT_EQ(button.AttachMenu(kStMenuId, &parent), CButtonST::BTNST_OK);
    // Drops the two clicks above, so the last entry can only come from the steps below.
    parent.m_commands.clear();
    platform::InjectMouse(WM_LBUTTONDOWN, Screen({30, 20}));
    platform::InjectMouse(WM_LBUTTONUP, Screen({30, 20}));
    // The keys are queued before the loop runs, so they are waiting when the click opens the menu.
    // The first Down selects the first entry, the second Down the next, and Return chooses it.
    platform::testing::TapKey(VK_DOWN);
    platform::testing::TapKey(VK_DOWN);
    platform::testing::TapKey(VK_RETURN);
    RunUntilIdle();
    ASSERT_FALSE(parent.m_commands.empty());
    EXPECT_EQ(parent.m_commands.back(), (std::pair<UINT, UINT>{kStSecondCommand, 0}));
}

TEST_F(ButtonStTest, AHoverCursorShowsOverTheButtonAndAMissingOneIsReported) {
    // The hot spot (1, 1) is the mark by which the test recognises this cursor further down.
    ASSERT_TRUE(WriteSolidCursorFile("res/30941.cur", 0xFF00C000u, POINT{1, 1}));
    Make("链接", BS_PUSHBUTTON);
    ASSERT_EQ(button.SetHoverCursor(30941), CButtonST::BTNST_OK);
    platform::testing::MoveMouse(button.m_hWnd, {20, 20});
    HCURSOR shown = platform::testing::Headless()->Cursor();
    ASSERT_NE(shown, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(shown, &info));
    EXPECT_EQ(info.xHotspot, 1u) << "the button's own cursor";
    // GetIconInfo hands out copies of both bitmaps that the caller must delete; the cursor itself
    // is left alone.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // A failed call does more than report: it also gives up the cursor set before, as the arrow
    // below shows.
    EXPECT_EQ(button.SetHoverCursor(30942), CButtonST::BTNST_INVALIDRESOURCE);
    // Two pixels further on, so that the pointer really moves and the cursor is chosen again.
    platform::testing::MoveMouse(button.m_hWnd, {22, 20});
    EXPECT_EQ(platform::testing::Headless()->Cursor(), ::LoadCursor(nullptr, IDC_ARROW))
        << "the class cursor again";
}

} // namespace
