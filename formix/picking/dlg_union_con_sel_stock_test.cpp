#include "formix/picking/condition_field_names.h"
#include "formix/picking/dlg_condition.h"
#include "formix/picking/dlg_formula_browser.h"
#include "formix/picking/dlg_union_con_sel_stock.h"
#include "formix/picking/picking_test_support.h"
#include "formix/picking/union_file.h"

#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::PickingTest;
using picking_testing::StrongCombinedCondition;
using platform::ModalKind;
using platform::testing::ModalAnswers;

class CombinedConditionTest : public PickingTest {
protected:
    // Runs the editor on the condition; steps play the user, then it is closed with OK.
    INT_PTR Edit(UnionSelCondition& condition, bool isNew,
                 const std::function<void(CDlgUnionConSelStock&)>& steps) {
        CDlgUnionConSelStock editor(nullptr);
        editor.SetCondition(&condition, isNew);
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                steps(editor);
                editor.SendMessage(WM_COMMAND, IDOK, 0);
                platform::testing::RunUntilIdle();
                if (editor.ContinueModal())
                    editor.EndModalLoop(IDCANCEL);
            },
            IDCANCEL, CDlgUnionConSelStock::kTemplate);
        return editor.DoModal();
    }
    static CTreeCtrl& Tree(CDlgUnionConSelStock& editor) {
        return *static_cast<CTreeCtrl*>(editor.GetDlgItem(CDlgUnionConSelStock::kTree));
    }
    static std::vector<std::string> Roots(CDlgUnionConSelStock& editor) {
        std::vector<std::string> texts;
        for (HTREEITEM item = Tree(editor).GetRootItem(); item; item = Tree(editor).GetNextSiblingItem(item))
            texts.push_back(Tree(editor).GetItemText(item).GetString());
        return texts;
    }
    static void Press(CDlgUnionConSelStock& editor, int id) { editor.SendMessage(WM_COMMAND, id, 0); }
    std::vector<std::string> Asked() const { return answers.MessageBoxTexts(); }

    ModalAnswers answers;
};

