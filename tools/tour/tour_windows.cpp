/*
 * Reads the state of the program's windows from inside its own process: which are shown, what they
 * are called, where they lie and what they have painted. Handles come from the platform's window
 * table, and names prefer the C++ object behind a handle. The picture and colour readers force
 * pending paints first when they work on the program's own surface. Captions and descriptions
 * leave here as UTF-8, whereas the window layer speaks GBK.
 */
#include "tools/tour/tour_windows.h"

#include "tools/tour/tour_input.h"
#include "tools/tour/tour_picture.h"

#include "platform/base/gbk.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_table.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>
#include <typeinfo>

std::vector<HWND> ShownTopLevelWindows() {
    std::vector<HWND> shown;
    for (HWND hwnd : platform::TopLevelWindows())
        if (IsWindowVisible(hwnd))
            shown.push_back(hwnd);
    return shown;
}

// Null stands for no main window object, one without a handle and one still hidden alike, so
// StartWatch counts each of them as not up yet.
HWND ShownMainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->m_hWnd != nullptr && IsWindowVisible(main->m_hWnd) ? main->m_hWnd
                                                                                       : nullptr;
}

// Recognises a modal by the flag MFC keeps on a window while its modal loop runs. A window without
// a permanent CWnd is passed over, and the first match in the table's order wins.
HWND ShownModal() {
    for (HWND window : ShownTopLevelWindows()) {
        const CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && (object->m_nFlags & WF_MODALLOOP) != 0)
            return window;
    }
    return nullptr;
}

// Compares handles only and keeps the order of now; windows found only in before are dropped.
std::vector<HWND> WindowsBesides(const std::vector<HWND>& now, const std::vector<HWND>& before) {
    std::vector<HWND> besides;
    for (HWND hwnd : now)
        if (std::find(before.begin(), before.end(), hwnd) == before.end())
            besides.push_back(hwnd);
    return besides;
}

// typeid on a reference to a polymorphic object gives its most derived class, so a dialog passed
// as CCmdTarget still reads as its own class.
std::string ClassNameOf(const CCmdTarget& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. On failure it returns null
    // and the mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    std::string_view text = name != nullptr ? name.get() : mangled;
    // A class kept inside its file reads as its bare name.
    if (const size_t scope = text.rfind("::"); scope != std::string_view::npos)
        text.remove_prefix(scope + 2);
    // Copied out because text only views the buffer that name frees on return.
    return std::string(text);
}

// The C++ class where MFC owns the window, otherwise the registered class, such as "#32768" for a
// pop-up menu.
std::string WindowClassOf(HWND hwnd) {
    if (CWnd* object = CWnd::FromHandlePermanent(hwnd))
        return ClassNameOf(*object);
    char name[256] = "";
    GetClassName(hwnd, name, sizeof name);
    return name;
}

std::string WindowCaptionOf(HWND hwnd) {
    char text[512] = "";
    GetWindowText(hwnd, text, sizeof text);
    return platform::GbkToUtf8(text);
}

// Reads one pixel of the window's own surface, not of the display, so windows lying over it do not
// count.
COLORREF ShownColourAt(HWND topLevel, POINT screen) {
    RedrawWindow(topLevel, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT window = ScreenRectOf(topLevel);
    const std::shared_ptr<platform::BitmapObject> surface = platform::WindowSurface(topLevel);
    // Paired with EndAccess below; an early return in between would leave the access open.
    surface->BeginAccess();
    cairo_surface_t* image = surface->Surface();
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Screen to surface coordinates: with the window's left edge at 100, screen x 130 is column
    // 30. Points outside the surface yield black.
    const int x = screen.x - window.left;
    const int y = screen.y - window.top;
    COLORREF colour = RGB(0, 0, 0);
    if (data != nullptr && x >= 0 && y >= 0 && x < cairo_image_surface_get_width(image) &&
        y < cairo_image_surface_get_height(image)) {
        // Cairo's 32-bit pixels are native-endian ARGB: blue comes first in memory here.
        const unsigned char* pixel =
            data + static_cast<size_t>(y) * cairo_image_surface_get_stride(image) + x * 4;
        colour = RGB(pixel[2], pixel[1], pixel[0]);
    }
    surface->EndAccess();
    return colour;
}

// shownOtherwise is written only when a display is driven; otherwise it keeps the caller's value,
// so initialise it before the call.
bool WritePicture(HWND topLevel, const std::string& path, bool* shownOtherwise) {
    if (DrivenDisplay() != nullptr) {
        const WindowPicture picture = WindowPicture::Of(topLevel);
        if (shownOtherwise != nullptr)
            *shownOtherwise = ShownOtherwise(picture);
        return picture.Write(path);
    }
    // A window just shown may still wait for some of its paints; the picture is of the window drawn
    // whole, whenever the tour happens to look.
    RedrawWindow(topLevel, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The layer takes paths in GBK, as the program's own are.
    return platform::WriteWindowPng(topLevel, platform::Utf8ToGbk(path).c_str());
}

namespace {

// Depth first, parent before children. A hidden child is skipped with its whole subtree.
void CollectShown(HWND parent, std::vector<HWND>& shown) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        shown.push_back(child);
        CollectShown(child, shown);
    }
}

void DescribeShown(HWND parent, int depth, std::string& text) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        // A child from 10,20 to 110,70 prints as "10,20+100x50": position, then size.
        const RECT r = ScreenRectOf(child);
        text.append(static_cast<size_t>(depth) * 2, ' ')
            .append(WindowClassOf(child))
            .append(" ")
            .append(std::to_string(r.left) + "," + std::to_string(r.top) + "+" +
                    std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
        if (const std::string caption = WindowCaptionOf(child); !caption.empty())
            text.append(" \"").append(caption).append("\"");
        text.append("\n");
        DescribeShown(child, depth + 1, text);
    }
}

} // namespace

// The root's line has its class alone; descendants start at depth 1, two spaces in.
std::string DescribeShownTree(HWND root) {
    std::string text = WindowClassOf(root) + "\n";
    DescribeShown(root, 1, text);
    return text;
}

std::vector<HWND> ShownDescendants(HWND root) {
    std::vector<HWND> shown;
    CollectShown(root, shown);
    return shown;
}

// Right and bottom are exclusive, so right minus left is the width.
RECT ScreenRectOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}
