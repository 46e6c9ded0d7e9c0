#include <gtest/gtest.h>

#include "common/controls/gfx_list_test_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

namespace {

// Rows whose texts the owner gives by item data, grouped by their text column's first letter.
class GfxListCategoriesTest : public GfxListTest {
protected:
    void SetUp() override {
        GfxListTest::SetUp();
        list.SetTextProvider([this](int, int subItem, DWORD data, CString& text) {
            if (subItem >= 1 && subItem <= 3 && data < rows.size())
                text = rows[data][static_cast<size_t>(subItem - 1)];
        });
        list.SetCategoryCallbacks(
            [](CGfxCategoryManager& manager, DWORD_PTR& row) {
                const char* name = rows[row][2][0] == 'x' ? "x" : "y";
                int index = manager.FindTextCategory(name);
                if (index < 0)
                    index = manager.AddTextCategory(name, name);
                manager.AddRowToCategory(index, row);
            },
            nullptr);
        for (DWORD i = 0; i < rows.size(); ++i)
            list.InsertItemEx(static_cast<int>(i), i);
        platform::testing::RunUntilIdle();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (int i = 0; i < list.GetItemCount(); ++i)
            shown.emplace_back(list.IsCategoryRow(i) ? std::string(list.GetItemText(i, 0))
                                                     : std::string(list.GetCellText(i, kNumberId)));
        return shown;
    }
    void ClickFirstColumn(int row) {
        CRect bounds;
        list.GetItemRect(row, &bounds, LVIR_BOUNDS);
        // Alternate ends of the first column, so that no two clicks make a double click.
        platform::testing::Click(list.m_hWnd,
                                 CPoint(bounds.left + (m_clicks++ % 2 ? 14 : 4), bounds.top + 2));
    }
    // Whether the box of the category row shows the vertical stroke of a plus.
    bool ShowsPlus(int row) {
        CRect bounds;
        list.GetItemRect(row, &bounds, LVIR_BOUNDS);
        const int innerTop = bounds.top + (bounds.Height() - 12) / 2 + 2;
        list.UpdateWindow();
        return platform::WindowPixel(list.m_hWnd, {bounds.left + 8, innerTop + 1}) == RGB(0, 0, 0);
    }
    static inline const std::vector<std::vector<std::string>> rows = {
        {"10", "", "x1"}, {"9", "", "y1"}, {"-3", "", "x2"}, {"abc", "", "y2"}};
};

TEST_F(GfxListCategoriesTest, CategoriesWidenThePlaceholderAndGiveTheRowsBackWhenOff) {
    list.EnableCategories(true);
    EXPECT_EQ(list.GetColumnWidth(0), 18);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Categoria: x (2 elementi)", "Categoria: y (2 elementi)"}));
    list.EnableCategories(false);
    EXPECT_EQ(list.GetColumnWidth(0), 0);
    EXPECT_EQ(list.GetCategoryManager(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"10", "9", "-3", "abc"}));
}

TEST_F(GfxListCategoriesTest, AClickInTheFirstColumnTogglesTheCategoryAndItsBox) {
    list.EnableCategories(true);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(ShowsPlus(0));
    ClickFirstColumn(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Categoria: x (2 elementi)", "10", "-3",
                                                 "Categoria: y (2 elementi)"}));
    EXPECT_FALSE(ShowsPlus(0)) << "a minus";
    ClickFirstColumn(0);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_TRUE(ShowsPlus(0));
}

TEST_F(GfxListCategoriesTest, SortedRowsReturnUnderTheirCategories) {
    list.EnableCategories(true);
    ClickFirstColumn(0);
    ClickFirstColumn(3);
    platform::testing::RunUntilIdle();
    ASSERT_EQ(Shown().size(), 6u);
    ClickHeader(1);
    ClickHeader(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Categoria: x (2 elementi)", "-3", "10",
                                                 "Categoria: y (2 elementi)", "abc", "9"}));
    list.EnableCategories(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-3", "abc", "9", "10"}));
}

TEST_F(GfxListCategoriesTest, AnAddedRowJoinsItsCategory) {
    list.EnableCategories(true);
    ClickFirstColumn(1);
    EXPECT_EQ(list.InsertItemEx(0, 3), 2) << "a row of y, shown under the expanded y";
    EXPECT_EQ(list.GetItemText(1, 0), "Categoria: y (3 elementi)");
}

TEST_F(GfxListCategoriesTest, FittedTextsEndInDotsAndNeverSplitACharacter) {
    CClientDC dc(&list);
    HGDIOBJ old = dc.SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    const CString text = "上海浦东发展银行";
    SIZE whole{}, dots{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &whole);
    ::GetTextExtentPoint32(dc, "...", 3, &dots);
    EXPECT_STREQ(CGfxListCtrl::FitText(dc, text, whole.cx, 0), text);
    for (int width = dots.cx; width < whole.cx; width += 3) {
        const CString fitted = CGfxListCtrl::FitText(dc, text, width + 4, 4);
        ASSERT_EQ(fitted.Right(3), "...") << width;
        const CString kept = fitted.Left(fitted.GetLength() - 3);
        EXPECT_EQ(kept.GetLength() % 2, 0) << "whole characters only: " << width;
        EXPECT_EQ(text.Left(kept.GetLength()), kept);
        SIZE size{};
        ::GetTextExtentPoint32(dc, fitted, fitted.GetLength(), &size);
        EXPECT_LE(size.cx, width) << width;
    }
    dc.SelectObject(old);
}

TEST_F(GfxListCategoriesTest, TextsAndDeletionsReachEveryRowOfTheDataButNoCategoryRow) {
    list.EnableCategories(true);
    ClickFirstColumn(0);
    list.InsertItemEx(0, 0);
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Categoria: x (3 elementi)", "10", "10", "-3",
                                                 "Categoria: y (2 elementi)"}));
    list.SetTextProvider(nullptr);
    list.SetItemTextEx(1, kTextId, 0, "同");
    EXPECT_EQ(list.GetItemText(1, kTextId), "同");
    EXPECT_EQ(list.GetItemText(2, kTextId), "同");
    EXPECT_EQ(list.GetItemText(3, kTextId), "");
    list.SetItemTextEx(0, kTextId, 0, "不");
    EXPECT_EQ(list.GetItemText(0, kTextId), "") << "a category row keeps its texts";
    list.DeleteItemEx(2, 0);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(list.IsCategoryRow(0) && list.IsCategoryRow(2));
}

} // namespace
