#pragma once
// What the main window's menu bar calls to look and act as the window's caption: the painter of its
// background (title row: the skin's band, the program icon, the caption plate and text, the
// configured title buttons and the account area; menu row: the skin's menu background), the mouse on
// the title (drag, maximise and restore, the title buttons, the outside browser behind the icon), the
// "Top" row of picture buttons, the left logo, and hover and leave for the title buttons' tips.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"

#include <functional>

class CDC;
class CWnd;
class CExtMenuControlBar;

// Mouse hooks get the bar, the mouse flags, the point in bar coordinates, the bar's title area and
// the mouse message in the low word (the high word 1 on the title row); non-zero means handled.
using MenuBarMouseHook = std::function<int(CWnd* bar, UINT flags, int x, int y, CRect* area, UINT message)>;

struct MenuBarHooks {
    // (dc, rect, part 1 title row / 0 menu row, title, subtitle) -> 1 when painted.
    std::function<int(CDC* dc, CRect* rect, int part, const char* title, const char* subtitle)> paint;
    MenuBarMouseHook titleMouse;
    std::function<int(CDC* dc, CRect* rect)> drawTopButtons;
    MenuBarMouseHook topButtonsMouse;
    // Op 1 draws the left logo and answers 0; any other op answers the left area's width.
    std::function<int(CDC* dc, CRect* rect, int op)> leftArea;
    MenuBarMouseHook hover;
    std::function<int(CWnd* bar, CRect* band)> leave;
    int reserved = 0;
};

// The "Top" row of picture buttons lives with the button groups above this folder; the program
// fills its painter and mouse handling here. Without them the row is empty.
struct TopTitleButtonHooks {
    // Lays the row out from the rectangle's left edge and draws it; answers the width it took.
    ServiceSlot<int(CDC* dc, const CRect& rect)> draw{"TopTitleButtonHooks.draw"};
    // Hot tracking on moves (answers 0; owner is the bar to repaint), swallowing a double click and
    // running the button under a press for the main window (owner; answer 1); 0 off the buttons.
    ServiceSlot<int(CWnd* owner, UINT flags, CPoint point, UINT message)> mouse{"TopTitleButtonHooks.mouse"};
};
TopTitleButtonHooks& GetTopTitleButtonHooks();

// The hooks for the bar's mode: the background-only painter and no left area in a browser-embedded
// bar, the skinned painter and the left logo otherwise.
MenuBarHooks MakeMenuBarHooks(int menuBarMode);

int PaintMenuBarSkin(CDC* dc, CRect* rect, int part, const char* title, const char* subtitle);
int PaintMenuBarBackOnly(CDC* dc, CRect* rect);
int MenuBarTitleMouse(CWnd* bar, UINT flags, int x, int y, CRect* area, UINT message);
int DrawTopTitleButtons(CDC* dc, CRect* rect);
int TopTitleButtonsMouse(CWnd* bar, UINT flags, int x, int y, CRect* area, UINT message);
int MenuBarLeftArea(CDC* dc, CRect* rect, int op);
int MenuBarTitleButtonsHover(CWnd* bar, UINT flags, int x, int y, CRect* band, UINT message);
int MenuBarMouseLeave(CWnd* bar, CRect* band);

// The width the title row's caption takes: its picture's, else its text's in the caption font.
int MenuBarCaptionWidth(CDC* dc);
// "[CLIENT_TITLE] POSTFIX_TITLE" of the application profile, else the main window's caption text.
CString MenuBarCaptionText();
// The outside browser's program: "ZundeBrowse.exe" in the parent folder of the program folder.
CString ZundeBrowserProgram();
