#include "formix/editor/editor_test_support.h"
#include "formix/editor/online_list.h"
#include "formix/editor/source_insert_request.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/list_ctrl_test_support.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/formula_keys.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/window_api.h"

#include <algorithm>

namespace {

using editor_testing::EditorWindowTest;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;

// Plays the source view: records the selection it is given, the insertions and the keys that reach it.
class RecordingView : public CWnd {
public:
    struct Insertion {
        std::string text;
        short caretOffset;
        // The last selection the view was given before the insertion, or -1 when it was given
        // none.
        int selStart;
        int selEnd;
    };
    // Answers the two messages itself, as this plain window has no text to select or replace.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == EM_SETSEL) {
            selStart = static_cast<int>(wParam);
            selEnd = static_cast<int>(lParam);
            return 0;
        }
        if (message == kInsertSourceMessage) {
            auto* request = reinterpret_cast<SourceInsertRequest*>(lParam);
            // The text is copied now because the list deletes the payload as soon as this message
            // returns.
            insertions.push_back({static_cast<CString*>(request->payload)->GetString(), request->caretOffset,
                                  selStart, selEnd});
            return 0;
        }
        // Noted keys still go on to the base class.
        if (message == WM_KEYDOWN || message == WM_CHAR)
            keys.push_back({message, static_cast<UINT>(wParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Insertion> insertions;
    std::vector<std::pair<UINT, UINT>> keys;
    int selStart = -1;
    int selEnd = -1;
};

class OnlineListTest : public EditorWindowTest {
protected:
    // The view comes first because the list is created with it as owner; TearDown destroys them in
    // the reverse order.
    void SetUp() override {
        EditorWindowTest::SetUp();
        ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                  CWnd::FromHandle(parent.hwnd), 1026));
        ASSERT_TRUE(list.CreatePopup(&view));
    }
    void TearDown() override {
        list.DestroyWindow();
        view.DestroyWindow();
        ClearErrors();
        EditorWindowTest::TearDown();
    }
    std::vector<std::string> Rows() { return platform::testing::ColumnTexts(list, 0); }
    // The indicator must compile, or its outputs could not be listed. The assertion leaves just
    // this helper, not the calling test.
    void AddIndicator(LPCSTR name, LPCSTR source) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->kind = FormulaKindIndicator;
        ASSERT_EQ(formula->Compile(source), 0);
        AddFormula(tables[kFormulaTable], name, new CExpValue(formula));
    }
    // As the editor shows the list, answering a key typed in the view.
    void ShowList() {
        platform::testing::AsAnswerToKeyIn(view.m_hWnd, [&] {
            list.ShowWindow(SW_SHOW);
            list.SetFocus();
        });
        RunUntilIdle();
    }

    // Declared before the list, so destroyed after it; the list's rows hold pointers to the
    // tables' entries.
    ScopedFormulaTables tables;
    RecordingView view;
    COnlineList list;
};

TEST_F(OnlineListTest, ATypedWordListsEveryFunctionHoldingItSortedAndTheChoiceReplacesTheWord) {
    int holding = 0;
    for (INT_PTR i = 0; i < tables[kFunctionTable]->GetOrderCount(); ++i) {
        // A copy, so that raising it to upper case leaves the table's entry alone.
        CString name = tables[kFunctionTable]->GetOrderAt(i)->name;
        holding += name.MakeUpper().Find("MA") >= 0;
    }
    // With fewer rows the check of the order below would prove little.
    ASSERT_GT(holding, 2);
    EXPECT_EQ(list.Fill("ma", TRUE, 4, 6), holding);
    const std::vector<std::string> rows = Rows();
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& row) { return row.rfind("EMA", 0) == 0; }),
              rows.end())
        << "a name that only ends in MA is listed too";

    // Enter with no row selected takes the first row, whose name replaces the typed word.
    ShowList();
    PressKey(VK_RETURN);
    RunUntilIdle();
    ASSERT_EQ(view.insertions.size(), 1u);
    // Cuts the description off as the list does; a row without "-" is taken whole.
    const std::string first = rows[0].substr(0, rows[0].find('-'));
    EXPECT_EQ(view.insertions[0].text, first);
    EXPECT_EQ(view.insertions[0].caretOffset, static_cast<short>(first.size()));
    // The range given to Fill comes back as the selection.
    EXPECT_EQ(view.insertions[0].selStart, 4);
    EXPECT_EQ(view.insertions[0].selEnd, 6);
    EXPECT_FALSE(list.IsWindowVisible());
    EXPECT_EQ(::GetFocus(), view.m_hWnd);
}

TEST_F(OnlineListTest, AnIndicatorNameAndADotListItsOutputsWhichGoInAtTheCaret) {
    AddIndicator("MACD", "DIF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIF,9);");
    // Both outputs are listed: the "d" after the dot is no filter, and the lower-case name is
    // found.
    EXPECT_EQ(list.Fill("macd.d", TRUE, 0, 6), 2);
    // DIF is declared first, but the list sorts.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"DEA-绘图", "DIF-绘图"}));
    EXPECT_EQ(list.Fill("MACD.X.", TRUE, 0, 7), 0) << "the part before the last dot names no indicator";
    EXPECT_EQ(list.Fill("NOSUCH.", TRUE, 0, 7), 0);

    list.Fill("MACD.", TRUE, 0, 5);
    ShowList();
    // The first Down selects row 0, DEA, and the second row 1, DIF.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    RunUntilIdle();
    ASSERT_EQ(view.insertions.size(), 1u);
    EXPECT_EQ(view.insertions[0].text, "DIF");
    EXPECT_EQ(view.insertions[0].selStart, -1) << "an output row does not replace the typed word";
}

TEST_F(OnlineListTest, AnEmptyWordListsEverySymbolUnlessAWordWasGiven) {
    EXPECT_EQ(list.Fill("", FALSE, 0, 0), static_cast<int>(tables[kFunctionTable]->GetOrderCount()));
    // With a word given but empty the caller wants no rows, not all of them.
    EXPECT_EQ(list.Fill("", TRUE, 0, 0), 0);
    list.InsertSelected();
    EXPECT_TRUE(view.insertions.empty()) << "no rows, nothing to insert";
}

TEST_F(OnlineListTest, ListKeysMoveOrHideAndOtherKeysGoOnToTheView) {
    list.Fill("MA", TRUE, 0, 2);
    ShowList();
    PressKey(VK_DOWN);
    RunUntilIdle();
    // With nothing selected, the first Down lands on the first row and does not skip it.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    PressKey(VK_DOWN);
    RunUntilIdle();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_TRUE(view.keys.empty());

    // A letter is no list key, so the view gets both the key and the focus.
    PressKey('X');
    RunUntilIdle();
    EXPECT_EQ(::GetFocus(), view.m_hWnd);
    // Searches for the key press, since the character message may be recorded as well.
    EXPECT_NE(std::find(view.keys.begin(), view.keys.end(), std::make_pair(UINT(WM_KEYDOWN), UINT('X'))),
              view.keys.end());

    // Each key hides the list, so it is shown again for the next one.
    for (UINT key : {VK_ESCAPE, VK_LEFT, VK_RIGHT}) {
        ShowList();
        PressKey(key);
        RunUntilIdle();
        EXPECT_FALSE(list.IsWindowVisible()) << key;
    }
    ShowList();
    ::SetFocus(parent.hwnd);
    RunUntilIdle();
    EXPECT_FALSE(list.IsWindowVisible()) << "losing the focus hides the list";
}

} // namespace
