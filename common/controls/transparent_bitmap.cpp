#include "common/controls/transparent_bitmap.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF transparent) {
    BITMAP info{};
    if (!dc || !bitmap || !::GetObject(bitmap, sizeof info, &info))
        return;
    const COLORREF oldBack = ::SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    HDC image = ::CreateCompatibleDC(dc);
    HDC maskDc = ::CreateCompatibleDC(dc);
    HBITMAP mask = ::CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    {
        platform::ScopedSelect imageBitmap(image, bitmap);
        platform::ScopedSelect maskBitmap(maskDc, mask);
        // Pixels of the transparent colour become 1 in the mask, every other pixel 0.
        ::SetBkColor(image, transparent);
        ::BitBlt(maskDc, 0, 0, info.bmWidth, info.bmHeight, image, 0, 0, SRCCOPY);
        ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, image, 0, 0, SRCINVERT);
        ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, maskDc, 0, 0, SRCAND);
        ::BitBlt(dc, x, y, info.bmWidth, info.bmHeight, image, 0, 0, SRCINVERT);
    }
    ::DeleteDC(image);
    ::DeleteDC(maskDc);
    ::DeleteObject(mask);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
}

void DrawTransparentResource(HDC dc, UINT bitmapId, int x, int y, COLORREF transparent) {
    CBitmap bitmap;
    if (bitmap.LoadBitmap(bitmapId))
        DrawTransparentBitmap(dc, static_cast<HBITMAP>(bitmap.GetSafeHandle()), x, y, transparent);
}
