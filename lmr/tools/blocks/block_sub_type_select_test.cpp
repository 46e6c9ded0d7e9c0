/*
 * Opens the category chooser on the demo store, once with the block definitions in place and once
 * with both files deleted. The callback given to Run collects the rows and the caption while the
 * window is open; the expectations compare them after DoModal has returned, when m_result can be
 * read too.
 */
#include "lmr/tools/blocks/block_sub_type_select.h"

#include "lmr/tools/blocks/blocks_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace blocks_testing;
using pickers_testing::Rows;

class CategoryChoiceTest : public BlockDialogTest {};

TEST_F(CategoryChoiceTest, AllBlocksComeFirstThenTheCategoriesAndOkTakesTheMarkedRow) {
    CBlockSubTypeSelect dialog(nullptr, nullptr);
    std::vector<std::string> rows;
    CString caption;
    ASSERT_EQ(Run(dialog,
                  [&] {
                      dialog.GetWindowText(caption);
                      rows = Rows(dialog.List());
                      Choose(dialog.List(), "地域板块");
                      Press(dialog, IDOK);
                  }),
              IDOK);
    std::vector<std::string> expected{"全部板块股"};
    // The categories are expected in the order DemoBlockGroups gives them, since the vectors are
    // compared position by position.
    for (const auto& [group, names] : DemoBlockGroups())
        expected.push_back(group);
    // The start merged the user's own sections into the block definitions.
    for (const char* user : {"自定义板块", "常用板块"})
        expected.emplace_back(user);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(std::string(caption), "板块类型选择");
    EXPECT_EQ(std::string(dialog.m_result), "地域板块");
}

TEST_F(CategoryChoiceTest, WithoutDefinitionsOnlyAllBlocksIsOfferedAndOkWithoutAMarkStaysOpen) {
    // Both files have to go: ReadStandingDefinitions turns to the user's file when block.def is
    // absent, so deleting block.def alone could still leave categories to list.
    for (const char* file : {"block.def", "UsrDefblock.def"})
        ::DeleteFile(GetBlockFolder() + file);
    CBlockSubTypeSelect dialog(nullptr, "选择");
    std::vector<std::string> rows;
    CString caption;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      dialog.GetWindowText(caption);
                      rows = Rows(dialog.List());
                      // With the mark at -1 OK has no row to take and leaves the dialog open. Run
                      // then cancels it, so the IDCANCEL result is the proof that OK did not close
                      // it.
                      dialog.List().SetSelectionMark(-1);
                      Press(dialog, IDOK);
                  }),
              IDCANCEL);
    EXPECT_EQ(rows, std::vector<std::string>{"全部板块股"});
    EXPECT_EQ(std::string(caption), "选择");
    EXPECT_TRUE(dialog.m_result.IsEmpty());
}

} // namespace
