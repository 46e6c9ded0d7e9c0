#pragma once
// What the tour sees of the program's windows: which top-level windows show, what they are (the
// class of the program's object behind a window, else the window class), their pictures and the
// parts of the main window a user points at.
#include "platform/window/cmd_target.h"
#include "platform/window/window_api.h"

#include <cstdint>
#include <string>
#include <vector>

// The process's visible top-level windows in z-order.
std::vector<HWND> ShownTopLevelWindows();
// The program's main window when it shows, else null.
HWND ShownMainWindow();
// The shown top-level window that runs a modal loop, null when none does.
HWND ShownModal();
// The windows of now that were not among before.
std::vector<HWND> WindowsBesides(const std::vector<HWND>& now, const std::vector<HWND>& before);

// "CDlgFormulaMan" for a window with an object of the program behind it, "#32768" for a bare one.
std::string WindowClassOf(HWND hwnd);
// The class of the program's object, without the namespaces.
std::string ClassNameOf(const CCmdTarget& object);
// The window's text in UTF-8.
std::string WindowCaptionOf(HWND hwnd);

// The window's picture into a PNG file (the path in UTF-8). At a desktop it is the X server's, and
// shownOtherwise, when given, learns whether that differs from what the program drew.
bool WritePicture(HWND topLevel, const std::string& path, bool* shownOtherwise = nullptr);
// The colour the top-level window shows at a point of the screen, painted whole first; black outside it.
COLORREF ShownColourAt(HWND topLevel, POINT screen);

// The visible windows below root (root itself left out), depth first in z-order.
std::vector<HWND> ShownDescendants(HWND root);
// The window's rectangle in the coordinates of the screen.
RECT ScreenRectOf(HWND hwnd);
// The shown windows below root, a line each, indented by depth: the class, the screen rectangle
// (left,top+width x height) and the caption in UTF-8; what the walk finds its way by, written down
// for the one who reads the report.
std::string DescribeShownTree(HWND root);
