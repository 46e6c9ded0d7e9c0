/*
 * Holds a decoded picture as a list of frames plus the index of the current one, and moves it
 * between files, memory, bitmaps, icons and DCs. Every way in ends in Take, which replaces the
 * whole picture, or in Fail, which empties it and records why. Saving and drawing read the frames
 * without changing them. Because both Take and Destroy reset the index, it stays within the frames
 * whenever there are any.
 */
#include "platform/gdi/cx_image.h"

#include <fstream>

#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/icon.h"

using namespace platform;

namespace {

ImageFormat FormatOf(DWORD type) {
    switch (type) {
    case CXIMAGE_FORMAT_BMP:
        return ImageFormat::Bmp;
    case CXIMAGE_FORMAT_GIF:
        return ImageFormat::Gif;
    case CXIMAGE_FORMAT_JPG:
        return ImageFormat::Jpeg;
    case CXIMAGE_FORMAT_PNG:
        return ImageFormat::Png;
    case CXIMAGE_FORMAT_ICO:
        return ImageFormat::Ico;
    case CXIMAGE_FORMAT_CUR:
        return ImageFormat::Cur;
    case CXIMAGE_FORMAT_TIF:
        return ImageFormat::Tiff;
    case CXIMAGE_FORMAT_JP2:
        return ImageFormat::Jpeg2000;
    default:
        return ImageFormat::Unknown;
    }
}

// Searches FormatOf backwards, so the mapping is written only once. A new format needs its case
// there and an entry in this list.
DWORD TypeOf(ImageFormat format) {
    for (DWORD type : {CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_PNG,
                       CXIMAGE_FORMAT_ICO, CXIMAGE_FORMAT_CUR, CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_JP2})
        if (FormatOf(type) == format)
            return type;
    return CXIMAGE_FORMAT_UNKNOWN;
}

} // namespace

CxImage::CxImage(DWORD imageType) : type_(imageType) {}

CxImage::CxImage(const char* fileName, DWORD imageType) : type_(imageType) {
    Load(fileName, imageType);
}

// The false result lets callers fail in a single return statement. The type and transparent colour
// are left as they were.
bool CxImage::Fail(const char* why) {
    Destroy();
    error_ = why;
    return false;
}

// The frame index must go back to 0 here, as the new picture may have fewer frames than the old
// one.
bool CxImage::Take(DecodedImage decoded, DWORD type) {
    frames_ = std::move(decoded);
    frame_ = 0;
    type_ = type;
    error_.clear();
    return true;
}

void CxImage::Destroy() {
    frames_ = DecodedImage();
    frame_ = 0;
}

bool CxImage::Load(const char* fileName, DWORD imageType) {
    std::string data;
    if (!fileName || !ReadWholeFile(NativePath(fileName), data))
        return Fail("cannot read the file");
    return Decode(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), imageType);
}

bool CxImage::Decode(const BYTE* buffer, DWORD size, DWORD imageType) {
    if (!buffer || size == 0)
        return Fail("no data");
    // Works on its own copy of the bytes, since the sniffer and decoders take a string.
    const std::string data(reinterpret_cast<const char*>(buffer), size);
    const ImageFormat sniffed = SniffImageFormat(data);
    // A type named by the caller wins over the sniffed one, so a PNG passed as BMP is refused
    // rather than quietly accepted.
    ImageFormat format = FormatOf(imageType);
    if (format == ImageFormat::Unknown)
        format = sniffed;
    // The one exception: cursor data requested as an icon is decoded, and later reported by
    // GetType, as a cursor.
    if (format == ImageFormat::Ico && sniffed == ImageFormat::Cur)
        format = ImageFormat::Cur;
    DecodedImage decoded;
    // The platform:: prefix is needed to reach the free function, which the member of the same
    // name hides.
    if (format == ImageFormat::Unknown || !platform::Decode(format, data, decoded) || decoded.frames.empty())
        return Fail("not a picture of this format");
    return Take(std::move(decoded), TypeOf(format));
}

