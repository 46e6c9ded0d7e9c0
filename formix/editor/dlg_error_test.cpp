/*
 * Runs a real CDlgError beside a rich edit source view and checks rows, images, selection and
 * error window registration. Some tests compile formulas through the fixture's Test helper, so the
 * errors come from the engine; others send hand-built records to fix exact texts and positions.
 * The engine's error list and error window are shared between tests, so the fixture clears the
 * list on both sides and destroys the pane in TearDown.
 */
#include "formix/editor/dlg_error.h"
#include "formix/editor/editor_test_support.h"
#include "formix/editor/source_positions.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_errors.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/controls/list_ctrl_test_support.h"
#include "platform/controls/rich_edit.h"

namespace {

using editor_testing::EditorWindowTest;

class CompileErrorListTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        // Errors left by an earlier test would upset the comparison of rows with ErrorCount().
        ClearErrors();
        source.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200),
                      CWnd::FromHandle(parent.hwnd), 1026);
        // The source view has to exist first, because the pane keeps the pointer and selects text
        // in it.
        pane = std::make_unique<CDlgError>(CWnd::FromHandle(parent.hwnd), &source);
    }
    void TearDown() override {
        // The pane goes before the view it points to, and its destructor gives up the error
        // window.
        pane.reset();
        source.DestroyWindow();
        ClearErrors();
        EditorWindowTest::TearDown();
    }
    // The source typed into the view and compiled as the test does: the list emptied first.
    int Test(LPCSTR text, CExpression& formula) {
        source.SetWindowText(text);
        // Puts the caret at 1, a place the tests can tell apart from both an untouched selection
        // and one moved to 0.
        source.SetSel(1, 1);
        pane->ClearResults();
        const int errors = formula.Compile(text);
        // Errors reach the pane during Compile; the pass row needs this explicit message with a
        // null record.
        if (errors == 0)
            pane->SendMessage(WM_FORMULA_ERROR, 0, 0);
        return errors;
    }
    std::vector<std::string> Rows() { return platform::testing::ColumnTexts(pane->List(), 0); }
    int RowImage(int row) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        pane->List().GetItem(&item);
        return item.iImage;
    }
    CHARRANGE Selection() {
        CHARRANGE range{};
        source.GetSel(range);
        return range;
    }

    ScopedFormulaTables tables;
    CRichEditCtrl source;
    std::unique_ptr<CDlgError> pane;
};

TEST_F(CompileErrorListTest, ErrorsArriveAsRowsInParserOrderAndTheFirstSelectsItsText) {
    CExpression formula;
    const int errors = Test("A:=CLOSE+;\nB:=OPEN*;\nC:=(1+2;", formula);
    // At least two errors are needed for the row order, and the difference between first and last,
    // to mean anything.
    ASSERT_GE(errors, 2);
    // An assertion that stops the test, since the loop below indexes Rows() up to ErrorCount().
    ASSERT_EQ(static_cast<int>(Rows().size()), ErrorCount());
    for (int i = 0; i < ErrorCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Rows()[i], CDlgError::ErrorRowText(*GetErrorAt(i)).GetString());
        EXPECT_EQ(RowImage(i), CDlgError::kErrorImage);
    }
    // The kept text is overwritten by each message and ends as the last row, whereas the selection
    // stays with the first error.
    EXPECT_EQ(pane->GetLastResultText(), Rows().back().c_str());
    const nodErrorInfo* first = GetErrorAt(0);
    // The formula is plain ASCII, so byte and character positions are equal and need no conversion
    // here.
    EXPECT_EQ(Selection().cpMin, first->begin);
    EXPECT_EQ(Selection().cpMax, first->end);

    // A passed test after a failed one shows only its own row.
    CExpression passing;
    EXPECT_EQ(Test("A:=CLOSE+1;", passing), 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"公式编译（测试）通过!"}));
    EXPECT_EQ(RowImage(0), CDlgError::kPassedImage);
    EXPECT_EQ(pane->GetLastResultText(), "公式编译（测试）通过");
}

