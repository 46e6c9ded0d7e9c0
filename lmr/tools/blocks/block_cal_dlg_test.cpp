/*
 * Drives the block calculation dialog with scripted choices over three small blocks written for
 * each test. The cases cover the members and order of each operation, the pruning of a result and
 * its addition to another block, and the messages for missing operands. Compute goes through the
 * whole sequence a user would, and the expected rows are given as indexes into s, the demo codes
 * the blocks are built from.
 */
#include "lmr/tools/blocks/block_cal_dlg.h"

#include "lmr/tools/blocks/blocks_test_support.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace blocks_testing;
using pickers_testing::Rows;

class BlockCalTest : public BlockDialogTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the codes and the block files below are made from
        // what it prepares.
        BlockDialogTest::SetUp();
        s = DemoSelfSelectCodes(model);
        CodeInfo anyMarket = s[3];
        // A copy of s[3] without its market, so that block 丙 holds one full key and one that can
        // match by code alone.
        anyMarket.market = 0;
        for (const auto& [block, codes] :
             {std::pair<const char*, std::vector<CodeInfo>>{"甲", {s[0], s[1], s[2]}},
              {"乙", {s[2], s[3], s[4], s[1]}},
              {"丙", {s[0], anyMarket}}}) {
            ASSERT_TRUE(WriteBlockFile(block, codes));
            WriteIniString("自定义板块", block, "", UserDefinitions());
        }
    }
    static void SetOperation(CBlockCalDlg& dialog, int operation) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(CBlockCalDlg::kOperation));
        box->SetCurSel(operation);
        // SetCurSel sends no CBN_SELCHANGE, so the notice is sent by hand; without it the dialog
        // would go on computing with its initial union.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CBlockCalDlg::kOperation, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(box->m_hWnd));
    }
    void Compute(CBlockCalDlg& dialog, const char* first, int operation, const char* second) {
        // Each answer is queued before the press that opens the modal chooser, as the press does
        // not return until the chooser has closed.
        AnswerBlock(first);
        Press(dialog, CBlockCalDlg::kChooseFirst);
        AnswerBlock(second);
        Press(dialog, CBlockCalDlg::kChooseSecond);
        SetOperation(dialog, operation);
        Press(dialog, CBlockCalDlg::kCompute);
    }
    static std::string ResultText(CBlockCalDlg& dialog) {
        return platform::testing::DialogItemText(dialog.m_hWnd, CBlockCalDlg::kResultText);
    }
    std::vector<CodeInfo> s;
};

TEST_F(BlockCalTest, TheOperationsListTheirInstrumentsInTheirOrder) {
    // The intersection of 甲 and 乙 is expected as 2, 1 because it follows the second block, which
    // holds s[2] first and s[1] last. In the union, s[1] and s[2] appear once, at their places in
    // the first block.
    const struct {
        const char* first;
        int operation;
        const char* second;
        std::vector<int> members;
    } cases[] = {
        {"甲", CBlockCalDlg::kUnion, "乙", {0, 1, 2, 3, 4}},
        {"甲", CBlockCalDlg::kDifference, "乙", {0}},
        {"甲", CBlockCalDlg::kIntersection, "乙", {2, 1}},
        // A code held without its market matches by its six characters.
        {"丙", CBlockCalDlg::kIntersection, "乙", {3}},
        {"甲", CBlockCalDlg::kUnion, "甲", {0, 1, 2}},
        {"甲", CBlockCalDlg::kDifference, "甲", {}},
    };
    // A new dialog for each case keeps choices, operation and result from carrying over to the
    // next.
    for (const auto& c : cases) {
        CBlockCalDlg dialog(nullptr);
        std::vector<std::string> rows;
        std::string text;
        bool computeEnabled = true;
        Run(dialog, [&] {
            Compute(dialog, c.first, c.operation, c.second);
            rows = Rows(dialog.ResultList());
            text = ResultText(dialog);
            computeEnabled = dialog.GetDlgItem(CBlockCalDlg::kCompute)->IsWindowEnabled() != FALSE;
        });
        std::vector<std::string> expected;
        // The length of six is given explicitly, so the text does not depend on a terminator after
        // the code.
        for (int member : c.members)
            expected.emplace_back(s[static_cast<size_t>(member)].code, 6);
        EXPECT_EQ(rows, expected) << c.first << c.operation << c.second;
        CString counted;
        counted.Format("计算结果:共 %4d 只股票", static_cast<int>(c.members.size()));
        EXPECT_EQ(text, counted.GetString());
        EXPECT_FALSE(computeEnabled);
    }
}

TEST_F(BlockCalTest, TheResultIsPrunedAndAddedToTheChosenBlockInOrder) {
    const std::vector<CodeInfo> follow = Codes("关注一");
    CBlockCalDlg dialog(nullptr);
    std::string afterNo;
    std::string afterOne;
    Run(dialog, [&] {
        Compute(dialog, "甲", CBlockCalDlg::kUnion, "乙");
        // Nothing selected: the whole result would go, and No keeps it.
        for (int row = 0; row < dialog.ResultList().GetItemCount(); ++row)
            dialog.ResultList().SetItemState(row, 0, LVIS_SELECTED);
        // No keeps all five rows of the union, yet the handler still rewrites the text, so afterNo
        // shows a count of 5.
        answers.Return(ModalKind::MessageBox, IDNO);
        Press(dialog, CBlockCalDlg::kDeleteStocks);
        afterNo = ResultText(dialog);
        // Row 1 of the union is s[1]; deleting it leaves s[0], s[2], s[3], s[4], the order in
        // which they are expected after the target block's own codes.
        dialog.ResultList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Press(dialog, CBlockCalDlg::kDeleteStocks);
        afterOne = ResultText(dialog);
        AnswerBlock("关注一");
        Press(dialog, CBlockCalDlg::kAddToBlock);
    });
    EXPECT_EQ(afterNo, "删除结果:还有    5 只股票");
    EXPECT_EQ(afterOne, "删除结果:还有    4 只股票");
    std::vector<CodeInfo> expected = follow;
    for (size_t member : {0u, 2u, 3u, 4u})
        expected.push_back(s[member]);
    EXPECT_EQ(Codes("关注一"), expected);
    EXPECT_EQ(Codes("甲"), (std::vector<CodeInfo>{s[0], s[1], s[2]})) << "the operands stay";
}

TEST_F(BlockCalTest, ComputingWithoutBothBlocksSaysWhichIsMissing) {
    CBlockCalDlg dialog(nullptr);
    Run(dialog, [&] {
        // Computing is disabled until both blocks are chosen, so the button is enabled by hand to
        // reach the check inside the handler.
        dialog.GetDlgItem(CBlockCalDlg::kCompute)->EnableWindow(TRUE);
        Press(dialog, CBlockCalDlg::kCompute);
        AnswerBlock("甲");
        Press(dialog, CBlockCalDlg::kChooseFirst);
        dialog.GetDlgItem(CBlockCalDlg::kCompute)->EnableWindow(TRUE);
        Press(dialog, CBlockCalDlg::kCompute);
    });
    // The first press finds neither operand and the second only the second one missing, so the two
    // texts differ. Neither press puts a row in the list.
    EXPECT_EQ(answers.MessageBoxTexts(), (std::vector<std::string>{"请选择两个股票组合!", "请选择组合二!"}));
    EXPECT_TRUE(Rows(dialog.ResultList()).empty());
}

} // namespace
