// Deleting formulas in the manager: into the recycle bin and out of it for good, the questions asked,
// passwords, what the formula map and the trees of other windows keep.
#include "formix/library/formula_edit_test_support.h"
#include "formix/tree/formula_tree_test_support.h"

#include "platform/window/message_box.h"

namespace {

using formula_edit_testing::FormulaEditRoadTest;
using formula_edit_testing::ModalAnswers;
using formula_edit_testing::ModalKind;
using formula_edit_testing::Notice;
using formula_edit_testing::RunUntilIdle;
using formula_tree_testing::ChooseEach;
using formula_tree_testing::FindItemByText;
using formula_tree_testing::TreeOutline;

// The button in the manager's window; the tree's own menu sends the kCmd commands instead.
constexpr int kManagerDelete = 1016;

// Works on the indicator tree alone: a test selects an item by its text, deletes it with the
// question answered, and compares the whole tree as one string, in which braces hold an item's
// children.
class FormulaDeletionTest : public FormulaEditRoadTest {
protected:
    CTreeCtrlFormula* Indicators() { return Manager()->GetTree(0); }
    void Select(const std::string& text) {
        HTREEITEM item = FindItemByText(*Indicators(), text);
        // A failed assertion leaves only this helper: the test runs on with the selection it had
        // before.
        ASSERT_NE(item, nullptr) << text;
        Indicators()->SelectItem(item);
    }
    // The delete button (enabled for formulas under a kind root), or a command of the tree's context
    // menu, with the question answered; the question's text, or empty when none came.
    std::string DeleteSelected(UINT menuCommand = 0, INT_PTR answer = IDYES) {
        // The answer must be waiting before the command is sent, because the question runs inside
        // that call.
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, answer);
        if (menuCommand)
            Indicators()->SendMessage(WM_COMMAND, menuCommand, 0);
        else
            ClickItem(Manager(), kManagerDelete);
        for (const auto& request : answers.Requests()) {
            if (request.kind == ModalKind::MessageBox) {
                EXPECT_EQ(request.caption, "提示：");
                // No is the default button, so a careless Enter deletes nothing.
                EXPECT_EQ(request.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
                return request.text;
            }
        }
        return "";
    }
    std::string Outline() { return TreeOutline(*Indicators()); }
};

TEST_F(FormulaDeletionTest, AFormulaGoesToTheRecycleBinSurvivesAReloadAndIsThenDeletedForGood) {
    AddFormula("MA", 1, "A:MA(CLOSE,5);");
    AddFormula("KDJ", 1, "K:CLOSE;");
    Start();
    Select("MA");
    EXPECT_EQ(DeleteSelected(), "您真的确定删除公式\"MA\"？(将删除到公式回收站里)");
    EXPECT_EQ(Outline(), "技术指标[0]{KDJ[4]},回收站[0]{MA[4]}");
    EXPECT_NE(Mapped("MA"), nullptr) << "a formula in the recycle bin stays in the map";

    // Closing writes the trees to their files and empties the host's maps, so what the next
    // manager shows was read back from the files. The old window must be gone before a new one is
    // made.
    ZovCloseCompile(0);
    RunUntilIdle();
    ZovOpenCompile(host.window, nullptr, kOpenPopup);
    Manager()->ShowWindow(SW_SHOW);
    RunUntilIdle();
    EXPECT_EQ(Outline(), "技术指标[27]*{KDJ[7]},回收站[27]*{MA[27]}");
    // The reload enters the formula under the recycle bin's kind, so a lookup by name and kind 1
    // no longer finds it.
    EXPECT_EQ(Mapped("MA", 1), nullptr) << "it no longer stands for the live formula";
    ASSERT_NE(Mapped("MA", kKindRecycleBin), nullptr);

    Select("MA");
    EXPECT_FALSE(Enabled(Manager(), kManagerDelete)) << "the recycle bin's formulas go by the menu";
    EXPECT_EQ(DeleteSelected(kCmdDeleteFormula),
              "您真的确定删除公式\"MA\"？(公式回收站里的删除将是永久删除)");
    EXPECT_EQ(Outline(), "技术指标[27]*{KDJ[7]},回收站[27]*");
    EXPECT_EQ(Mapped("MA", kKindRecycleBin), nullptr);
    EXPECT_NE(Mapped("KDJ"), nullptr);
}

TEST_F(FormulaDeletionTest, AFormulaSavedFromTheRecycleBinLeavesTheMapWhenDeletedBeforeAReload) {
    AddFormula("MA", 1, "A:CLOSE;");
    Start();
    Select("MA");
    DeleteSelected();
    // Saving gives it the recycle bin's kind while its entry keeps the key it had.
    Manager()->SaveAllTrees();
    Select("MA");
    // The entry is still keyed by kind 1 while its formula now says recycle bin. A removal that
    // looked only under the formula's present kind would leave the entry behind.
    DeleteSelected(kCmdDeleteFormula);
    EXPECT_EQ(Mapped("MA"), nullptr);
    EXPECT_EQ(host.maps[kHostFormulaTable]->GetOrderCount(), 0);
}

TEST_F(FormulaDeletionTest, AGroupGoesWithItsFormulasInTheirOrder) {
    AddFormula("MA", 1, "A:CLOSE;");
    AddFormula("EMA", 1, "A:CLOSE;");
    AddFormula("KDJ", 1, "A:CLOSE;");
    Start();
    CTreeCtrlFormula* tree = Indicators();
    HTREEITEM group = tree->FindOrAddGroup("均线");
    // The move order is EMA, then MA, and the outlines below must keep it, in the group and later
    // in the recycle bin.
    for (const char* name : {"EMA", "MA"})
        tree->MoveFormulaToGroup(FindItemByText(*tree, name), group, "", 0);
    Select("均线");
    EXPECT_EQ(DeleteSelected(kCmdDeleteGroup), "您真的确定删除公式组\"均线\"？(将删除到公式回收站里)");
    EXPECT_EQ(Outline(), "技术指标[0]{KDJ[4]},回收站[0]{均线[2]{EMA[4],MA[4]}}");
    // Its records moved with the items: the formulas are found where they now stand.
    CTreeGroup* moved = tree->FindItemData(Mapped("MA"), FALSE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(tree->GetItemText(tree->GetParentItem(moved->item)), "均线");

    Select("均线");
    EXPECT_EQ(DeleteSelected(kCmdDeleteGroup),
              "您真的确定删除公式组\"均线\"？(公式回收站里的删除将是永久删除)");
    // Deleting the group for good takes out its formulas' map entries as well; the first deletion
    // had left them in place.
    EXPECT_EQ(Outline(), "技术指标[0]{KDJ[4]},回收站[0]");
    EXPECT_EQ(Mapped("MA"), nullptr);
    EXPECT_EQ(Mapped("EMA"), nullptr);
}

TEST_F(FormulaDeletionTest, RootsStayAndANoKeepsTheFormula) {
    AddFormula("MA", 1, "A:CLOSE;");
    Start();
    // The question, if one comes, is answered with yes, and still neither root may go. The outline
    // at the end covers both roots and the refused deletion.
    for (const char* root : {kTitleIndicators, kTitleRecycleBin}) {
        Select(root);
        DeleteSelected(kCmdDeleteGroup);
    }
    Select("MA");
    DeleteSelected(0, IDNO);
    EXPECT_EQ(Outline(), "技术指标[0]{MA[4]},回收站[0]");
}

TEST_F(FormulaDeletionTest, AProtectedFormulaIsAskedForItsPasswordBeforeTheEditorWasEverOpened) {
    AddFormula("LOCKED", 1, "A:CLOSE;", 0, "abc");
    Start();
    ASSERT_EQ(Dialog(), nullptr);
    Select("LOCKED");
    {
        ModalAnswers answers;
        // Two windows come one after the other: the question first, then the password dialog.
        answers.Return(ModalKind::MessageBox, IDYES);
        answers.Return(ModalKind::Dialog, IDCANCEL, CInputPassPwD::kTemplate);
        ClickItem(Manager(), kManagerDelete);
        // Nothing left over means that both answers were used, so the password really was asked
        // for.
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_EQ(Outline(), "技术指标[0]{LOCKED[4]},回收站[0]") << "cancelled: not moved";
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsWindowVisible()) << "made hidden to ask";
    {
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDYES);
        // These are virtual key codes; pressed without Shift they type "abc", the formula's
        // password.
        answers.PressKeys(ModalKind::Dialog, {'A', 'B', 'C', VK_RETURN}, IDCANCEL, CInputPassPwD::kTemplate);
        ClickItem(Manager(), kManagerDelete);
    }
    EXPECT_EQ(Outline(), "技术指标[0],回收站[0]{LOCKED[4]}");
    Select("LOCKED");
    {
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDYES);
        // The password given for the move does not count for the final deletion: it is asked for
        // again.
        answers.Return(ModalKind::Dialog, IDCANCEL, CInputPassPwD::kTemplate);
        Indicators()->SendMessage(WM_COMMAND, kCmdDeleteFormula, 0);
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_EQ(Outline(), "技术指标[0],回收站[0]{LOCKED[4]}") << "cancelled: not released";
    EXPECT_NE(Mapped("LOCKED"), nullptr);
}

TEST_F(FormulaDeletionTest, ShiftCtrlDeleteRemovesForGoodAndTheTreesOfOtherWindowsAreFilledAgain) {
    AddFormula("MA", 1, "A:CLOSE;");
    AddFormula("KDJ", 1, "A:CLOSE;");
    AddFormula("TRADE", 4, "A:CLOSE;");
    AddFormula("PICK", 2, "A:CLOSE;");
    Start();
    auto* embedded = reinterpret_cast<CTreeCtrlFormula*>(Request(0x405, CWnd::FromHandle(host.window)));
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(TreeOutline(*embedded), "技术指标[0]{KDJ[7],MA[7]},交易系统[0]{TRADE[4]}");
    Select("MA");
    // The keys go to the window with the focus, so the tree must have it.
    Indicators()->SetFocus();
    {
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDYES);
        PressShiftCtrlDelete();
        // This way has a question of its own, without a word about the recycle bin, as the formula
        // skips it.
        EXPECT_EQ(Boxes(answers), (std::vector<std::string>{"您真的确定删除\"MA\"？(y/n)"}));
    }
    EXPECT_EQ(Outline(), "技术指标[0]{KDJ[4]},回收站[0]");
    EXPECT_EQ(Mapped("MA"), nullptr);
    EXPECT_EQ(TreeOutline(*embedded), "技术指标[0]{KDJ[7]},交易系统[0]{TRADE[4]}");
    // Every item left is chosen as a user would, with nothing freed behind it.
    host.drags.clear();
    ChooseEach(*embedded, {"KDJ", "TRADE"});
    // Each choice sends two notices: 4109 without a formula, then 4098 with the chosen one.
    EXPECT_EQ(host.drags, (std::vector<Notice>{{4109, ""}, {4098, "KDJ"}, {4109, ""}, {4098, "TRADE"}}));
}

TEST_F(FormulaDeletionTest, AFormulaStillShownUnderAKindRootKeepsItsEntry) {
    // Goes to the host directly because the test needs the map entry, not the formula in it.
    CExpValue* value = host.AddFormula("MA", 1, "A:CLOSE;");
    Start();
    Select("MA");
    DeleteSelected();
    // The same formula shown again under the kind root, as after a paste.
    Indicators()->InsertFormulaItem(kTitleIndicators, 1, "", value, nullptr, 0);
    HTREEITEM bin = Indicators()->FindRoot(kTitleRecycleBin);
    // Two items now carry the text "MA", so the one in the recycle bin is reached through its root
    // and not by name.
    Indicators()->SelectItem(Indicators()->GetChildItem(bin));
    DeleteSelected(kCmdDeleteFormula);
    EXPECT_EQ(Outline(), "技术指标[0]{MA[7]},回收站[0]");
    // Only the recycle bin's item goes. The entry is still in use by the item under the kind root,
    // which would otherwise point to a freed formula.
    EXPECT_EQ(host.Mapped("MA", 1), value);
}

} // namespace
