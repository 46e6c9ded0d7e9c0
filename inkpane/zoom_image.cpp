/*
 * Copies a bitmap into memory and draws it enlarged. Each view row is built in a buffer in a fixed
 * order: picture, then layer, then cross-hair, so that the cross-hair inverts whatever lies
 * beneath it. All pixels are 32-bit values without row padding, which lets plain index arithmetic
 * address them.
 */
#include "inkpane/zoom_image.h"

#include <algorithm>
#include <cmath>

#include "inkpane/pictures.h"
#include "platform/gdi/dib_bits.h"

namespace inkpane {
namespace {

// Light grey for view pixels that fall outside the picture.
constexpr uint32_t kAussenFarbe = 0xF0F0F0;

BITMAPINFO ZeilenKopf(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height means rows from the top down, matching the order of the pixel vectors.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// True for positions from start up to but not including start + dicke; when hollow, for the first
// and last alone. Start 10 and thickness 4 give 10 to 13, or 10 and 13.
bool InFadenRand(int pos, int start, int dicke, bool hohl) {
    if (pos < start || pos >= start + dicke)
        return false;
    return !hohl || pos == start || pos == start + dicke - 1;
}

} // namespace

std::vector<uint32_t> BitmapPixel(HBITMAP bitmap, SIZE& size) {
    size = BildGroesse(bitmap);
    // A bitmap without area gives an empty vector, and no device context is needed.
    std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(std::max<LONG>(size.cy, 0)));
    if (pixels.empty())
        return pixels;
    BITMAPINFO info = ZeilenKopf(size.cx, size.cy);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    // The top byte carries no colour; clearing it keeps the 0x00RRGGBB form that callers rely on.
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

void TZoomBild::BitmapSetzen(HBITMAP bitmap) {
    SIZE size{};
    pixel_ = BitmapPixel(bitmap, size);
    breite_ = size.cx;
    hoehe_ = size.cy;
}

void TZoomBild::Malen(HDC dc, const RECT& area) const {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height), kAussenFarbe);
    // The picture column depends on x alone, so it is worked out once and reused for each row.
    std::vector<int> spalten(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i)
        spalten[static_cast<size_t>(i)] =
            static_cast<int>(std::floor((area.left + i - OffsetHorz) / Scale));
    const int layerW = LayerRect.right - LayerRect.left;
    for (int j = 0; j < height; ++j) {
        const int y = area.top + j;
        const int py = static_cast<int>(std::floor((y - OffsetVert) / Scale));
        uint32_t* row = out.data() + static_cast<size_t>(j) * width;
        if (py >= 0 && py < hoehe_)
            for (int i = 0; i < width; ++i) {
                const int px = spalten[static_cast<size_t>(i)];
                if (px >= 0 && px < breite_)
                    row[i] = pixel_[static_cast<size_t>(py) * breite_ + px];
            }
        // LayerRect uses the same coordinates as area, and LayerPixel must hold its full width
        // times height, row by row.
        if (LayerVisible && y >= LayerRect.top && y < LayerRect.bottom)
            for (int i = 0; i < width; ++i) {
                const int x = area.left + i;
                if (x >= LayerRect.left && x < LayerRect.right)
                    row[i] = LayerPixel[static_cast<size_t>(y - LayerRect.top) * layerW + (x - LayerRect.left)];
            }
        if (FadenkreuzVisible) {
            // Two bars drawn one after the other with an inverting pen: where they cross, twice.
            for (int i = 0; i < width; ++i) {
                const int x = area.left + i;
                const bool vertical = InFadenRand(x, FadenX, FadenDicke, FadenHohl);
                const bool horizontal = InFadenRand(y, FadenY, FadenDicke, FadenHohl);
                // Inverting twice restores a pixel, so a crossing point, where both are true, is
                // left alone.
                if (vertical != horizontal)
                    row[i] = ~row[i] & 0xFFFFFF;
            }
        }
    }
    BITMAPINFO info = ZeilenKopf(width, height);
    // The finished buffer goes out in one call, so picture, layer and cross-hair never appear one
    // after another.
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), out.data(), &info, DIB_RGB_COLORS);
}

} // namespace inkpane