bool CxImage::Encode(std::string& out, DWORD imageType) const {
    if (!IsValid())
        return false;
    switch (FormatOf(imageType)) {
    case ImageFormat::Bmp:
        return EncodeBmp(Current(), out);
    case ImageFormat::Png:
        return EncodePng(Current(), out);
    case ImageFormat::Jpeg:
        return EncodeJpeg(Current(), 90, out);
    case ImageFormat::Gif:
        return EncodeGif(frames_, out);
    case ImageFormat::Ico:
        return EncodeIco(frames_, false, out);
    case ImageFormat::Cur:
        return EncodeIco(frames_, true, out);
    case ImageFormat::Tiff:
        return EncodeTiff(Current(), out);
    case ImageFormat::Jpeg2000:
        return EncodeJpeg2000(Current(), out);
    default:
        return false;
    }
}

// Encodes before opening the file, so a format that cannot be written leaves an existing file
// untouched. Failure here keeps the picture, unlike a failed load.
bool CxImage::Save(const char* fileName, DWORD imageType) {
    std::string data;
    if (!fileName || !Encode(data, imageType)) {
        error_ = "cannot encode the picture in this format";
        return false;
    }
    std::ofstream file(NativePath(fileName), std::ios::binary | std::ios::trunc);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closed before the check because buffered data may only reach the disk now, and a full disk
    // would show up no earlier.
    file.close();
    if (!file) {
        error_ = "cannot write the file";
        return false;
    }
    return true;
}

bool CxImage::SetFrame(long frame) {
    if (frame < 0 || frame >= GetNumFrames())
        return false;
    frame_ = frame;
    return true;
}

// The delay list may be shorter than the frame list, as for still pictures; a missing entry counts
// as 0.
DWORD CxImage::GetFrameDelay() const {
    const size_t f = static_cast<size_t>(frame_);
    return f < frames_.delays.size() ? static_cast<DWORD>(frames_.delays[f]) : 0;
}

void CxImage::SetTransColor(RGBQUAD color) {
    transColor_ = color;
    transparent_ = true;
}

bool CxImage::AlphaIsValid() const {
    if (!IsValid())
        return false;
    for (uint32_t p : Current().pixels)
        if (Alpha(p) != 255)
            return true;
    return false;
}

long CxImage::Draw(HDC dc, long x, long y, long cx, long cy, RECT* clip, bool) const {
    auto d = FindDC(dc);
    if (!d || !IsValid())
        return 0;
    // A copy, so that blanking the transparent colour does not alter the stored frame.
    ArgbImage picture = Current();
    if (transparent_) {
        // Builds 0xRRGGBB to match the pixel layout with alpha masked off: red 255, green 128,
        // blue 0 gives 0xFF8000. Matching pixels become 0, fully transparent.
        const uint32_t key = (transColor_.rgbRed << 16) | (transColor_.rgbGreen << 8) | transColor_.rgbBlue;
        for (uint32_t& p : picture.pixels)
            if ((p & 0xFFFFFFu) == key)
                p = 0;
    }
    const long w = cx < 0 ? picture.width : cx, h = cy < 0 ? picture.height : cy;
    // The caller's clip region is saved only when it is about to be narrowed, and put back after
    // drawing.
    const int saved = clip ? SaveDC(dc) : 0;
    if (clip)
        IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    DrawImage(
        *d, picture,
        RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w), static_cast<LONG>(y + h)});
    if (clip)
        RestoreDC(dc, saved);
    return 1;
}

long CxImage::Draw(HDC dc, const RECT& rect, RECT* clip, bool smooth) const {
    return Draw(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, clip, smooth);
}

HBITMAP CxImage::MakeBitmap(HDC) const {
    return IsValid() ? CreateBitmapFromImage(Current()) : nullptr;
}

bool CxImage::CreateFromHBITMAP(HBITMAP handle) {
    auto bitmap = FindGdi<BitmapObject>(handle);
    if (!bitmap)
        return Fail("not a bitmap");
    DecodedImage decoded;
    decoded.AddFrame(ReadBitmapImage(*bitmap, 0, 0, bitmap->Width(), bitmap->Height()));
    return Take(std::move(decoded), CXIMAGE_FORMAT_BMP);
}

bool CxImage::CreateFromHICON(HICON handle) {
    auto icon = FindIcon(handle);
    if (!icon)
        return Fail("not an icon");
    DecodedImage decoded;
    decoded.AddFrame(icon->image);
    // Stored beside the frame so that encoding as a cursor keeps its click point.
    decoded.hotspots.push_back(icon->hotspot);
    return Take(std::move(decoded), icon->isIcon ? CXIMAGE_FORMAT_ICO : CXIMAGE_FORMAT_CUR);
}
