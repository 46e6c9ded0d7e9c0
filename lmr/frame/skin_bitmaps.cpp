#include "lmr/frame/skin_bitmaps.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"

#include "platform/base/file.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"

#include <cstring>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr WORD kBitmapType = 0x4D42;
// The info header forms a skin picture may use: the core-less form and its two extended ones.
constexpr DWORD kInfoHeaderSizes[] = {40, 108, 124};
constexpr WORD kBitCounts[] = {1, 4, 8, 16, 24, 32};
constexpr DWORD kMostColours = 256;
constexpr DWORD kBitFields = 3;
constexpr ULONGLONG kLargestPicture = 16u << 20;
constexpr int kTitleIconFallbackWidth = 16;

template <class T> T ReadLittle(const std::string& bytes, size_t at) {
    T value{};
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(static_cast<unsigned char>(bytes[at + i])) << (8 * i));
    return value;
}

template <class T, size_t N> bool IsOneOf(T value, const T (&allowed)[N]) {
    for (T a : allowed)
        if (a == value)
            return true;
    return false;
}

// Every field of the headers agrees with the bytes that follow them.
bool HeadersFitTheBytes(const std::string& bytes) {
    if (bytes.size() < kFileHeaderSize + 40 || ReadLittle<WORD>(bytes, 0) != kBitmapType)
        return false;
    const DWORD infoSize = ReadLittle<DWORD>(bytes, kFileHeaderSize);
    const DWORD pixelsAt = ReadLittle<DWORD>(bytes, 10);
    const long long width = ReadLittle<LONG>(bytes, kFileHeaderSize + 4);
    const long long height = ReadLittle<LONG>(bytes, kFileHeaderSize + 8);
    const WORD planes = ReadLittle<WORD>(bytes, kFileHeaderSize + 12);
    const WORD bits = ReadLittle<WORD>(bytes, kFileHeaderSize + 14);
    const DWORD compression = ReadLittle<DWORD>(bytes, kFileHeaderSize + 16);
    const DWORD used = ReadLittle<DWORD>(bytes, kFileHeaderSize + 32);
    if (!IsOneOf(infoSize, kInfoHeaderSizes) || kFileHeaderSize + infoSize > bytes.size() || planes != 1 ||
        !IsOneOf(bits, kBitCounts) || width <= 0 || height == 0 || width > 0x8000 ||
        std::llabs(height) > 0x8000)
        return false;
    const DWORD colours = used != 0 ? used : (bits <= 8 ? (1u << bits) : 0);
    if (colours > kMostColours || (compression != 0 && compression != kBitFields))
        return false;
    const long long table = 4LL * colours + (compression == kBitFields && infoSize == 40 ? 12 : 0);
    const long long rowSize = ((width * bits + 31) / 32) * 4;
    const long long tableEnd = static_cast<long long>(kFileHeaderSize + infoSize) + table;
    return pixelsAt >= tableEnd &&
           pixelsAt + rowSize * std::llabs(height) <= static_cast<long long>(bytes.size());
}

bool ReadPictureFile(const CString& path, std::string& out) {
    CFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::typeBinary))
        return false;
    const ULONGLONG length = file.GetLength();
    if (length < kFileHeaderSize || length > kLargestPicture)
        return false;
    // The buffer is sized from the file: the headers are only trusted once checked against it.
    out.resize(static_cast<size_t>(length));
    return file.Read(out.data(), static_cast<UINT>(out.size())) == out.size();
}

CString FacePath(const CString& file, int face) {
    return face > 0 ? GetSkinImagePath(file, face) : file;
}

} // namespace

bool IsBlackSkin() {
    CString colour, font, keys;
    GetPublicData()->GetCurrentTemplates(colour, font, keys);
    return colour == kBlackSkinTemplate;
}

int TitleFace() {
    return IsBlackSkin() ? kBlackTitleFace : kWhiteTitleFace;
}

int StripFace() {
    return IsBlackSkin() ? kBlackStripFace : kWhiteStripFace;
}

CString SkinPictureName(const char* name, bool black) {
    return CString(name) + (black ? "黑.bmp" : "白.bmp");
}

bool DecodeSkinBitmap(const std::string& bytes, platform::ArgbImage& out) {
    return HeadersFitTheBytes(bytes) && DecodeBitmapFileBytes(bytes, out);
}

