#include "common/controls/gfx_category_manager.h"

#include "common/controls/gfx_list_test_support.h"

namespace {

// Rows 100.. whose number decides the category: below 10 "小", else "大".
class GfxCategoryManagerTest : public GfxListTest {
protected:
    void SetUp() override {
        GfxListTest::SetUp();
        Fill({{"3", "", "c"}, {"12", "", "a"}, {"7", "", "b"}});
        small = manager.AddNumberCategory("小", 0, 10);
        big = manager.AddNumberCategory("大", 10, 100);
        manager.SetCallbacks(
            [](CGfxCategoryManager& m, DWORD_PTR& row) {
                m.AddRowToCategory(m.FindNumberCategory(kNumbers[row - 100]), row);
            },
            nullptr);
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const DWORD_PTR data = list.GetItemData(i);
            rows.emplace_back(manager.FindCategoryOfData(data) >= 0 ? std::string(list.GetItemText(i, 0))
                                                                    : std::to_string(data));
        }
        return rows;
    }
    static constexpr double kNumbers[] = {3, 12, 7, 50};
    CGfxCategoryManager manager;
    int small = -1, big = -1;
};

TEST_F(GfxCategoryManagerTest, CaptionsCountTheRowsWithTheirEnding) {
    const struct {
        int rows;
        const char* caption;
    } cases[] = {{0, "Categoria: 空 (0 elementi)"},
                 {1, "Categoria: 空 (1 elemento)"},
                 {2, "Categoria: 空 (2 elementi)"}};
    for (const auto& c : cases) {
        const int index = manager.AddTextCategory("空", "x");
        for (int i = 0; i < c.rows; ++i)
            manager.AddRowToCategory(index, 1);
        EXPECT_STREQ(manager.Caption(index), c.caption);
    }
}

TEST_F(GfxCategoryManagerTest, FindingTakesTheFirstMatchAndUpperBoundsAreExclusive) {
    const int text = manager.AddTextCategory("文字", "abc");
    const int date = manager.AddDateCategory("日期", 1000, 2000);
    EXPECT_EQ(manager.FindNumberCategory(9.99), small);
    EXPECT_EQ(manager.FindNumberCategory(10), big);
    EXPECT_EQ(manager.FindNumberCategory(100), -1);
    EXPECT_EQ(manager.FindNumberCategory(-1), -1);
    EXPECT_EQ(manager.FindTextCategory("abc"), text);
    EXPECT_EQ(manager.FindTextCategory("ABC"), -1);
    EXPECT_EQ(manager.FindDateCategory(1000), date);
    EXPECT_EQ(manager.FindDateCategory(2000), -1);
    EXPECT_EQ(manager.FindCategoryOfData(100), -1);
}

TEST_F(GfxCategoryManagerTest, RowsGoUnderTheirCategoriesExpandCollapseAndComeBack) {
    manager.BuildCategories(list);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Categoria: 小 (2 elementi)", "Categoria: 大 (1 elemento)"}));
    manager.ExpandCategory(small, 0, list);
    manager.GetCategory(small).expanded = true;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Categoria: 小 (2 elementi)", "100", "102",
                                                "Categoria: 大 (1 elemento)"}));
    manager.ShowCategories(list);
    EXPECT_EQ(Rows().size(), 4u) << "an expanded category shows its rows when shown again";
    manager.CollapseCategory(0, list);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Categoria: 小 (2 elementi)", "Categoria: 大 (1 elemento)"}));
    manager.RestoreRows(list);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"100", "101", "102"}));
    EXPECT_TRUE(manager.GetCategory(small).rows.empty());
}

TEST_F(GfxCategoryManagerTest, AnAddedRowCountsInItsCategoryAndShowsUnderAnExpandedOne) {
    manager.GetCategory(big).expanded = true;
    manager.BuildCategories(list);
    EXPECT_EQ(manager.AddRow(list, 103), 2) << "under the expanded category";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Categoria: 小 (2 elementi)", "Categoria: 大 (2 elementi)",
                                                "103", "101"}));
    EXPECT_EQ(manager.SavedRows().back(), 103u);
    CGfxCategoryManager withoutCallback;
    EXPECT_EQ(withoutCallback.AddRow(list, 104), -1);
    EXPECT_TRUE(withoutCallback.SavedRows().empty());
}

TEST_F(GfxCategoryManagerTest, WithoutAPerRowCallbackTheBulkOneNumbersTheRows) {
    std::vector<DWORD_PTR> seen;
    manager.SetCallbacks(nullptr, [&](CGfxCategoryManager& m) {
        seen = m.SavedRows();
        m.AddRowToCategory(small, 0);
    });
    manager.BuildCategories(list);
    EXPECT_EQ(seen, (std::vector<DWORD_PTR>{0, 1, 2}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Categoria: 小 (1 elemento)", "Categoria: 大 (0 elementi)"}));
}

} // namespace
