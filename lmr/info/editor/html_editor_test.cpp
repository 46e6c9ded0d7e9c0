/*
 * Drives the editor over a headless editing engine that records the calls made to it, so the tests
 * can check both the resulting document and the exact commands. The first Tick brings the ready
 * report, and many tests then clear dialog.reports so that they see just what their own steps
 * caused. Keys, pastes and caret moves are fed in through the fixture and the engine. Prompts and
 * file dialogs are modal, so their answers are registered before the call that opens them.
 */
#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"
#include "platform/base/file.h"
#include "platform/base/text_conversion.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"

#include <algorithm>

namespace {
using editor_testing::EditorFixture;

// Looks for an exact match anywhere in the record, so it proves neither order nor number. Where
// the last call matters, the tests compare Calls().back().
bool Called(platform::HeadlessEditEngine* engine, const std::string& call) {
    const auto& calls = engine->Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class HtmlEditorTest : public EditorFixture {};

TEST_F(HtmlEditorTest, TheFirstTickReportsReadyAndTheDocumentStartsEmptyInDesignMode) {
    // Creation has already hidden the placeholder, loaded the empty document and run both
    // commands, yet nothing is reported before the first tick.
    EXPECT_TRUE(dialog.reports.empty());
    EXPECT_FALSE(placeholder.IsWindowVisible());
    EXPECT_TRUE(Called(Engine(),
                       "Load <HTML><HEAD><META http-equiv=MSThemeCompatible content=no></HEAD><BODY><P></P>"
                       "</BODY></HTML>"));
    EXPECT_TRUE(Called(Engine(), "Exec 2410 true prompt"));
    EXPECT_TRUE(Called(Engine(), "Exec 2400 true prompt"));
    Tick();
    // Ready, the styles wanted, the filter of the loaded empty document (which wants them again), loaded.
    EXPECT_EQ(dialog.reports, (std::vector<UINT>{5000, 5003, 5003, 5004}));
    EXPECT_TRUE(editor->IsReady());
    EXPECT_EQ(editor->GetMode(), CHtmlEditor::kModeDesign);
    Tick();
    EXPECT_EQ(dialog.reports.size(), 4u) << "the timer stopped";
}

TEST_F(HtmlEditorTest, EachEditorTakesTheNextNumberForItsWindowsAndTimer) {
    CHtmlEditor* second = MakeEditor(FALSE);
    // The view's id is 55554 plus the instance number and the source edit's id 55553 plus the same
    // number. Number 0 therefore gives 55554 and 55553, number 1 gives 55555 and 55554.
    EXPECT_EQ(editor->GetDlgCtrlID() - editor->GetInstanceNumber(), 55554);
    EXPECT_EQ(second->GetInstanceNumber(), editor->GetInstanceNumber() + 1);
    EXPECT_EQ(second->GetDlgCtrlID(), editor->GetDlgCtrlID() + 1);
    EXPECT_EQ(second->GetSourceEdit().GetDlgCtrlID(), second->GetDlgCtrlID() - 1);
    EXPECT_EQ(second->GetMode(), CHtmlEditor::kModeBrowse);
    // The mode codes are asked like commands: the current mode answers 4, and an ordinary command
    // answers 0 in browse mode.
    EXPECT_EQ(second->GetCommandState(CHtmlEditor::kModeBrowse), 4u);
    EXPECT_EQ(second->GetCommandState(52), 0u) << "browse mode asks the browser nothing";
}

TEST_F(HtmlEditorTest, MovingBeforeTheReadyReportChangesNothing) {
    CRect before;
    editor->GetWindowRect(&before);
    editor->MoveEditor(0, 0, 200, 100, 0);
    CRect after;
    editor->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    // The same move that was ignored above takes effect once this tick has reported ready.
    Tick();
    editor->MoveEditor(0, 0, 200, 100, 0);
    editor->GetClientRect(&after);
    EXPECT_EQ(after.Width(), 200);
    EXPECT_EQ(after.Height(), 100);
}

TEST_F(HtmlEditorTest, TheSourceViewFiltersOnceEachWayWithBodyOnly) {
    CHtmlEditor* bodyOnly = MakeEditor(TRUE, TRUE);
    Tick();
    // The reports of the start are dropped so that the count of 5003 below covers just the two
    // mode switches.
    dialog.reports.clear();
    platform::HeadlessEditEngine* engine = Engine(bodyOnly);
    engine->SetInnerHtml(engine->First(u"BODY"), u"<P>a<BR>b</P>");
    bodyOnly->SetMode(TRUE, TRUE);
    EXPECT_EQ(bodyOnly->GetMode(), CHtmlEditor::kModeSource);
    CString text;
    bodyOnly->GetSourceEdit().GetWindowText(text);
    // The filter starts a new line before the BR, which shows that the source text is the filtered
    // HTML and not the engine's raw output.
    EXPECT_NE(text.Find("a\r\n<BR>b"), -1) << text.GetString();
    EXPECT_EQ(text.Find("<BODY"), -1) << "only the body's content";
    // Navigation is refused while the source view is showing.
    EXPECT_FALSE(bodyOnly->NavigateTo("about:blank"));
    bodyOnly->SetMode(FALSE, TRUE);
    // A filter run asks for the styles with 5003, so two reports mean one run on entering the
    // source view and one on leaving it.
    EXPECT_EQ(std::count(dialog.reports.begin(), dialog.reports.end(), 5003u), 2);
    EXPECT_EQ(bodyOnly->GetMode(), CHtmlEditor::kModeDesign);
}

TEST_F(HtmlEditorTest, ShortcutsRunTheirCommandsInDesignMode) {
    Tick();
    platform::HeadlessEditEngine* engine = Engine();
    engine->SetCaret(engine->First(u"P"), 0);
    EXPECT_TRUE(Type('N', true));
    EXPECT_TRUE(Type('H', true));
    EXPECT_TRUE(Called(engine, "Exec 2150 0 prompt"));
    EXPECT_TRUE(Type('Z', true));
    EXPECT_TRUE(Called(engine, "Exec 43 0 prompt"));
    EXPECT_TRUE(Type('Y', true));
    EXPECT_TRUE(Called(engine, "Exec 29 0 prompt"));
    EXPECT_TRUE(Type('X', true));
    EXPECT_TRUE(Called(engine, "Exec 16 0 prompt"));
    EXPECT_TRUE(Type('T', true));
    EXPECT_EQ(engine->Calls().back(),
              "pasteHTML <TABLE border=1 cellpadding=3><TR><TD><P>&nbsp;</P></TD><TD><P>&nbsp;"
              "</P></TD></TR><TR><TD><P>&nbsp;</P></TD><TD><P>&nbsp;</P></TD></TR></TABLE>");
    // The table commands work on the cell at the caret, so the caret has to be put into the new
    // table first. The two shortcuts then take it from 2 by 2 to 3 by 3.
    engine->SetCaret(engine->First(u"TD"), 0);
    EXPECT_TRUE(Type('R', true));
    EXPECT_TRUE(Type('O', true));
    const platform::EditNode table = engine->First(u"TABLE");
    EXPECT_EQ(engine->TableRows(table).size(), 3u);
    EXPECT_EQ(engine->RowCells(engine->TableRows(table)[0]).size(), 3u);
    // A plain letter is not swallowed and goes on to the page.
    EXPECT_FALSE(Type('A', false));
}

TEST_F(HtmlEditorTest, ASpaceBecomesANonBreakingOneOnlyInDesignMode) {
    Tick();
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    // True means the key was swallowed: the editor pastes the entity itself, and the page does not
    // insert a second space.
    EXPECT_TRUE(Type(VK_SPACE, false));
    EXPECT_EQ(Engine()->Calls().back(), "pasteHTML &nbsp;");
    EXPECT_TRUE(View()->OpenContextMenu()) << "no browser menu while editing";
    editor->SetMode(FALSE, FALSE);
    EXPECT_EQ(editor->GetMode(), CHtmlEditor::kModeBrowse);
    // In browse mode the same keys, and the context menu further down, are left to the browser.
    EXPECT_FALSE(Type(VK_SPACE, false));
    EXPECT_FALSE(Type('N', true));
    EXPECT_FALSE(View()->OpenContextMenu());
}

TEST_F(HtmlEditorTest, APasteIsFilteredOnceTheDocumentIsReadyAgain) {
    Tick();
    dialog.reports.clear();
    platform::testing::ModalAnswers answers;
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    Engine()->UserPaste(u"<SCRIPT>x</SCRIPT><B>b</B>");
    // The pasted script is still there at this point, because the filter runs on the timer's tick
    // and not inside the paste.
    EXPECT_TRUE(Engine()->ElementsByTagName(u"SCRIPT").size() == 1u);
    Tick();
    EXPECT_TRUE(Engine()->ElementsByTagName(u"SCRIPT").empty());
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests().front().caption, "Unsupported Tags");
    EXPECT_NE(std::find(dialog.reports.begin(), dialog.reports.end(), 5004u), dialog.reports.end());
}

TEST_F(HtmlEditorTest, TheTimerWaitsForABody) {
    Tick();
    dialog.reports.clear();
    // With the BODY gone the document does not count as ready. Two ticks pass without a report,
    // and the timer must still be running to notice the new BODY later.
    Engine()->RemoveNode(Engine()->First(u"BODY"), true);
    editor->StartCleanupTimer();
    Tick();
    Tick();
    EXPECT_TRUE(dialog.reports.empty());
    const platform::EditNode html = Engine()->First(u"HTML");
    Engine()->AppendChild(html, Engine()->CreateElement(u"BODY"));
    Tick();
    EXPECT_EQ(dialog.reports.back(), 5004u);
}

TEST_F(HtmlEditorTest, LosingTheFocusAndSelectionChangesAreReported) {
    Tick();
    dialog.reports.clear();
    Engine()->LoseFocus();
    // Losing the focus is sent and therefore visible at once, while the selection change is posted
    // and shows up after the queue has run.
    EXPECT_EQ(dialog.reports, std::vector<UINT>{5002}) << "sent at once";
    Engine()->SetCaret(Engine()->First(u"P"), 0);
    EXPECT_EQ(dialog.reports.size(), 1u) << "posted";
    platform::testing::RunUntilIdle();
    EXPECT_EQ(dialog.reports.back(), 5001u);
}

TEST_F(HtmlEditorTest, ClearingLoadsTheEmptyDocument) {
    Tick();
    Engine()->SetInnerHtml(Engine()->First(u"BODY"), u"<P>text</P>");
    editor->ClearDocument();
    EXPECT_EQ(Body(), u"<P></P>");
}

// Command 2124 also takes a mail address, 2168 does not, and an address of another kind must fail
// the command.
TEST_F(HtmlEditorTest, LinksAndImagesTakeOnlyWebAddresses) {
    Tick();
    platform::HeadlessEditEngine* engine = Engine();
    engine->SelectRun(engine->First(u"P"), engine->First(u"P"));
    struct Case {
        UINT command;
        const char* typed;
        bool taken;
    } cases[] = {{2124, "https://127.0.0.1/a", true}, {2124, "mailto:a@b.c", true},
                 {2124, "javascript:f()", false},     {2168, "http://127.0.0.1/p.png", true},
                 {2168, "mailto:a@b.c", false},       {2168, "file:///etc", false}};
    for (const Case& c : cases) {
        platform::testing::ModalAnswers answers;
        // The prompt is modal and ExecCommand does not return until it closes, so the typing and
        // the OK are done from this callback.
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND prompt) {
                HWND edit = ::FindWindowEx(prompt, nullptr, "EDIT", nullptr);
                ::SetWindowText(edit, c.typed);
                ::SendMessage(prompt, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL);
        // A refused address must not reach the engine, which an unchanged number of recorded calls
        // proves.
        const size_t before = engine->Calls().size();
        EXPECT_EQ(editor->ExecCommand(c.command, platform::EditValue::Int(0), TRUE) != FALSE, c.taken)
            << c.typed;
        EXPECT_EQ(engine->Calls().size() > before, c.taken) << c.typed;
    }
}

// Reading 3 of the 5 bytes leaves the position at 3; the count of 0 sets it back, so the next read
// of 8 gives all 5 with S_OK. A further read finds the end: S_FALSE, a count of 0 and a zero in
// the first byte of the buffer.
TEST(StreamReaderTest, ReadsInPiecesAndRewindsOnAnEmptyCount) {
    CHtmlEditor::cStreamReader reader;
    reader.SetData("abcde");
    char buffer[8] = {};
    unsigned long read = 9;
    EXPECT_EQ(reader.Read(buffer, 3, &read), S_OK);
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(reader.Read(buffer, 0, &read), S_FALSE);
    EXPECT_EQ(reader.Read(buffer, 8, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "abcde") << "rewound";
    EXPECT_EQ(reader.Read(buffer, 8, &read), S_FALSE);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(reader.Read(nullptr, 8, &read), E_POINTER);
}

} // namespace

namespace {

class HtmlEditorFilesTest : public editor_testing::EditorFixture {};

TEST_F(HtmlEditorFilesTest, TheArticleIsSavedWhereTheUserChoosesAndACancelIsAFailure) {
    Tick();
    platform::testing::ModalAnswers answers;
    Engine()->SetInnerHtml(Engine()->First(u"BODY"), u"<P>\u4E2D</P>");
    const std::string path = platform::testing::InProgramFolder("saved.htm");
    // The answer is queued before the save, since the dialog opens and closes within
    // SaveDocumentAs.
    answers.Choose(platform::ModalKind::SaveFile, {path});
    editor->SaveDocumentAs();
    EXPECT_TRUE(answers.Unanswered().empty());
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::string saved(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(saved.data(), static_cast<UINT>(saved.size()));
    // The document holds the character U+4E2D, so the match shows that it was written with the
    // same bytes as this literal.
    EXPECT_NE(saved.find("<P>中</P>"), std::string::npos) << saved;
    // An empty list of paths plays the user's cancel, which is reported with the error text of a
    // failed save.
    answers.Choose(platform::ModalKind::SaveFile, {});
    editor->SaveDocumentAs();
    EXPECT_EQ(answers.Requests().back().text, "Error saving the file");
}

TEST_F(HtmlEditorFilesTest, AnOpenedFileBecomesTheDocument) {
    Tick();
    platform::testing::ModalAnswers answers;
    const std::string path =
        platform::testing::WriteTestFile("open.htm", "<html><body><p>打开</p></body></html>");
    answers.Choose(platform::ModalKind::OpenFile, {path});
    EXPECT_TRUE(editor->ExecCommand(2000, platform::EditValue::Int(0), TRUE));
    // The engine gives tag names in capitals, so the p of the file comes back as P, and the two
    // characters must have survived the decoding.
    EXPECT_EQ(Body(), u"<P>\u6253\u5F00</P>");
}

} // namespace
