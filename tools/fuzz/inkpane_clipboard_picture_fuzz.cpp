// Reads arbitrary bytes as a clipboard picture (a packed device-independent bitmap).
#include <cstdint>
#include <string_view>

#include "inkpane/clipboard_picture.h"
#include "platform/gdi/gdi_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HBITMAP bitmap = inkpane::BitmapAusDib(std::string_view(reinterpret_cast<const char*>(data), size));
    if (bitmap)
        DeleteObject(bitmap);
    return 0;
}
