// Reads arbitrary bytes as a history file of the floating profit-and-loss calculator; a history
// read whole is written again and must read back to the same bytes.
#include "lmr/tools/dialogs/ykh_history.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    YkhHistory history;
    if (!ReadYkhHistory(std::string_view(reinterpret_cast<const char*>(data), size), &history))
        return 0;
    const std::string written = WriteYkhHistory(history);
    YkhHistory again;
    if (!ReadYkhHistory(written, &again) || WriteYkhHistory(again) != written)
        __builtin_trap();
    return 0;
}
