#include "formix/editor/dlg_estop_period.h"
#include "formix/editor/editor_test_support.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_api.h"

namespace {

using editor_testing::EditorWindowTest;
using platform::testing::RunUntilIdle;

constexpr int kDayBox = CDlgEstopPeriod::kFirstPeriodBox + 6;
constexpr int kWeekBox = CDlgEstopPeriod::kFirstPeriodBox + 7;

class EstopPeriodTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        dialog = new CDlgEstopPeriod(CWnd::FromHandle(parent.hwnd));
        RunUntilIdle();
    }
    void TearDown() override {
        dialog->DestroyWindow();
        delete dialog;
        EditorWindowTest::TearDown();
    }
    CComboBox& List() {
        return *static_cast<CComboBox*>(dialog->GetDlgItem(CDlgEstopPeriod::kDefaultPeriodList));
    }
    std::vector<std::string> Listed() { return platform::testing::ComboBoxRows(List()); }
    std::string Selected() {
        if (List().GetCurSel() < 0)
            return "";
        CString text;
        List().GetLBText(List().GetCurSel(), text);
        return text.GetString();
    }
    // A tick as the user gives it: the box changes and tells the dialog.
    void Click(int box) {
        CWnd* button = dialog->GetDlgItem(box);
        ::SendMessage(button->m_hWnd, BM_SETCHECK,
                      dialog->IsDlgButtonChecked(box) ? BST_UNCHECKED : BST_CHECKED, 0);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(box, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button->m_hWnd));
    }
    void Open() {
        dialog->Reset();
        dialog->ShowWindow(SW_SHOW);
        RunUntilIdle();
    }

    CDlgEstopPeriod* dialog = nullptr;
};

TEST_F(EstopPeriodTest, TicksRebuildTheDefaultListAndMakeTheMask) {
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(Listed().size(), 10u);
    EXPECT_EQ(Selected(), "日线");
    EXPECT_EQ(dialog->GetDefaultPeriod(), 64);

    Open();
    Click(CDlgEstopPeriod::kFirstPeriodBox);
    Click(kWeekBox);
    EXPECT_EQ(dialog->GetForbiddenMask(), 1 | 128);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1分钟线", "5分钟线", "15分钟线", "30分钟线", "60分钟线",
                                                  "日线", "月线", "多日线"}));
    EXPECT_EQ(Selected(), "日线");

    // Choosing another default keeps it through further ticks.
    List().SetCurSel(List().FindStringExact(-1, "月线"));
    Click(CDlgEstopPeriod::kFirstPeriodBox + 1);
    EXPECT_EQ(Selected(), "月线");
    EXPECT_EQ(dialog->GetDefaultPeriod(), 256);
}

TEST_F(EstopPeriodTest, ForbiddingTheDefaultLeavesNoChoiceAndOkAsksForOne) {
    Open();
    Click(kDayBox);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(dialog->GetDefaultPeriod(), 0);
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "请选择默认周期，谢谢！");
    EXPECT_EQ(answers.Requests()[0].caption, "禁用周期");
    EXPECT_TRUE(dialog->IsWindowVisible());

    List().SetCurSel(0);
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(answers.Requests().size(), 1u);
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(EstopPeriodTest, CancelKeepsTheTicksAndOpeningAgainChoosesTheDayUnlessForbidden) {
    Open();
    Click(kWeekBox);
    List().SetCurSel(List().FindStringExact(-1, "月线"));
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetForbiddenMask(), 128);

    Open();
    EXPECT_EQ(Selected(), "日线");
    EXPECT_EQ(dialog->GetForbiddenMask(), 128) << "the boxes keep their ticks through a reset";

    Click(kDayBox);
    List().SetCurSel(List().FindStringExact(-1, "月线"));
    Open();
    EXPECT_EQ(Selected(), "月线");
}

} // namespace
