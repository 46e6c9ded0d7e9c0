#include "common/controls/button_pictures.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icon.h"

namespace {

COLORREF toneButtonPixel(COLORREF colour, PictureShade shade) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (shade == PictureShade::Grey) {
        auto grey = static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b);
        return RGB(grey, grey, grey);
    }
    auto darker = [](int c) { return static_cast<int>(c - 0.25 * c); };
    return RGB(darker(r), darker(g), darker(b));
}

// Copies a bitmap, changing each pixel the keep test rejects. Null on failure.
template <typename KeepPixel>
HBITMAP tonedButtonCopy(HBITMAP source, int width, int height, PictureShade shade, KeepPixel keep) {
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HBITMAP copy = CreateBitmap(width, height, 1, 32, nullptr);
    if (!from || !to || !copy) {
        if (copy)
            DeleteObject(copy);
        DeleteDC(from);
        DeleteDC(to);
        return nullptr;
    }
    HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, copy);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF pixel = GetPixel(from, x, y);
            SetPixel(to, x, y, keep(pixel) ? pixel : toneButtonPixel(pixel, shade));
        }
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return copy;
}

} // namespace

bool IconSizeFromHotspot(HICON icon, SIZE* size) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return false;
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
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
    if (info.hbmColor) {
        HBITMAP colour = tonedButtonCopy(info.hbmColor, static_cast<int>(info.xHotspot * 2),
                                         static_cast<int>(info.yHotspot * 2), shade,
                                         [](COLORREF pixel) { return pixel == RGB(0, 0, 0); });
        if (colour) {
            ICONINFO made = info;
            made.hbmColor = colour;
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
    return tonedButtonCopy(bitmap, size.cx, size.cy, shade,
                           [transparent](COLORREF pixel) { return pixel == transparent; });
}

HBITMAP TransparencyMask(HBITMAP bitmap, COLORREF transparent) {
    SIZE size{};
    if (!BitmapSize(bitmap, &size))
        return nullptr;
    HBITMAP mask = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    HDC picture = CreateCompatibleDC(nullptr), masking = CreateCompatibleDC(nullptr);
    if (!mask || !picture || !masking) {
        if (mask)
            DeleteObject(mask);
        DeleteDC(picture);
        DeleteDC(masking);
        return nullptr;
    }
    HGDIOBJ oldPicture = SelectObject(picture, bitmap), oldMask = SelectObject(masking, mask);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            bool see = GetPixel(picture, x, y) == transparent;
            SetPixel(masking, x, y, see ? RGB(255, 255, 255) : RGB(0, 0, 0));
            if (see)
                SetPixel(picture, x, y, RGB(0, 0, 0));
        }
    SelectObject(picture, oldPicture);
    SelectObject(masking, oldMask);
    DeleteDC(picture);
    DeleteDC(masking);
    return mask;
}
