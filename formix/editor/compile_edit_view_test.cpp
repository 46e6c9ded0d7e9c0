/*
 * Runs a real source view inside a test dialog, driving it by window messages, simulated keys and
 * direct calls. The shared fixture supplies the dialog, view, parameter grid and formula tables
 * and records what the host is told, so a test types a name and source, compiles, and then
 * compares map, tree, caption and messages. Modal boxes are answered by a scoped object, and tests
 * of the context menu use views that send keys while the menu is being tracked. Since tests within
 * one body share the dialog's mode and opening name, the order of their steps matters.
 */
#include "formix/editor/source_view_test_support.h"

#include "platform/base/global_memory.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/window_test_support.h"

#include <deque>

namespace {

using platform::ModalKind;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;
using source_view_testing::SourceViewTest;

class CompileEditViewTest : public SourceViewTest {};

// Follows one formula through a failed test, its first save and a second test. The dialog starts
// in kModeNew, and each stage relies on the mode the one before has left.
TEST_F(CompileEditViewTest, ATestedNewFormulaEntersTheMapAndTheTreeAndTheHostHearsOfIt) {
    // Lower case on purpose: the formula is expected to hold this parameter as "N", the way the
    // source uses it.
    grid->SetItemText(1, kParamName, "n");
    grid->SetItemText(1, kParamMinimum, "1");
    grid->SetItemText(1, kParamMaximum, "100");
    grid->SetItemText(1, kParamCurrent, "5");
    grid->SetItemText(2, kParamName, "M");
    grid->SetItemText(2, kParamMinimum, "1");
    grid->SetItemText(2, kParamMaximum, "50");
    grid->SetItemText(2, kParamCurrent, "10");
    dialog.SetDlgItemText(CFormulaEditDialogBase::kDescriptionEdit, "五日均线");

    // First with mistakes: listed, nothing stored.
    TypeSource(" ma5 ", "A:MA(CLOSE,N)+;\rB:MA(CLOSE,M)*;");
    EXPECT_EQ(Test(), nullptr);
    EXPECT_FALSE(ErrorRows().empty());
    // The map is asked for the trimmed, upper-cased name, the form in which " ma5 " would have
    // been stored.
    EXPECT_EQ(Mapped("MA5"), nullptr);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(dialog.m_modeWord, CFormulaEditDialogBase::kModeNew);
    // Page 1 is selected after a failure as well, so that the user sees the listed errors.
    EXPECT_EQ(dialog.pages.back(), 1);

    TypeSource(" ma5 ", "A:MA(CLOSE,N);\rB:MA(CLOSE,M);");
    CExpression* tested = Test();
    ASSERT_NE(tested, nullptr);
    EXPECT_EQ(ErrorRows(), (std::vector<std::string>{"公式编译（测试）通过!"}));
    EXPECT_EQ(errors->GetLastResultText(), "公式编译（测试）通过");
    EXPECT_EQ(Mapped("MA5"), tested);
    EXPECT_EQ(tested->name, "MA5");
    EXPECT_EQ(tested->kind, FormulaKindIndicator);
    EXPECT_EQ(tested->description, "五日均线");
    // The control turns each "\r" typed into "\r\n", and the formula keeps the text as read back
    // from the control.
    EXPECT_EQ(tested->expressionText, "A:MA(CLOSE,N);\r\nB:MA(CLOSE,M);");
    EXPECT_EQ(tested->notes, "用法");
    EXPECT_EQ(tested->paramWizard, "精灵");
    // The number 16 is the style bit that StoreTested sets when the dialog places the formula in a
    // sub-chart.
    EXPECT_TRUE(tested->TestFlag(16)) << "a sub-chart formula";
    EXPECT_TRUE(tested->TestFlag(32)) << "saved as a new formula";
    EXPECT_EQ(tested->disabledPeriods, 0) << "the period dialog was never opened";
    EXPECT_EQ(tested->defaultPeriod, 0);
    ASSERT_EQ(tested->GetParamCount(), 2);
    EXPECT_EQ(tested->GetParamMap()->GetOrderAt(0)->name, "N");
    EXPECT_EQ(tested->GetParamMap()->GetOrderAt(1)->name, "M");
    EXPECT_EQ(dialog.treeNames, (std::vector<std::string>{"MA5"}));
    EXPECT_EQ(platform::testing::WindowCaption(dialog.m_hWnd), "技术指标-MA5");
    EXPECT_EQ(dialog.m_openingName, "MA5");
    // Six is kModeExisting and kModeNew together, without the host-request bit. It shows that the
    // dialog now edits the formula it saved.
    EXPECT_EQ(dialog.m_modeWord, 6);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].code, 0u);
    EXPECT_EQ(updates[0].name, "MA5");

    // Tested again: the same entry takes the new formula.
    TypeSource("MA5", "A:MA(CLOSE,N*2);");
    // The name is taken by now, yet it is accepted: the existing-mode branch sees that it equals
    // the opening name and reuses the entry. The table therefore still counts one.
    CExpression* again = Test();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Mapped("MA5"), again);
    EXPECT_EQ(tables[kFormulaTable]->GetCount(), 1);
}

