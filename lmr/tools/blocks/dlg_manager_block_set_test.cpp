/*
 * Drives the tab manager dialog through its own buttons and compares the rows it shows with what
 * it leaves on disk. The fixture seeds three tab lines, and each test runs the dialog modally with
 * a callback that selects a row, queues the answers for the boxes to come and then presses a
 * button. Rows must be read inside that callback, while the list window exists; files can be read
 * afterwards as well.
 */
#include "lmr/tools/blocks/dlg_manager_block_set.h"

#include "lmr/tools/blocks/blocks_test_support.h"

#include "lmr/grid/tree_display_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace blocks_testing;

class BlockTabsTest : public BlockDialogTest {
protected:
    // The base set-up comes first, and the three lines are added in the order the rows are
    // expected in. "悬浮看盘板块" gets a tab line here but has no key in the "自定义板块" section, as the
    // rename test's last check shows.
    void SetUp() override {
        BlockDialogTest::SetUp();
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, const char*>>{{"自选商品", "82;300;6000;自选"},
                                                              {"关注一", "82;300;6000;自选"},
                                                              {"悬浮看盘板块", "1;2;3;4"}})
            WriteIniString("自选", name, value, ReportTabFile());
    }
    // Joins key and value in file order, so one comparison covers the order of the tabs and the
    // values that must travel with them.
    std::vector<std::string> TabLines() {
        std::vector<std::string> lines;
        for (const std::string& key : Keys("自选", ReportTabFile()))
            lines.push_back(key + "=" + ReadIniText("自选", key.c_str(), "", ReportTabFile()).GetString());
        return lines;
    }
    static std::vector<std::string> RowsWithKinds(CListCtrl& list) {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(std::string(list.GetItemText(row, 0)) + "/" +
                           list.GetItemText(row, 1).GetString());
        return rows;
    }
    static void Select(CListCtrl& list, int row) {
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The rename dialog.
    void AnswerNewName(const char* name) { AnswerNameIn<CDlgNewBlockNameSet>(name); }
};

// The first two cases press against an end: row 0 up and row 2 down must leave the lines as they
// were. Row 1 up swaps the first two lines, and row 1 down swaps the last two.
TEST_F(BlockTabsTest, MovesAreWrittenAtOnceAndTheEndsStay) {
    const std::vector<std::string> start{"自选商品=82;300;6000;自选", "关注一=82;300;6000;自选",
                                         "悬浮看盘板块=1;2;3;4"};
    const struct {
        int row;
        UINT button;
        std::vector<std::string> lines;
    } cases[] = {
        {0, CDlgManagerBlockSet::kMoveUp, start},
        {2, CDlgManagerBlockSet::kMoveDown, start},
        {1, CDlgManagerBlockSet::kMoveUp, {start[1], start[0], start[2]}},
        {1, CDlgManagerBlockSet::kMoveDown, {start[0], start[2], start[1]}},
    };
    for (const auto& c : cases) {
        // An earlier case's move stays in the file, so each case writes the starting order again;
        // the row check below would fail otherwise.
        ASSERT_TRUE(WriteSelfSelectSection({"自选商品", "关注一"}));
        WriteIniString("自选", "悬浮看盘板块", "1;2;3;4", ReportTabFile());
        CDlgManagerBlockSet dialog(nullptr);
        std::vector<std::string> rows;
        std::vector<std::string> written;
        Run(dialog, [&] {
            rows = RowsWithKinds(dialog.TabList());
            Select(dialog.TabList(), c.row);
            Press(dialog, c.button);
            written = TabLines();
        });
        EXPECT_EQ(rows, (std::vector<std::string>{"自选商品/系统板块", "关注一/自建板块",
                                                  "悬浮看盘板块/自建板块"}));
        EXPECT_EQ(written, c.lines) << c.row << " " << c.button;
    }
}

// The codes are read before the rename because the old block file is gone afterwards. The renamed
// line keeps both its place and its value "82;300;6000;自选".
TEST_F(BlockTabsTest, ARenameMovesTheFileTheKeyAndTheTabLine) {
    const std::vector<CodeInfo> follow = Codes("关注一");
    CDlgManagerBlockSet dialog(nullptr);
    std::vector<std::string> rows;
    Run(dialog, [&] {
        Select(dialog.TabList(), 1);
        AnswerNewName("关注二");
        Press(dialog, CDlgManagerBlockSet::kRenameBlock);
        rows = pickers_testing::Rows(dialog.TabList());
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"自选商品", "关注二", "悬浮看盘板块"}));
    EXPECT_EQ(TabLines(), (std::vector<std::string>{"自选商品=82;300;6000;自选", "关注二=82;300;6000;自选",
                                                    "悬浮看盘板块=1;2;3;4"}));
    EXPECT_FALSE(BlockFileExists("关注一"));
    EXPECT_EQ(Codes("关注二"), follow);
    EXPECT_EQ(Keys("自定义板块", UserDefinitions()), (std::vector<std::string>{"自选商品", "关注二"}));
}

// The confirmation comes before the refusal, so a protected row needs a queued IDYES too and
// yields three texts: confirm, no delete, no rename. Rows 0 and 2 stay, hence row 1 is still "关注一"
// when its turn comes and adds only the seventh text.
TEST_F(BlockTabsTest, ADeleteRemovesTheTabAndTheBlockAndProtectedBlocksStay) {
    CDlgManagerBlockSet dialog(nullptr);
    Run(dialog, [&] {
        for (int row : {0, 2}) {
            Select(dialog.TabList(), row);
            answers.Return(ModalKind::MessageBox, IDYES);
            Press(dialog, CDlgManagerBlockSet::kDeleteBlock);
            Press(dialog, CDlgManagerBlockSet::kRenameBlock);
        }
        Select(dialog.TabList(), 1);
        answers.Return(ModalKind::MessageBox, IDYES);
        Press(dialog, CDlgManagerBlockSet::kDeleteBlock);
    });
    EXPECT_EQ(answers.MessageBoxTexts(),
              (std::vector<std::string>{"请确认是否删除？", "系统板块不能删除!", "系统板块不能改名!",
                                        "请确认是否删除？", "系统板块不能删除!", "系统板块不能改名!",
                                        "请确认是否删除？"}));
    EXPECT_EQ(TabLines(), (std::vector<std::string>{"自选商品=82;300;6000;自选", "悬浮看盘板块=1;2;3;4"}));
    EXPECT_FALSE(BlockFileExists("关注一"));
    EXPECT_TRUE(BlockFileExists("自选商品"));
    EXPECT_EQ(Keys("自定义板块", UserDefinitions()), std::vector<std::string>{"自选商品"});
}

} // namespace
