/*
 * Reads picture files into a process-wide map keyed by path and draws them through GDI. Both
 * drawing functions go through LoadCachedPicture, which returns the kept record or reads, unwraps,
 * decodes and stores a new one. Records are not removed or replaced, so a returned pointer stays
 * good until the map is destroyed at exit.
 */
#include "lmr/chart/drawing/figures/trend_pictures.h"

#include "lmr/chart/framework/bitmap_pictures.h"

#include "platform/base/byte_fields.h"
#include "platform/base/file_functions.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"

#include <cstring>
#include <map>
#include <string>

namespace {

constexpr char kWrappedMarker[] = "!@#$%^&*()-2011-03-30";
constexpr size_t kWrappedMarkerSpan = 64;
constexpr size_t kWrappedLengthAt = 64;
constexpr size_t kWrappedPictureAt = 71;

std::map<CString, std::unique_ptr<CDrawImageData>>& PictureRecords() {
    static std::map<CString, std::unique_ptr<CDrawImageData>> records;
    return records;
}

// The picture bytes of a file: after the wrapping when it is wrapped; false for a stored length that
// runs past the file.
bool UnwrapPicture(const std::string& bytes, std::string& picture) {
    const size_t span = std::min(bytes.size(), kWrappedMarkerSpan);
    // The comparison runs through the marker's closing zero, so that zero must be in the file too.
    // A file shorter than those 22 bytes counts as not wrapped and goes to the decoder whole.
    if (span < sizeof(kWrappedMarker) || std::strncmp(bytes.data(), kWrappedMarker, span) != 0 ||
        std::memchr(bytes.data(), '\0', span) == nullptr) {
        picture = bytes;
        return true;
    }
    // Also keeps the subtraction below from wrapping around on an unsigned size.
    if (bytes.size() < kWrappedPictureAt)
        return false;
    const DWORD length = ReadFieldWithin<DWORD>(bytes.data(), bytes.size(), kWrappedLengthAt).value_or(0);
    if (length > bytes.size() - kWrappedPictureAt)
        return false;
    picture = bytes.substr(kWrappedPictureAt, length);
    return true;
}

} // namespace

// The record takes over the bitmap and deletes it at its end, so the caller must not.
CDrawImageData::CDrawImageData(HBITMAP picture, int pictureWidth, int pictureHeight, COLORREF transparentColour)
    : width(pictureWidth), height(pictureHeight), transparent(transparentColour), bitmap(picture) {}

CDrawImageData::~CDrawImageData() {
    if (bitmap != nullptr)
        DeleteObject(bitmap);
}

void CDrawImageData::Draw(CDC* dc, int x, int y) const {
    if (dc == nullptr)
        return;
    HDC memory = CreateCompatibleDC(dc->m_hDC);
    if (memory == nullptr)
        return;
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (transparent == kNoTransparentColour)
        BitBlt(dc->m_hDC, x, y, width, height, memory, 0, 0, SRCCOPY);
    else
        TransparentBlt(dc->m_hDC, x, y, width, height, memory, 0, 0, width, height, transparent);
    // The bitmap has to leave the memory DC before that DC is deleted; GDI does not delete a
    // bitmap that is still selected, nor select it into a second DC.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

const CDrawImageData* LoadCachedPicture(const CString& path, COLORREF transparent) {
    // The file is checked before the cache, so a removed file gives null although its record
    // stays. If the file comes back, even changed, the old record is returned again.
    if (path.IsEmpty() || _access(path, 0) != 0)
        return nullptr;
    auto& records = PictureRecords();
    if (const auto found = records.find(path); found != records.end())
        return found->second.get();
    std::string bytes;
    std::string picture;
    platform::ArgbImage image;
    // A failure at any of these steps stores nothing, so the next call reads the file again.
    if (!ReadPictureFileBytes(path, bytes) || !UnwrapPicture(bytes, picture) ||
        !DecodeBitmapFileBytes(picture, image))
        return nullptr;
    HBITMAP bitmap = platform::CreateBitmapFromImage(image);
    if (bitmap == nullptr)
        return nullptr;
    auto record = std::make_unique<CDrawImageData>(bitmap, image.width, image.height, transparent);
    return records.emplace(path, std::move(record)).first->second.get();
}

int DrawPictureCentered(const CString& path, CDC* dc, int x, int y, COLORREF transparent, int mode) {
    const CDrawImageData* picture = LoadCachedPicture(path, transparent);
    if (picture == nullptr)
        return 0;
    const int w = picture->width;
    // The left edge lies about two thirds of the width left of x: width 30 at x = 100 gives 100 -
    // 15 - 5 + 1 = 81.
    if (mode != 1)
        x = static_cast<int>(x - w / 2 - w / 6.0 + 1.0);
    picture->Draw(dc, x, y);
    return picture->height;
}

int DrawPictureAt(const CString& path, CDC* dc, int x, int y, int, int, COLORREF transparent) {
    const CDrawImageData* picture = LoadCachedPicture(path, transparent);
    if (picture == nullptr)
        return 0;
    picture->Draw(dc, x, y);
    return picture->height;
}
