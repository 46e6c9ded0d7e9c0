// Another program's formula files from arbitrary bytes: the record table walked, each record parsed
// within its limit, and every descriptor turned into a formula as the import does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/formula/formula_definition.h"
#include "formix/tree/foreign_formula_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    TavExpressList list;
    if (ParseImportData(ForeignData{bytes.data(), bytes.size()}, list) != ImportFileKind::Foreign)
        return 0;
    for (size_t i = 0; i < list.Size(); ++i) {
        CExpression formula;
        formula.ImportFrom(list.At(i));
        formula.name = ForeignRecordName(*list.At(i));
        ForeignGroupName(*list.At(i));
    }
    return 0;
}
