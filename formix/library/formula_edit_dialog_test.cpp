// The edit dialog's behaviour opened through the main program's requests: placements and kinds,
// passwords, the default source, the window's size and keys, the insertion trees.
#include "formix/library/formula_edit_test_support.h"

#include "platform/base/profile.h"

namespace {

using formula_edit_testing::FormulaEditRoadTest;
using formula_edit_testing::kManagerNew;
using formula_edit_testing::Notice;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;

// Adds the steps these tests share: opening a formula by request, pressing OK with the result box
// caught, and reading the stored default source of a formula.
class FormulaEditDialogTest : public FormulaEditRoadTest {
protected:
    INT_PTR Open(CExpression* formula) {
        // Request 0x100 opens an existing formula and answers 0; the requests for a new formula
        // answer the dialog's address instead.
        const INT_PTR result = Request(0x100, formula);
        RunUntilIdle();
        return result;
    }
    // OK with the compile's result box answered.
    std::vector<std::string> PressOk() {
        // Must exist before the click, as the result box opens and closes within it.
        ModalAnswers answers;
        ClickItem(Dialog(), CDlgFormulaEdit::kOkButton);
        return Boxes(answers);
    }
    // The text of the key in FomulaDefault.cfg, "<none>" without the key.
    static std::string StoredDefault(LPCSTR key) {
        // Large enough for the short sources read with it; a value of 4096 characters or more
        // would come back cut.
        char buffer[4096] = {};
        GetPrivateProfileString("公式管理", key, "<none>", buffer, sizeof buffer, FormulaDefaultsPath());
        return buffer;
    }
};

TEST_F(FormulaEditDialogTest, NewFormulaRequestsOpenTheDialogEmptyForTheirKind) {
    // A request type and what the dialog must show for it; the last field tells whether the user
    // may change the placement.
    struct RequestCase {
        int type;
        const char* caption;
        BYTE kind;
        bool placementsEnabled;
    };
    // An indicator may be placed in either chart, while a trading system has both placement
    // buttons disabled.
    const RequestCase cases[] = {
        {0xF00, "技术指标-新建", 1, true},
        {0x1001, "交易系统-新建", 4, false},
    };
    Start();
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const INT_PTR result = Request(c.type);
        RunUntilIdle();
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(result, reinterpret_cast<INT_PTR>(Dialog()));
        EXPECT_TRUE(Dialog()->IsWindowVisible());
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Dialog()->m_kind, c.kind);
        EXPECT_EQ(Dialog()->m_modeWord, 12) << "a new formula the main program asked for";
        // Index -1 answers the tree of the kind just asked for. In the second case this proves a
        // change of tab, from kind 1 to kind 4.
        EXPECT_EQ(Manager()->GetTree(-1), Manager()->FindTreeByKind(c.kind));
        // The sub-chart is the starting placement for both kinds, even where it cannot be changed.
        EXPECT_TRUE(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kSubChartRadio));
        EXPECT_EQ(Enabled(Dialog(), CDlgFormulaEdit::kSubChartRadio), c.placementsEnabled);
        EXPECT_EQ(Enabled(Dialog(), CDlgFormulaEdit::kOverlayRadio), c.placementsEnabled);
        EXPECT_TRUE(Enabled(Dialog(), CFormulaEditDialogBase::kNameEdit));
        EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kNameEdit), "");
        EXPECT_EQ(Source(), "");
        // Puts the dialog away, so that the next request has to show it again.
        ClickItem(Dialog(), CDlgFormulaEdit::kCancelButton);
    }
}