// Each case sets mode, opening name and kind by hand and starts from the same two indicator
// formulas, so no case depends on the one before.
TEST_F(CompileEditViewTest, NamesAreCheckedAgainstTheFormulasOfTheSameKind) {
    struct NameCase {
        const char* what;
        short mode;
        const char* openedAs;
        const char* typed;
        BYTE kind;
        bool accepted;
    };
    const NameCase cases[] = {
        {"a new formula with a taken name", CFormulaEditDialogBase::kModeNew, "", "kdj", FormulaKindIndicator,
         false},
        {"a new formula with a name taken by another kind", CFormulaEditDialogBase::kModeNew, "", "KDJ",
         FormulaKindCondition, true},
        {"renaming onto another formula", CFormulaEditDialogBase::kModeExisting, "RSI", "kdj",
         FormulaKindIndicator, false},
        {"renaming in letter case only", CFormulaEditDialogBase::kModeExisting, "RSI", "rsi",
         FormulaKindIndicator, true},
        {"renaming to a free name", CFormulaEditDialogBase::kModeExisting, "RSI", "RSI2",
         FormulaKindIndicator, true},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round stored, under both kinds, as an accepted case may have
        // added, replaced or moved an entry. The key is removed before its value is deleted.
        for (LPCSTR name : {"KDJ", "RSI", "RSI2"})
            for (BYTE kind : {FormulaKindIndicator, FormulaKindCondition})
                if (CValue* value = nullptr; LookupFormula(tables[kFormulaTable], name, kind, value)) {
                    RemoveFormulaKey(tables[kFormulaTable], name, kind);
                    delete value;
                }
        AddMapped("KDJ", FormulaKindIndicator, "K:CLOSE;");
        AddMapped("RSI", FormulaKindIndicator, "R:CLOSE;");
        dialog.m_kind = c.kind;
        dialog.m_modeWord = c.mode;
        dialog.m_openingName = c.openedAs;
        // Lives for one round only, so the requests counted below belong to this case.
        platform::testing::ModalAnswers answers;
        TypeSource(c.typed, "X:CLOSE;");
        CExpression* tested = Test();
        EXPECT_EQ(tested != nullptr, c.accepted);
        if (c.accepted) {
            CString upper(c.typed);
            upper.MakeUpper();
            EXPECT_EQ(Mapped(upper, c.kind), tested);
            EXPECT_TRUE(answers.Requests().empty());
        } else {
            ASSERT_EQ(answers.Requests().size(), 1u);
            CString message;
            // The name appears in upper case because it is normalised before the check: "kdj" is
            // refused as "KDJ".
            message.Format("公式 \"%s\" 已经存在，请改名保存", CString(c.typed).MakeUpper().GetString());
            EXPECT_EQ(answers.Requests()[0].text, message.GetString());
            // After a refusal the focus has to be in the name box, where RefuseName puts it, and
            // not in the source.
            EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(CFormulaEditDialogBase::kNameEdit)->m_hWnd);
        }
    }
    // The case-only rename kept one entry; the free rename moved the entry to its new name.
    EXPECT_EQ(Mapped("RSI"), nullptr);
    // Only the last case is still in the map here: renaming RSI to RSI2 moved the key, so the old
    // name finds nothing.
    EXPECT_NE(Mapped("RSI2"), nullptr);
}

