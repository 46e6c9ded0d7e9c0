#pragma once
// Test support of the analysis grids: a grid of the fixed columns and extra columns of given
// captions over the report tables' test instruments, with the Shanghai market registered; and the
// instruments any grid shows, in row order.
#include "common/stock/bourse_registry.h"
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/grid/grid_table_test_support.h"

#include <vector>

// The instruments of a grid's rows in list order, the empty places left out.
inline std::vector<StockUserInfo*> GridRowInstruments(const CUOGridTable& grid) {
    std::vector<StockUserInfo*> rows;
    for (INT_PTR i = 0; i < grid.GetCodeList().GetSize(); ++i)
        if (grid.GetCodeList()[i] != nullptr)
            rows.push_back(grid.GetCodeList()[i]);
    return rows;
}

inline constexpr WORD kFirstExtraId = 11525;

class AnalysisGridTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // The default job ends on the weekday before the Shanghai market's trading date.
        shanghai = new CUOBourseInfo(0x1100);
        shanghai->tradeDate = 20240108;
        ASSERT_TRUE(RegisterBourseInfo(shanghai));
        grid = std::make_unique<CGridReportAnalysisBase>();
    }
    void TearDown() override {
        if (grid && grid->GetSafeHwnd() != nullptr)
            grid->DestroyWindow();
        grid.reset();
        RemoveBourseInfo(0x1100);
        GridTableTest::TearDown();
    }
    // The fixed columns, a header row and the extra columns of the captions with ids from 11525.
    void MakeGrid(std::initializer_list<const char*> captions) {
        grid->ResetColumnIndexMap("");
        TableUpdateParam update;
        grid->ApplyTableUpdate(&update);
        grid->ExtraColumns().clear();
        int id = kFirstExtraId;
        for (const char* caption : captions) {
            auto column = std::make_unique<AnalysisExtraColumn>();
            column->caption = caption;
            column->columnId = id++;
            grid->ExtraColumns().push_back(std::move(column));
        }
        grid->UpdateColumnFormats(nullptr);
    }
    // The instruments of the rows in list order.
    std::vector<StockUserInfo*> RowOrder() { return GridRowInstruments(*grid); }
    int ColumnOf(WORD id) { return grid->GetColumnIndexById(id); }

    std::unique_ptr<CGridReportAnalysisBase> grid;
    CUOBourseInfo* shanghai = nullptr;
};
