#pragma once
// Saving what a window shows: its client area as a device-independent bitmap file.
#include "platform/base/win_types.h"
#include "platform/gdi/argb_image.h"

// False when the window has no client area or the bitmap cannot be built or written.
BOOL SaveWindowBitmap(LPCSTR fileName, HWND window);
// A bitmap (not selected into the context) as a 32-bit bitmap file; false when it cannot be read
// or written.
BOOL SaveBitmapFile(LPCSTR fileName, HDC memory, HBITMAP bitmap, int width, int height);
// The bitmap's pixels (not selected into the context), top row first, opaque; an empty picture
// when they cannot be read.
platform::ArgbImage ReadBitmapPicture(HDC memory, HBITMAP bitmap, int width, int height);
