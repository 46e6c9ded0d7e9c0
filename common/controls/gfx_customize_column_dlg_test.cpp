#include "common/controls/gfx_customize_column_dlg.h"

#include "common/config/ini_file.h"
#include "common/controls/gfx_list_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/control_messages.h"

namespace {

using platform::ModalKind;
using ChooserDlg = CGfxCustomizeColumnDlg;

class GfxCustomizeColumnDlgTest : public GfxListTest {
protected:
    static void Press(HWND dialog, int id) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static void Select(HWND dialog, int box, std::initializer_list<int> rows) {
        SendMessage(GetDlgItem(dialog, box), LB_SETSEL, FALSE, -1);
        for (int row : rows)
            SendMessage(GetDlgItem(dialog, box), LB_SETSEL, TRUE, row);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(box, LBN_SELCHANGE), 0);
    }
    static std::vector<int> Ids(HWND dialog, int box) {
        std::vector<int> ids;
        HWND list = GetDlgItem(dialog, box);
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i)
            ids.push_back(static_cast<int>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        return ids;
    }
    void Choose(std::function<void(HWND)> act) {
        answers.Act(ModalKind::Dialog, std::move(act), IDCANCEL, ChooserDlg::kTemplate);
        list.SendMessage(WM_COMMAND, kGfxChooseColumnsCommand);
        platform::testing::RunUntilIdle();
    }
    CString Stored(const char* key) {
        return ReadIniText("GfxLists\\测试列表", key, "(none)", list.GetColumnManager()->FilePath());
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(GfxCustomizeColumnDlgTest, RemovingAndMovingUpIsAppliedAndSavedOnOk) {
    Choose([](HWND dialog) {
        EXPECT_EQ(Ids(dialog, ChooserDlg::kShownList), (std::vector<int>{1, 2, 3}))
            << "the placeholder has no name";
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        Select(dialog, ChooserDlg::kShownList, {1});
        Press(dialog, ChooserDlg::kRemoveButton);
        EXPECT_EQ(Ids(dialog, ChooserDlg::kAvailableList), (std::vector<int>{2}));
        Select(dialog, ChooserDlg::kShownList, {1});
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, ChooserDlg::kDownButton))) << "the last entry";
        Press(dialog, ChooserDlg::kUpButton);
        EXPECT_EQ(Ids(dialog, ChooserDlg::kShownList), (std::vector<int>{3, 1}));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3, 1}));
    EXPECT_STREQ(Stored("NumDef"), "3");
    EXPECT_STREQ(Stored("DefColId 1"), "3");
}

TEST_F(GfxCustomizeColumnDlgTest, AddedEntriesArriveFromTheLowestUp) {
    const int shown[] = {0, 3};
    list.GetColumnManager()->SetShownColumns(2, shown);
    list.ApplyColumns();
    Choose([](HWND dialog) {
        EXPECT_EQ(Ids(dialog, ChooserDlg::kAvailableList), (std::vector<int>{2, 1}))
            << "sorted: 金额 before 数量";
        Select(dialog, ChooserDlg::kAvailableList, {0, 1});
        Press(dialog, ChooserDlg::kAddButton);
        EXPECT_EQ(Ids(dialog, ChooserDlg::kShownList), (std::vector<int>{3, 1, 2}));
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3})) << "cancel changes nothing";
}

TEST_F(GfxCustomizeColumnDlgTest, OkWithNoColumnWarnsAndKeepsTheDialog) {
    answers.Return(ModalKind::MessageBox, IDOK);
    Choose([](HWND dialog) {
        Select(dialog, ChooserDlg::kShownList, {0, 1, 2});
        Press(dialog, ChooserDlg::kRemoveButton);
        Press(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog));
        Press(dialog, IDCANCEL);
    });
    ASSERT_GE(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "E' necessario inserire almeno una colonna ..");
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(GfxCustomizeColumnDlgTest, RestoreDefaultsForgetsTheStoredColumnsAndLeavesTheScreen) {
    int from = 3, to = 1;
    list.MoveColumn(from, to);
    ASSERT_STREQ(Stored("DefColId 1"), "3");
    Choose([](HWND dialog) { Press(dialog, ChooserDlg::kRestoreButton); });
    EXPECT_STREQ(Stored("NumDef"), "(none)");
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3, 1, 2})) << "until the list is built again";
}

} // namespace
