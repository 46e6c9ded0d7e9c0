#include "inkpane/clipboard_picture.h"

#include <cstdlib>
#include <cstring>

#include "inkpane/pictures.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/clipboard_api.h"

namespace inkpane {
namespace {

constexpr size_t kDibKopf = sizeof(BITMAPINFOHEADER);

} // namespace

std::string DibBytes(HBITMAP bitmap) {
    const SIZE size = BildGroesse(bitmap);
    BITMAPINFO info{};
    info.bmiHeader.biSize = kDibKopf;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const size_t rows = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(rows);
    std::string out(kDibKopf + rows, '\0');
    std::memcpy(out.data(), &info.bmiHeader, kDibKopf);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), out.data() + kDibKopf, &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return out;
}

HBITMAP BitmapAusDib(std::string_view bytes) {
    if (bytes.size() < kDibKopf)
        return nullptr;
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, bytes.data(), kDibKopf);
    const BITMAPINFOHEADER& h = info.bmiHeader;
    if (h.biSize < kDibKopf || h.biSize > bytes.size() || h.biPlanes != 1 || h.biCompression != BI_RGB ||
        (h.biBitCount != 24 && h.biBitCount != 32)) {
        return nullptr;
    }
    const long long width = h.biWidth;
    const long long height = std::llabs(static_cast<long long>(h.biHeight));
    if (!platform::ImageSizeAcceptable(width, height) || width > 0x7FFF || height > 0x7FFF)
        return nullptr;
    const long long rowBytes = (width * h.biBitCount + 31) / 32 * 4;
    const size_t start = h.biSize;
    if (static_cast<long long>(bytes.size() - start) < rowBytes * height)
        return nullptr;
    info.bmiHeader.biSize = kDibKopf;
    HBITMAP bitmap = CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    {
        platform::ScopedSelect select(dc, bitmap);
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), bytes.data() + start, &info, DIB_RGB_COLORS);
    }
    DeleteDC(dc);
    return bitmap;
}

bool BildInZwischenablage(HWND owner, HBITMAP bitmap) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    const std::string bytes = DibBytes(bitmap);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (memory) {
        std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_DIB, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
    return memory != nullptr;
}

HBITMAP BildAusZwischenablage(HWND owner) {
    if (!OpenClipboard(owner))
        return nullptr;
    HBITMAP bitmap = nullptr;
    if (HANDLE memory = GetClipboardData(CF_DIB)) {
        const void* data = GlobalLock(memory);
        if (data)
            bitmap = BitmapAusDib({static_cast<const char*>(data), GlobalSize(memory)});
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return bitmap;
}

} // namespace inkpane
