// Loads arbitrary bytes as the saved combined conditions the alarm definition offers.
#include "formix/alarm/saved_unions.h"
#include "tools/fuzz/fuzz_archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SavedUnions unions;
    ReadArchive(data, size, [&](CArchive& ar) { ReadSavedUnions(ar, unions); });
    return 0;
}
