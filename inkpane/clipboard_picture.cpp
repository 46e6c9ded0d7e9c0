/*
 * Converts bitmaps to packed DIBs and back, and carries them over the system clipboard. Copying
 * serialises the picture and hands it over in a global memory block; pasting locks the clipboard's
 * block and decodes it into a new bitmap. Once the clipboard is open, both directions run through
 * to the call that closes it.
 */
#include "inkpane/clipboard_picture.h"

#include <cstring>

#include "inkpane/pictures.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/packed_dib.h"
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
    // Four bytes per pixel make every row a multiple of four bytes, as a DIB demands, so no
    // padding is needed: 10 x 5 pixels take 200 bytes, 240 with the header.
    const size_t rows = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(rows);
    std::string out(kDibKopf + rows, '\0');
    std::memcpy(out.data(), &info.bmiHeader, kDibKopf);
    HDC dc = CreateCompatibleDC(nullptr);
    // GetDIBits requires that the bitmap is not selected into a device context during the call.
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), out.data() + kDibKopf, &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return out;
}

HBITMAP BitmapAusDib(std::string_view bytes) {
    platform::ArgbImage image;
    if (!platform::DecodePackedDib(std::string(bytes), image))
        return nullptr;
    return platform::CreateBitmapFromImage(image);
}

bool BildInZwischenablage(HWND owner, HBITMAP bitmap) {
    if (!OpenClipboard(owner))
        return false;
    // Emptying also makes the owner window the clipboard's owner, which has to happen before data
    // is set.
    EmptyClipboard();
    const std::string bytes = DibBytes(bitmap);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (memory) {
        std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
        GlobalUnlock(memory);
        // Once accepted, the block belongs to the system; only a refused one is still ours to
        // free.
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
    // The handle stays the clipboard's property, so it is decoded under the lock before closing
    // and never freed here.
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
