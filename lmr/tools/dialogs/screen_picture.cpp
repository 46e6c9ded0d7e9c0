/*
 * Cuts, marks, saves and copies GDI bitmaps for the screen capture. Cutting stays within GDI,
 * while the watermark and the clipboard first read the bitmap into an ARGB image and work on that.
 * Both clipboard routes end in one helper that places a packed DIB, and they settle whether there
 * is a picture before the clipboard is opened.
 */
#include "lmr/tools/dialogs/screen_picture.h"

#include "common/config/window_bitmap.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/packed_dib.h"
#include "platform/window/clipboard_api.h"

#include <algorithm>

namespace {

constexpr size_t kBmpFileHeaderSize = 14;

// A null handle, or one GetObject cannot describe, gives 0 by 0.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

platform::ArgbImage PictureOf(HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    const HDC memory = ::CreateCompatibleDC(nullptr);
    platform::ArgbImage picture = ReadBitmapPicture(memory, bitmap, size.cx, size.cy);
    ::DeleteDC(memory);
    return picture;
}

// An empty picture is refused before the clipboard is opened, so the user's old content survives
// it. After EmptyClipboard that content is gone, even if placing the new bytes fails.
bool PutPackedDib(HWND owner, const std::string& dib) {
    if (dib.empty() || !::OpenClipboard(owner))
        return false;
    ::EmptyClipboard();
    const bool put = ::SetClipboardBytes(CF_DIB, dib.data(), dib.size(), 0) != FALSE;
    ::CloseClipboard();
    return put;
}

} // namespace

// The caller owns the returned bitmap. With a width of 100, edges given as 120 and -10 become 0
// and 100, while 150 and 200 both clamp to 100 and leave an empty part.
HBITMAP CopyBitmapPart(HBITMAP source, const RECT& rect, int width, int height) {
    const int left = std::clamp(static_cast<int>(std::min(rect.left, rect.right)), 0, width);
    const int right = std::clamp(static_cast<int>(std::max(rect.left, rect.right)), 0, width);
    const int top = std::clamp(static_cast<int>(std::min(rect.top, rect.bottom)), 0, height);
    const int bottom = std::clamp(static_cast<int>(std::max(rect.top, rect.bottom)), 0, height);
    if (source == nullptr || right <= left || bottom <= top)
        return nullptr;
    const HDC from = ::CreateCompatibleDC(nullptr);
    const HDC to = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ oldFrom = ::SelectObject(from, source);
    // The source must already be selected into the DC: a fresh memory DC holds a monochrome
    // bitmap, and a compatible one would be monochrome too.
    HBITMAP part = ::CreateCompatibleBitmap(from, right - left, bottom - top);
    if (part != nullptr) {
        const HGDIOBJ oldTo = ::SelectObject(to, part);
        const BOOL copied = ::BitBlt(to, 0, 0, right - left, bottom - top, from, left, top, SRCCOPY);
        ::SelectObject(to, oldTo);
        if (!copied) {
            ::DeleteObject(part);
            part = nullptr;
        }
    }
    ::SelectObject(from, oldFrom);
    ::DeleteDC(to);
    ::DeleteDC(from);
    return part;
}

// In an 800 by 600 picture, a 200 by 50 mark with insets of 10 starts at 590, 540. The given
// bitmap is only read; the caller owns the new one.
HBITMAP DrawWatermark(HBITMAP picture, const std::string& pngPath, int rightInset, int bottomInset) {
    platform::ArgbImage image = PictureOf(picture);
    if (image.Empty())
        return nullptr;
    std::string bytes;
    platform::DecodedImage mark;
    if (platform::ReadWholeFile(platform::NativePath(pngPath), bytes) && platform::DecodePng(bytes, mark) &&
        !mark.frames.empty()) {
        const platform::ArgbImage& over = mark.frames.front();
        // A picture smaller than the watermark shows only the part that falls inside it.
        const int left = image.width - rightInset - over.width;
        const int top = image.height - bottomInset - over.height;
        for (int y = 0; y < over.height; ++y) {
            for (int x = 0; x < over.width; ++x) {
                const int px = left + x;
                const int py = top + y;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height)
                    continue;
                const uint32_t pixel = over.At(x, y);
                // The mark's own alpha is the weight of the mix, pixel by pixel.
                image.At(px, py) = platform::MixPixel(image.At(px, py), pixel, platform::Alpha(pixel));
            }
        }
    }
    return platform::CreateBitmapFromImage(image);
}

bool SaveBitmapPicture(LPCSTR path, HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    const HDC memory = ::CreateCompatibleDC(nullptr);
    const bool saved = SaveBitmapFile(path, memory, bitmap, size.cx, size.cy) != FALSE;
    ::DeleteDC(memory);
    return saved;
}

bool PutBitmapOnClipboard(HWND owner, HBITMAP bitmap) {
    const platform::ArgbImage image = PictureOf(bitmap);
    return !image.Empty() && PutPackedDib(owner, platform::EncodePackedDib(image));
}

bool PutBitmapFileOnClipboard(HWND owner, const std::string& path) {
    std::string bytes;
    // The size test comes first and leaves at least one byte after the header for substr to
    // return.
    if (!platform::ReadWholeFile(platform::NativePath(path), bytes) || bytes.size() <= kBmpFileHeaderSize ||
        bytes.compare(0, 2, "BM") != 0)
        return false;
    // A BMP file without its file header is the clipboard's packed picture.
    return PutPackedDib(owner, bytes.substr(kBmpFileHeaderSize));
}
