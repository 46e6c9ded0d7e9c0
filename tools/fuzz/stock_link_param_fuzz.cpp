// Instrument links read from arbitrary page-file bytes, with the page-file version the first byte gives.
#include <cstddef>
#include <cstdint>

#include "common/config/archive_file.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    SetPageFileVersion(data[0] & 1);
    StockLinkParam link;
    link.Init();
    LoadArchiveBytes(data + 1, size - 1, [&](CArchive& ar) { link.Serialize(ar); });
    return 0;
}
