/*
 * Runs the block import parser over the input as text, cut at its first zero byte.
 */
#include "lmr/frame/block_import.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParseBlockImportText(CString(text.c_str()));
    return 0;
}