TEST_F(CombinedConditionTest, ANewConditionStartsWithOneOrdinaryGroupThatStays) {
    UnionSelCondition condition;
    answers.Return(ModalKind::MessageBox, IDYES);
    const INT_PTR ended = Edit(condition, true, [&](CDlgUnionConSelStock& editor) {
        EXPECT_EQ(Roots(editor), std::vector<std::string>{"下列条件同时成立"});
        Press(editor, CDlgUnionConSelStock::kAnyHolds);
        EXPECT_EQ(Roots(editor), std::vector<std::string>{"下列条件之一成立"});
        int image = 0;
        int selected = 0;
        Tree(editor).GetItemImage(Tree(editor).GetRootItem(), image, selected);
        EXPECT_EQ(image, 45);
        Press(editor, CDlgUnionConSelStock::kDeleteCondition);
        EXPECT_EQ(Roots(editor).size(), 1u) << "the ordinary group is never deleted";
        editor.SetDlgItemText(CDlgUnionConSelStock::kName, "空的");
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(Asked(), std::vector<std::string>{"组合条件为空，确认是否删除？"});
    EXPECT_EQ(condition.name, "空的");
    ASSERT_EQ(condition.subs.GetSize(), 1);
    EXPECT_EQ(condition.subs[0]->byte1, 0);
}

TEST_F(CombinedConditionTest, NamesAndDayWindowsAreChecked) {
    UnionSelCondition condition;
    answers
        .Return(ModalKind::MessageBox, IDOK)  // empty name
        .Return(ModalKind::MessageBox, IDOK)  // a day missing
        .Return(ModalKind::MessageBox, IDOK)  // to before from
        .Return(ModalKind::MessageBox, IDOK)  // the ordinary group has no window
        .Return(ModalKind::MessageBox, IDNO); // keep the empty condition open
    Edit(condition, true, [&](CDlgUnionConSelStock& editor) {
        Press(editor, IDOK);
        editor.SetDlgItemText(CDlgUnionConSelStock::kFromDays, "5");
        Press(editor, CDlgUnionConSelStock::kAddWindow);
        editor.SetDlgItemText(CDlgUnionConSelStock::kToDays, "3");
        Press(editor, CDlgUnionConSelStock::kAddWindow);
        editor.SetDlgItemText(CDlgUnionConSelStock::kToDays, "10");
        Press(editor, CDlgUnionConSelStock::kAddWindow);
        EXPECT_EQ(Roots(editor),
                  (std::vector<std::string>{"下列条件同时成立", "向前5-10天之间,下列条件同时成立"}));
        Press(editor, CDlgUnionConSelStock::kAllHold);
        EXPECT_EQ(Roots(editor)[1], "向前5-10天之间,下列条件之一成立");
        Tree(editor).SelectItem(Tree(editor).GetRootItem());
        Press(editor, CDlgUnionConSelStock::kResetWindow);
        Tree(editor).SelectItem(Tree(editor).GetNextSiblingItem(Tree(editor).GetRootItem()));
        Press(editor, CDlgUnionConSelStock::kDeleteCondition);
        EXPECT_EQ(Roots(editor).size(), 1u) << "a group with a day window goes";
        editor.SetDlgItemText(CDlgUnionConSelStock::kName, "x");
    });
    EXPECT_EQ(Asked(), (std::vector<std::string>{"名称不能为空！", "请输入天数.", "请输入天数不合法.",
                                                 "基础条件不能设置.", "组合条件为空，确认是否删除？"}));
    EXPECT_EQ(condition.subs.GetSize(), 1);
}

TEST_F(CombinedConditionTest, TheSavedConditionEmptiedInTheEditorLeavesTheTreeAndTheFile) {
    auto strong = StrongCombinedCondition();
    UnionConditionList list;
    list.Add(strong.get());
    ASSERT_EQ(SaveUnionFile(DefaultUnionFilePath(), list), 1);
    bool itemGone = false;
    CDlgCondition picker(nullptr, CDlgCondition::kModePicking, host->window);
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            CTreeCtrlFormula& tree = *picker.Tree();
            HTREEITEM root = tree.FindRoot("组合条件");
            tree.SelectItem(tree.GetChildItem(root));
            picker.SendMessage(WM_COMMAND, CDlgCondition::kChangeUnion, 0);
            itemGone = tree.GetChildItem(root) == nullptr;
            picker.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDlgCondition::kTemplate);
    // The editor on "修改组合&G": the condition's one condition is deleted and the empty one kept.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            auto* editor = static_cast<CDlgUnionConSelStock*>(CWnd::FromHandle(window));
            CTreeCtrl& tree = Tree(*editor);
            tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
            Press(*editor, CDlgUnionConSelStock::kDeleteCondition);
            Press(*editor, IDOK);
        },
        IDCANCEL, CDlgUnionConSelStock::kTemplate);
    answers.Return(ModalKind::MessageBox, IDYES);
    picker.DoModal();
    EXPECT_TRUE(itemGone);
    const CString empty = GetAppPath() + "empty.exp";
    ASSERT_EQ(SaveUnionFile(empty, UnionConditionList()), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(DefaultUnionFilePath().GetString())),
              platform::testing::ReadTestFile(platform::NativePath(empty.GetString())));
}

} // namespace

