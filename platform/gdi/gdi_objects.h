#pragma once
// The drawing objects behind the handles: pens, brushes, fonts, bitmaps and regions, kept in one
// table so a stale or foreign handle is refused instead of followed. A device context holds shared
// references to what it has selected, so deleting a selected object never leaves it dangling.
#include <cairo.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/region.h"

namespace platform {

class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual int Type() const = 0;
    bool stock = false;
    // The handle value the table gave the object, 0 outside the table: selecting an object answers
    // the handle of the one it replaces, on every drawing call.
    uintptr_t handleValue = 0;
};

struct PenObject : GdiObject {
    int Type() const override { return OBJ_PEN; }
    LOGPEN log{};
    int Style() const { return static_cast<int>(log.lopnStyle & PS_STYLE_MASK); }
    // A geometric pen keeps its dash pattern at any width; a wide cosmetic pen draws solid.
    bool Geometric() const { return (log.lopnStyle & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

class BitmapObject;

struct BrushObject : GdiObject {
    int Type() const override { return OBJ_BRUSH; }
    LOGBRUSH log{};
    // The pattern of a BS_PATTERN brush: a copy, so the brush outlives the bitmap it came from.
    std::shared_ptr<BitmapObject> pattern;
};

class ResolvedFont;
struct FontObject : GdiObject {
    int Type() const override { return OBJ_FONT; }
    LOGFONT log{};
    // The faces and metrics of `log`, found on first use: fonts that draw are looked up once.
    mutable std::atomic<const ResolvedFont*> resolved{nullptr};
};

struct RegionObject : GdiObject {
    int Type() const override { return OBJ_REGION; }
    Region region;
};

// A bitmap is a Cairo RGB24 image. A monochrome bitmap holds only black and white pixels. A DIB
// section also keeps the caller's bits in their own layout; they are copied into the image before
// it is drawn on or read, and back afterwards, so the caller's pointer always shows the picture.
class BitmapObject : public GdiObject {
public:
    BitmapObject(int width, int height, int bitsPixel);
    ~BitmapObject() override;
    int Type() const override { return OBJ_BITMAP; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPixel() const { return bitsPixel_; }
    bool Mono() const { return bitsPixel_ == 1; }
    cairo_surface_t* Surface() const { return surface_; }

    // Direct pixel access; call BeginAccess/EndAccess around it.
    uint32_t* Row(int y) const {
        return reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(y) * stride_);
    }
    void BeginAccess();
    void EndAccess();

    // DIB sections.
    bool IsDib() const { return !dibBits_.empty(); }
    void MakeDib(const BITMAPINFOHEADER& header, const RGBQUAD* colors, int colorCount);
    BYTE* DibBits() { return dibBits_.data(); }
    const BITMAPINFOHEADER& DibHeader() const { return dibHeader_; }
    const std::vector<RGBQUAD>& DibColors() const { return dibColors_; }
    int DibStride() const;

private:
    int width_;
    int height_;
    int bitsPixel_;
    cairo_surface_t* surface_;
    // The image's pixels, which stay where Cairo put them for the surface's life.
    unsigned char* pixels_;
    int stride_;
    int accessDepth_ = 0;
    std::vector<BYTE> dibBits_;
    BITMAPINFOHEADER dibHeader_{};
    std::vector<RGBQUAD> dibColors_;
};

// Bytes per row of a DIB: rows are padded to four bytes.
int DibRowBytes(int width, int bitsPixel);
// Reads pixel (x, y) of a DIB row layout; writes one. Rows are indexed as stored.
uint32_t ReadDibPixel(const BYTE* row, int x, int bitsPixel, const std::vector<RGBQUAD>& colors);
void WriteDibPixel(BYTE* row, int x, int bitsPixel, const std::vector<RGBQUAD>& colors, uint32_t pixel);

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object);
// How many objects (pens, brushes, fonts, bitmaps, regions, contexts) the process has made so far.
unsigned long long GdiObjectsCreated();
std::shared_ptr<GdiObject> FindGdiObject(HGDIOBJ handle);
template <typename T> std::shared_ptr<T> FindGdi(HGDIOBJ handle) {
    return std::dynamic_pointer_cast<T>(FindGdiObject(handle));
}
// The handle under which an object is registered (null when it is not).
HGDIOBJ GdiHandleOf(const GdiObject* object);
void RemoveGdiObject(HGDIOBJ handle);

} // namespace platform

// The object functions of the drawing interface.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* log);
// A pen of the brush's colour; with PS_GEOMETRIC a wide pen keeps the dash style. Only solid
// brushes are taken, and no user style.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* log);
HFONT CreateFontIndirect(const LOGFONT* log);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR face);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);
