// Loads arbitrary bytes as the linked analysis's column file.
#include "formix/analysis/unite_analysis_data.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    UniteColumns columns;
    try {
        ReadUniteColumns(ar, columns);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
    }
    return 0;
}
