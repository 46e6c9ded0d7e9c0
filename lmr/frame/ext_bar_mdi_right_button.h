#pragma once
// The main window's caption buttons at the right end of its menu bar: minimise, maximise or restore,
// and close, sized after the skin's close picture and painted with the skin's pictures (a hover
// variant each), falling back to the plain caption buttons where a picture is missing. They act on
// the main window, not on a page.
#include "platform/base/geometry_classes.h"

class CDC;
class CWnd;

class CExtBarMdiRightButton {
public:
    static constexpr DWORD kFilled = 0x01;
    static constexpr DWORD kCloseShown = 0x02;
    static constexpr DWORD kMaximizeShown = 0x04;
    static constexpr DWORD kMinimizeRestoreShown = 0x08;
    static constexpr DWORD kHelpShown = 0x10;
    static constexpr int kGap = 2;

    // One layout and paint of the group.
    struct ButtonsInfo {
        CWnd* bar = nullptr;
        CWnd* mdiChild = nullptr;
        int cx = 0;
        int cy = 0;
        CSize size;
        DWORD flags = 0;
        CRect close, maximize, restore, minimize, help;
    };

    // The button size: the small or the ordinary caption metrics, grown to face 2's "关闭2.bmp" when it
    // loads, then 2 pixels less each way; all rectangles empty.
    static ButtonsInfo MakeInfo(CWnd* bar, DWORD flags, bool smallCaption);
    // The shown buttons side by side (or one under another) in the area: help, minimise and
    // restore, maximise, close. An empty area leaves every rectangle empty.
    static void Layout(ButtonsInfo& info, const CRect& area, bool horizontal);
    // The width (or height) the shown buttons take.
    static int Extent(const ButtonsInfo& info, bool horizontal);
    // The group at the cursor (bar coordinates); hovered and pressed are the group's states.
    static void Paint(CDC* dc, const ButtonsInfo& info, CPoint cursor, bool hovered, bool pressed);
    // The system command of the button under the point: SC_CONTEXTHELP, SC_RESTORE, SC_MINIMIZE,
    // SC_MAXIMIZE or SC_CLOSE; 0 off the buttons.
    static UINT HitButton(const ButtonsInfo& info, CPoint point);
    // A release over a button: restore toggles the main window between maximised and restored, the
    // others are sent to it as WM_SYSCOMMAND with the point. False off the buttons or without an MDI
    // main window.
    static bool Click(const ButtonsInfo& info, CPoint point);
};
