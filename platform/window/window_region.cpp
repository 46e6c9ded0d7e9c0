// Window regions: a window shaped like something other than its rectangle, such as one with round
// corners. Outside its region it shows nothing of its own and lets the mouse through.
#include "platform/gdi/device_context.h"
#include "platform/window/backend.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_table.h"

using namespace platform;

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    std::optional<Region> shape;
    if (region) {
        auto object = FindGdi<RegionObject>(region);
        if (!object)
            return 0;
        shape = object->region;
    }
    bool topLevel = false;
    {
        std::lock_guard lock(WindowLock());
        Window* w = FindWindowData(hwnd);
        if (!w)
            return 0;
        w->shape = shape;
        topLevel = w->parent == DesktopHandle();
    }
    // As on Windows, the region is the window's now.
    if (region)
        DeleteObject(region);
    if (topLevel)
        CurrentBackend().WindowShaped(hwnd, shape ? shape->Rects() : std::vector<RECT>{});
    if (redraw)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    auto object = FindGdi<RegionObject>(region);
    std::lock_guard lock(WindowLock());
    Window* w = FindWindowData(hwnd);
    if (!w || !w->shape || !object)
        return ERROR;
    object->region = *w->shape;
    return object->region.Complexity();
}
