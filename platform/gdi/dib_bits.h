#pragma once
// Copying pixels between device-independent bits in the caller's memory and bitmaps or DCs.
// Scan line numbers count stored rows: from the bottom of a bottom-up DIB, from the top otherwise.
#include "platform/gdi/gdi_objects.h"

// Fills `info`'s header when `bits` is null and its bit count is 0; otherwise writes scan lines
// start .. start + lines - 1 of the bitmap as 1, 4, 8, 24 or 32-bit rows. For 1, 4 and 8 bits the
// colour table (room for all 2^bits entries, as the caller must give) is filled too and each pixel
// becomes the index of the nearest entry. Returns the lines written.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// Draws the rectangle of the DIB whose lower-left corner (upper-left for top-down DIBs) is
// (xSrc, ySrc); `bits` holds only scan lines startScan .. startScan + lineCount - 1.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lineCount, const void* bits, const BITMAPINFO* info, UINT usage);
// Stretches the source rectangle of the DIB (its lower-left corner (xSrc, ySrc) for bottom-up DIBs,
// upper-left for top-down ones) into the destination rectangle with the raster operation; the
// source height in scan lines, or 0 when the DIB cannot be drawn.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// A bitmap compatible with the screen, filled from the DIB bits when `init` is CBM_INIT.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
