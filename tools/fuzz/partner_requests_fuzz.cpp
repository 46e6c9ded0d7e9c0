#include "common/messages/carrier_values.h"
#include "lmr/tables/main_window_requests.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The records that partner programs hand the main window: a layout record (read up to its name's
// bound, so the record is padded to that size) and a name field of 16-bit characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> record(data, data + size);
    record.resize(std::max(size, kLayoutNameOffset + kLayoutNameMax + 1));
    RavoPageLayoutName(0, reinterpret_cast<LPARAM>(record.data()));
    char wideName[256] = {};
    std::memcpy(wideName, data, std::min(size, sizeof wideName));
    ConvertWideNameField(wideName, sizeof wideName);
    return 0;
}
