// Loads arbitrary bytes as the saved combined conditions the alarm definition offers.
#include "common/config/archive_file.h"
#include "formix/alarm/saved_unions.h"
#include "platform/base/archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SavedUnions unions;
    LoadArchiveBytes(data, size, [&](CArchive& ar) { ReadSavedUnions(ar, unions); });
    return 0;
}
