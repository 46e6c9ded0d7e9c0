// Loads arbitrary bytes as the program's linked-analysis column file.
#include "lmr/tools/unite/unite_analysis_files.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadUniteColumnFile(data, size);
    return 0;
}
