// Loads arbitrary bytes as the linked analysis's column file, which the program and Formix share.
#include "common/config/unite_column_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadUniteColumnFile(data, size);
    return 0;
}