// Covers the three early ways out: a source that does not compile, an empty source and an empty
// name.
TEST_F(CompileEditViewTest, AFailedTestChangesNothingAndEmptyFieldsAreReported) {
    CExpValue* kept = AddMapped("MACD", FormulaKindIndicator, "DIF:CLOSE;");
    CExpression* before = kept->GetExpression();
    dialog.m_modeWord = CFormulaEditDialogBase::kModeExisting;
    dialog.m_openingName = "MACD";
    TypeSource("MACD", "DIF:CLOSE+;");
    EXPECT_EQ(Test(), nullptr);
    // The same pointer as before, not merely an equal formula: the new one is thrown away before
    // the entry is touched.
    EXPECT_EQ(kept->GetExpression(), before);
    EXPECT_EQ(dialog.m_modeWord, CFormulaEditDialogBase::kModeExisting);
    EXPECT_TRUE(dialog.treeNames.empty());
    EXPECT_TRUE(updates.empty());

    TypeSource("MACD", "");
    // The source is checked before the name. An empty one gives -1 and shows no message box.
    EXPECT_EQ(Test(), reinterpret_cast<CExpression*>(-1));

    platform::testing::ModalAnswers answers;
    TypeSource("", "A:CLOSE;");
    EXPECT_EQ(Test(), nullptr);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "请输入名称！");
    EXPECT_EQ(answers.Requests()[0].caption, "提示");
}

// The quoted reference names the output M of another formula, so it compiles only if that formula
// is found among the mapped ones.
TEST_F(CompileEditViewTest, AFormulaNamingAnotherMappedFormulaCompiles) {
    AddMapped("HOSTMA", FormulaKindIndicator, "M:MA(CLOSE,5);");
    TypeSource("MINE", "X:\"HOSTMA.M\";");
    EXPECT_NE(Test(), nullptr);
}

TEST_F(CompileEditViewTest, ForbiddenPeriodsChosenInTheirDialogAreStored) {
    // Opened through the command, since that is what creates the dialog; before it
    // ForbiddenPeriods() returns null.
    view->SendMessage(WM_COMMAND, CCompileEditView::kForbiddenPeriodsCommand);
    CDlgEstopPeriod* periods = view->ForbiddenPeriods();
    ASSERT_NE(periods, nullptr);
    EXPECT_TRUE(periods->IsWindowVisible());
    periods->CheckDlgButton(CDlgEstopPeriod::kFirstPeriodBox, BST_CHECKED);
    TypeSource("P1", "A:CLOSE;");
    CExpression* tested = Test();
    ASSERT_NE(tested, nullptr);
    // The first box alone gives mask 1.
    EXPECT_EQ(tested->disabledPeriods, 1);
    // The test never picks a default period, so 64 is what the dialog reports by itself.
    EXPECT_EQ(tested->defaultPeriod, 64);
}

TEST_F(CompileEditViewTest, TheTestCommandAndF7CompileWhileF2IsSwallowed) {
    TypeSource("K1", "A:CLOSE;");
    view->SendMessage(WM_COMMAND, CCompileEditView::kTestCommand);
    // Has to be checked before K2 is tested. After the first save the dialog edits K1, so testing
    // under the name K2 is a rename and takes the key K1 out of the map.
    EXPECT_NE(Mapped("K1"), nullptr);
    TypeSource("K2", "A:CLOSE;");
    PressKey(VK_F7);
    RunUntilIdle();
    EXPECT_NE(Mapped("K2"), nullptr);
    // One message for the command and one for F7.
    EXPECT_EQ(updates.size(), 2u);

    // Enter in the source is a line break.
    view->SetWindowText("");
    PressKey(VK_RETURN);
    TypeText("X");
    PressKey(VK_F2);
    RunUntilIdle();
    // Enter arrives as a line break, and F2 adds nothing to the text because OnKeyDown returns
    // before the base class sees it.
    EXPECT_EQ(ViewText(), "\r\nX");
}

