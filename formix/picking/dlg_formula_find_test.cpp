/*
 * Drives the search dialog through window messages against a small formula table and checks its
 * rows, status text and hand-over. The dialog is created modeless, so a test keeps running beside
 * the worker thread and decides itself when queued messages are handled. SearchFormulas or a
 * direct WM_COMMAND starts a search, and Rows and Status read the controls back. A recording host
 * window receives the activated formula in place of a picking window.
 */
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/picking_test_support.h"

#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::PickingTest;
using picking_testing::SearchFormulas;
using picking_testing::ServeSearch;
using platform::ModalKind;
using platform::testing::ModalAnswers;

class FormulaFindTest : public PickingTest {
protected:
    // The four formulas differ in where "MA" occurs: in the name of MA and MACROSS, in the
    // description alone of KDJ, nowhere in VOL. MACROSS has kind 2, so a search of kind 1 drops
    // it.
    void SetUp() override {
        PickingTest::SetUp();
        Add("MA", 1, "均线");
        Add("KDJ", 1, "MA的随机");
        Add("MACROSS", 2, "均线交叉");
        Add("VOL", 1, "成交量");
    }
    void TearDown() override {
        if (dialog && dialog->GetSafeHwnd())
            dialog->DestroyWindow();
        dialog.reset();
        PickingTest::TearDown();
    }
    // A value taken out of the table again belongs to the test, which then deletes it.
    void Add(LPCSTR name, BYTE kind, LPCSTR description) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = kind;
        formula->description = description;
        AddFormula(GetGlobalTable(kFormulaTable), name, new CExpValue(formula));
    }
    CDlgFormulaFind& Open(int kinds) {
        dialog = std::make_unique<CDlgFormulaFind>(nullptr, kinds, host->window);
        EXPECT_TRUE(dialog->Create(CDlgFormulaFind::kTemplate, nullptr));
        dialog->ShowWindow(SW_SHOW);
        return *dialog;
    }
    // Sends the click notification (code 0 is BN_CLICKED) without touching the button, so what
    // counts is the state the dialog keeps for the box.
    void Tick(int box) { dialog->SendMessage(WM_COMMAND, box, 0); }
    CListCtrl& Results() { return *static_cast<CListCtrl*>(dialog->GetDlgItem(CDlgFormulaFind::kResults)); }
    // Joins the four columns of a row with spaces: running number, name, description and title of
    // the kind, as in "1 MA 均线 技术指标".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < Results().GetItemCount(); ++i)
            rows.push_back(std::string(Results().GetItemText(i, 0)) + " " +
                           Results().GetItemText(i, 1).GetString() + " " +
                           Results().GetItemText(i, 2).GetString() + " " +
                           Results().GetItemText(i, 3).GetString());
        return rows;
    }
    std::string Status() {
        CString text;
        dialog->GetDlgItemText(CDlgFormulaFind::kStatus, text);
        return text.GetString();
    }

    std::unique_ptr<CDlgFormulaFind> dialog;
};

TEST_F(FormulaFindTest, KeywordsMatchWhateverTheirCaseInTheChosenTexts) {
    struct Case {
        const char* keyword;
        int kinds;
        bool nameOnly;
        std::vector<std::string> rows;
    } cases[] = {
        {"ma",
         CDlgFormulaFind::kAllKinds,
         false,
         {"1 MA 均线 技术指标", "2 KDJ MA的随机 技术指标", "3 MACROSS 均线交叉 条件选股"}},
        {"MA",
         CDlgFormulaFind::kAllKinds,
         false,
         {"1 MA 均线 技术指标", "2 KDJ MA的随机 技术指标", "3 MACROSS 均线交叉 条件选股"}},
        {"ma", CDlgFormulaFind::kAllKinds, true, {"1 MA 均线 技术指标", "2 MACROSS 均线交叉 条件选股"}},
        {"ma", 1, false, {"1 MA 均线 技术指标", "2 KDJ MA的随机 技术指标"}},
        {"均线", 1, false, {"1 MA 均线 技术指标"}},
    };
    for (const Case& c : cases) {
        Open(c.kinds);
        // Names alone leave out KDJ, whose hit is in the description, and MACROSS moves up from
        // number 3 to 2.
        if (c.nameOnly)
            Tick(CDlgFormulaFind::kNameBox);
        SearchFormulas(*dialog, c.keyword);
        EXPECT_EQ(Rows(), c.rows) << c.keyword << " " << c.kinds;
        EXPECT_EQ(Status(), "找到 " + std::to_string(c.rows.size()) + " 个对象") << c.keyword;
        EXPECT_TRUE(dialog->GetDlgItem(CDlgFormulaFind::kSearch)->IsWindowEnabled());
        dialog->DestroyWindow();
    }
}