TEST_F(FormulaEditDialogTest, OpeningAFormulaShowsItsPlacementAndKindAndTheHostHearsOfAChange) {
    // A formula's flags and the placement the dialog must read from them.
    struct PlacementCase {
        const char* name;
        BYTE kind;
        DWORD flags;
        bool overlay;
        bool enabled;
    };
    // Flag 0x8 means laid over the main chart, 0x10 a chart of its own. The kind 2 formula shows
    // its flag in the radio buttons but does not let the user change it.
    const PlacementCase cases[] = {
        {"OVER", 1, 0x8, true, true},
        {"SUB", 1, 0x10, false, true},
        {"PICK", 2, 0x8, true, false},
    };
    for (const PlacementCase& c : cases)
        AddFormula(c.name, c.kind, "A:CLOSE;", c.flags);
    Start();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Open(host.Mapped(c.name, c.kind)->GetExpression()), 0);
        ASSERT_TRUE(Dialog()->IsWindowVisible());
        // An existing formula opens with mode word 2, where a new one has 12.
        EXPECT_EQ(Dialog()->m_modeWord, 2);
        EXPECT_EQ(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kOverlayRadio) != 0, c.overlay);
        EXPECT_EQ(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kSubChartRadio) != 0, !c.overlay);
        EXPECT_EQ(Enabled(Dialog(), CDlgFormulaEdit::kOverlayRadio), c.enabled);
        // The manager's button for new formulas is blocked as long as the dialog is open and comes
        // back when it is cancelled.
        EXPECT_FALSE(Enabled(Manager(), kManagerNew));
        ClickItem(Dialog(), CDlgFormulaEdit::kCancelButton);
        EXPECT_TRUE(Enabled(Manager(), kManagerNew));
    }

    // Only this list is cleared: the drag list was never touched, so its single entry below also
    // shows that opening and cancelling sent none.
    host.updates.clear();
    Open(host.Mapped("OVER", 1)->GetExpression());
    TypeSource("A:HIGH;");
    EXPECT_EQ(PressOk(), (std::vector<std::string>{"公式编译（测试）通过"}));
    // A changed formula is told in three update notices, the last without a formula, and one drag
    // notice. The host keeps the two messages in separate lists, so their order among each other
    // is not checked.
    EXPECT_EQ(host.updates, (std::vector<Notice>{{0, "OVER"}, {12345, "OVER"}, {12346, ""}}));
    EXPECT_EQ(host.drags, (std::vector<Notice>{{4099, "OVER"}}));
    // Read from the map again, because compiling may put a new formula object into the entry.
    CExpression* changed = host.Mapped("OVER", 1)->GetExpression();
    EXPECT_TRUE(changed->TestFlag(8)) << "still laid over the main chart";
    EXPECT_EQ(changed->expressionText, "A:HIGH;");
}

TEST_F(FormulaEditDialogTest, AProtectedFormulaOpensOnlyWithItsPassword) {
    AddFormula("MA", 1, "A:MA(CLOSE,5);");
    CExpression* locked = AddFormula("LOCKED", 1, "A:CLOSE;", 0, "abc");
    Start();
    // Opening an unprotected formula first makes the dialog and gives it contents, which a refused
    // password must leave alone.
    Open(host.Mapped("MA", 1)->GetExpression());
    ClickItem(Dialog(), CDlgFormulaEdit::kCancelButton);
    {
        ModalAnswers answers;
        answers.Return(ModalKind::Dialog, IDCANCEL, CInputPassPwD::kTemplate);
        // The protected formula is tried in two ways, by a message straight to the dialog and by
        // the main program's request. Each has to ask for the password, which makes two dialogs.
        EXPECT_EQ(
            Dialog()->SendMessage(CDlgFormulaEdit::kOpenFormulaMessage, 2, reinterpret_cast<LPARAM>(locked)),
            0);
        Open(locked);
        EXPECT_EQ(answers.Requests().size(), 2u);
    }
    EXPECT_FALSE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kNameEdit), "MA") << "the formula shown before";
    EXPECT_EQ(Dialog()->m_openingName, "MA");
    EXPECT_TRUE(Enabled(Manager(), kManagerNew)) << "the manager stays usable";
    {
        ModalAnswers answers;
        // Virtual key codes without Shift, so the text typed is "abc"; Return then confirms it.
        answers.PressKeys(ModalKind::Dialog, {'A', 'B', 'C', VK_RETURN}, IDCANCEL, CInputPassPwD::kTemplate);
        Open(locked);
    }
    ASSERT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kNameEdit), "LOCKED");
    // Once opened, the password stands in its field in plain text with the check box set.
    EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kPasswordEdit), "abc");
    EXPECT_TRUE(Dialog()->IsDlgButtonChecked(CDlgFormulaEdit::kPasswordCheck));
    EXPECT_TRUE(Enabled(Dialog(), CFormulaEditDialogBase::kPasswordEdit));
    // Clearing the box empties the password.
    ClickItem(Dialog(), CDlgFormulaEdit::kPasswordCheck);
    EXPECT_EQ(Text(Dialog(), CFormulaEditDialogBase::kPasswordEdit), "");
    EXPECT_FALSE(Enabled(Dialog(), CFormulaEditDialogBase::kPasswordEdit));
}

