#pragma once
// The header that starts a ".bmp" file; the information header and colour table follow it.
#include "platform/gdi/gdi_defs.h"

#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    WORD bfType; // "BM"
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits; // where the pixel rows start
};
static_assert(sizeof(BITMAPFILEHEADER) == 14);
#pragma pack(pop)
typedef BITMAPFILEHEADER* LPBITMAPFILEHEADER;

#define BITMAP_FILE_TYPE 0x4D42