TEST_F(FormulaFindTest, MissingKeywordOrScopeIsAskedFor) {
    ModalAnswers answers;
    Open(CDlgFormulaFind::kAllKinds);
    SearchFormulas(*dialog, "");
    Tick(CDlgFormulaFind::kAllBox);
    EXPECT_EQ(dialog->ScopeFlags(), 0);
    SearchFormulas(*dialog, "MA");
    Tick(CDlgFormulaFind::kNotesBox);
    Tick(CDlgFormulaFind::kTextBox);
    EXPECT_EQ(dialog->ScopeFlags(), 0x0800 | 0x2000);
    Tick(CDlgFormulaFind::kAllBox);
    // 0x3E00 is the five bits from 0x0200 to 0x2000, so the two scopes ticked before are contained
    // in it.
    EXPECT_EQ(dialog->ScopeFlags(), 0x3E00) << "all clears the others";
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[0].text, "请输入要查找的关键字，谢谢！");
    EXPECT_EQ(answers.Requests()[1].text, "请选择搜索范围，谢谢！");
}

TEST_F(FormulaFindTest, ActivatingARowHandsOverTheTablesFormulaAndMovesBeside) {
    Open(CDlgFormulaFind::kAllKinds);
    ::SetWindowPos(host->window, nullptr, 100, 100, 300, 200, SWP_NOZORDER);
    ::ShowWindow(host->window, SW_SHOW);
    SearchFormulas(*dialog, "VOL");
    ASSERT_EQ(Rows().size(), 1u);
    // The NMHDR below carries no row index, so the selection tells the dialog which row is meant.
    Results().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    NMHDR click{Results().m_hWnd, CDlgFormulaFind::kResults, static_cast<UINT>(NM_DBLCLK)};
    dialog->SendMessage(WM_NOTIFY, CDlgFormulaFind::kResults, reinterpret_cast<LPARAM>(&click));
    CValue* vol = nullptr;
    ASSERT_TRUE(LookupFormula(GetGlobalTable(kFormulaTable), "VOL", 1, vol));
    ASSERT_EQ(host->Codes(messages::CompileDragDataMessage()), std::vector<WPARAM>{kDragApplyFormula});
    EXPECT_EQ(host->calls.back().data, reinterpret_cast<LPARAM>(vol->GetExpression()));
    CRect own;
    dialog->GetWindowRect(&own);
    // The host starts at x 100 and is 300 wide, so its right edge, 400, is where the dialog has to
    // begin.
    EXPECT_EQ(own.left, 400);

    // Gone from the table since the search: nothing is handed over.
    RemoveFormula(GetGlobalTable(kFormulaTable), "VOL", vol->GetExpression());
    delete vol;
    dialog->SendMessage(WM_NOTIFY, CDlgFormulaFind::kResults, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(host->Codes(messages::CompileDragDataMessage()).size(), 1u);
}

// The worker's news still queued when the window took the end of the search leave its count standing.
TEST_F(FormulaFindTest, TheNewsServedAfterTheEndLeaveTheCountFound) {
    // None of these names contains the keyword; they make the worker look through 200 more
    // formulas for a single hit.
    for (int i = 0; i < 200; ++i)
        Add(("UP" + std::to_string(i)).c_str(), 1, "");
    Open(CDlgFormulaFind::kAllKinds);
    SearchFormulas(*dialog, "MACROSS");
    MSG msg;
    // Empties the queue by hand, so a late notice gets its chance to overwrite the status before
    // it is checked.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(Status(), "找到 1 个对象");
}

TEST_F(FormulaFindTest, StoppingOrClosingEndsTheWorkerAndKeepsTheRowsFound) {
    for (int i = 0; i < 200; ++i)
        Add(("MA" + std::to_string(i)).c_str(), 1, "");
    Open(CDlgFormulaFind::kAllKinds);
    dialog->SetDlgItemText(CDlgFormulaFind::kKeyword, "MA");
    dialog->SendMessage(WM_COMMAND, CDlgFormulaFind::kSearch, 0);
    dialog->SendMessage(WM_COMMAND, CDlgFormulaFind::kStop, 0);
    ServeSearch(*dialog);
    // How many rows the worker found before the stop depends on timing, so the status is compared
    // with the list and not with a fixed number.
    EXPECT_EQ(Status(), "找到 " + std::to_string(Results().GetItemCount()) + " 个对象");
    EXPECT_FALSE(dialog->GetDlgItem(CDlgFormulaFind::kStop)->IsWindowEnabled());

    dialog->SendMessage(WM_COMMAND, CDlgFormulaFind::kSearch, 0);
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(dialog->m_hWnd)) << "closed while searching, the worker joined";
}

} // namespace
