#pragma once
// Test fixture of the batch calculation: counting host callbacks and the three process-wide formula
// tables with the built-in functions registered.
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/system_fun.h"

namespace analysis_testing {

class FormulaTablesTest : public formula_testing::CountingHostTest {
protected:
    void SetUp() override {
        CountingHostTest::SetUp();
        formula_testing::InstallFormulaTables(m_tables, formula_testing::TableContents::Builtins);
    }
    void TearDown() override {
        formula_testing::RemoveFormulaTables(m_tables);
        CountingHostTest::TearDown();
    }

    CMapVariabile* m_tables[3] = {nullptr, nullptr, nullptr};
};

} // namespace analysis_testing
