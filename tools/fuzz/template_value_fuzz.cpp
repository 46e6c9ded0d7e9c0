// Reads arbitrary bytes as the value of an indicator template: a parsed value always has a type and
// a flag of 16 bits and a code of at most six bytes.
#include "lmr/views/indicator_template_value.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto parsed = ParseTemplateValue(CString(text.c_str())))
        if (parsed->type > 0xFFFF || parsed->flag > 0xFFFF || parsed->code.GetLength() > 6)
            std::abort();
    return 0;
}
