#pragma once
// Icons and cursors: a picture with transparency and, for cursors, a hot spot. Both live in one
// table; the standard cursor ids (IDC_ARROW ...) stay plain ids that the backend knows by number.
#include <memory>

#include "platform/gdi/argb_image.h"

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

#define IDI_APPLICATION ((LPCSTR)32512)
#define IDI_HAND ((LPCSTR)32513)
#define IDI_QUESTION ((LPCSTR)32514)
#define IDI_EXCLAMATION ((LPCSTR)32515)
#define IDI_ASTERISK ((LPCSTR)32516)
#define IDI_WINLOGO ((LPCSTR)32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

HICON CreateIconIndirect(PICONINFO info);
// The caller owns the two bitmaps it gets and deletes them.
BOOL GetIconInfo(HICON icon, PICONINFO out);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
// A cursor from AND and XOR planes of one bit per pixel, rows padded to 16 bits: AND 1 with XOR 0
// is transparent, AND 0 takes the XOR bit as white or black; AND 1 with XOR 1 (inverting) is shown black.
HCURSOR CreateCursor(HINSTANCE instance, int xHotSpot, int yHotSpot, int width, int height,
                     const void* andPlane, const void* xorPlane);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Width and height 0 draw the icon at its own size (or the system size with DI_DEFAULTSIZE).
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree,
                UINT flags);

namespace platform {

struct IconObject {
    ArgbImage image;
    bool isIcon = true;
    POINT hotspot{0, 0};
};

HICON AddIcon(std::shared_ptr<IconObject> icon);
// The icon or loaded cursor behind a handle; null for standard cursor ids and stale handles.
std::shared_ptr<IconObject> FindIcon(HICON icon);

} // namespace platform
