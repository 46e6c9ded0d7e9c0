// The skin's ".bmp" pictures: the file's bytes as the title and menu bars check their headers
// against them and decode them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lmr/frame/skin_bitmaps.h"
#include "platform/gdi/argb_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ArgbImage image;
    DecodeSkinBitmap(std::string(reinterpret_cast<const char*>(data), size), image);
    return 0;
}