TEST_F(CompileEditViewTest, TextGoesInAtTheSelectionAndFormulaBodiesAtTheEndWithTheirParameters) {
    view->SetWindowText("A:=;");
    // Behind "A:=", so the insertion has text on both sides.
    view->GetRichEditCtrl().SetSel(3, 3);
    CString call("MA(,)");
    SourceInsertRequest text{3, &call};
    view->SendMessage(kInsertSourceMessage, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(ViewText(), "A:=MA(,);");
    long start = 0;
    long end = 0;
    view->GetRichEditCtrl().GetSel(start, end);
    // Insertion point 3 plus caret offset 3, which is between "(" and ",".
    EXPECT_EQ(start, 6);
    EXPECT_EQ(::GetFocus(), view->m_hWnd);

    // Row 1 is taken beforehand to show that the inserted formula's parameter goes into the next
    // row and does not overwrite it.
    grid->SetItemText(1, kParamName, "N");
    auto* body = new CExpression;
    body->name = "BOLL";
    body->sourceText = "MID:MA(CLOSE,P);";
    auto* p = new CNumericValue;
    p->SetCurrent(20);
    body->AddParam("P", p);
    // The caret is moved to the start to prove that the body goes to the end regardless of it.
    view->GetRichEditCtrl().SetSel(0, 0);
    SourceInsertRequest formula{0, body};
    view->SendMessage(kInsertSourceMessage, kInsertFormulaBody, reinterpret_cast<LPARAM>(&formula));
    const void* left = formula.payload;
    EXPECT_EQ(left, nullptr) << "the view took the formula";
    EXPECT_EQ(ViewText(),
              "A:=MA(,);\n\n{ 插入BOLL公式体开始 }\n\n MID:MA(CLOSE,P); \n\n{ 插入BOLL公式体结束 }\n");
    EXPECT_EQ(grid->GetItemText(2, kParamName), "P");
    EXPECT_EQ(grid->GetItemText(2, kParamCurrent), "20");
    // A single undo removes the whole body, which was inserted as one undoable step. The text
    // "MA(,)" from before stays.
    EXPECT_TRUE(view->GetRichEditCtrl().Undo());
    EXPECT_EQ(ViewText(), "A:=MA(,);");
    delete body;
}

// The message is sent with wParam 1, which asks for removal, so each answer is also checked
// against what is left in the map.
TEST_F(CompileEditViewTest, ThePasswordCheckAnswersTwoWhenCancelledAndRemovesWhenAsked) {
    CExpValue* locked = AddMapped("SECRET", FormulaKindIndicator, "A:CLOSE;");
    locked->GetExpression()->password = "123";
    CTreeGroup item{kTreeGroupFormula, nullptr, locked};
    {
        platform::testing::ModalAnswers answers;
        answers.Return(ModalKind::Dialog, IDCANCEL, CInputPassPwD::kTemplate);
        EXPECT_EQ(
            view->SendMessage(CCompileEditView::kPasswordCheckMessage, 1, reinterpret_cast<LPARAM>(&item)),
            CCompileEditView::kPasswordCancelled);
        // Cancelling returns before the removal, so the formula survives although it was asked
        // for.
        EXPECT_NE(Mapped("SECRET"), nullptr);
    }
    // The bit 0x10 marks an item in the recycle bin. No prompt is prepared here, as the check must
    // return before it reaches the password or the removal.
    CTreeGroup recycled{static_cast<BYTE>(kTreeGroupFormula | 0x10), nullptr, locked};
    EXPECT_EQ(
        view->SendMessage(CCompileEditView::kPasswordCheckMessage, 1, reinterpret_cast<LPARAM>(&recycled)),
        0);
    EXPECT_EQ(view->SendMessage(CCompileEditView::kPasswordCheckMessage, 1, 0), 0);
    {
        platform::testing::ModalAnswers answers;
        // The prompt is answered from outside with IDOK, so this tests what follows acceptance and
        // not the comparison of passwords.
        answers.Return(ModalKind::Dialog, IDOK, CInputPassPwD::kTemplate);
        EXPECT_EQ(
            view->SendMessage(CCompileEditView::kPasswordCheckMessage, 1, reinterpret_cast<LPARAM>(&item)),
            0);
        // The removal has deleted the value, so neither locked nor item.value may be used from
        // here on.
        EXPECT_EQ(Mapped("SECRET"), nullptr);
    }
}

TEST_F(CompileEditViewTest, WithTheCompletionListShownUpAndDownMoveInItWhileTheCaretStays) {
    view->SetWindowText("A:=MA");
    view->GetRichEditCtrl().SetSel(5, 5);
    view->ShowCompletionAt(3, 5, "MA", TRUE);
    ASSERT_TRUE(view->IsCompletionVisible());
    COnlineList* list = view->CompletionList();
    // Two presses of Down need entries to move to; without them the selection checked below would
    // prove nothing.
    ASSERT_GT(list->GetItemCount(), 2);
    // Focus starts in the view, so the first Down passes through OnKeyDown, which hands the focus
    // over. The second goes to the list directly.
    view->SetFocus();
    PressKey(VK_DOWN);
    RunUntilIdle();
    PressKey(VK_DOWN);
    RunUntilIdle();
    // The first press selects entry 0 and the second entry 1.
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1);
    long start = 0;
    long end = 0;
    view->GetRichEditCtrl().GetSel(start, end);
    // The caret is still behind "MA", as neither key reached the rich edit control.
    EXPECT_EQ(start, 5);

    // Enter reaches the list only when the dialog hands it over.
    MSG enter{view->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(view->ForwardEnterToCompletion(&enter));
    RunUntilIdle();
    EXPECT_FALSE(view->IsCompletionVisible());
    const std::string chosen = list->GetItemText(1, 0).GetString();
    // An entry's text has the name before the first '-'. That part replaces characters 3 to 5, the
    // range given to ShowCompletionAt.
    EXPECT_EQ(ViewText(), "A:=" + chosen.substr(0, chosen.find('-')));
    EXPECT_FALSE(view->ForwardEnterToCompletion(&enter)) << "no list shown";

    // A word that matches nothing hides the list.
    view->ShowCompletionAt(0, 2, "MA", TRUE);
    // The list has to be visible first, or hiding it would show nothing; the call before this one
    // sees to that.
    view->ShowCompletionAt(0, 2, "QQQQ", TRUE);
    EXPECT_FALSE(view->IsCompletionVisible());
}

TEST_F(CompileEditViewTest, KeywordsAreTheFunctionsOfACategory) {
    struct KeywordView : CCompileEditView {
        // The view's own AddKeywords drops its text, so this override is what makes the words
        // visible to the test.
        void AddKeywords(LPCSTR text) override { keywords += text; }
        CString keywords;
    };
    auto* words = new KeywordView;
    ASSERT_TRUE(words->Create(&dialog, CRect(0, 0, 50, 50), 1099));
    words->m_symbols = tables[kFunctionTable];
    words->LoadKeywordsFromSymbols();
    // The blanks are part of the search, so a longer name that merely contains MA does not count
    // as a match.
    EXPECT_GE(words->keywords.Find(" MA "), 0);
    EXPECT_GE(words->keywords.Find(" CLOSE "), 0);
    words->DestroyWindow();
}

TEST_F(CompileEditViewTest, WordsAroundAnOffsetStopAtWhatNoNameHolds) {
    struct WordCase {
        const char* line;
        int offset;
        const char* word;
        int start;
    };
    // In the third line the double-byte characters take bytes 3 to 6, so offset 5 falls between
    // them and the word is joined from both halves. In the fourth the dot is on the right of the
    // offset and therefore belongs to the word.
    const WordCase cases[] = {
        {"A:=MA(CLOSE,5);", 5, "MA", 3},
        {"A:=MA(CLOSE,5);", 8, "CLOSE", 6},
        {"X:=均线A+1;", 5, "均线A", 3},
        {"MACD.DIF+1", 2, "MACD.DIF", 0},
        {"", 0, "", 0},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.line);
        int offset = c.offset;
        // The limit 100 is beyond each of these lines, so it plays no part here.
        EXPECT_EQ(view->ExtractWordAt(c.line, offset, 100), c.word);
        EXPECT_EQ(offset, c.start);
    }
    // Offset 8 lies within the line but past the limit 5, and the limit decides.
    int beyond = 8;
    EXPECT_EQ(view->ExtractWordAt("A:=MA(CLOSE,5);", beyond, 5), "") << "an offset past the limit";
}

