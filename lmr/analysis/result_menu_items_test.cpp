// A table of results puts the settings of its computation on its page's report menu in place of the
// items of a list of instruments.
#include "lmr/analysis/grid_block_report.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/views/menu_test_support.h"
#include "lmr/views/report_menu.h"

#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

TEST(ResultMenuItemsTest, EachTableOfResultsOffersItsSettingsWhereTheListItemsWere) {
    // Each row holds a function that makes its table, so a table exists only while its own case
    // runs. The settings text is one unbroken run of the menu: a separator, the table's commands
    // in order, then item 30044, so an extra item in between fails the case.
    const struct {
        const char* table;
        std::function<std::unique_ptr<CUOGridTable>()> make;
        const char* settings;
    } cases[] = {
        {"intensity", [] { return std::make_unique<CGridIntensityReport>(); },
         "-, 29920 时间股票设置, 29921 设定强度参数, 30044"},
        {"phase", [] { return std::make_unique<CGridPhaseReport>(); }, "-, 29918 更改参数设置, 30044"},
        {"technical sort", [] { return std::make_unique<CGridTechSortResult>(); },
         "-, 29920 时间股票设置, 29921 更改分析指标, 29919 添加分析指标, 30044"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // CompleteReportMenu changes the menu it is given, so each case loads a fresh one;
        // otherwise the commands of the table before would still be in it.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kReportMenu));
        std::unique_ptr<CUOGridTable> table = c.make();
        table->CompleteReportMenu(menu.GetSubMenu(0));
        const std::string text = DescribeMenu(menu.GetSubMenu(0));
        EXPECT_NE(text.find(c.settings), std::string::npos) << text;
        // Finding the settings does not show that the list's items are gone, so their absence is
        // checked separately.
        for (const char* listItem : {"30033 设置显示字段...", "30039 批量加入自选..."})
            EXPECT_EQ(text.find(listItem), std::string::npos) << listItem << " in " << text;
    }
}

// A block's row is no instrument: its table keeps the block's settings and leaves the instrument's
// commands out.
TEST(ResultMenuItemsTest, TheBlockReportOffersItsSettingsWithoutTheInstrumentsCommands) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kReportMenu));
    CGridBlockReport table;
    table.CompleteReportMenu(menu.GetSubMenu(0));
    const std::string text = DescribeMenu(menu.GetSubMenu(0));
    // rfind from position 0 can match only at the start, so this asks that the menu begin with the
    // return item.
    EXPECT_EQ(text.rfind("30009 返回\tEsc, ", 0), 0u) << text;
    EXPECT_NE(text.find("29935 打开领涨股票, 29936 打开领跌股票, 29872 重新计算, 29921 选择股票分类"),
              std::string::npos)
        << text;
    // Searched by caption without the command id, so an item carrying the text under whatever id
    // fails the test.
    for (const char* instrumentItem : {"分时走势", "技术分析", "个股资料", "加入到自选板块", "加入到板块:"})
        EXPECT_EQ(text.find(instrumentItem), std::string::npos) << instrumentItem << " in " << text;
}

} // namespace
