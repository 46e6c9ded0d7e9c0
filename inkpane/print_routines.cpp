/*
 * Sets up a printer canvas in tenths of a millimetre, corrects positions for the unprintable
 * margin and stretches a bitmap into place.
 */
#include "inkpane/print_routines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "inkpane/pictures.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_defs.h"

namespace inkpane {

void DruckerEinheitenSetzen(HDC printer) {
    // MM_LOMETRIC supplies the scale but counts y upwards. Its extents are read and then set again
    // under MM_ANISOTROPIC, which accepts own extents, with the vertical one negated so that y
    // grows downwards.
    SetMapMode(printer, MM_LOMETRIC);
    SIZE window{}, viewport{};
    GetWindowExtEx(printer, &window);
    GetViewportExtEx(printer, &viewport);
    SetMapMode(printer, MM_ANISOTROPIC);
    SetWindowExtEx(printer, window.cx, window.cy, nullptr);
    SetViewportExtEx(printer, viewport.cx, -viewport.cy, nullptr);
}

int RandAusgleich(int position, int offset, int dpi) {
    if (dpi <= 0)
        return std::max(0, position);
    // 25.4 mm per inch are 254 tenths: 100 pixels at 600 dpi give 42.33, rounded to 42.
    const int offsetMm10 = static_cast<int>(std::lround(offset * 254.0 / dpi));
    return std::max(0, position - offsetMm10);
}

void DruckRandAusgleichen(HDC printer, int& x, int& y) {
    x = RandAusgleich(x, GetDeviceCaps(printer, PHYSICALOFFSETX), GetDeviceCaps(printer, LOGPIXELSX));
    y = RandAusgleich(y, GetDeviceCaps(printer, PHYSICALOFFSETY), GetDeviceCaps(printer, LOGPIXELSY));
}

void BitmapDrucken(HDC printer, const RECT& area, HBITMAP bitmap) {
    const SIZE size = BildGroesse(bitmap);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A positive height means rows from the bottom up, for reading and for printing alike, so the
    // picture stays upright.
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits per pixel rows need no padding, so width times height values are enough.
    std::vector<uint32_t> bits(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), bits.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    StretchDIBits(printer, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, size.cx,
                  size.cy, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace inkpane
