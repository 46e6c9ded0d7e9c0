/*
 * Tests the category list and the choice by market without a window, then runs the dialog on a
 * file holding one category's entries. Entries are added and moved there, and both the rows after
 * each step and the text finally stored are checked.
 */
#include "lmr/tools/dialogs/dlg_tech_label_setting.h"

#include "lmr/tools/dialogs/dialogs_test_support.h"

#include "common/config/ini_file.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TechLabels = CDlgTechLabelSetting;

TEST(DlgTechLabelSettingTest, WithoutCategoriesTheTenBuiltInOnesAreOfferedAndMatchedByMarket) {
    // No category keys can be read from this path, which makes ReadCategories fall back to its
    // table.
    const std::vector<FunNameAndID> categories =
        TechLabels::ReadCategories(platform::testing::InProgramFolder("none.cfg").c_str());
    ASSERT_EQ(10u, categories.size());
    EXPECT_EQ("上海个股指标", std::string(categories[0].name.GetString()));
    EXPECT_EQ("交叉汇率指标", std::string(categories[9].name.GetString()));
    struct Case {
        WORD market;
        int chosen;
    };
    // 0x1101 meets 0x1100 by market and bourse only; 0x4501 the index futures; 0x2000 nothing.
    for (const Case& c : {Case{0x1101, 0}, Case{0x4501, 6}, Case{0x1004, 2}, Case{0x2000, 0}})
        EXPECT_EQ(c.chosen, TechLabels::ChooseCategory(categories, c.market)) << std::hex << c.market;
}

TEST(DlgTechLabelSettingTest, TheFilesCategoriesSkipEmptyNamesAndZeroWords) {
    // Four keys, two categories: 0 is dropped for its zero market word and 1200 for its empty
    // name.
    const std::string file = platform::testing::WriteTestFile(
        "AdvanceFile.cfg", "[底部指标分类设置]\r\n1101=沪A\r\n0=零\r\n1200=\r\n8100=汇率\r\n");
    const std::vector<FunNameAndID> categories = TechLabels::ReadCategories(file.c_str());
    ASSERT_EQ(2u, categories.size());
    EXPECT_EQ(0x1101, categories[0].id);
    EXPECT_EQ("汇率", std::string(categories[1].name.GetString()));
}

using DlgTechLabelSettingDialogTest = dialogs_testing::ListSettingDialogTest;

TEST_F(DlgTechLabelSettingDialogTest, EntriesAreAddedOnceMovedAndWrittenAtOnce) {
    // There is no category section, so the built-in categories apply; the dialog opens on the
    // first, whose key is the one written here.
    const std::string file = platform::testing::WriteTestFile(
        "AdvanceFile.cfg", "[底部指标列表标签]\r\n上海个股指标-1100=MACD;KDJ-随机指标;\r\n");
    TechLabels dialog(nullptr);
    dialog.file = file.c_str();
    const Steps steps = {
        [&](HWND) {
            // "macd" equals the listed MACD apart from case and adds no row; RSI becomes row 2.
            dialog.AddEntry("macd");
            dialog.AddEntry("RSI");
        },
        [](HWND window) {
            Mark(window, 2);
            Press(window, TechLabels::kDown); // the last row stays
        },
        [](HWND window) { Press(window, TechLabels::kUp); },
    };
    const RowsSeen seen = RowsAfterSteps(dialog, steps);
    // The rows before any step come first, then those after each step. Down on the last row
    // changes nothing; Up swaps RSI with the KDJ entry.
    const RowsSeen expected = {{"MACD", "KDJ-随机指标"},
                               {"MACD", "KDJ-随机指标", "RSI"},
                               {"MACD", "KDJ-随机指标", "RSI"},
                               {"MACD", "RSI", "KDJ-随机指标"}};
    EXPECT_EQ(expected, seen);
    // The stored text follows the final row order, with a semicolon after the last entry too.
    EXPECT_EQ(
        "MACD;RSI;KDJ-随机指标;",
        std::string(ReadIniText("底部指标列表标签", "上海个股指标-1100", "", file.c_str()).GetString()));
}

} // namespace
