/*
 * Keeps the process-wide table of drawing objects and creates pens, brushes, fonts and bitmaps in
 * it. A creation function fills a shared object and registers it, and the caller gets a number
 * that encodes the table slot; later calls turn this number back into a shared pointer, so an
 * object in use outlives its deletion. Bitmaps draw on a 32-bit cairo surface. A DIB has its own
 * bits as well, which BeginAccess converts into the surface and EndAccess converts back, so direct
 * pixel work must stand between the two calls.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/base/last_error.h"
#include "platform/gdi/raster_ops.h"

namespace platform {
namespace {

// Handle values start above the range of "system colour index + 1" that FillRect accepts in place of
// a brush, so the two never meet.
constexpr uintptr_t kFirstHandle = 0x100;

// The mutex guards both vectors. A slot either holds an object whose handleValue is its index +
// kFirstHandle, or is empty and has its index in `free`.
struct GdiTable {
    std::mutex mutex;
    std::vector<std::shared_ptr<GdiObject>> slots; // handle value = index + kFirstHandle
    std::vector<size_t> free;
};

// The table is allocated once and not deleted, so objects destroyed during program exit can still
// reach it.
GdiTable& Table() {
    static GdiTable* table = new GdiTable;
    return *table;
}

} // namespace

namespace {
// Counts registrations, stock objects included, and does not go down on deletion.
std::atomic<unsigned long long> g_objectsCreated{0};
} // namespace

unsigned long long GdiObjectsCreated() {
    return g_objectsCreated.load();
}

// Takes the last freed slot or appends one; the first object gets 0x100, the next 0x101. Because
// slots are reused, a handle value kept after deletion may come to name another object. `object`
// must not be null.
HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object) {
    ++g_objectsCreated;
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    size_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = t.slots.size();
        t.slots.emplace_back();
    }
    // Must be set before the move below, which leaves `object` empty.
    object->handleValue = index + kFirstHandle;
    t.slots[index] = std::move(object);
    return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(index + kFirstHandle));
}

// Copies the shared pointer under the lock, so the result stays valid even if another thread
// removes the handle right afterwards. A freed slot gives null like an unknown handle.
std::shared_ptr<GdiObject> FindGdiObject(HGDIOBJ handle) {
    auto& t = Table();
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    std::lock_guard lock(t.mutex);
    // The first test also keeps the unsigned subtraction from wrapping for null and other small
    // values.
    if (value < kFirstHandle || value - kFirstHandle >= t.slots.size())
        return nullptr;
    return t.slots[value - kFirstHandle];
}

// The way back from object to handle. It answers null for an object that was not registered or has
// been removed.
HGDIOBJ GdiHandleOf(const GdiObject* object) {
    if (!object || object->handleValue < kFirstHandle)
        return nullptr;
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    const size_t index = object->handleValue - kFirstHandle;
    // The slot must still hold this very object, since its index may have been given to another.
    return index < t.slots.size() && t.slots[index].get() == object
               ? reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(object->handleValue))
               : nullptr;
}

void RemoveGdiObject(HGDIOBJ handle) {
    auto& t = Table();
    const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    // Locals are destroyed in reverse order, so declaring this before the lock makes the object
    // die after the unlock. A destructor that came back to the table would otherwise lock the same
    // mutex twice.
    std::shared_ptr<GdiObject> dying; // released outside the lock
    std::lock_guard lock(t.mutex);
    // An empty slot is skipped, so deleting twice does not put the index into the free list twice.
    if (value < kFirstHandle || value - kFirstHandle >= t.slots.size() || !t.slots[value - kFirstHandle])
        return;
    dying = std::move(t.slots[value - kFirstHandle]);
    // Someone may still share the object; with 0 here GdiHandleOf no longer gives out its old
    // handle.
    dying->handleValue = 0;
    t.free.push_back(value - kFirstHandle);
}

// The surface has 32 bits per pixel whatever `bitsPixel` says; the depth is just remembered. Sizes
// below 1 become 1. Members are initialised in the order the class declares them, so width_,
// height_ and surface_ must be declared before pixels_ and stride_.
BitmapObject::BitmapObject(int width, int height, int bitsPixel)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), bitsPixel_(bitsPixel),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_)),
      pixels_(cairo_image_surface_get_data(surface_)), stride_(cairo_image_surface_get_stride(surface_)) {
    // A new bitmap is black, as GDI's are.
    cairo_surface_flush(surface_);
    std::memset(pixels_, 0, static_cast<size_t>(stride_) * height_);
    // Cairo has to be told that its memory was changed from outside.
    cairo_surface_mark_dirty(surface_);
}

BitmapObject::~BitmapObject() {
    // This frees the pixel memory too, so pixels_ must not be used afterwards.
    cairo_surface_destroy(surface_);
}

// Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, 16 bytes.
int DibRowBytes(int width, int bitsPixel) {
    return ((width * bitsPixel + 31) / 32) * 4;
}

int BitmapObject::DibStride() const {
    // Uses the depth of the header, not bitsPixel_: an 8-bit DIB is created with a bitsPixel_ of
    // 32.
    return DibRowBytes(width_, dibHeader_.biBitCount);
}

// Returns one pixel as 0x00RRGGBB, the layout of the surface rows. `row` points to the start of
// the row and `x` is not checked.
uint32_t ReadDibPixel(const BYTE* row, int x, int bitsPixel, const std::vector<RGBQUAD>& colors) {
    auto fromPalette = [&](unsigned index) -> uint32_t {
        // An index beyond a short palette reads as black.
        if (index >= colors.size())
            return 0;
        const RGBQUAD& q = colors[index];
        return (q.rgbRed << 16) | (q.rgbGreen << 8) | q.rgbBlue;
    };
    switch (bitsPixel) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 = 5.
        return fromPalette((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        // Even columns are in the high half of the byte.
        return fromPalette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8:
        return fromPalette(row[x]);
    case 16: {
        // Little-endian with five bits per channel; the top bit is ignored.
        const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
        // Repeats the high bits at the bottom so that full intensity stays full: 31 becomes 248 |
        // 7 = 255, and 16 becomes 128 | 4 = 132.
        auto expand = [](unsigned five) { return (five << 3) | (five >> 2); };
        return (expand((v >> 10) & 31) << 16) | (expand((v >> 5) & 31) << 8) | expand(v & 31);
    }
    case 24:
        return (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
    default:
        return (row[x * 4 + 2] << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
    }
}

// The inverse of ReadDibPixel. For 1 and 4 bits it changes just the bits of this pixel, as
// neighbours share the byte.
void WriteDibPixel(BYTE* row, int x, int bitsPixel, const std::vector<RGBQUAD>& colors, uint32_t pixel) {
    // Indexed formats take the nearest palette entry.
    auto nearest = [&]() -> unsigned {
        // Smallest squared distance over red, green and blue. On a tie the lower index wins, and
        // an empty palette gives 0.
        unsigned best = 0;
        long bestDistance = -1;
        for (unsigned i = 0; i < colors.size(); ++i) {
            const long dr = static_cast<long>((pixel >> 16) & 0xFF) - colors[i].rgbRed;
            const long dg = static_cast<long>((pixel >> 8) & 0xFF) - colors[i].rgbGreen;
            const long db = static_cast<long>(pixel & 0xFF) - colors[i].rgbBlue;
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    switch (bitsPixel) {
    case 1: {
        const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
        row[x / 8] = nearest() ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
        break;
    }
    case 4: {
        const unsigned shift = x % 2 ? 0 : 4;
        row[x / 2] = static_cast<BYTE>((row[x / 2] & ~(0xF << shift)) | (nearest() << shift));
        break;
    }
    case 8:
        row[x] = static_cast<BYTE>(nearest());
        break;
    case 16: {
        // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, stored as 0x7E08.
        // These are the bits that the expansion in ReadDibPixel preserves, so an untouched pixel
        // survives a read and write unchanged.
        const unsigned v = (((pixel >> 19) & 31) << 10) | (((pixel >> 11) & 31) << 5) | ((pixel >> 3) & 31);
        row[x * 2] = static_cast<BYTE>(v);
        row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
        break;
    }
    case 24:
        row[x * 3] = static_cast<BYTE>(pixel);
        row[x * 3 + 1] = static_cast<BYTE>(pixel >> 8);
        row[x * 3 + 2] = static_cast<BYTE>(pixel >> 16);
        break;
    default:
        row[x * 4] = static_cast<BYTE>(pixel);
        row[x * 4 + 1] = static_cast<BYTE>(pixel >> 8);
        row[x * 4 + 2] = static_cast<BYTE>(pixel >> 16);
        row[x * 4 + 3] = 0;
        break;
    }
}

// `colors` must have at least `colorCount` entries. The header is stored first because DibStride
// reads it. CreateDIBSection hands out the address of dibBits_, so the vector must not be resized
// later.
void BitmapObject::MakeDib(const BITMAPINFOHEADER& header, const RGBQUAD* colors, int colorCount) {
    dibHeader_ = header;
    dibColors_.assign(colors, colors + colorCount);
    dibBits_.assign(static_cast<size_t>(DibStride()) * height_, 0);
}

// Rows of a bottom-up DIB are stored last row first.
static int StoredRow(const BITMAPINFOHEADER& h, int y, int height) {
    // In a bottom-up DIB of height 10, picture row 0 is stored row 9; a negative biHeight keeps
    // the order.
    return h.biHeight > 0 ? height - 1 - y : y;
}

// Calls may nest, and the outermost one does the work. For a DIB it rebuilds the surface from the
// bits, which picks up what the program wrote through its own pointer.
void BitmapObject::BeginAccess() {
    if (accessDepth_++ > 0)
        return;
    // Completes pending cairo drawing before the memory is touched directly.
    cairo_surface_flush(surface_);
    if (!IsDib())
        return;
    const int stride = DibStride();
    for (int y = 0; y < height_; ++y) {
        const BYTE* src = dibBits_.data() + static_cast<size_t>(StoredRow(dibHeader_, y, height_)) * stride;
        uint32_t* dst = Row(y);
        for (int x = 0; x < width_; ++x)
            dst[x] = ReadDibPixel(src, x, dibHeader_.biBitCount, dibColors_);
    }
}

// Pairs with BeginAccess. The last call writes the whole surface back into the DIB bits, even if
// the pixels were just read, so that the program's pointer shows the result of the drawing.
void BitmapObject::EndAccess() {
    if (--accessDepth_ > 0)
        return;
    cairo_surface_mark_dirty(surface_);
    if (!IsDib())
        return;
    const int stride = DibStride();
    for (int y = 0; y < height_; ++y) {
        BYTE* dst = dibBits_.data() + static_cast<size_t>(StoredRow(dibHeader_, y, height_)) * stride;
        const uint32_t* src = Row(y);
        for (int x = 0; x < width_; ++x)
            WriteDibPixel(dst, x, dibHeader_.biBitCount, dibColors_, src[x]);
    }
}

} // namespace platform

using namespace platform;

namespace {

template <typename T> HGDIOBJ Register(std::shared_ptr<T> object) {
    return AddGdiObject(std::move(object));
}

// Builds a fresh object for a stock index, or null for a number without one, such as 9 or
// DEFAULT_PALETTE.
std::shared_ptr<GdiObject> MakeStock(int index) {
    auto pen = [](UINT style, COLORREF color) {
        auto p = std::make_shared<PenObject>();
        p->log = LOGPEN{style, POINT{1, 0}, color};
        return p;
    };
    auto brush = [](UINT style, COLORREF color) {
        auto b = std::make_shared<BrushObject>();
        b->log = LOGBRUSH{style, color, 0};
        return b;
    };
    // A negative height gives the character height without internal leading: -12 is 12 pixels, or
    // 9 points at 96 dpi.
    auto font = [](LONG height, const char* face) {
        auto f = std::make_shared<FontObject>();
        f->log.lfHeight = height;
        f->log.lfWeight = FW_NORMAL;
        f->log.lfCharSet = GB2312_CHARSET;
        std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
        return f;
    };
    switch (index) {
    case WHITE_BRUSH:
        return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return brush(BS_SOLID, RGB(64, 64, 64));
    // Same look, but GetStockObject caches by index, so the two still have different handles.
    case BLACK_BRUSH:
    case DC_BRUSH:
        return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return brush(BS_NULL, 0);
    case WHITE_PEN:
        return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
    case DC_PEN:
        return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return font(-12, "Courier New");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return font(-16, "System");
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
        return font(-12, "宋体");
    default:
        return nullptr;
    }
}

} // namespace

// Creates each stock object on first request and returns the same handle from then on.
HGDIOBJ GetStockObject(int index) {
    static std::mutex mutex;
    static HGDIOBJ handles[DC_PEN + 1] = {};
    if (index < 0 || index > DC_PEN)
        return nullptr;
    // Held while AddGdiObject takes the table mutex. The table code does not take this one, so the
    // order cannot reverse into a deadlock.
    std::lock_guard lock(mutex);
    if (!handles[index]) {
        auto object = MakeStock(index);
        if (!object)
            return nullptr;
        // Set before registration, so the handle cannot be seen by DeleteObject without the mark.
        object->stock = true;
        handles[index] = AddGdiObject(std::move(object));
    }
    return handles[index];
}

HPEN CreatePenIndirect(const LOGPEN* log) {
    if (!log)
        return nullptr;
    auto p = std::make_shared<PenObject>();
    p->log = *log;
    return static_cast<HPEN>(Register(p));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    const LOGPEN log{static_cast<UINT>(style), POINT{width, 0}, color};
    return CreatePenIndirect(&log);
}

// Accepts solid pens without a custom dash list and refuses the rest. The type bits of `style` go
// into lopnStyle unchanged, so readers need PS_STYLE_MASK to get the line style.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
    if (!brush || brush->lbStyle != BS_SOLID || styleCount != 0 || styles != nullptr)
        return nullptr;
    return CreatePen(static_cast<int>(style), static_cast<int>(width), brush->lbColor);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log) {
    if (!log)
        return nullptr;
    // For this style lbHatch carries a bitmap handle, and the brush takes the pixels instead of
    // the record.
    if (log->lbStyle == BS_PATTERN)
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(log->lbHatch));
    auto b = std::make_shared<BrushObject>();
    b->log = *log;
    return static_cast<HBRUSH>(Register(b));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    const LOGBRUSH log{BS_SOLID, color, 0};
    return CreateBrushIndirect(&log);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    const LOGBRUSH log{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
    return CreateBrushIndirect(&log);
}

// The brush gets its own copy of the pixels, so the bitmap may be redrawn or deleted afterwards
// without changing it.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto source = FindGdi<BitmapObject>(bitmap);
    if (!source) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto copy = std::make_shared<BitmapObject>(source->Width(), source->Height(), source->BitsPixel());
    // Needed even for reading: a DIB's surface is brought up to date from its bits here.
    source->BeginAccess();
    copy->BeginAccess();
    for (int y = 0; y < source->Height(); ++y)
        std::memcpy(copy->Row(y), source->Row(y), sizeof(uint32_t) * source->Width());
    copy->EndAccess();
    source->EndAccess();
    auto b = std::make_shared<BrushObject>();
    b->log = LOGBRUSH{BS_PATTERN, 0, 0};
    b->pattern = std::move(copy);
    return static_cast<HBRUSH>(Register(b));
}

HFONT CreateFontIndirect(const LOGFONT* log) {
    if (!log)
        return nullptr;
    auto f = std::make_shared<FontObject>();
    f->log = *log;
    // The caller's name may fill the whole array, so the last byte is forced to zero.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    // Zeroed first, so a name cut to 31 bytes still ends in a zero and a null `face` leaves the
    // name empty.
    LOGFONT log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = static_cast<BYTE>(italic);
    log.lfUnderline = static_cast<BYTE>(underline);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face)
        std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Any depth other than 1 becomes 32, so colour `bits` must supply four bytes per pixel.
    const int depth = bitsPixel == 1 ? 1 : 32;
    auto b = std::make_shared<BitmapObject>(width, height, depth);
    if (bits) {
        // Device-dependent bitmap rows are padded to two bytes; colour rows are BGRX.
        const BYTE* src = static_cast<const BYTE*>(bits);
        // A mono row 13 pixels wide takes (13 + 15) / 16 * 2 = 2 bytes, where a DIB row would take
        // 4, so DibRowBytes does not fit here.
        const int rowBytes = depth == 1 ? ((width + 15) / 16) * 2 : width * 4;
        // A clear bit is black and a set bit white.
        static const std::vector<RGBQUAD> blackWhite{{0, 0, 0, 0}, {255, 255, 255, 0}};
        b->BeginAccess();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                b->Row(y)[x] = ReadDibPixel(src + static_cast<size_t>(y) * rowBytes, x, depth, blackWhite);
        b->EndAccess();
    }
    return static_cast<HBITMAP>(Register(b));
}

// Creates a bitmap whose bits the program can access directly. The pointer stored in `bits`
// belongs to the bitmap object and is valid as long as that object lives. It is cleared first, so
// on failure the caller finds null.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int depth = h.biBitCount;
    const bool known = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    // The area is limited to 2^28 pixels, which 16384 x 16384 just reaches; it is computed in 64
    // bits so the product cannot overflow before the test.
    if (!known || h.biWidth <= 0 || h.biHeight == 0 || (h.biCompression != BI_RGB && depth != 32) ||
        static_cast<long long>(h.biWidth) * std::abs(h.biHeight) > (1LL << 28)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The palette length is biClrUsed when that is set and below the maximum, otherwise the
    // maximum: at 4 bits, 10 gives 10 and 0 gives 16. The caller's table must have that many
    // entries. Above 8 bits there is no palette.
    const int colors =
        depth <= 8 ? (h.biClrUsed && h.biClrUsed < (1u << depth) ? h.biClrUsed : 1 << depth) : 0;
    // The object gets the absolute height; the row order stays in the sign of the stored header.
    auto b = std::make_shared<BitmapObject>(h.biWidth, std::abs(h.biHeight), depth == 1 ? 1 : 32);
    b->MakeDib(h, info->bmiColors, colors);
    if (bits)
        *bits = b->DibBits();
    return static_cast<HBITMAP>(Register(b));
}

// Device contexts are refused. Stock objects report success but stay. For others the handle ends
// at once, while the object lives on as long as someone shares it.
BOOL DeleteObject(HGDIOBJ object) {
    auto found = FindGdiObject(object);
    if (!found || found->Type() == OBJ_DC || found->Type() == OBJ_MEMDC)
        return FALSE;
    if (!found->stock)
        RemoveGdiObject(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
    auto found = FindGdiObject(object);
    return found ? static_cast<DWORD>(found->Type()) : 0;
}

// Copies the description of the object, cut to `size` bytes if that is smaller, and returns the
// count. With a null `out` it returns the size needed.
int GetObject(HGDIOBJ object, int size, LPVOID out) {
    auto found = FindGdiObject(object);
    if (!found)
        return 0;
    auto copy = [&](const auto& value) {
        const int needed = static_cast<int>(sizeof(value));
        if (!out)
            return needed;
        const int n = std::min(size, needed);
        // A negative size would become a huge size_t, so it is raised to 0 and nothing is copied.
        std::memcpy(out, &value, static_cast<size_t>(std::max(n, 0)));
        return n;
    };
    switch (found->Type()) {
    case OBJ_PEN:
        return copy(static_cast<PenObject&>(*found).log);
    case OBJ_BRUSH:
        return copy(static_cast<BrushObject&>(*found).log);
    case OBJ_FONT:
        return copy(static_cast<FontObject&>(*found).log);
    case OBJ_BITMAP: {
        auto& b = static_cast<BitmapObject&>(*found);
        BITMAP bm{};
        bm.bmWidth = b.Width();
        bm.bmHeight = b.Height();
        bm.bmPlanes = 1;
        // A DIB reports the depth of its own bits, such as 8, and not the 32 it was created with.
        bm.bmBitsPixel = static_cast<WORD>(b.IsDib() ? b.DibHeader().biBitCount : b.BitsPixel());
        bm.bmWidthBytes = b.IsDib() ? b.DibStride() : DibRowBytes(b.Width(), bm.bmBitsPixel);
        // Only a DIB has bits the program may address.
        bm.bmBits = b.IsDib() ? b.DibBits() : nullptr;
        return copy(bm);
    }
    // The remaining types have no record to copy here.
    default:
        return 0;
    }
}
