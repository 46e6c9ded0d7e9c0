#pragma once
// Pictures by name. There is no resource compiler: a bitmap, icon or cursor resource is a file in
// the program folder's "res" folder named after the resource ("res/28601.png" for id 28601,
// "res/LOGO.png" for the name "LOGO"); bitmaps may also be ".bmp", icons ".ico", cursors ".cur".
// With LR_LOADFROMFILE the name is a file path.
#include <string>

#include "platform/gdi/icon.h"
#include "platform/base/win_types.h"

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

// cx and cy 0 keep the picture's size (the system icon or cursor size with LR_DEFAULTSIZE); an
// icon file with several sizes gives the one nearest to the size asked for.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// With a null instance OBM_CHECK gives the system's 13 x 13 monochrome check mark (black on white).
#define OBM_CHECK 32760
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
// The standard icons (IDI_...) are drawn by this layer; others load once and stay, as shared icons do.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorFromFile(LPCSTR fileName);

namespace platform {

// The native path of a picture resource, or empty when no file of that name exists.
std::string FindImageResource(LPCSTR name, UINT type);
// A cursor resource loaded once and shared, as LoadCursor's are.
HCURSOR LoadSharedCursor(LPCSTR name);

} // namespace platform