TEST_F(FormulaEditDialogTest, ANewPasswordIsConfirmedWhenTheFocusLeavesIt) {
    Start();
    Request(0xF00);
    RunUntilIdle();
    ClickItem(Dialog(), CDlgFormulaEdit::kPasswordCheck);
    ASSERT_TRUE(Enabled(Dialog(), CFormulaEditDialogBase::kPasswordEdit));
    TypeInto(CFormulaEditDialogBase::kPasswordEdit, "xyz");
    {
        ModalAnswers answers;
        answers.Return(ModalKind::Dialog, IDCANCEL, CInputPassPwD::kTemplate);
        // The click moves the focus out of the password field, and that is what brings up the
        // question.
        ClickItem(Dialog(), CFormulaEditDialogBase::kDescriptionEdit);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].templateId, CInputPassPwD::kTemplate);
    }
    // After a cancel the focus returns to the password field, and the new password does not count
    // yet.
    EXPECT_EQ(::GetFocus(), Dialog()->GetDlgItem(CFormulaEditDialogBase::kPasswordEdit)->GetSafeHwnd());
    EXPECT_EQ(Dialog()->ConfirmedPassword(), "");
    {
        // Typed again the same: confirmed, and not asked again.
        ModalAnswers answers;
        answers.PressKeys(ModalKind::Dialog, {'X', 'Y', 'Z', VK_RETURN}, IDCANCEL, CInputPassPwD::kTemplate);
        ClickItem(Dialog(), CFormulaEditDialogBase::kDescriptionEdit);
        // Going back and leaving again without typing must not ask a second time, hence one
        // request for three clicks.
        ClickItem(Dialog(), CFormulaEditDialogBase::kPasswordEdit);
        ClickItem(Dialog(), CFormulaEditDialogBase::kDescriptionEdit);
        EXPECT_EQ(answers.Requests().size(), 1u);
    }
    EXPECT_EQ(Dialog()->ConfirmedPassword(), "xyz");
    {
        // Leaving for the check box asks nothing.
        ModalAnswers answers;
        // "w" differs from the confirmed "xyz" and would have to be confirmed on leaving for
        // another field; the check box is the exception, as it is how the user drops the password.
        TypeInto(CFormulaEditDialogBase::kPasswordEdit, "w");
        ClickItem(Dialog(), CDlgFormulaEdit::kPasswordCheck);
        EXPECT_TRUE(answers.Requests().empty());
    }
}

