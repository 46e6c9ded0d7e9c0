#pragma once
// Test fixture for compiling and running formula texts: the three process-wide tables with the
// built-in functions registered, counting host callbacks, and a small set of bars as data source.
#include "common/formula/builtin_functions.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/formula_tree_fixture.h"
#include "common/formula/output_line.h"
#include "common/formula/symbol_table.h"
#include "common/formula/system_fun.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"

#include <memory>
#include <vector>

namespace formula_testing {

struct Bar {
    LONG open;
    LONG close;
};

class FormulaEngineTest : public CountingHostTest {
protected:
    void SetUp() override {
        CountingHostTest::SetUp();
        formula_testing::InstallFormulaTables(m_tables, formula_testing::TableContents::Builtins);
        ClearErrors();
    }
    void TearDown() override {
        ClearErrors();
        SetDefaultDataSource(nullptr);
        formula_testing::RemoveFormulaTables(m_tables);
        CountingHostTest::TearDown();
    }

    // Bars dated from 2026-03-02 on, prices as given (price unit 1), high and low around them.
    static std::unique_ptr<CUODataSource> MakeSource(const std::vector<Bar>& bars) {
        std::vector<StockDay> days;
        for (size_t i = 0; i < bars.size(); ++i) {
            StockDay day{};
            day.date = static_cast<DWORD>(20260302 + i);
            day.open = bars[i].open;
            day.close = bars[i].close;
            day.high = std::max(bars[i].open, bars[i].close) + 1;
            day.low = std::min(bars[i].open, bars[i].close) - 1;
            day.amount = bars[i].close * 10;
            day.volume = 100;
            days.push_back(day);
        }
        auto source = std::make_unique<CUODataSource>();
        source->RequestSeries(days.data(), static_cast<int>(days.size()), 1, 1, 0, 1, 0, FALSE);
        return source;
    }

    // Five bars; up bars (close above open) are 0 and 3.
    static std::unique_ptr<CUODataSource> FiveBars() {
        return MakeSource({{10, 11}, {12, 11}, {10, 10}, {9, 12}, {13, 12}});
    }

    // The first error record's code, or 0.
    static int FirstError() {
        nodErrorInfo* record = GetErrorAt(0);
        return record ? record->code : 0;
    }

    // Compiles text and computes it over source; the lines by name.
    struct Run {
        CExpression formula;
        CLinePropertyArray lines;
        int errors = 0;
        ~Run() { FreeFormulaLines(lines); }
        std::vector<double> Line(const char* name) const {
            for (INT_PTR i = 0; i < lines.GetSize(); ++i)
                if (lines[i]->name == name)
                    return Values(lines[i]->series, lines[i]->count);
            return {};
        }
    };
    static std::unique_ptr<Run> Calc(const char* text, CUODataSource* source) {
        auto run = std::make_unique<Run>();
        run->errors = run->formula.Compile(text);
        if (run->errors == 0)
            CalcFormulaLines(&run->formula, source, run->lines);
        return run;
    }

    CMapVariabile* m_tables[3] = {nullptr, nullptr, nullptr};
};

} // namespace formula_testing
