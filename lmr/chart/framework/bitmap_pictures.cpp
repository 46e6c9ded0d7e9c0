#include "lmr/chart/framework/bitmap_pictures.h"

#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_codecs.h"

#include <map>
#include <memory>

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr WORD kBitmapSignature = 19778;
constexpr UINT kLargestPicture = 64u << 20;

// The picture of one file and the modification time it was decoded at.
struct CachedPicture {
    timespec modified{};
    std::unique_ptr<CBitmap> bitmap;
    int width = 0;
    int height = 0;
};

std::map<CString, CachedPicture>& PictureCache() {
    static std::map<CString, CachedPicture> cache;
    return cache;
}

template <class T> T ReadLittle(const std::string& bytes, size_t at) {
    T value{};
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(static_cast<unsigned char>(bytes[at + i])) << (8 * i));
    return value;
}

// The cached picture of the file, decoded again when the file changed; null when it cannot be had.
const CachedPicture* PictureOf(const CString& path) {
    struct _stat status {};
    if (path.IsEmpty() || _stat(path, &status) != 0)
        return nullptr;
    CachedPicture& entry = PictureCache()[path];
    if (entry.bitmap && entry.modified.tv_sec == status.st_mtim.tv_sec &&
        entry.modified.tv_nsec == status.st_mtim.tv_nsec)
        return &entry;
    auto bitmap = std::make_unique<CBitmap>();
    if (!LoadBitmapFile(bitmap.get(), path, nullptr)) {
        PictureCache().erase(path);
        return nullptr;
    }
    BITMAP size{};
    bitmap->GetBitmap(&size);
    entry = CachedPicture{status.st_mtim, std::move(bitmap), size.bmWidth, size.bmHeight};
    return &entry;
}

} // namespace

bool ReadPictureFileBytes(const CString& path, std::string& out) {
    CFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::typeBinary))
        return false;
    const ULONGLONG length = file.GetLength();
    if (length > kLargestPicture)
        return false;
    out.resize(static_cast<size_t>(length));
    return out.empty() || file.Read(out.data(), static_cast<UINT>(out.size())) == out.size();
}

CBitmap* CachedBitmapFile(const CString& path) {
    const CachedPicture* picture = PictureOf(path);
    return picture != nullptr ? picture->bitmap.get() : nullptr;
}

CString GetProgramFolder() {
    char name[MAX_PATH + 1] = {};
    GetModuleFileName(nullptr, name, MAX_PATH);
    CString path = name;
    const int slash = path.ReverseFind('\\');
    return slash >= 0 ? path.Left(slash + 1) : path;
}

CString GetFaceFolder(int kind, int variant) {
    CString folder;
    if (variant != 0)
        folder.Format("%sFace\\%i\\%i\\", static_cast<const char*>(GetProgramFolder()), kind, variant);
    else
        folder.Format("%sFace\\%i\\", static_cast<const char*>(GetProgramFolder()), kind);
    return folder;
}

CString GetSkinImagePath(const CString& name, int skinKind) {
    CString path;
    path.Format("%simages\\%s", static_cast<const char*>(GetFaceFolder(skinKind, 0)),
                static_cast<const char*>(name));
    return path;
}

bool DecodeBitmapFileBytes(const std::string& bytes, platform::ArgbImage& out) {
    if (bytes.size() < kFileHeader + kInfoHeader || ReadLittle<WORD>(bytes, 0) != kBitmapSignature)
        return false;
    // The colour table and the pixel rows must lie within the bytes read.
    const size_t info = kFileHeader;
    const long long width = ReadLittle<LONG>(bytes, info + 4);
    const long long height = ReadLittle<LONG>(bytes, info + 8);
    const WORD bits = ReadLittle<WORD>(bytes, info + 14);
    const DWORD compression = ReadLittle<DWORD>(bytes, info + 16);
    const DWORD used = ReadLittle<DWORD>(bytes, info + 32);
    const long long colours = used != 0 ? used : (1LL << (bits & 0x1F));
    long long pixels = kFileHeader + kInfoHeader;
    if (bits <= 8)
        pixels += 4 * colours;
    else
        pixels += 4LL * used + (compression == 3 ? 12 : 0);
    const long long rowSize = ((std::llabs(width) * bits + 31) / 32) * 4;
    if (width <= 0 || height == 0 || bits == 0 ||
        pixels + rowSize * std::llabs(height) > static_cast<long long>(bytes.size()))
        return false;
    platform::DecodedImage decoded;
    if (!platform::DecodeBmp(bytes, decoded) || decoded.frames.empty())
        return false;
    out = std::move(decoded.frames.front());
    return true;
}

int LoadBitmapFile(CBitmap* out, const CString& path, CPalette*) {
    std::string bytes;
    platform::ArgbImage image;
    if (out == nullptr || !ReadPictureFileBytes(path, bytes) || !DecodeBitmapFileBytes(bytes, image))
        return 0;
    HBITMAP handle = platform::CreateBitmapFromImage(image);
    if (handle == nullptr)
        return 0;
    out->Attach(handle);
    return 1;
}

POINT DrawBitmapFile(CDC* dc, int x, int y, const CString& path, int skinKind, DWORD mode) {
    const CString file = skinKind > 0 ? GetSkinImagePath(path, skinKind) : path;
    const CachedPicture* picture = dc != nullptr ? PictureOf(file) : nullptr;
    if (picture == nullptr)
        return POINT{x, y};
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return POINT{x, y};
    CBitmap* previous = memory.SelectObject(picture->bitmap.get());
    const int w = picture->width;
    const int h = picture->height;
    const int extra = static_cast<int>(mode >> 16);
    POINT after{x, y};
    switch (mode & 0xFFFF) {
    case kPictureStretched:
        dc->StretchBlt(x - w / 2 - extra / 2, y, w + extra, h, &memory, 0, 0, w, h, SRCCOPY);
        break;
    case kPictureBelow:
        dc->BitBlt(x - w / 2, y + 1, w, h, &memory, 0, 0, SRCCOPY);
        after = POINT{x - w / 2, y + 1 + h};
        break;
    case kPictureAbove:
        dc->BitBlt(x - w / 2, y - h, w, h, &memory, 0, 0, SRCCOPY);
        after = POINT{x - w / 2, y - 2 * h};
        break;
    default:
        break;
    }
    memory.SelectObject(previous);
    return after;
}

int DrawSkinBitmap(CDC* dc, int x, int y, const CString& path, int skinKind, DWORD mode) {
    const CString file = skinKind > 0 ? GetSkinImagePath(path, skinKind) : path;
    if (dc == nullptr || PictureOf(file) == nullptr)
        return 0;
    DrawBitmapFile(dc, x, y, file, 0, mode);
    return 1;
}

int DrawNumberedPicture(CDC* dc, int x, int y, int number, int skinKind, DWORD mode) {
    CString name;
    name.Format("%i.bmp", number);
    return DrawSkinBitmap(dc, x, y, name, skinKind, mode);
}

void StretchBitmap(CDC* dc, int x, int y, int width, int height, CBitmap* bitmap, const BITMAP* size,
                   DWORD rop) {
    CDC memory;
    if (dc == nullptr || bitmap == nullptr || size == nullptr || !memory.CreateCompatibleDC(dc))
        return;
    CBitmap* previous = memory.SelectObject(bitmap);
    dc->StretchBlt(x, y, width, height, &memory, 0, 0, size->bmWidth, size->bmHeight, rop);
    memory.SelectObject(previous);
}