TEST_F(FormulaEditDialogTest, TheDefaultSourceIsKeptOnlyWhenTheSourceChanged) {
    AddFormula("MA", 1, "A:CLOSE;\r\nB:OPEN;");
    AddFormula("KDJ", 1, "K:CLOSE;");
    Start();

    // Blanks added at the ends are no change.
    Open(host.Mapped("KDJ", 1)->GetExpression());
    TypeSource("  K:CLOSE;  ");
    PressOk();
    // The key is the kind's number followed by the name, so kind 1 and KDJ give "1KDJ".
    EXPECT_EQ(StoredDefault("1KDJ"), "<none>");
    // Without a stored default, 恢复缺省 brings back the source the formula was opened with.
    Open(host.Mapped("KDJ", 1)->GetExpression());
    TypeSource("K:OPEN;");
    ClickItem(Dialog(), CDlgFormulaEdit::kRestoreDefaultButton);
    // The blanks are there because the OK above saved the source as typed, although it stored no
    // default for it.
    EXPECT_EQ(Source(), "  K:CLOSE;  ");
    ClickItem(Dialog(), CDlgFormulaEdit::kCancelButton);

    // A changed source keeps the one before it, line breaks and all.
    Open(host.Mapped("MA", 1)->GetExpression());
    TypeSource("A:HIGH;");
    PressOk();
    // A value in the file takes one line, so the line break is written as five question marks and
    // turned back into a break on restoring.
    EXPECT_EQ(StoredDefault("1MA"), "A:CLOSE;?????B:OPEN;");
    Open(host.Mapped("MA", 1)->GetExpression());
    EXPECT_EQ(Source(), "A:HIGH;");
    ClickItem(Dialog(), CDlgFormulaEdit::kRestoreDefaultButton);
    EXPECT_EQ(Source(), "A:CLOSE;\r\nB:OPEN;");
    // One step the user can undo.
    Dialog()->SourceView()->GetRichEditCtrl().Undo();
    EXPECT_EQ(Source(), "A:HIGH;");
}

TEST_F(FormulaEditDialogTest, ALongDefaultSourceComesBackWhole) {
    // More than 3000 characters of numbered lines, from "L0:MA(CLOSE,1);" on, so that a cut or a
    // lost line shows in the comparison. The last line has no break after it.
    std::string longSource;
    for (int line = 0; longSource.size() < 3000; ++line)
        longSource += "L" + std::to_string(line) + ":MA(CLOSE," + std::to_string(line + 1) + ");\r\n";
    longSource += "END:CLOSE;";
    AddFormula("LONG", 1, longSource.c_str());
    Start();
    Open(host.Mapped("LONG", 1)->GetExpression());
    // The change is what stores the long source as the default; without it there would be nothing
    // to restore from the file.
    TypeSource("A:CLOSE;");
    PressOk();
    Open(host.Mapped("LONG", 1)->GetExpression());
    ClickItem(Dialog(), CDlgFormulaEdit::kRestoreDefaultButton);
    EXPECT_EQ(Source(), longSource);
    // Saved again, it is saved whole.
    PressOk();
    EXPECT_EQ(std::string(host.Mapped("LONG", 1)->GetExpression()->expressionText.GetString()), longSource);
}

TEST_F(FormulaEditDialogTest, EmptySourceIsRefusedByTestAndOk) {
    Start();
    Request(0xF00);
    RunUntilIdle();
    TypeInto(CFormulaEditDialogBase::kNameEdit, "EMPTY");
    // Testing and saving refuse an empty source with the same message, and neither closes the
    // dialog.
    for (int button : {CDlgFormulaEdit::kTestButton, CDlgFormulaEdit::kOkButton}) {
        ModalAnswers answers;
        ClickItem(Dialog(), button);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, "必须至少有一个表达式，请重试！");
        EXPECT_EQ(answers.Requests()[0].caption, "提示");
        EXPECT_TRUE(Dialog()->IsWindowVisible());
    }
    // Nothing was entered in the map, and the host was not told of any change.
    EXPECT_EQ(host.Mapped("EMPTY", 1), nullptr);
    EXPECT_TRUE(host.updates.empty());
}

