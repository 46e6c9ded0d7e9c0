/*
 * Measures button pictures and makes changed copies of them pixel by pixel through two memory
 * device contexts. BitmapFromPixels does the walking; the toned copies and the mask differ only in
 * the function that makes each pixel. The caller owns each bitmap or icon returned. A source must
 * not be selected into another device context meanwhile, since GDI allows a bitmap in only one at
 * a time.
 */
#include "common/controls/button_pictures.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icon.h"

namespace {

COLORREF toneButtonPixel(COLORREF colour, PictureShade shade) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (shade == PictureShade::Grey) {
        // The weights add up to 1, so the result stays within 0..255; pure red gives 0.299 * 255 =
        // 76.2, cut to 76.
        auto grey = static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b);
        return RGB(grey, grey, grey);
    }
    // The fraction is cut off: 200 gives 150, and 255 gives 191.25 and so 191.
    auto darker = [](int c) { return static_cast<int>(c - 0.25 * c); };
    return RGB(darker(r), darker(g), darker(b));
}

// A new bitmap of the size and depth given whose pixels are made one by one, each from the source's
// pixel at the same place; the maker is handed a device context holding the source, which it may
// also paint. Null on failure.
template <typename MakePixel>
HBITMAP BitmapFromPixels(HBITMAP source, int width, int height, UINT bitsPerPixel, MakePixel make) {
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HBITMAP made = CreateBitmap(width, height, 1, bitsPerPixel, nullptr);
    if (!from || !to || !made) {
        if (made)
            DeleteObject(made);
        DeleteDC(from);
        DeleteDC(to);
        return nullptr;
    }
    HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, made);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(to, x, y, make(from, x, y));
    // Both bitmaps leave their contexts before these are deleted, so the caller can select or
    // delete either of them.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return made;
}

// Copies a bitmap, changing each pixel the keep test rejects. Null on failure.
template <typename KeepPixel>
HBITMAP tonedButtonCopy(HBITMAP source, int width, int height, PictureShade shade, KeepPixel keep) {
    // The copy has 32 bits a pixel whatever the source has, so toned colours are not forced into a
    // palette.
    return BitmapFromPixels(source, width, height, 32, [&](HDC from, int x, int y) {
        const COLORREF pixel = GetPixel(from, x, y);
        return keep(pixel) ? pixel : toneButtonPixel(pixel, shade);
    });
}

} // namespace

bool IconSizeFromHotspot(HICON icon, SIZE* size) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return false;
    // GetIconInfo hands out fresh copies of the bitmaps, which must be deleted although only the
    // hot spot is wanted.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    // A 32 by 32 icon has its hot spot at 16, 16.
    size->cx = static_cast<LONG>(info.xHotspot * 2);
    size->cy = static_cast<LONG>(info.yHotspot * 2);
    return true;
}

bool BitmapSize(HBITMAP bitmap, SIZE* size) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return false;
    size->cx = info.bmWidth;
    size->cy = info.bmHeight;
    return true;
}

HICON DerivedIcon(HICON icon, PictureShade shade) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return nullptr;
    HICON derived = nullptr;
    // A black-and-white icon has no colour bitmap; nothing is derived and the result is null.
    if (info.hbmColor) {
        HBITMAP colour = tonedButtonCopy(info.hbmColor, static_cast<int>(info.xHotspot * 2),
                                         static_cast<int>(info.yHotspot * 2), shade,
                                         [](COLORREF pixel) { return pixel == RGB(0, 0, 0); });
        if (colour) {
            ICONINFO made = info;
            made.hbmColor = colour;
            // The new icon gets copies of both bitmaps, so colour and the mask can be deleted
            // afterwards.
            derived = CreateIconIndirect(&made);
            DeleteObject(colour);
        }
        DeleteObject(info.hbmColor);
    }
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return derived;
}

HBITMAP DerivedBitmap(HBITMAP bitmap, COLORREF transparent, PictureShade shade) {
    SIZE size{};
    if (!BitmapSize(bitmap, &size))
        return nullptr;
    // The transparent colour must survive exactly, or a mask made from the copy would miss it:
    // magenta turned grey would be 105, 105, 105.
    return tonedButtonCopy(bitmap, size.cx, size.cy, shade,
                           [transparent](COLORREF pixel) { return pixel == transparent; });
}

HBITMAP TransparencyMask(HBITMAP bitmap, COLORREF transparent) {
    SIZE size{};
    if (!BitmapSize(bitmap, &size))
        return nullptr;
    // Paints into the bitmap passed in, so a second mask from it would find no transparent pixels
    // unless the transparent colour is black. The comparison is kept in see because the pixel is
    // overwritten next.
    return BitmapFromPixels(bitmap, size.cx, size.cy, 1, [&](HDC picture, int x, int y) {
        const bool see = GetPixel(picture, x, y) == transparent;
        if (see)
            SetPixel(picture, x, y, RGB(0, 0, 0));
        return see ? RGB(255, 255, 255) : RGB(0, 0, 0);
    });
}
