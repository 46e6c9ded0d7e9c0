/*
 * Flattens a top-level window's backing surface into one vector, row 0 first, so pixel (x, y)
 * lands at index y * width + x. Rows are read only between BeginAccess and EndAccess.
 */
#include "platform/testing/window_pixels.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/window/paint_api.h"

namespace platform::testing {

std::vector<uint32_t> WindowPixels(HWND topLevel) {
    std::vector<uint32_t> pixels;
    const std::shared_ptr<BitmapObject> surface = WindowSurface(topLevel);
    if (!surface)
        return pixels;
    surface->BeginAccess();
    for (int y = 0; y < surface->Height(); ++y)
        pixels.insert(pixels.end(), surface->Row(y), surface->Row(y) + surface->Width());
    surface->EndAccess();
    return pixels;
}

} // namespace platform::testing
