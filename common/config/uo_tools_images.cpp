// The tool class's BMP files: a window's picture written as a file, and a file loaded into a
// bitmap. Decoding goes through the platform's one BMP decoder; this file reads only the headers it
// needs for the file header it writes and the colour table it hands back.
#include <cstring>
#include <string>

#include "common/config/bounded_file_read.h"
#include "common/config/run_and_close_file.h"
#include "common/config/screen_dc.h"
#include "common/config/uo_tools.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/bitmap_file.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_codecs.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr WORD kSavedBitsPerPixel = 32;
constexpr DWORD kBitFields = 3;
constexpr int kMaxColourEntries = 256;
constexpr size_t kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr size_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

// Colour-table entries a written picture carries: 2^bits when that is at most 256, the shift taken
// modulo 32, so a 32-bit picture carries one.
DWORD colourTableEntries(WORD bitsPerPixel) {
    const unsigned shift = bitsPerPixel % 32u;
    return shift <= 8 ? (DWORD{1} << shift) : 0;
}

DWORD defaultImageSize(const BITMAPINFOHEADER& header) {
    const DWORD rowBytes = ((static_cast<DWORD>(header.biBitCount) * header.biWidth + 31) & ~31u) / 8;
    DWORD size = rowBytes * static_cast<DWORD>(header.biHeight);
    if (header.biCompression != 0)
        size = size * 3 / 2;
    return size;
}

bool readBitmapFile(LPCTSTR lpszFile, std::string& data) {
    return lpszFile && ReadFileWhole(lpszFile, data, kLargestWholeRead) && data.size() >= kFileHeaderSize;
}

// The colour table of a file of at most 256 colours: the used-colour count, or 2^bits when it is 0.
bool readColourTable(const std::string& data, CArray<RGBQUAD, const RGBQUAD&>& colours) {
    BITMAPINFOHEADER header{};
    if (!ReadFieldInto(data, kFileHeaderSize, header) || header.biSize < kInfoHeaderSize)
        return false;
    DWORD count = header.biClrUsed;
    if (count == 0 && header.biBitCount <= 8)
        count = DWORD{1} << header.biBitCount;
    if (count == 0 || count > kMaxColourEntries)
        return false;
    const size_t start = kFileHeaderSize + header.biSize;
    if (start > data.size() || (data.size() - start) / sizeof(RGBQUAD) < count)
        return false;
    colours.SetSize(count);
    memcpy(colours.GetData(), data.data() + start, count * sizeof(RGBQUAD));
    return true;
}

} // namespace

HGLOBAL CUOTools::WindowToDib(HBITMAP hBitmap, DWORD dwCompression, HPALETTE) {
    // The screen is never palette-based here, so the palette adds nothing to the picture.
    BITMAP bitmap{};
    if (dwCompression == kBitFields || !GetObject(hBitmap, sizeof(bitmap), &bitmap))
        return nullptr;
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = bitmap.bmWidth;
    header.biHeight = bitmap.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = kSavedBitsPerPixel;
    header.biCompression = dwCompression;
    header.biSizeImage = defaultImageSize(header);
    const DWORD tableBytes = colourTableEntries(header.biBitCount) * sizeof(RGBQUAD);
    const SIZE_T blockSize = SIZE_T{kInfoHeaderSize} + tableBytes + header.biSizeImage;

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, blockSize);
    if (!block)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    memcpy(bytes, &header, kInfoHeaderSize);
    const int lines =
        GetDIBits(ScreenDC(), hBitmap, 0, static_cast<UINT>(bitmap.bmHeight),
                  bytes + kInfoHeaderSize + tableBytes, reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS);
    GlobalUnlock(block);
    if (lines != bitmap.bmHeight) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

int CUOTools::WriteDibFile(LPCTSTR lpszFile, HGLOBAL hDib) {
    if (!hDib || !lpszFile)
        return 0;
    const SIZE_T blockSize = GlobalSize(hDib);
    if (blockSize < kInfoHeaderSize)
        return 0;
    CFile file;
    if (!file.Open(lpszFile, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return 0;
    const auto* block = static_cast<const BYTE*>(GlobalLock(hDib));
    BITMAPINFOHEADER header{};
    memcpy(&header, block, kInfoHeaderSize);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = BITMAP_FILE_TYPE;
    fileHeader.bfSize = static_cast<DWORD>(blockSize + kFileHeaderSize);
    fileHeader.bfOffBits = static_cast<DWORD>(
        header.biSize + colourTableEntries(header.biBitCount) * sizeof(RGBQUAD) + kFileHeaderSize);
    const bool written = RunAndCloseFile(file, [&] {
        file.Write(&fileHeader, kFileHeaderSize);
        file.Write(block, static_cast<UINT>(blockSize));
    });
    GlobalUnlock(hDib);
    return written ? 1 : 0;
}

int CUOTools::SaveWindowImage(LPCTSTR lpszFile, HWND hWnd) {
    RECT client{};
    if (!GetClientRect(hWnd, &client))
        return 0;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    HDC windowDC = GetDC(hWnd);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP copy = CreateCompatibleBitmap(windowDC, width, height);
    HGDIOBJ old = SelectObject(memoryDC, copy);
    BitBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
    SelectObject(memoryDC, old);
    DeleteDC(memoryDC);
    ReleaseDC(hWnd, windowDC);

    HGLOBAL block = WindowToDib(copy, 0, nullptr);
    DeleteObject(copy);
    if (!block)
        return 0;
    const int written = WriteDibFile(lpszFile, block);
    GlobalFree(block);
    return written;
}

int CUOTools::LoadBitmapFile(CBitmap& bitmap, LPCTSTR lpszFile, CArray<RGBQUAD, const RGBQUAD&>* pColours) {
    std::string data;
    WORD type = 0;
    if (!readBitmapFile(lpszFile, data) || !ReadFieldInto(data, 0, type) || type != BITMAP_FILE_TYPE)
        return 0;
    platform::DecodedImage decoded;
    if (!platform::DecodeBmp(data, decoded) || decoded.frames.empty())
        return 0;
    HBITMAP picture = platform::CreateBitmapFromImage(decoded.frames.front());
    if (!picture)
        return 0;
    bitmap.DeleteObject();
    bitmap.Attach(picture);
    if (pColours) {
        pColours->RemoveAll();
        readColourTable(data, *pColours);
    }
    return 1;
}
