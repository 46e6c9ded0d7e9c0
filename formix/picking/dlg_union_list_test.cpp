#include "formix/picking/condition_field_names.h"
#include "formix/picking/dlg_formula_browser.h"
#include "formix/picking/dlg_union_list.h"
#include "formix/picking/sel_union_dlg.h"
#include "formix/picking/picking_test_support.h"

#include "formix/editor/dlg_input_union_name.h"

#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::PickingTest;
using platform::ModalKind;
using platform::testing::ModalAnswers;

// The picking window the panel sits in: it hands over its current condition when asked.
struct PanelParent {
    static SingleSelCondition*& Current() {
        static SingleSelCondition* condition = nullptr;
        return condition;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kUnionPanelAsks && wParam == kAskCurrentCondition) {
            reinterpret_cast<CDlgUnionList*>(lParam)->SetCurCondition(Current());
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

class UnionPanelTest : public PickingTest {
protected:
    // The conditions the saved file holds, read whole.
    static std::vector<std::unique_ptr<UnionSelCondition>> StoredConditions() {
        UnionConditionList read;
        EXPECT_EQ(LoadUnionFile(DefaultUnionFilePath(), read), 1);
        std::vector<std::unique_ptr<UnionSelCondition>> stored;
        for (INT_PTR i = 0; i < read.GetSize(); ++i)
            stored.emplace_back(read[i]);
        return stored;
    }
    void SetUp() override {
        PickingTest::SetUp();
        platform::testing::RegisterLoggingClass("UnionPanelParent", 0, PanelParent::Proc);
        parent = CreateWindowEx(0, "UnionPanelParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                nullptr, nullptr, nullptr);
        PanelParent::Current() = &condition;
        OpenPanel();
    }
    void TearDown() override {
        ClosePanel();
        PanelParent::Current() = nullptr;
        DestroyWindow(parent);
        PickingTest::TearDown();
    }
    void OpenPanel() {
        panel = std::make_unique<CDlgUnionList>(CWnd::FromHandle(parent));
        ASSERT_TRUE(panel->Create(CDlgUnionList::kTemplate, CWnd::FromHandle(parent)));
    }
    // The panel goes: its saved list is written back.
    void ClosePanel() {
        if (panel && panel->GetSafeHwnd())
            panel->DestroyWindow();
        panel.reset();
    }
    void Choose(LONG type, LPCSTR name, LPCSTR line) {
        condition.type = type;
        condition.formulaName = name;
        condition.lineName = line;
        condition.period = 6;
        condition.compare.kind = type == 1 ? 0 : 8;
        condition.compare.operand1 = type == 1 ? "10" : "";
    }
    void Press(int id) { panel->SendMessage(WM_COMMAND, id, 0); }
    CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(panel->GetDlgItem(CDlgUnionList::kTree)); }
    std::vector<std::string> Children() {
        std::vector<std::string> texts;
        for (HTREEITEM item = Tree().GetChildItem(Tree().GetRootItem()); item;
             item = Tree().GetNextSiblingItem(item))
            texts.push_back(Tree().GetItemText(item).GetString());
        return texts;
    }
    std::vector<std::string> Asked() const { return answers.MessageBoxTexts(); }
    // "保存条件" with the name typed over the proposal, which is returned.
    std::string SaveAs(LPCSTR name) {
        std::string proposed;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND window) {
                CString text;
                ::GetWindowText(::GetDlgItem(window, CDlgInputUnionName::kNameEdit), text.GetBuffer(256),
                                256);
                text.ReleaseBuffer();
                proposed = text.GetString();
                ::SetWindowText(::GetDlgItem(window, CDlgInputUnionName::kNameEdit), name);
                ::SendMessage(window, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgInputUnionName::kTemplate);
        Press(CDlgUnionList::kSave);
        return proposed;
    }
    std::vector<std::string> SavedNames() {
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < panel->SavedList().GetSize(); ++i)
            names.push_back(panel->SavedList()[i]->name.GetString());
        return names;
    }

    HWND parent = nullptr;
    SingleSelCondition condition;
    std::unique_ptr<CDlgUnionList> panel;
    ModalAnswers answers;
};

TEST_F(UnionPanelTest, ConditionsAreAddedOnceAndSavedUnderTheirProposedName) {
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), "下列条件同时成立");
    answers.Return(ModalKind::MessageBox, IDOK);
    Press(CDlgUnionList::kSave);
    Choose(1, "MA", "MA1");
    Press(CDlgUnionList::kAdd);
    answers.Return(ModalKind::MessageBox, IDOK);
    Press(CDlgUnionList::kAdd);
    Choose(1, "MA", "MA2");
    Press(CDlgUnionList::kAdd);
    Choose(2, "KDJ", "K");
    Press(CDlgUnionList::kAdd);
    EXPECT_EQ(Children().size(), 3u);
    EXPECT_EQ(panel->GetCurUnion()->subs[0]->conditions[2]->lineName, "")
        << "a condition formula has no line";
    EXPECT_EQ(Asked(),
              (std::vector<std::string>{"条件为空，请输入条件再保存,谢谢！", "条件重复，请重新选择！"}));

    Press(CDlgUnionList::kAnyHolds);
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), "下列条件之一成立");
    Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
    Press(CDlgUnionList::kDelete);
    EXPECT_EQ(Children().size(), 2u);
    Tree().SelectItem(Tree().GetRootItem());
    Press(CDlgUnionList::kDelete);
    EXPECT_EQ(Children().size(), 2u) << "a group stays";

    EXPECT_EQ(SaveAs("MA_KDJ"), "MA_KDJ");
    ClosePanel();
    const auto stored = StoredConditions();
    ASSERT_EQ(stored.size(), 1u);
    const auto& saved = stored[0];
    EXPECT_EQ(saved->name, "MA_KDJ");
    EXPECT_EQ(saved->subs[0]->byte1, 0);
    EXPECT_EQ(saved->subs[0]->conditions.GetSize(), 2);
}

