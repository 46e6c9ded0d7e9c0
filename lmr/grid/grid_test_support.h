#pragma once
// Test support of the grid folder: small column descriptors, a grid that records its hooks, and a
// window chain deep enough for paging, whose page area comes from the window three levels up.
#include "common/config/config_test_support.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TestColumn : public GridColumnDescriptor {
public:
    TestColumn(WORD id, const char* caption, UINT columnMask = kDefaultItemMask, int chars = 7)
        : m_id(id), m_mask(columnMask), m_chars(chars) {
        text = caption;
        mask = &m_mask;
        data = this;
    }
    WORD GetColumnId() const override { return m_id; }
    CString GetCaption2() const override { return text + "2"; }
    UINT* GetDataFormatRef() override { return &m_dataFormat; }
    int GetWidthChars() const override { return m_chars; }
    void SetWidthChars(int chars) override { m_chars = chars; }
    BOOL GetGraphRange(float* maximum, float* minimum) const override {
        *maximum = graphMax;
        *minimum = graphMin;
        return TRUE;
    }
    float graphMax = 0;
    float graphMin = 0;

private:
    WORD m_id;
    UINT m_mask;
    UINT m_dataFormat = 0x25;
    int m_chars;
};

class TestGrid : public CUOGridCtrl {
public:
    std::vector<std::unique_ptr<TestColumn>> columns;
    int pageRequests = 0;
    std::vector<PAGEINFO> loadedPages;
    CWnd* childFrame = nullptr;

    // One fixed row of captions, then the columns' descriptors in the header cells.
    void AddColumns(std::initializer_list<TestColumn*> added) {
        for (TestColumn* column : added) {
            columns.emplace_back(column);
            const int col = GetColumnCount();
            SetColumnCount(col + 1);
            if (CGridCell* header = GetCell(0, col))
                header->data = static_cast<GridColumnDescriptor*>(column);
        }
    }
    void* FindColumnById(WORD id) override {
        for (auto& column : columns)
            if (column->GetColumnId() == id)
                return column.get();
        return nullptr;
    }
    int GetColumnIndexById(WORD id) override {
        for (int col = 0; col < GetColumnCount(); ++col)
            if (GridColumnDescriptor* column = GetColumnDescriptor(col);
                column && column->GetColumnId() == id)
                return col;
        return -1;
    }
    void RequestPageData(int, int) override { ++pageRequests; }
    void LoadPage(PAGEINFO* page) override { loadedPages.push_back(*page); }
    CWnd* GetChildFrame() override { return childFrame; }

    // Rows can be dragged once a focus instrument is given; drops are recorded.
    StockUserInfo* focusStock = nullptr;
    std::vector<std::pair<int, int>> droppedRows;
    StockUserInfo* GetFocusStock() override { return focusStock; }
    // Where editing was asked to start, and with which character.
    struct EditStart {
        int row, col;
        UINT ch;
        bool operator==(const EditStart&) const = default;
    };
    std::vector<EditStart> editStarts;
    // When set, editing really starts: the in-place editor opens over the cell.
    bool opensEditor = false;
    void OnEditCell(int row, int col, UINT ch) override {
        editStarts.push_back({row, col, ch});
        if (opensEditor)
            CreateInPlaceEdit(row, col, ch);
    }
    void OnRowDropped(int from, int to) override { droppedRows.emplace_back(from, to); }
    BOOL dropsOutside = FALSE;
    BOOL CanDropOutside() override { return dropsOutside; }
    BOOL showsFaces = FALSE;
    BOOL ShowsFaceImages() override { return showsFaces; }
    // The row the painters take for the one under the mouse.
    int hotRow = -1;
    int GetHotRow() override { return hotRow; }
    // A header the grid leaves to the table, which draws it whole.
    bool customHeader = false;
    void* HasCustomHeader() override { return customHeader ? this : nullptr; }
    int DrawCustomHeader(CDC*, RECT*, CFont*) override { return customHeader ? 1 : 0; }
    // The data cells the paints drew, in order.
    std::vector<std::pair<int, int>> drawnCells;
    int DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind, GridColumnDescriptor* column,
                 CFont* font, const GridItem* flash) override {
        drawnCells.emplace_back(row, col);
        return CUOGridCtrl::DrawCell(dc, row, col, rect, erase, kind, column, font, flash);
    }
};

// top (page area) > middle > host > grid. The grid deletes itself when its window goes.
class GridWindowTest : public platform::testing::WindowTest {
protected:
    CWnd top, middle, host;
    TestGrid* grid = nullptr;

    void MakeGrid(int width = 400, int height = 300) {
        ASSERT_TRUE(
            top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
        ASSERT_TRUE(
            middle.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, top.m_hWnd, nullptr));
        ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, middle.m_hWnd,
                                  nullptr));
        grid = new TestGrid;
        ASSERT_NE(0, grid->Create(RECT{0, 0, width, height}, &host, 0));
        platform::testing::RunUntilIdle();
    }
    // The grid in the test's own program folder, over the built-in settings.
    void MakeGridOnBuiltInSettings(int width, int height) {
        UseTestProgramFolder();
        UseBuiltInSettingsOnce();
        MakeGrid(width, height);
    }
    // Rows of one text column, the header row fixed; row r holds "r<r>".
    void FillRows(int rows, int columns = 1) {
        grid->SetColumnCount(columns);
        grid->SetRowCount(rows);
        grid->SetFixedRowCount(1);
        grid->SetRowHeight(0, grid->GetFixedRowHeight(0));
        for (int row = 0; row < rows; ++row)
            grid->SetItemText(row, 0, CString("r") + std::to_string(row).c_str());
    }
    void TearDown() override {
        if (top.GetSafeHwnd() != nullptr)
            top.DestroyWindow();
        platform::testing::RunUntilIdle();
    }
};