TEST_F(FormulaEditDialogTest, EnterInTheSourceBreaksTheLineAndLeavesTheDialogOpen) {
    Start();
    Request(0xF00);
    RunUntilIdle();
    TypeSource("A:CLOSE;");
    {
        ModalAnswers answers;
        // The completion list offered for the last word is put away first.
        Dialog()->SourceView()->HideCompletionOutside(FALSE, TRUE);
        PressKeyAsTheProgram(VK_RETURN);
        TypeAsTheProgram("B:OPEN;");
        Dialog()->SourceView()->HideCompletionOutside(FALSE, TRUE);
        // In a dialog, Enter normally presses the default button; that no box came shows that it
        // reached the source instead of OK.
        EXPECT_TRUE(answers.Requests().empty());
    }
    EXPECT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_EQ(Source(), "A:CLOSE;\r\nB:OPEN;");

    // With the completion list shown, Enter goes to the list, which puts its word in.
    TypeAsTheProgram("\rcros");
    ASSERT_TRUE(Dialog()->SourceView()->IsCompletionVisible());
    PressKeyAsTheProgram(VK_RETURN);
    EXPECT_FALSE(Dialog()->SourceView()->IsCompletionVisible());
    EXPECT_EQ(Source(), "A:CLOSE;\r\nB:OPEN;\r\nCROSS") << "the word completed, no line break";
    EXPECT_TRUE(Dialog()->IsWindowVisible());
}

TEST_F(FormulaEditDialogTest, TheWindowKeepsItsSmallestSizeAndItsButtonRow) {
    Start();
    Request(0xF00);
    RunUntilIdle();
    for (UINT edge : {WMSZ_BOTTOMRIGHT, WMSZ_TOPLEFT, WMSZ_LEFT, WMSZ_BOTTOM}) {
        SCOPED_TRACE(edge);
        // 100 by 50, below the smallest size in both directions.
        RECT rect{100, 100, 200, 150};
        Dialog()->SendMessage(WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect.right - rect.left, 517);
        EXPECT_EQ(rect.bottom - rect.top, 359);
        const bool left = edge == WMSZ_TOPLEFT || edge == WMSZ_LEFT;
        // The side being dragged gives way and the opposite one stays. Dragging the left edge
        // keeps the right at 200 and moves the left to 200 - 517 = -317; dragging the bottom right
        // corner keeps the left at 100 and moves the right to 617.
        EXPECT_EQ(left ? rect.right : rect.left, left ? 200 : 100) << "the edge held stays";
    }
    // Larger than the smallest size, so the layout is checked at a size that was really taken.
    Dialog()->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE);
    RunUntilIdle();
    CRect client;
    Dialog()->GetClientRect(&client);
    // A control's rectangle in the dialog's client coordinates, to compare with the client area.
    auto rect = [&](int id) {
        CRect r;
        Dialog()->GetDlgItem(id)->GetWindowRect(&r);
        Dialog()->ScreenToClient(&r);
        return r;
    };
    const CRect test = rect(CDlgFormulaEdit::kTestButton);
    EXPECT_EQ(test.left, 20);
    EXPECT_EQ(test.bottom, client.bottom - 2);
    // The left-hand buttons follow each other with gaps of 20: the first ends at its width + 20,
    // and the second starts at its width + 40.
    EXPECT_EQ(rect(CDlgFormulaEdit::kInsertFunctionButton).left, test.Width() + 40);
    EXPECT_EQ(rect(CDlgFormulaEdit::kDescribeButton).left, 2 * test.Width() + 60);
    EXPECT_EQ(rect(CDlgFormulaEdit::kCancelButton).right, client.right - 40);
    // Counted from the right edge: 40 of margin, one button width and a gap of 20.
    EXPECT_EQ(rect(CDlgFormulaEdit::kOkButton).right, client.right - test.Width() - 60);
    CRect source;
    Dialog()->SourceView()->GetWindowRect(&source);
    Dialog()->ScreenToClient(&source);
    EXPECT_EQ(source.left, 0);
    EXPECT_EQ(source.right, client.right);
    // The source fills the full width and ends 25 above the bottom, which leaves the strip for the
    // button row.
    EXPECT_EQ(source.bottom, client.bottom - 25);
}