TEST_F(UnionPanelTest, ASavedNameIsOverwrittenOnlyWhenAskedAndMovesLast) {
    Choose(1, "MA", "MA1");
    Press(CDlgUnionList::kAdd);
    SaveAs("A");
    SaveAs("B");
    answers.Return(ModalKind::MessageBox, IDNO);
    SaveAs("a");
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"A", "B"}));
    answers.Return(ModalKind::MessageBox, IDYES);
    SaveAs("a");
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"B", "a"}));
    EXPECT_EQ(Asked(), (std::vector<std::string>{"有重名,请确认是否覆盖?", "有重名,请确认是否覆盖?"}));
}

TEST_F(UnionPanelTest, ADamagedFileSurvivesAPanelThatChangedNothing) {
    ClosePanel();
    const std::string damaged = "garbage";
    platform::testing::WriteTestFile("Setting\\Union.exp", damaged);
    OpenPanel();
    ClosePanel();
    const std::string native = platform::NativePath(DefaultUnionFilePath().GetString());
    EXPECT_EQ(platform::testing::ReadTestFile(native), damaged);
    OpenPanel();
    Choose(1, "MA", "MA1");
    Press(CDlgUnionList::kAdd);
    SaveAs("A");
    ClosePanel();
    EXPECT_EQ(platform::testing::ReadTestFile(native + ".bak"), damaged);
    EXPECT_EQ(StoredConditions().size(), 1u);
}

} // namespace

