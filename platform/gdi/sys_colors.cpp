#include "platform/gdi/sys_colors.h"

#include <mutex>

#include "platform/gdi/gdi_objects.h"

namespace {

constexpr int kColors = COLOR_MENUBAR + 1;

const COLORREF kTable[kColors] = {
    RGB(212, 208, 200), // scroll bar
    RGB(58, 110, 165),  // desktop
    RGB(10, 36, 106),   // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(212, 208, 200), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(212, 208, 200), // active border
    RGB(212, 208, 200), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(10, 36, 106),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(212, 208, 200), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(212, 208, 200), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(64, 64, 64),    // 3-D dark shadow
    RGB(212, 208, 200), // 3-D light
    RGB(0, 0, 0),       // tip text
    RGB(255, 255, 225), // tip background
    RGB(181, 181, 181), // (unused index)
    RGB(0, 0, 128),     // hot-tracked item
    RGB(166, 202, 240), // active caption gradient
    RGB(192, 192, 192), // inactive caption gradient
    RGB(49, 106, 197),  // menu highlight
    RGB(212, 208, 200), // menu bar
};

} // namespace

DWORD GetSysColor(int index) {
    return index >= 0 && index < kColors ? kTable[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= kColors)
        return nullptr;
    static std::mutex mutex;
    static HBRUSH brushes[kColors] = {};
    std::lock_guard lock(mutex);
    if (!brushes[index]) {
        auto brush = std::make_shared<platform::BrushObject>();
        brush->log = LOGBRUSH{BS_SOLID, kTable[index], 0};
        brush->stock = true;
        brushes[index] = static_cast<HBRUSH>(platform::AddGdiObject(std::move(brush)));
    }
    return brushes[index];
}
