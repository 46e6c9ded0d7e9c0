#pragma once
// Test fixture of the batch calculation: counting host callbacks and the three process-wide formula
// tables with the built-in functions registered.
#include "common/formula/builtin_functions.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/symbol_table.h"
#include "common/formula/system_fun.h"

namespace analysis_testing {

class FormulaTablesTest : public formula_testing::CountingHostTest {
protected:
    void SetUp() override {
        CountingHostTest::SetUp();
        for (CMapVariabile*& table : m_tables)
            table = new CMapVariabile;
        RegisterBuiltinFunctions(&m_tables[2]);
        SetGlobalTables(m_tables);
    }
    void TearDown() override {
        SetGlobalTables(nullptr);
        for (CMapVariabile*& table : m_tables)
            table = FreeSymbolTable(table, true);
        CountingHostTest::TearDown();
    }

    CMapVariabile* m_tables[3] = {nullptr, nullptr, nullptr};
};

} // namespace analysis_testing