// "修改条件" runs the formula data browser on the selected row's condition and rewrites the row.
TEST_F(UnionPanelTest, AChangedRowTakesTheBrowsersCondition) {
    picking_testing::KindTrees trees(parent);
    trees.Add("UP12", 2, "C>12;");
    Choose(1, "MA", "MA1");
    Press(CDlgUnionList::kAdd);
    bool browsed = false;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            browsed = true;
            auto* browser = static_cast<CDlgFormulaBrowser*>(CWnd::FromHandlePermanent(window));
            EXPECT_EQ(browser->Condition().formulaName, "MA");
            picking_testing::Choose(*browser, "UP12");
            browser->SendMessage(WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgFormulaBrowser::kTemplate);
    Tree().SelectItem(Tree().GetRootItem());
    Press(CDlgUnionList::kModify);
    EXPECT_FALSE(browsed) << "a group is no condition";
    Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
    Press(CDlgUnionList::kModify);
    EXPECT_TRUE(browsed);
    const SingleSelCondition* changed = panel->GetCurUnion()->subs[0]->conditions[0];
    EXPECT_EQ(changed->formulaName, "UP12");
    EXPECT_EQ(changed->type, 2);
    EXPECT_EQ(changed->lineName, "");
    EXPECT_EQ(Children(), std::vector<std::string>{DescribePickingCondition(changed).GetString()});
}

namespace {

std::vector<std::string> ListRows(HWND dialog) {
    std::vector<std::string> rows;
    HWND list = ::GetDlgItem(dialog, CSelUnionDlg::kList);
    const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

// "装入条件" lists the saved conditions; the chosen one replaces what the panel edits.
TEST_F(UnionPanelTest, LoadingASavedConditionRefillsThePanel) {
    Choose(1, "MA", "MA1");
    Press(CDlgUnionList::kAdd);
    SaveAs("ONE");
    Choose(2, "KDJ", "");
    Press(CDlgUnionList::kAdd);
    Press(CDlgUnionList::kAnyHolds);
    SaveAs("TWO");
    Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
    Press(CDlgUnionList::kDelete);
    Press(CDlgUnionList::kDelete);
    EXPECT_TRUE(Children().empty());
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            EXPECT_EQ(ListRows(dialog), (std::vector<std::string>{"ONE", "TWO"}));
            ::SendMessage(::GetDlgItem(dialog, CSelUnionDlg::kList), LB_SETCURSEL, 1, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CSelUnionDlg::kTemplate);
    Press(CDlgUnionList::kLoad);
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(panel->GetCurUnion()->name, "TWO");
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), "下列条件之一成立");
    EXPECT_EQ(Children().size(), 2u);
    // The panel edits a copy: changing it leaves the saved entry alone.
    Tree().SelectItem(Tree().GetChildItem(Tree().GetRootItem()));
    Press(CDlgUnionList::kDelete);
    EXPECT_EQ(panel->SavedList()[1]->subs[0]->conditions.GetSize(), 2);
}

TEST_F(UnionPanelTest, ADeletedEntryLeavesTheSavedFile) {
    Choose(1, "MA", "MA1");
    Press(CDlgUnionList::kAdd);
    SaveAs("ONE");
    SaveAs("TWO");
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            ::SendMessage(::GetDlgItem(dialog, CSelUnionDlg::kList), LB_SETCURSEL, 0, 0);
            ::SendMessage(dialog, WM_COMMAND, CSelUnionDlg::kDelete, 0);
            EXPECT_EQ(ListRows(dialog), std::vector<std::string>{"TWO"});
        },
        IDCANCEL, CSelUnionDlg::kTemplate);
    Press(CDlgUnionList::kLoad);
    EXPECT_EQ(SavedNames(), std::vector<std::string>{"TWO"});
    ClosePanel();
    const auto stored = StoredConditions();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->name, "TWO");
}

TEST_F(UnionPanelTest, WithNothingSavedLoadingStaysOpenUntilCancelled) {
    bool stayedOpen = false;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            EXPECT_TRUE(ListRows(dialog).empty());
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            stayedOpen = static_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))->ContinueModal() != 0;
        },
        IDCANCEL, CSelUnionDlg::kTemplate);
    Press(CDlgUnionList::kLoad);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), "下列条件同时成立");
}

} // namespace
