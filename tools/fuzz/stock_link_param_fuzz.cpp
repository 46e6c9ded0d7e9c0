// Instrument links read from arbitrary page-file bytes, with the page-file version the first byte gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    SetPageFileVersion(data[0] & 1);
    StockLinkParam link;
    link.Init();
    try {
        link.Serialize(ar);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
    }
    return 0;
}
