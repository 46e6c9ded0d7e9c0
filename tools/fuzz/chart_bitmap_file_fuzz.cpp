// The ".bmp" pictures of the chart markers: the file's bytes as the chart loader checks and decodes
// them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lmr/chart/framework/bitmap_pictures.h"
#include "platform/gdi/argb_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ArgbImage image;
    DecodeBitmapFileBytes(std::string(reinterpret_cast<const char*>(data), size), image);
    return 0;
}
