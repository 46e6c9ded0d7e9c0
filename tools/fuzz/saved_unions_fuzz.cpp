// Loads arbitrary bytes as the saved combined conditions the alarm definition offers.
#include "formix/alarm/saved_unions.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    SavedUnions unions;
    try {
        ReadSavedUnions(ar, unions);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
    }
    return 0;
}
