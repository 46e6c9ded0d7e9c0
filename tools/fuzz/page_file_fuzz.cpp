// Arbitrary bytes as the page block of a page file (the first byte gives the page-file version),
// read by a page container as a page document reads each of its views.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/formula/stock_link_param.h"
#include "lmr/views/view_cut_page.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    SetPageFileVersion(data[0] & 7);
    auto page = std::make_unique<CViewCutPage>();
    try {
        page->Serialize(ar);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
    }
    return 0;
}
