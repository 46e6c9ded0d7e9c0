#pragma once
// A top-level window's picture kept in memory, so that the tour can compare what the main window
// showed before a step with what it shows after it, and write the earlier one only when the two
// differ. The picture is taken whole (its frame too, as the files show it); comparisons look at the
// client area only, in square cells, so that the parts of the window that move on their own can be
// left out cell by cell. At a desktop the picture written is the one the X server showed at the same
// moment, while the comparisons stay on what the program drew: a dialog over the main window is the
// dialog's, not a change of the page.
#include "platform/testing/desktop_connection.h"
#include "platform/window/window_api.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// A cell of the client area: its column and row on a grid of kPictureCell pixels.
using PictureCell = std::pair<int, int>;
using PictureCells = std::set<PictureCell>;
inline constexpr int kPictureCell = 16;

class WindowPicture {
public:
    WindowPicture() = default;
    // The window painted whole, then copied.
    static WindowPicture Of(HWND topLevel);

    bool Empty() const { return pixels_.empty(); }
    // How many cells the client area holds.
    size_t CellCount() const;
    // Writes the picture as a PNG file (the path in UTF-8), the desktop's where there is one; false
    // when it cannot.
    bool Write(const std::string& path) const;

    // The cells of the client area where the two pictures differ; every cell of the larger when the
    // windows' sizes or client areas differ.
    friend PictureCells DifferingCells(const WindowPicture& a, const WindowPicture& b);
    // The cells of the client area where the desktop showed other colours than the program drew;
    // none on the headless display, and none for the parts of the window off the screen, under the
    // program's windows above it or under a web page the desktop draws.
    friend PictureCells DesktopDifferingCells(const WindowPicture& picture);

private:
    int width_ = 0;
    int height_ = 0;
    // The surface's cairo format, which the file keeps (a window's surface carries no alpha).
    int format_ = 0;
    // The client area's place in the picture.
    RECT client_{};
    // Four bytes a pixel, rows one after the other.
    std::vector<unsigned char> pixels_;
    // The window's place on the screen as the desktop showed it; empty on the headless display.
    platform::testing::DesktopPicture shown_;
    // At a desktop, the screen rectangles where the desktop rightly shows something else than the
    // window's own drawing: the program's windows above it, and the web pages the desktop draws.
    std::vector<RECT> drawnElsewhere_;
};

// Whether the desktop showed the window otherwise than the program drew it: more cells differ than
// a caret's blink or a ticking clock between the two pictures explains.
bool ShownOtherwise(const WindowPicture& picture);
// The cells that cover a rectangle of the client area (client coordinates).
PictureCells CellsCovering(const RECT& client);
// The middle of a cell, in client coordinates.
POINT CellMiddle(const PictureCell& cell);
// The cells of a that are not in b.
PictureCells CellsBesides(const PictureCells& a, const PictureCells& b);
// The smallest rectangles that cover the cells row by row (runs of neighbouring cells in a row), in
// client coordinates: how the report names the parts it left out.
std::vector<RECT> CellRuns(const PictureCells& cells);
