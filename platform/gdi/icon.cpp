/*
 * Keeps icons and cursors as ARGB pictures in one process-wide handle table and builds, copies,
 * queries, draws and destroys them. The creating functions turn masks or bit planes into alpha
 * once, fill an IconObject and pass it to AddIcon; the others start from FindIcon. The shared
 * pointer it returns keeps the object alive for the length of a call, even if another thread
 * destroys the handle meanwhile.
 */
#include "platform/gdi/icon.h"

#include "platform/base/last_error.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/handle_table.h"
#include "platform/gdi/sys_metrics.h"

namespace platform {

namespace {

// Above the standard cursor and icon ids, so a loaded one is never mistaken for them.
HandleTable<IconObject, HICON>& Icons() {
    // Allocated once and never deleted, so the table still works for code that runs while static
    // objects are being destroyed.
    static auto* table = new HandleTable<IconObject, HICON>(0x10000);
    return *table;
}

} // namespace

HICON AddIcon(std::shared_ptr<IconObject> icon) {
    return Icons().Add(std::move(icon));
}

std::shared_ptr<IconObject> FindIcon(HICON icon) {
    return Icons().Find(icon);
}

} // namespace platform

using namespace platform;

// Combines the caller's bitmaps into one picture with alpha. The mask is required; the colour
// bitmap is optional, and when it is not found the mask is read as a double-height monochrome
// icon.
HICON CreateIconIndirect(PICONINFO info) {
    auto mask = info ? FindGdi<BitmapObject>(info->hbmMask) : nullptr;
    if (!mask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto icon = std::make_shared<IconObject>();
    icon->isIcon = info->fIcon != FALSE;
    icon->hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    if (auto color = FindGdi<BitmapObject>(info->hbmColor)) {
        icon->image = ReadBitmapImage(*color, 0, 0, color->Width(), color->Height());
        ApplyMask(icon->image, *mask, 0, 0);
    } else {
        // A monochrome icon: the mask holds the AND half on top and the XOR half below.
        const int h = mask->Height() / 2;
        ArgbImage andPart = ReadBitmapImage(*mask, 0, 0, mask->Width(), h);
        icon->image = ReadBitmapImage(*mask, 0, h, mask->Width(), h);
        // AND 1 with XOR 0 becomes transparent; other pixels keep the colour of the XOR half.
        // Alpha is masked off because only black or not black counts here. A 32x64 mask gives a
        // 32x32 icon.
        for (size_t i = 0; i < andPart.pixels.size(); ++i)
            if ((andPart.pixels[i] & 0xFFFFFFu) && !(icon->image.pixels[i] & 0xFFFFFFu))
                icon->image.pixels[i] = 0;
    }
    return AddIcon(std::move(icon));
}

// Builds fresh bitmaps from the stored picture on each call. An icon reports its centre whatever
// hot spot it was created with, so 32x32 gives 16,16; a cursor reports its stored one.
BOOL GetIconInfo(HICON handle, PICONINFO out) {
    auto icon = FindIcon(handle);
    if (!icon || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    out->fIcon = icon->isIcon;
    // An icon's hot spot is its centre, so twice the hot spot gives its size.
    POINT hotspot = icon->isIcon ? POINT{icon->image.width / 2, icon->image.height / 2} : icon->hotspot;
    out->xHotspot = static_cast<DWORD>(hotspot.x);
    out->yHotspot = static_cast<DWORD>(hotspot.y);
    out->hbmColor = CreateBitmapFromImage(icon->image);
    out->hbmMask = CreateMaskFromImage(icon->image);
    return TRUE;
}

// The copy is a separate object under a new handle, so each handle needs its own DestroyIcon.
// Standard cursor ids are not in the table and give null.
HICON CopyIcon(HICON handle) {
    auto icon = FindIcon(handle);
    return icon ? AddIcon(std::make_shared<IconObject>(*icon)) : nullptr;
}

BOOL DestroyIcon(HICON icon) {
    if (Icons().Remove(icon))
        return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Cursors share the icon table, so one removal serves both kinds.
BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane) {
    if (width <= 0 || height <= 0 || !andPlane || !xorPlane) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Rows are padded to whole 16-bit words: width 20 gives (35 / 16) * 2 = 4 bytes.
    const int rowBytes = ((width + 15) / 16) * 2;
    auto bit = [&](const void* plane, int x, int y) {
        const BYTE* row = static_cast<const BYTE*>(plane) + static_cast<size_t>(y) * rowBytes;
        return (row[x / 8] >> (7 - x % 8)) & 1;
    };
    auto cursor = std::make_shared<IconObject>();
    cursor->isIcon = false;
    cursor->hotspot = POINT{xHotSpot, yHotSpot};
    cursor->image = ArgbImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool transparent = bit(andPlane, x, y) && !bit(xorPlane, x, y);
            // Transparent pixels are skipped and keep the new picture's initial value. In the
            // colour expression `||` binds before `?:`, so only AND 0 with XOR 1 gives white.
            if (!transparent)
                cursor->image.At(x, y) = Opaque(bit(andPlane, x, y) || !bit(xorPlane, x, y) ? 0 : 0xFFFFFF);
        }
    return AddIcon(std::move(cursor));
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

// Works out the size, rewrites the pixels for the flags, then scales into the box through
// DrawImage. Width and height are settled separately, so one may be 0 while the other is given.
BOOL DrawIconEx(HDC dc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH flickerFree,
                UINT flags) {
    auto d = FindDC(dc);
    auto icon = FindIcon(handle);
    if (!d || !icon) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (width == 0)
        width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->image.width;
    if (height == 0)
        height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->image.height;
    // A copy, because the loop below rewrites pixels and the icon object is shared by everyone
    // holding the handle.
    ArgbImage picture = icon->image;
    const bool mask = flags & DI_MASK, image = flags & DI_IMAGE;
    for (uint32_t& p : picture.pixels) {
        // DI_MASK alone draws visible pixels black and transparent ones white; DI_IMAGE alone
        // draws the colours opaque, with black where the icon is transparent. With both flags, as
        // in DI_NORMAL, the alpha is left to DrawImage.
        if (mask && !image)
            p = Alpha(p) ? Opaque(0) : Opaque(0xFFFFFF);
        else if (image && !mask)
            p = Opaque(Alpha(p) ? p : 0);
    }
    const RECT box{x, y, x + width, y + height};
    // The brush must fill the box before the icon is drawn, or it would cover it.
    if (flickerFree)
        FillRect(dc, &box, flickerFree);
    DrawImage(*d, picture, box);
    return TRUE;
}