// Watches the context menu while it is tracked: the states of cut and copy, then Escape.
class MenuWatchingView : public CCompileEditView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // This message comes just before the menu appears, after the view has set its items, so
        // the states read here are those the user would see.
        if (message == WM_INITMENUPOPUP) {
            auto menu = reinterpret_cast<HMENU>(wParam);
            cutGreyed = (::GetMenuState(menu, kCutCommand, MF_BYCOMMAND) & MF_GRAYED) != 0;
            copyGreyed = (::GetMenuState(menu, kCopyCommand, MF_BYCOMMAND) & MF_GRAYED) != 0;
            pasteGreyed = (::GetMenuState(menu, kPasteCommand, MF_BYCOMMAND) & MF_GRAYED) != 0;
            ++shown;
        }
        // Windows sends this while an open menu waits for input. Without the Escape the tracking
        // loop would go on and SendMessage would not return.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
            platform::testing::TapKey(VK_ESCAPE);
        return CCompileEditView::WindowProc(message, wParam, lParam);
    }
    int shown = 0;
    bool cutGreyed = false;
    bool copyGreyed = false;
    bool pasteGreyed = false;
};

TEST_F(CompileEditViewTest, TheContextMenuGreysCutAndCopyWithoutASelectionAndLeavesAnArrowCursor) {
    // Created as a view of its own, as the watching is done by an overridden WindowProc that the
    // fixture's view does not have.
    auto* watched = new MenuWatchingView;
    ASSERT_TRUE(watched->Create(&dialog, CRect(0, 0, 200, 100), 1098));
    watched->SetWindowText("A:CLOSE;");
    watched->GetRichEditCtrl().SetSel(2, 2);
    // Returns only after the menu has closed, so the recorded states can be read at once.
    watched->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 50));
    EXPECT_EQ(watched->shown, 1);
    EXPECT_TRUE(watched->cutGreyed);
    EXPECT_TRUE(watched->copyGreyed);
    EXPECT_FALSE(watched->pasteGreyed);
    // The arrow outlasts the menu; only a left click ends it.
    EXPECT_TRUE(watched->ArrowCursor());

    watched->GetRichEditCtrl().SetSel(0, 2);
    watched->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 50));
    // The second click reuses the menu built by the first, so this also shows that the greying is
    // worked out afresh each time.
    EXPECT_EQ(watched->shown, 2);
    EXPECT_FALSE(watched->cutGreyed);
    EXPECT_FALSE(watched->copyGreyed);

    watched->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 50));
    EXPECT_FALSE(watched->ArrowCursor()) << "a left click gives the I-beam back";
    watched->DestroyWindow();
}

