#pragma once
// The three process-wide formula tables of a test: made new, with the built-in functions registered
// in the third where the test runs formulas that call them, and installed as the tables the engine
// reads; then taken down and freed with everything in them.
#include "common/formula/builtin_functions.h"
#include "common/formula/symbol_table.h"

namespace formula_testing {

enum class TableContents { Empty, Builtins };

inline void InstallFormulaTables(CMapVariabile* (&tables)[3], TableContents contents) {
    for (CMapVariabile*& table : tables)
        table = new CMapVariabile;
    if (contents == TableContents::Builtins)
        RegisterBuiltinFunctions(&tables[2]);
    SetGlobalTables(tables);
}

inline void RemoveFormulaTables(CMapVariabile* (&tables)[3]) {
    SetGlobalTables(nullptr);
    for (CMapVariabile*& table : tables)
        table = FreeSymbolTable(table, true);
}

} // namespace formula_testing
