/*
 * Makes three fresh symbol tables the process-wide ones and, on destruction, reinstates the
 * earlier pointers before freeing its own, so no global slot points at a deleted table.
 */
#include "common/formula/scoped_formula_tables.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/symbol_table.h"

ScopedFormulaTables::ScopedFormulaTables() {
    for (int i = 0; i < 3; ++i) {
        m_before[i] = GetGlobalTable(i);
        m_tables[i] = new CMapVariabile;
    }
    RegisterBuiltinFunctions(&m_tables[kFunctionTable]);
    SetGlobalTables(m_tables);
}

ScopedFormulaTables::~ScopedFormulaTables() {
    // When the first earlier table was null, all three slots are cleared.
    SetGlobalTables(m_before[0] ? m_before : nullptr);
    for (CMapVariabile*& table : m_tables)
        table = FreeSymbolTable(table, true);
}