TEST_F(CompileErrorListTest, RowsShowTheFaultyTextOnOneLineAndOnlyKnownPositionsSelect) {
    source.SetWindowText("中文A:=1;");
    source.SetSel(1, 1);
    // The end, 4, is valid but the begin is -1; one unknown position is enough to leave the caret
    // at 1. The line break inside the text must vanish from the row.
    nodErrorInfo spanning(ErrUnknownName, -1, 4, "AB\r\nCD", "");
    pane->SendMessage(WM_FORMULA_ERROR, 0, reinterpret_cast<LPARAM>(&spanning));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"错误号:-1010;错误信息:ABCD (" +
                                                std::string(GetErrorText(ErrUnknownName).GetString()) +
                                                ")错误行列:-1-4"}));
    EXPECT_EQ(Selection().cpMin, 1) << "no position, nothing selected";

    // The parameter check's own message, no text for its code, and the caret put at the start; the
    // engine's byte positions become character positions of the view.
    pane->ClearResults();
    EXPECT_EQ(pane->GetLastResultText(), "");
    // Position 0 counts as known, so the caret has to move from 1 to 0.
    nodErrorInfo range(ErrParamRange, 0, 0, "MA参数,超过最大值", "");
    pane->SendMessage(WM_FORMULA_ERROR, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"错误号:-1041;错误信息:MA参数,超过最大值 ()错误行列:0-0"}));
    EXPECT_EQ(Selection().cpMin, 0);
    EXPECT_EQ(Selection().cpMax, 0);

    // Without emptying the list this record would be the second row and would select nothing.
    pane->ClearResults();
    // The two Chinese characters take bytes 0 to 3, so "A" at bytes 4 to 5 becomes characters 2 to
    // 3.
    nodErrorInfo afterChinese(ErrUnknownName, 4, 5, "A", "");
    pane->SendMessage(WM_FORMULA_ERROR, 0, reinterpret_cast<LPARAM>(&afterChinese));
    EXPECT_EQ(Selection().cpMin, 2);
    EXPECT_EQ(Selection().cpMax, 3);
}

TEST_F(CompileErrorListTest, AParameterAboveItsMaximumFailsWithItsRowFirstAndTheCaretAtTheStart) {
    CExpression formula;
    auto* value = new CNumericValue;
    value->SetMinimum(1);
    value->SetMaximum(10);
    // 50 lies above the maximum of 10, so the compile fails although the formula text itself is
    // simple.
    value->SetCurrent(50);
    formula.AddParam("MA", value);
    EXPECT_NE(Test("X:CLOSE;", formula), 0);
    ASSERT_FALSE(Rows().empty());
    // Only the first row is fixed; further rows may follow it.
    EXPECT_EQ(Rows()[0], "错误号:-1041;错误信息:MA参数,超过最大值 ()错误行列:0-0");
    EXPECT_EQ(Selection().cpMin, 0);
    EXPECT_EQ(Selection().cpMax, 0);
}

TEST_F(CompileErrorListTest, APaneThatIsGoneIsNoLongerTheErrorWindow) {
    EXPECT_EQ(GetErrorWindow(), pane.get());
    // Constructing the second pane takes over the registration, so the first one's destructor
    // finds another window there and leaves it.
    auto newer = std::make_unique<CDlgError>(CWnd::FromHandle(parent.hwnd), &source);
    pane.reset();
    EXPECT_EQ(GetErrorWindow(), newer.get()) << "an older pane leaves the newer one registered";
    newer.reset();
    EXPECT_EQ(GetErrorWindow(), nullptr);
    // With no error window registered, the report only has to return.
    ReportError(new nodErrorInfo(ErrUnknownName, 0, 1, "X", ""));
}

TEST(SourcePositionTest, BytesBecomeCharactersWithTwoByteCharactersCountedOnce) {
    EXPECT_EQ(CharacterPosition("中文A", 0), 0);
    EXPECT_EQ(CharacterPosition("中文A", 4), 2);
    EXPECT_EQ(CharacterPosition("中文A", 5), 3);
    // A position past the end stops at the character count, 3, and the null text below gives 0.
    EXPECT_EQ(CharacterPosition("中文A", 50), 3);
    EXPECT_EQ(CharacterPosition("AB", 1), 1);
    EXPECT_EQ(CharacterPosition(nullptr, 3), 0);
}

} // namespace
