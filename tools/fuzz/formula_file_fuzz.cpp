// Formula files from arbitrary bytes: a compressed block or a plain archive, expanded and read
// record by record as a tree loads them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/config/archive_file.h"
#include "common/formula/formula_store.h"
#include "common/formula/value_kinds.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_item_record.h"
#include "platform/base/archive.h"
#include "tools/fuzz/fuzz_program_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("formula_file_fuzz");
    const CString path = FormulaUserFilePath("fuzz");
    CreateDirectoriesForFile(path, TRUE);
    WriteFuzzInput(path, data, size);
    std::vector<BYTE> archive;
    if (!ReadFormulaFileArchive(path, archive))
        return 0;
    LoadArchiveBytes(archive.data(), archive.size(), [](CArchive& ar) {
        FormulaFileHeader header;
        header.Serialize(ar);
        for (int i = 0; header.IsValid() && i < header.count; ++i) {
            FormulaItemRecord record;
            record.Serialize(ar);
            std::unique_ptr<CExpValue> value = record.TakeValue();
        }
    });
    return 0;
}
