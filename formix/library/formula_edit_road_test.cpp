// The edit dialog as a user meets it: opened from the manager's buttons, fields typed by keys,
// buttons clicked, the formula tested, saved, and read back.
#include "formix/library/formula_edit_test_support.h"

namespace {

using formula_edit_testing::FormulaEditRoadTest;
using formula_edit_testing::kManagerModify;
using formula_edit_testing::kManagerNew;
using formula_edit_testing::Notice;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

// The stages build on one another, so their order matters: a failed test, a passing test, OK, 修改
// and a restart. Each checks what the one before left in the dialog, the host's map and the host's
// recorded notices.
TEST_F(FormulaEditRoadTest, ANewIndicatorIsTypedTestedSavedAndOpenedAgain) {
    Start();
    ClickItem(Manager(), kManagerNew);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Caption(), "技术指标-新建");
    EXPECT_TRUE(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kSubChartRadio));
    EXPECT_FALSE(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kOverlayRadio));
    EXPECT_FALSE(Enabled(Manager(), kManagerNew)) << "the manager rests while the dialog is open";
    EXPECT_EQ(Dialog()->GroupList().GetCount(), 0) << "a tree made from the map has no groups yet";

    // The name goes in with blanks around it and in lower case, yet is looked up as "MA5" from
    // here on, so the dialog has to trim it and raise its case.
    TypeInto(CFormulaEditDialogBase::kNameEdit, " ma5 ");
    TypeInto(CFormulaEditDialogBase::kDescriptionEdit, "五日均线");
    TypeParameterRow(1, {"N", "1", "100", "5"});
    TypeParameterRow(2, {"M", "1", "50", "10"});
    TypeInto(CDlgFormulaEdit::kGroupList, "自定义");
    // The stray + before the first semicolon leaves the expression unfinished, so this source must
    // fail to compile.
    TypeSource("A:MA(CLOSE,N)+;\rB:MA(CLOSE,M);");
    {
        ModalAnswers answers;
        ClickItem(Dialog(), CDlgFormulaEdit::kTestButton);
        EXPECT_FALSE(ErrorRows().empty());
        const std::vector<std::string> boxes = Boxes(answers);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Dialog()->ErrorList()->GetLastResultText().GetString());
    }
    // The failed test must leave no trace outside the dialog: no map entry and no notice to the
    // host.
    EXPECT_EQ(Mapped("MA5"), nullptr);
    EXPECT_TRUE(host.updates.empty());

    TypeSource("A:MA(CLOSE,N);\rB:MA(CLOSE,M);");
    {
        ModalAnswers answers;
        ClickItem(Dialog(), CDlgFormulaEdit::kTestButton);
        EXPECT_EQ(ErrorRows(), (std::vector<std::string>{"公式编译（测试）通过!"}));
        EXPECT_EQ(Boxes(answers), (std::vector<std::string>{"公式编译（测试）通过"}));
    }
    // A passing test already notifies the host before anything is saved. The list is compared
    // whole, so an extra, missing or reordered notice fails.
    EXPECT_EQ(host.updates, (std::vector<Notice>{{0, "MA5"}, {12345, "MA5"}}));
    EXPECT_TRUE(Dialog()->IsWindowVisible()) << "a test leaves the dialog open";

    // Emptied so that the next comparison holds just what OK sends, not the two notices of the
    // test.
    host.updates.clear();
    {
        ModalAnswers answers;
        ClickItem(Dialog(), CDlgFormulaEdit::kOkButton);
        // The same box again shows that OK runs the compile test itself before it closes the
        // dialog.
        EXPECT_EQ(Boxes(answers), (std::vector<std::string>{"公式编译（测试）通过"}));
    }
    EXPECT_FALSE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Dialog()->Accepted(), 1);
    EXPECT_EQ(host.updates, (std::vector<Notice>{{0, "MA5"}, {12345, "MA5"}, {12346, ""}}));
    // Unlike the updates, the drags were not cleared on the way, so this one entry covers
    // everything since the start.
    EXPECT_EQ(host.drags, (std::vector<Notice>{{4099, "MA5"}}))
        << "saved once, the formula is an existing one";
    EXPECT_TRUE(Enabled(Manager(), kManagerNew));

    CExpression* saved = Mapped("MA5");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->kind, 1);
    EXPECT_EQ(saved->description, "五日均线");
    ASSERT_EQ(saved->GetParamCount(), 2);
    EXPECT_EQ(saved->GetParamMap()->GetOrderAt(0)->name, "N");
    EXPECT_EQ(saved->GetParamMap()->GetOrderAt(1)->name, "M");
    CTreeCtrlFormula* indicators = Manager()->FindTreeByKind(1);
    EXPECT_EQ(GroupOf(indicators, saved), "自定义");
    EXPECT_TRUE(FormulaFileExists(FormulaSystemFilePath(kTitleIndicators)));

    // 修改 shows all of it again.
    indicators->SelectFormula(saved);
    ClickItem(Manager(), kManagerModify);
    ASSERT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Caption(), "技术指标-MA5");
    EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kNameEdit), "MA5");
    EXPECT_FALSE(Enabled(Dialog(), CFormulaEditDialogBase::kNameEdit));
    EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kDescriptionEdit), "五日均线");
    // The line break typed as \r reads back as \r\n, here and again after the restart.
    EXPECT_EQ(Source(), "A:MA(CLOSE,N);\r\nB:MA(CLOSE,M);");
    CGridCtrl* grid = Dialog()->m_paramGrid;
    EXPECT_EQ(grid->GetItemText(1, kParamName), "N");
    EXPECT_EQ(grid->GetItemText(1, kParamCurrent), "5");
    EXPECT_EQ(grid->GetItemText(2, kParamName), "M");
    EXPECT_EQ(grid->GetItemText(2, kParamMaximum), "50");
    EXPECT_TRUE(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kSubChartRadio));
    CComboBox& groups = Dialog()->GroupList();
    CString chosenGroup;
    // GetCurSel gives a negative index when nothing is chosen, and GetLBText must not be asked for
    // that row.
    ASSERT_GE(groups.GetCurSel(), 0);
    groups.GetLBText(groups.GetCurSel(), chosenGroup);
    EXPECT_EQ(chosenGroup, "自定义");
    ClickItem(Dialog(), CDlgFormulaEdit::kCancelButton);
    // The OK above left 1 here, so the result belongs to the latest opening and does not add up.
    EXPECT_EQ(Dialog()->Accepted(), 0);
    EXPECT_FALSE(Dialog()->IsWindowVisible());

    // Read back from the files when the library starts again with the formula map emptied.
    ZovCloseCompile(0);
    RunUntilIdle();
    // The empty map proves that the formula found after the next opening came from the files, not
    // from memory.
    EXPECT_EQ(host.Mapped("MA5", 1), nullptr);
    ZovOpenCompile(host.window, nullptr, kOpenPopup);
    CExpValue* reread = host.Mapped("MA5", 1);
    ASSERT_NE(reread, nullptr);
    ASSERT_NE(reread->GetExpression(), nullptr);
    EXPECT_STREQ(reread->GetExpression()->sourceText.GetString(), "A:MA(CLOSE,N);\r\nB:MA(CLOSE,M);");
    EXPECT_EQ(reread->GetExpression()->GetParamCount(), 2);
    EXPECT_EQ(reread->GetExpression()->description, "五日均线");
}

} // namespace
