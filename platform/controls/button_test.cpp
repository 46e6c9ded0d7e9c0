/*
 * Drives the button control through injected mouse and key input and through direct messages, then
 * checks what the parent was told and what the button answers about itself. The fixture's Log()
 * gathers commands, draw requests and colour messages in one record, so a test calls Log().Clear()
 * where earlier traffic would blur its counts. Raw mouse injection is followed by RunUntilIdle
 * before any state is read, and pixel checks come after a Paint. One test uses a CButton in place
 * of a bare window, to cover the drawing that is reflected to the child.
 */
#include <gtest/gtest.h>

#include "platform/controls/button.h"
#include "platform/controls/control_test_parent.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_map.h"

namespace {

using namespace platform::testing;

class ButtonTest : public ControlParentTest {};

TEST_F(ButtonTest, ClickSendsBnClickedOnlyWhenReleasedInside) {
    HWND b = Make("BUTTON", "OK", BS_PUSHBUTTON, {10, 10, 90, 40}, 7);
    Click(b, {5, 5});
    EXPECT_EQ(Log().Codes(7), std::vector<int>{BN_CLICKED});
    ASSERT_EQ(Log().commands.size(), 1u);
    EXPECT_EQ(Log().commands[0].from, b);
    EXPECT_EQ(GetFocus(), b);

    // Pressed, dragged off and released outside: no click, and the button is up again.
    Log().Clear();
    platform::InjectMouse(WM_MOUSEMOVE, {115, 115});
    platform::InjectMouse(WM_LBUTTONDOWN, {115, 115});
    platform::testing::RunUntilIdle();
    // Read between press and release, as BST_PUSHED is expected to be gone once the mouse is let
    // go.
    EXPECT_TRUE(Send(b, BM_GETSTATE) & BST_PUSHED);
    platform::InjectMouse(WM_MOUSEMOVE, {300, 300});
    platform::InjectMouse(WM_LBUTTONUP, {300, 300});
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(Log().Codes(7).empty());
    EXPECT_FALSE(Send(b, BM_GETSTATE) & BST_PUSHED);
}

TEST_F(ButtonTest, SpaceBarAndBmClickClick) {
    HWND b = Make("BUTTON", "OK", BS_PUSHBUTTON, {10, 10, 90, 40}, 7);
    SetFocus(b);
    PressKey(VK_SPACE);
    // BM_CLICK needs neither mouse nor key; the space bar and this message add one BN_CLICKED
    // each.
    Send(b, BM_CLICK);
    EXPECT_EQ(Log().Codes(7), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonTest, AutomaticKindsChangeTheirStateBeforeTheParentHears) {
    HWND check = Make("BUTTON", "c", BS_AUTOCHECKBOX, {10, 10, 100, 30}, 1);
    HWND three = Make("BUTTON", "t", BS_AUTO3STATE, {10, 40, 100, 60}, 2);
    HWND manual = Make("BUTTON", "m", BS_CHECKBOX, {10, 70, 100, 90}, 3);
    Click(check, {5, 5});
    EXPECT_EQ(Send(check, BM_GETCHECK), BST_CHECKED);
    Click(check, {5, 5});
    EXPECT_EQ(Send(check, BM_GETCHECK), BST_UNCHECKED);
    std::vector<int> states;
    // The cycle closes at the third click: unchecked goes to checked, then to indeterminate, then
    // back to unchecked.
    for (int i = 0; i < 3; ++i) {
        Click(three, {5, 5});
        states.push_back(Send(three, BM_GETCHECK));
    }
    EXPECT_EQ(states, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
    // The manual kind reports the click but keeps its state; changing it is up to the parent.
    Click(manual, {5, 5});
    EXPECT_EQ(Send(manual, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Log().Codes(3), std::vector<int>{BN_CLICKED});
    // A two-state box takes "indeterminate" as checked.
    Send(manual, BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(Send(manual, BM_GETCHECK), BST_CHECKED);
}

TEST_F(ButtonTest, AutoRadioButtonsUncheckTheRestOfTheirGroupOnly) {
    HWND a = Make("BUTTON", "a", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 100, 30}, 1);
    HWND b = Make("BUTTON", "b", BS_AUTORADIOBUTTON, {10, 40, 100, 60}, 2);
    HWND c = Make("BUTTON", "c", BS_AUTORADIOBUTTON, {10, 70, 100, 90}, 3);
    // WS_GROUP here starts a second group and so ends the first one at c. This button is checked
    // beforehand, so a click on a or c that reached too far would show.
    HWND other = Make("BUTTON", "x", BS_AUTORADIOBUTTON | WS_GROUP, {10, 100, 100, 120}, 4);
    Send(other, BM_SETCHECK, BST_CHECKED);
    Click(a, {5, 5});
    Click(c, {5, 5});
    EXPECT_EQ(Send(a, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(b, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Send(c, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(other, BM_GETCHECK), BST_CHECKED);
    // Radio buttons tell their parent about double clicks.
    Log().Clear();
    // The first press and release give BN_CLICKED; the second press gives BN_DOUBLECLICKED instead
    // of another click.
    DoubleClick(b, {5, 5});
    EXPECT_EQ(Log().Codes(2), (std::vector<int>{BN_CLICKED, BN_DOUBLECLICKED}));
}

TEST_F(ButtonTest, DialogCodesFollowTheKindAndBmSetStyleSwitchesTheDefault) {
    struct Case {
        DWORD style;
        UINT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND b = Make("BUTTON", "x", c.style, {0, 0, 50, 20}, 9);
        EXPECT_EQ(static_cast<UINT>(Send(b, WM_GETDLGCODE)), c.code) << "style " << c.style;
        // Each button goes before the next is made, as all of them use id 9.
        DestroyWindow(b);
    }
    // BS_CENTER lies outside BS_TYPEMASK, so the style check below looks at the kind alone, plus
    // WS_CHILD, which must survive BM_SETSTYLE.
    HWND b = Make("BUTTON", "x", BS_PUSHBUTTON | BS_CENTER, {0, 0, 50, 20}, 9);
    Send(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(static_cast<UINT>(Send(b, WM_GETDLGCODE)), static_cast<UINT>(DLGC_BUTTON | DLGC_DEFPUSHBUTTON));
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & (WS_CHILD | BS_TYPEMASK), WS_CHILD | BS_DEFPUSHBUTTON);
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnByItsParentAtEachChange) {
    HWND b = Make("BUTTON", "o", BS_OWNERDRAW, {10, 10, 60, 40}, 5);
    Log().Clear();
    Paint(b);
    ASSERT_EQ(Log().draws.size(), 1u);
    // This refers into the log, so it may be read only up to the next Log().Clear().
    const DRAWITEMSTRUCT& whole = Log().draws[0];
    EXPECT_EQ(whole.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(whole.CtlID, 5u);
    EXPECT_EQ(whole.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(whole.itemState, 0u);
    EXPECT_EQ(whole.hwndItem, b);
    // The rectangle is in the button's own coordinates: 60 - 10 = 50 wide and 40 - 10 = 30 high.
    EXPECT_EQ(whole.rcItem.right, 50);
    EXPECT_EQ(whole.rcItem.bottom, 30);

    Log().Clear();
    Click(b, {5, 5});
    std::vector<std::pair<UINT, UINT>> seen;
    for (const auto& d : Log().draws)
        seen.push_back({d.itemAction, d.itemState});
    // One click gives three draws: focus arrives, the button goes down, the button comes up still
    // focused.
    std::vector<std::pair<UINT, UINT>> expected{
        {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}};
    EXPECT_EQ(seen, expected);
    // BN_CLICKED is 0, and its command comes last: the button is drawn as released before the
    // parent hears of the click.
    EXPECT_EQ(Log().sequence.back(), "command 0");
    EXPECT_FALSE(Log().colorMessages.empty());
}

class CRecordingButton : public CButton {
public:
    std::vector<UINT> actions;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { actions.push_back(dis->itemAction); }
};

// Has no WM_DRAWITEM handling of its own, which leaves the drawing to the button's DrawItem.
class CHost : public CWnd {};

TEST_F(ButtonTest, CButtonDrawsItsOwnItemsThroughReflection) {
    CHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr));
    CRecordingButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 60, 30), &host, 12));
    button.Invalidate();
    // UpdateWindow paints at once, so the action is recorded without running a message loop.
    button.UpdateWindow();
    EXPECT_EQ(button.actions, std::vector<UINT>{ODA_DRAWENTIRE});
    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED); // an owner-drawn button has no check state
    host.DestroyWindow();
}

TEST_F(ButtonTest, PushButtonFaceAndTheDefaultFrameShow) {
    HWND plain = Make("BUTTON", "", BS_PUSHBUTTON, {10, 10, 70, 40}, 1);
    HWND def = Make("BUTTON", "", BS_DEFPUSHBUTTON, {80, 10, 140, 40}, 2);
    Paint(plain);
    Paint(def);
    // The empty caption keeps text away from the sampled middle of the 60 by 30 button.
    EXPECT_EQ(platform::WindowPixel(plain, {30, 15}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(platform::WindowPixel(def, {0, 0}), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_NE(platform::WindowPixel(plain, {0, 0}), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(ButtonTest, CheckBoxBackgroundComesFromTheParentsStaticColour) {
    Log().colorBrush = CreateSolidBrush(RGB(10, 200, 30));
    HWND check = Make("BUTTON", "", BS_AUTOCHECKBOX, {10, 10, 120, 30}, 1);
    Paint(check);
    // The button is 110 wide, so x = 100 lies well clear of the check mark and shows the
    // background.
    EXPECT_EQ(platform::WindowPixel(check, {100, 2}), RGB(10, 200, 30));
    EXPECT_NE(std::find(Log().colorMessages.begin(), Log().colorMessages.end(), WM_CTLCOLORSTATIC),
              Log().colorMessages.end());
    // The window goes first, so that the brush is no longer needed when it is deleted.
    DestroyWindow(check);
    DeleteObject(Log().colorBrush);
}

} // namespace