bool LoadSkinBitmap(CBitmap* out, const CString& path) {
    std::string bytes;
    platform::ArgbImage image;
    if (out == nullptr || !ReadPictureFile(path, bytes) || !DecodeSkinBitmap(bytes, image))
        return false;
    HBITMAP handle = platform::CreateBitmapFromImage(image);
    if (handle == nullptr)
        return false;
    out->Attach(handle);
    return true;
}

void StretchBitmapInto(CDC* dc, CDC* memDC, int x, int y, int w, int h, CBitmap* bmp, const BITMAP* info) {
    if (dc == nullptr || memDC == nullptr || bmp == nullptr || info == nullptr)
        return;
    CBitmap* previous = memDC->SelectObject(bmp);
    dc->SetStretchBltMode(HALFTONE);
    ::SetBrushOrgEx(dc->GetSafeHdc(), 0, 0, nullptr);
    dc->StretchBlt(x, y, w, h, memDC, 0, 0, info->bmWidth, info->bmHeight, SRCCOPY);
    memDC->SelectObject(previous);
}

bool DrawSkinBitmapStretched(CDC* dc, int x, int y, int w, int h, const CString& file, int face) {
    CBitmap picture;
    BITMAP info{};
    CDC memory;
    if (dc == nullptr || !LoadSkinBitmap(&picture, face < 0 ? file : GetSkinImagePath(file, face)) ||
        !picture.GetBitmap(&info) || !memory.CreateCompatibleDC(dc))
        return false;
    StretchBitmapInto(dc, &memory, x, y, w, h, &picture, &info);
    return true;
}

AlignedPlacement PlaceAligned(DWORD mode, int x, int y, int bw, int bh) {
    const int kind = static_cast<int>(mode & 0xFFFF);
    const int d = static_cast<int>(mode >> 16);
    switch (kind) {
    case 1:
        return {CRect(CPoint(x - bw / 2 - d / 2, y), CSize(bw + d, bh)), 0, true};
    case 2:
        if (d == 2)
            return {CRect(CPoint(x, y), CSize(bw, bh)), bh / 2, false};
        return {CRect(CPoint(x, y + d - bh / 2), CSize(bw, bh)), 0, false};
    case 3:
        return {CRect(CPoint(x - bw / 2, y + 1), CSize(bw, bh)), 0, false};
    case 4:
        return {CRect(CPoint(x - bw / 2, y - bh), CSize(bw, bh)), 0, false};
    default:
        return {CRect(CPoint(x, y), CSize(bw, bh)), 0, false};
    }
}

bool DrawBitmapAligned(CDC* dc, int x, int y, const CString& file, int face, DWORD mode) {
    CBitmap picture;
    BITMAP info{};
    CDC memory;
    if (dc == nullptr || !LoadSkinBitmap(&picture, FacePath(file, face)) || !picture.GetBitmap(&info) ||
        !memory.CreateCompatibleDC(dc))
        return false;
    const AlignedPlacement place = PlaceAligned(mode, x, y, info.bmWidth, info.bmHeight);
    if (place.stretched) {
        StretchBitmapInto(dc, &memory, place.target.left, place.target.top, place.target.Width(),
                          place.target.Height(), &picture, &info);
        return true;
    }
    CBitmap* previous = memory.SelectObject(&picture);
    dc->BitBlt(place.target.left, place.target.top, place.target.Width(), place.target.Height(), &memory, 0,
               place.sourceTop, SRCCOPY);
    memory.SelectObject(previous);
    return true;
}

CString TitleIconPath() {
    return GetUserPath(kUserPathSettings, 0) + "title_icon.bmp";
}

int TitleIconWidth(SkinBitmapCache& bitmaps) {
    const int width = bitmaps.SizeOf(TitleIconPath()).cx;
    return width > 0 ? width : kTitleIconFallbackWidth;
}

SkinBitmapCache::SkinBitmapCache() = default;
SkinBitmapCache::~SkinBitmapCache() = default;

CBitmap* SkinBitmapCache::Ensure(const CString& path) {
    std::unique_ptr<CBitmap>& slot = pictures_[path];
    if (slot != nullptr)
        return slot.get();
    auto picture = std::make_unique<CBitmap>();
    if (!LoadSkinBitmap(picture.get(), path))
        return nullptr;
    slot = std::move(picture);
    return slot.get();
}

CSize SkinBitmapCache::SizeOf(const CString& path) {
    BITMAP info{};
    CBitmap* picture = Ensure(path);
    return picture != nullptr && picture->GetBitmap(&info) ? CSize(info.bmWidth, info.bmHeight) : CSize(0, 0);
}