// Conditions come from the formula data browser: added as often as chosen, changed in place.
class CombinedConditionBrowsingTest : public CombinedConditionTest {
protected:
    void SetUp() override {
        CombinedConditionTest::SetUp();
        trees = std::make_unique<picking_testing::KindTrees>(host->window);
        trees->Add("UP12", 2, "C>12;");
        trees->Add("SYSTEM", 4, "ENTERLONG:C>12;");
    }
    void TearDown() override {
        trees.reset();
        CombinedConditionTest::TearDown();
    }
    // The next browser chooses the formula and closes with OK.
    void Browse(const char* formula) {
        answers.Act(
            ModalKind::Dialog,
            [formula](HWND window) {
                auto* browser = static_cast<CDlgFormulaBrowser*>(CWnd::FromHandlePermanent(window));
                picking_testing::Choose(*browser, formula);
                browser->SendMessage(WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgFormulaBrowser::kTemplate);
    }
    static std::vector<std::string> Rows(CDlgUnionConSelStock& editor) {
        std::vector<std::string> texts;
        CTreeCtrl& tree = Tree(editor);
        for (HTREEITEM item = tree.GetChildItem(tree.GetRootItem()); item; item = tree.GetNextSiblingItem(item))
            texts.push_back(tree.GetItemText(item).GetString());
        return texts;
    }

    std::unique_ptr<picking_testing::KindTrees> trees;
};

TEST_F(CombinedConditionBrowsingTest, TheSameConditionAddedTwiceGivesTwoRows) {
    UnionSelCondition condition;
    Browse("UP12");
    Browse("UP12");
    Edit(condition, true, [&](CDlgUnionConSelStock& editor) {
        editor.SetDlgItemText(CDlgUnionConSelStock::kName, "两次");
        Press(editor, CDlgUnionConSelStock::kAddCondition);
        Press(editor, CDlgUnionConSelStock::kAddCondition);
        const std::string row = DescribePickingCondition(condition.subs[0]->conditions[0]).GetString();
        EXPECT_EQ(Rows(editor), (std::vector<std::string>{row, row}));
    });
    ASSERT_EQ(condition.subs.GetSize(), 1);
    ASSERT_EQ(condition.subs[0]->conditions.GetSize(), 2);
    for (SingleSelCondition* added : {condition.subs[0]->conditions[0], condition.subs[0]->conditions[1]}) {
        EXPECT_EQ(added->formulaName, "UP12");
        EXPECT_EQ(added->type, 2);
        EXPECT_EQ(added->compare.kind, 8);
    }
    EXPECT_EQ(answers.Pending(), 0u);
}

// "修改条件&X" and a double click open the browser on the selected row's condition only.
TEST_F(CombinedConditionBrowsingTest, ChangingARowRewritesItsConditionAndText) {
    std::unique_ptr<UnionSelCondition> condition = StrongCombinedCondition();
    Browse("SYSTEM");
    Browse("UP12");
    Edit(*condition, false, [&](CDlgUnionConSelStock& editor) {
        CTreeCtrl& tree = Tree(editor);
        EXPECT_FALSE(editor.GetDlgItem(CDlgUnionConSelStock::kModifyCondition)->IsWindowEnabled());
        Press(editor, CDlgUnionConSelStock::kModifyCondition);
        EXPECT_EQ(answers.Pending(), 2u) << "no row chosen: no browser";
        tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
        EXPECT_TRUE(editor.GetDlgItem(CDlgUnionConSelStock::kModifyCondition)->IsWindowEnabled());
        Press(editor, CDlgUnionConSelStock::kModifyCondition);
        EXPECT_EQ(Rows(editor), std::vector<std::string>{
                                    DescribePickingCondition(condition->subs[0]->conditions[0]).GetString()});
        EXPECT_EQ(condition->subs[0]->conditions[0]->formulaName, "SYSTEM");
        NMHDR click{tree.GetSafeHwnd(), CDlgUnionConSelStock::kTree, NM_DBLCLK};
        editor.SendMessage(WM_NOTIFY, CDlgUnionConSelStock::kTree, reinterpret_cast<LPARAM>(&click));
    });
    ASSERT_EQ(condition->subs[0]->conditions.GetSize(), 1);
    EXPECT_EQ(condition->subs[0]->conditions[0]->formulaName, "UP12");
    EXPECT_EQ(condition->subs[0]->conditions[0]->compare.kind, 8);
    EXPECT_EQ(answers.Pending(), 0u);
}