// Chooses an item of the context menu by keys while it is tracked.
class MenuChoosingView : public CCompileEditView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            // One key per idle message, so each is handled before the next is sent. When the
            // script has run out, Escape closes a menu that is still open and keeps the test from
            // hanging.
            platform::testing::TapKey(script.empty() ? VK_ESCAPE : script.front());
            if (!script.empty())
                script.pop_front();
        }
        return CCompileEditView::WindowProc(message, wParam, lParam);
    }
    std::deque<UINT> script;
};

// Empty when the clipboard cannot be opened or holds no text, which then shows up as a mismatch in
// the comparison.
std::string ClipboardText() {
    std::string text;
    if (::OpenClipboard(nullptr)) {
        if (HANDLE data = ::GetClipboardData(CF_TEXT))
            text = static_cast<const char*>(::GlobalLock(data));
        ::CloseClipboard();
    }
    return text;
}

TEST_F(CompileEditViewTest, EachItemOfTheContextMenuEditsTheSource) {
    struct MenuCase {
        const char* item;
        // An opened menu has no item selected, so one Down reaches the first entry and the count
        // equals the item's place.
        int downs;
        std::string text;
        long selStart, selEnd;
        std::string clipboard;
    };
    // The text "A:CLOSE;" with "A:" selected, and "XY" on the clipboard.
    const MenuCase cases[] = {
        {"剪切", 1, "CLOSE;", 0, 0, "A:"},
        {"复制", 2, "A:CLOSE;", 0, 2, "A:"},
        {"粘贴", 3, "XYCLOSE;", 2, 2, "XY"},
        {"全选", 4, "A:CLOSE;", 0, 8, "XY"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.item);
        auto* view = new MenuChoosingView;
        ASSERT_TRUE(view->Create(&dialog, CRect(0, 0, 200, 100), 1098));
        view->SetWindowText("A:CLOSE;");
        // Filled anew for each case with a text that the source does not hold, so "XY" afterwards
        // proves that the command left the clipboard alone.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::SetClipboardBytes(CF_TEXT, "XY", 2);
        ::CloseClipboard();
        // A selection is needed, or cut and copy would be greyed and could not be chosen.
        view->GetRichEditCtrl().SetSel(0, 2);
        for (int i = 0; i < c.downs; ++i)
            view->script.push_back(VK_DOWN);
        view->script.push_back(VK_RETURN);
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 50));
        // The menu posts its command and does not send it, so the edit happens only when the queue
        // is run.
        RunUntilIdle();
        CString text;
        view->GetWindowText(text);
        EXPECT_EQ(text, c.text.c_str());
        long start = -1;
        long end = -1;
        view->GetRichEditCtrl().GetSel(start, end);
        // The ends of the selection tell the commands apart where the text does not: copy keeps 0
        // to 2, select-all gives 0 to 8, and both leave the source unchanged.
        EXPECT_EQ(start, c.selStart);
        EXPECT_EQ(end, c.selEnd);
        EXPECT_EQ(ClipboardText(), c.clipboard);
        view->DestroyWindow();
    }
}

} // namespace
