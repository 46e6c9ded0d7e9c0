/*
 * Moves pixels between DIB memory and bitmaps, with DibView describing the layout for both
 * directions. GetDIBits reads a bitmap out row by row. SetDIBitsToDevice does the drawing, as a
 * pixel source handed to DeviceContext::Paint, which also applies the clipping. CreateDIBitmap and
 * StretchDIBits build on it: they select a bitmap into a temporary memory DC, draw the DIB there,
 * and the latter then stretches the result to its destination.
 */
#include "platform/gdi/dib_bits.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"

using namespace platform;

namespace {

// The caller's DIB: its palette and where each stored row lies.
struct DibView {
    // A reference into the caller's BITMAPINFO, which must outlive the view; the colours, by
    // contrast, are copied when the view is made.
    const BITMAPINFOHEADER& header;
    std::vector<RGBQUAD> colors;
    int width;
    int height; // rows, top-down or bottom-up as the header says

    explicit DibView(const BITMAPINFO& info)
        : header(info.bmiHeader), width(info.bmiHeader.biWidth), height(std::abs(info.bmiHeader.biHeight)) {
        // Only the indexed depths have a table, and never more entries than their indexes reach,
        // whatever biClrUsed claims: the header may come from a file or the clipboard.
        const int bits = header.biBitCount;
        if (bits == 1 || bits == 4 || bits == 8) {
            const int most = 1 << bits;
            const int count = header.biClrUsed ? std::min(static_cast<int>(header.biClrUsed), most) : most;
            colors.assign(info.bmiColors, info.bmiColors + count);
        }
    }
    // Must hold before rows are addressed or pixels converted. It accepts 16 bits, which
    // SetDIBitsToDevice can draw, although GetDIBits turns that depth away earlier.
    bool Supported() const {
        const int b = header.biBitCount;
        return header.biCompression == BI_RGB && width > 0 && height > 0 &&
               (b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32);
    }
    // The stored row (scan line) that holds image row y, counted from the top.
    int ScanLine(int y) const { return header.biHeight > 0 ? height - 1 - y : y; }
    size_t RowBytes() const { return static_cast<size_t>(DibRowBytes(width, header.biBitCount)); }
};

// The colour table GetDIBits hands out with indexed rows: a DIB section's own table when it has
// the depth asked for, else black and white, the sixteen standard colours, or those followed by a
// 6 x 6 x 6 colour cube and a grey ramp.
std::vector<RGBQUAD> ColorTable(const BitmapObject& bitmap, int bits) {
    if (bitmap.IsDib() && bitmap.DibHeader().biBitCount == bits && !bitmap.DibColors().empty()) {
        std::vector<RGBQUAD> own = bitmap.DibColors();
        // GetDIBits copies the whole table, so a section with fewer colours is padded with black
        // to the full 2^bits entries.
        own.resize(static_cast<size_t>(1) << bits, RGBQUAD{0, 0, 0, 0});
        return own;
    }
    // RGBQUAD stores blue first, so the helper takes the usual red, green, blue order and swaps
    // it.
    auto rgb = [](int r, int g, int b) {
        return RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0};
    };
    if (bits == 1)
        return {rgb(0, 0, 0), rgb(255, 255, 255)};
    std::vector<RGBQUAD> table{rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
                               rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
                               rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
                               rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
    if (bits == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(rgb(r * 51, g * 51, b * 51));
        // The 16 standard colours and 216 cube entries make 232, leaving 24 greys, from 8 up to 8
        // + 23 * 10 = 238.
        for (int i = 0; table.size() < 256; ++i)
            table.push_back(rgb(8 + i * 10, 8 + i * 10, 8 + i * 10));
    }
    return table;
}

} // namespace

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
    auto b = FindGdi<BitmapObject>(bitmap);
    // The DC has to be a valid one, but its state plays no part in the result.
    if (!FindDC(dc) || !b || !info)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // The query form: a colour bitmap is described as 32-bit and a monochrome one as 1-bit. The
    // height is positive, so a caller that passes this header back gets bottom-up rows.
    if (!bits && h.biBitCount == 0) {
        const WORD depth = b->Mono() ? 1 : 32;
        h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                             b->Width(),
                             b->Height(),
                             1,
                             depth,
                             BI_RGB,
                             static_cast<DWORD>(DibRowBytes(b->Width(), depth) * b->Height()),
                             0,
                             0,
                             0,
                             0};
        return 1;
    }
    if (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8) {
        // The table goes into the caller's info before the DibView is made, because the view
        // copies its colours from there and WriteDibPixel is given that copy. Clearing biClrUsed
        // makes the view take all 2^bits entries instead of a count left over from the caller.
        const std::vector<RGBQUAD> table = ColorTable(*b, h.biBitCount);
        std::copy(table.begin(), table.end(), static_cast<RGBQUAD*>(info->bmiColors));
        h.biClrUsed = 0;
    } else if (h.biBitCount != 24 && h.biBitCount != 32) {
        return 0;
    }
    const DibView dib(*info);
    // The header must match the bitmap's size exactly, as nothing is scaled or cropped here; the
    // sign of the height is free.
    if (!dib.Supported() || dib.width != b->Width() || dib.height != b->Height())
        return 0;
    const int first = static_cast<int>(std::min<UINT>(start, static_cast<UINT>(dib.height)));
    const int count =
        std::min(static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(dib.height))), dib.height - first);
    // Without a buffer the caller still gets the colour table, for indexed depths, and the number
    // of lines it would receive.
    if (!bits)
        return count;
    b->BeginAccess();
    for (int y = 0; y < dib.height; ++y) {
        const int line = dib.ScanLine(y);
        if (line < first || line >= first + count)
            continue;
        BYTE* row = static_cast<BYTE*>(bits) + static_cast<size_t>(line - first) * dib.RowBytes();
        for (int x = 0; x < dib.width; ++x)
            WriteDibPixel(row, x, h.biBitCount, dib.colors, b->Row(y)[x] & 0xFFFFFFu);
    }
    b->EndAccess();
    return count;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lineCount, const void* bits, const BITMAPINFO* info, UINT) {
    auto d = FindDC(dc);
    if (!d || !bits || !info)
        return 0;
    const DibView dib(*info);
    if (!dib.Supported())
        return 0;
    // Only the position goes through the mapping mode; width and height are device pixels, so the
    // image is not scaled.
    const POINT at = d->ToDevice(POINT{xDest, yDest});
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // The top image row of the source rectangle.
    const int top = info->bmiHeader.biHeight > 0 ? dib.height - ySrc - h : ySrc;
    d->Paint(
        Region(RECT{at.x, at.y, at.x + w, at.y + h}),
        [&](int px, int py, uint32_t* out) {
            const int x = xSrc + px - at.x, y = top + py - at.y;
            if (x < 0 || y < 0 || x >= dib.width || y >= dib.height)
                return false;
            // Pixels whose scan line is not in this buffer are left alone, so an image can be
            // drawn in bands by repeating the call with the same rectangle and a different
            // startScan.
            const int line = dib.ScanLine(y) - static_cast<int>(startScan);
            if (line < 0 || line >= static_cast<int>(lineCount))
                return false;
            const BYTE* row = static_cast<const BYTE*>(bits) + static_cast<size_t>(line) * dib.RowBytes();
            *out = ReadDibPixel(row, x, dib.header.biBitCount, dib.colors);
            return true;
        },
        R2_COPYPEN);
    // Counts the lines supplied, even if clipping kept some or all of them off the surface.
    return static_cast<int>(lineCount);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0)
        return nullptr;
    // The size comes from `header` while the pixels come from `info`. Where the two differ, the
    // DIB is cut off at the bitmap's edges or leaves part of it undrawn.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, header->biWidth, std::abs(header->biHeight));
    if (!bitmap || !(init & CBM_INIT))
        return bitmap;
    if (!bits || !info)
        return bitmap;
    // A new memory DC maps one to one with no clip, so the DIB lands at the bitmap's top-left
    // corner whatever mapping `dc` uses. The inner scope destroys the ScopedSelect while the DC
    // still exists.
    HDC memory = CreateCompatibleDC(dc);
    {
        platform::ScopedSelect useBitmap(memory, bitmap);
        const DibView dib(*info);
        SetDIBitsToDevice(memory, 0, 0, static_cast<DWORD>(dib.width), static_cast<DWORD>(dib.height), 0, 0,
                          0, static_cast<UINT>(dib.height), bits, info, usage);
    }
    DeleteDC(memory);
    return bitmap;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!info || !bits)
        return 0;
    const DibView dib(*info);
    if (!dib.Supported() || srcWidth <= 0 || srcHeight <= 0)
        return 0;
    // The whole DIB is unpacked first, at its own size and in 32 bits, so StretchBlt can do the
    // scaling and apply the raster operation without knowing DIB formats.
    HBITMAP picture = CreateBitmap(dib.width, dib.height, 1, 32, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    int lines = 0;
    {
        platform::ScopedSelect usePicture(memory, picture);
        if (SetDIBitsToDevice(memory, 0, 0, static_cast<DWORD>(dib.width), static_cast<DWORD>(dib.height), 0, 0, 0,
                              static_cast<UINT>(dib.height), bits, info, usage)) {
            // The picture holds the rows from the top; a bottom-up source rectangle counts from the bottom.
            const int top = info->bmiHeader.biHeight > 0 ? dib.height - ySrc - srcHeight : ySrc;
            if (StretchBlt(dc, xDest, yDest, destWidth, destHeight, memory, xSrc, top, srcWidth, srcHeight, rop))
                lines = srcHeight;
        }
    }
    // Both temporaries are released on success and failure alike, after the scope above has ended
    // the selection; `lines` is still 0 if either drawing step failed.
    DeleteDC(memory);
    DeleteObject(picture);
    return lines;
}
