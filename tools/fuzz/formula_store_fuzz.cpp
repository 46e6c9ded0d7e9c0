// Stored formula tables, formula records and combined conditions read from arbitrary bytes; the
// input's first byte chooses which.
#include <cstddef>
#include <cstdint>

#include "common/config/archive_file.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_store.h"
#include "common/formula/selection_conditions.h"
#include "common/formula/symbol_table.h"
#include "platform/base/archive.h"

// Hands everything after the selector byte to one of three readers through a loading archive, then
// frees the symbol table, which only the first reader is given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 would wrap to a huge
    // length.
    if (size < 1)
        return 0;
    CMapVariabile table;
    LoadArchiveBytes(data + 1, size - 1, [&](CArchive& ar) {
        // A first byte of 7 leaves remainder 1, so the rest is read as a formula record.
        switch (data[0] % 3) {
        case 0:
            ReadFormulaStore(ar, table, nullptr, nullptr, nullptr, nullptr, nullptr);
            break;
        case 1: {
            CExpression formula(nullptr, nullptr, nullptr);
            formula.Serialize(ar);
            break;
        }
        default: {
            UnionSelCondition condition;
            condition.Serialize(ar);
            break;
        }
        }
    });
    FreeSymbolTable(&table, false);
    return 0;
}