TEST_F(FormulaEditDialogTest, InsertionTreesListFunctionsOnceAndFormulasOnDemand) {
    AddFormula("MA", 1, "A:MA(CLOSE,5);");
    Start();
    Request(0xF00);
    RunUntilIdle();
    ClickItem(Dialog(), CDlgFormulaEdit::kInsertFunctionTree);
    CTreeCtrlFormula* tree = Dialog()->InsertionTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsWindowVisible());
    EXPECT_EQ(tree->m_mode, kTreeModeTextChooser);
    const UINT functions = tree->GetCount();
    EXPECT_GT(functions, 13u);
    EXPECT_NE(tree->FindGroupByName("行情", FALSE), nullptr);
    // Hidden first, so that the next click has to open the list again and could fill it twice.
    tree->ShowWindow(SW_HIDE);
    ClickItem(Dialog(), CDlgFormulaEdit::kInsertFunctionTree);
    EXPECT_EQ(tree->GetCount(), functions) << "the functions are listed once";

    // A function chosen with Enter goes into the source as its call.
    HTREEITEM market = tree->FindGroupByName("行情", FALSE);
    tree->Expand(market, TVE_EXPAND);
    HTREEITEM first = tree->GetChildItem(market);
    ASSERT_NE(first, nullptr);
    CString name = tree->GetItemText(first);
    // An item may read as a name, a dash and further text; only the part before the dash goes into
    // the source.
    if (const int dash = name.Find('-'); dash >= 0)
        name = name.Left(dash);
    tree->SelectItem(first);
    tree->SetFocus();
    PressKey(VK_RETURN);
    RunUntilIdle();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // source, empty until now, begins with the function's name.
    EXPECT_EQ(Source().rfind(name.GetString(), 0), 0u) << Source();

    tree->ShowWindow(SW_HIDE);
    ClickItem(Dialog(), CDlgFormulaEdit::kInsertFormulaTree);
    // The same tree object now serves as the formula list; only its mode and contents change.
    EXPECT_EQ(tree->m_mode, kTreeModeFormulaChooser);
    EXPECT_NE(tree->FindRoot(kTitleIndicators), nullptr);
    // No separate selection is made: the lookup passes TRUE, unlike the others here, and the Enter
    // below acts on the formula it found.
    CTreeGroup* ma = tree->FindItemData(host.Mapped("MA", 1)->GetExpression(), TRUE);
    ASSERT_NE(ma, nullptr);
    tree->SetFocus();
    PressKey(VK_RETURN);
    RunUntilIdle();
    // The formula's body goes in between marks written as comments in braces, not as a call.
    EXPECT_NE(Source().find("{ 插入MA公式体开始 }"), std::string::npos) << Source();

    // Opened again, the list is the manager's as it is now.
    tree->ShowWindow(SW_HIDE);
    AddFormula("KDJ", 1, "K:CLOSE;");
    // Entering the formula in the map does not add it to a tree already filled, so it is put into
    // the manager's tree by hand for the list to pick up.
    Manager()->FindTreeByKind(1)->AddFormulaToCurrentGroup("KDJ", host.Mapped("KDJ", 1));
    ClickItem(Dialog(), CDlgFormulaEdit::kInsertFormulaTree);
    EXPECT_NE(tree->FindItemData(host.Mapped("KDJ", 1)->GetExpression(), FALSE), nullptr);
    EXPECT_NE(tree->FindItemData(host.Mapped("MA", 1)->GetExpression(), FALSE), nullptr);
}

TEST_F(FormulaEditDialogTest, ATemporaryFormulaIsNotOpened) {
    // Flag 0x8000 marks the formula as temporary.
    CExpression* temporary = AddFormula("TEMP", 1, "A:CLOSE;", 0x8000);
    Start();
    EXPECT_EQ(Manager()->GetEditDialog(temporary), nullptr);
    Open(temporary);
    // Both outcomes are right: the dialog was never made, or it exists and stays hidden.
    EXPECT_TRUE(Dialog() == nullptr || !Dialog()->IsWindowVisible());
    // A refused opening must not leave the manager's button blocked.
    EXPECT_TRUE(Enabled(Manager(), kManagerNew));
}

} // namespace
