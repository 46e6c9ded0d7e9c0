/*
 * Runs the batch dialog with scripted clicks and checks that the add button follows the ticks and
 * that the ticked rows are appended to the chosen block.
 */
#include "lmr/tools/blocks/block_batch.h"

#include "lmr/tools/blocks/blocks_test_support.h"
#include "lmr/tools/blocks/instrument_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace blocks_testing;

class BatchAddTest : public BlockDialogTest {};

TEST_F(BatchAddTest, ATickEnablesTheAddAndOnlyTheTickedRowsGoInRowOrder) {
    // The page shows no table here: the rows are given as the page would give them.
    const std::vector<CodeInfo> own = DemoSelfSelectCodes(model);
    const std::vector<CodeInfo> follow = Codes("关注一");
    CBlockBatch dialog(nullptr);
    std::vector<bool> enabled;
    Run(dialog, [&] {
        CListCtrl& list = dialog.List();
        for (size_t i = 0; i < 4; ++i)
            AppendInstrumentRow(list, Stock(own[i]), 0);
        CWnd* add = dialog.GetDlgItem(CBlockBatch::kAddToBlock);
        enabled.push_back(add->IsWindowEnabled() != FALSE);
        // Row 2 is ticked before row 0, so the expected own[0], own[2] shows that row order counts
        // and not click order.
        for (int row : {2, 0}) {
            CRect code;
            list.GetItemRect(row, &code, LVIR_LABEL);
            platform::testing::Click(list.m_hWnd, code.CenterPoint());
        }
        enabled.push_back(add->IsWindowEnabled() != FALSE);
        // The answer is queued before the press because the press opens the modal chooser, which
        // has to find it waiting.
        AnswerBlock("关注一");
        Press(dialog, CBlockBatch::kAddToBlock);
        Press(dialog, CBlockBatch::kClearAll);
        enabled.push_back(add->IsWindowEnabled() != FALSE);
    });
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
    std::vector<CodeInfo> expected = follow;
    expected.push_back(own[0]);
    expected.push_back(own[2]);
    EXPECT_EQ(Codes("关注一"), expected) << "the chooser adds nothing of its own";
}

} // namespace
