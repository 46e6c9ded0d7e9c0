#include "common/config/window_bitmap.h"

#include "common/config/run_and_close_file.h"
#include "platform/base/file.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_codecs.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

#include <string>
#include <vector>

platform::ArgbImage ReadBitmapPicture(HDC memory, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS) !=
        height)
        return {};
    platform::ArgbImage picture(width, height);
    for (size_t i = 0; i < rows.size(); ++i)
        picture.pixels[i] = platform::Opaque(rows[i]);
    return picture;
}

namespace {

BOOL WritePicture(LPCSTR fileName, const platform::ArgbImage& picture) {
    std::string bytes;
    if (fileName == nullptr || picture.Empty() || !platform::EncodeBmp(picture, bytes))
        return FALSE;
    CFile file;
    if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    const bool written =
        RunAndCloseFile(file, [&] { file.Write(bytes.data(), static_cast<UINT>(bytes.size())); });
    return written ? TRUE : FALSE;
}

} // namespace

BOOL SaveWindowBitmap(LPCSTR fileName, HWND window) {
    RECT client{};
    if (window == nullptr || !::GetClientRect(window, &client))
        return FALSE;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return FALSE;
    const HDC screen = ::GetDC(window);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    BOOL saved = FALSE;
    if (memory != nullptr && bitmap != nullptr) {
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        saved = SaveBitmapFile(fileName, memory, bitmap, width, height);
    }
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    if (memory != nullptr)
        ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return saved;
}

BOOL SaveBitmapFile(LPCSTR fileName, HDC memory, HBITMAP bitmap, int width, int height) {
    if (memory == nullptr || bitmap == nullptr || width <= 0 || height <= 0)
        return FALSE;
    return WritePicture(fileName, ReadBitmapPicture(memory, bitmap, width, height));
}
