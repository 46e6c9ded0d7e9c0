// Arbitrary bytes as the split-page bar's drawn buttons in an archive: a count, then the raw
// buttons, read as a stored page would give them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lmr/views/dialog_split.h"
#include "platform/base/archive.h"
#include "platform/base/exception.h"
#include "platform/base/mem_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CDialogSplit* slot = nullptr;
    CDialogSplit bar(&slot);
    try {
        bar.SerializeButtons(ar);
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
