#pragma once
// Test support of the report tables: the column dictionary built in a test program folder, the
// settings' colours, four instruments of Shanghai A shares, and a table of its own, in a window when
// the test paints.
#include "common/config/config_test_support.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/colour_pixels_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The requests of a type inside the containers handed to the servers, each as its bytes.
inline std::vector<std::vector<BYTE>> RequestsOfType(const std::vector<std::vector<BYTE>>& containers,
                                                     WORD type) {
    std::vector<std::vector<BYTE>> found;
    for (const auto& container : containers) {
        if (container.size() < static_cast<size_t>(kAskContainerHeadSize))
            continue;
        WORD count = 0;
        std::memcpy(&count, container.data() + 16, 2);
        size_t at = kAskContainerHeadSize + 2 * static_cast<size_t>(count);
        for (WORD i = 0; i < count; ++i) {
            WORD slot = 0;
            std::memcpy(&slot, container.data() + kAskContainerHeadSize + 2 * i, 2);
            if (at + slot > container.size())
                break;
            WORD packetType = 0;
            if (slot >= 2)
                std::memcpy(&packetType, container.data() + at, 2);
            if (packetType == type)
                found.emplace_back(container.begin() + static_cast<long>(at),
                                   container.begin() + static_cast<long>(at + slot));
            at += slot;
        }
    }
    return found;
}

// The codes of the instruments the table lists, in its order; rows without an instrument are left out.
inline std::vector<std::string> ListedCodes(const CUOGridTable& table) {
    std::vector<std::string> codes;
    for (INT_PTR i = 0; i < table.GetCodeList().GetSize(); ++i)
        if (const StockUserInfo* stock = table.GetCodeList()[i])
            codes.emplace_back(stock->code.code, 6);
    return codes;
}

// A table that shows one page of its list; the paging of a real page area is the grid's own.
class OnePageTable : public CUOGridTable {
public:
    void ShowPage(int first, int last) {
        SetPageCount(1);
        pageCount = 1;
        currentPage = 0;
        *pages[0] = PAGEINFO{first, last};
    }
};

class GridTableTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        platform::testing::WindowTest::SetUp();
        UseTestProgramFolder();
        // The settings as the test's own program folder makes them, whatever an earlier test changed.
        GetPublicData()->InitDefaults();
        table = std::make_unique<CUOGridTable>();
        SetCurrentColGroup("股票行情字段");
        // The arrow column is a record of the report's own column set.
        FindColGroupMap("股票行情字段")
            ->AddColProperty(10076, new CZovTableColProperty(10076, -1, 0x27, -1, -1, -1, 4), "股票行情字段");
        for (int i = 0; i < 4; ++i) {
            stocks[i].code.market = 0x1101;
            std::memcpy(stocks[i].code.code, "60000", 5);
            stocks[i].code.code[5] = static_cast<char>('0' + i);
            std::snprintf(stocks[i].name, sizeof(stocks[i].name), "股票%d", i);
        }
    }
    void TearDown() override {
        if (window.GetSafeHwnd() != nullptr) {
            if (HasFailure())
                platform::WriteWindowPng(window.m_hWnd, "grid_table_failure.png");
            window.DestroyWindow();
            platform::testing::RunUntilIdle();
            platform::SetTextAntialiasing(true);
        }
        table.reset();
        SetCurrentColGroup("");
        FreeColumnDictionary();
        // The grids' requests wait in the process's request batch, and the tests install the frame
        // hooks the page frames would.
        platform::BringStatesToRest();
        platform::testing::WindowTest::TearDown();
    }
    // Columns, one header row and dataRows empty data rows, on a grid not shown yet.
    static void MakeColumns(CUOGridTable& grid, std::initializer_list<WORD> ids, int dataRows = 0) {
        for (WORD id : ids)
            grid.AddColumn(id);
        TableUpdateParam update;
        update.rowCount = dataRows + 1;
        grid.ApplyTableUpdate(&update);
    }
    void MakeColumns(std::initializer_list<WORD> ids, int dataRows = 0) {
        MakeColumns(*table, ids, dataRows);
    }
    // The table as a child of parent, which then owns it.
    void ShowTableIn(CWnd* parent, int width = 500, int height = 300) {
        ASSERT_NE(0, table->Create(RECT{0, 0, width, height}, parent, 100));
        shown = table.release();
    }
    // The table lists the instruments, all at once.
    void ListCodes(StockUserInfo* const* list, int count) {
        Table()->SetCodeList(list, count);
        TableUpdateParam update;
        update.flags = kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce;
        Table()->ApplyTableUpdate(&update);
    }
    void ListCodes(const std::vector<StockUserInfo*>& list) {
        ListCodes(list.data(), static_cast<int>(list.size()));
    }
    // The table lists the first rows of the four instruments.
    void ListStocks(int rows = 4) {
        StockUserInfo* list[] = {&stocks[0], &stocks[1], &stocks[2], &stocks[3]};
        ListCodes(list, rows);
    }
    // The table as a child of a top-level window; the window then owns it. A table shown before
    // goes with its window.
    void ShowTable(int width = 500, int height = 300) {
        if (window.GetSafeHwnd() != nullptr) {
            window.DestroyWindow();
            platform::testing::RunUntilIdle();
        }
        platform::SetTextAntialiasing(false);
        ASSERT_TRUE(window.CreateEx(0, nullptr, "tables", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                    nullptr));
        ShowTableIn(&window, width, height);
        platform::testing::RunUntilIdle();
    }
    CUOGridTable* Table() { return shown != nullptr ? shown : table.get(); }
    void Paint() {
        Table()->Invalidate(FALSE);
        platform::testing::RunUntilIdle();
    }
    // How many pixels of the cell have the colour.
    int CountInCell(int row, int col, COLORREF colour) {
        RECT rect;
        EXPECT_TRUE(Table()->GetCellRect(row, col, &rect));
        return CountColourIn(Table()->m_hWnd, rect, colour);
    }
    static COLORREF SettingsColour(short id) { return GetPublicData()->m_colors[id].colour; }

    std::unique_ptr<CUOGridTable> table;
    CUOGridTable* shown = nullptr;
    CWnd window;
    StockUserInfo stocks[4];
};
