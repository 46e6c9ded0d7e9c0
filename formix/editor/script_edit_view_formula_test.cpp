/*
 * Drives the colouring source view with typed keys, clipboard commands and direct calls, then
 * checks the spelling, colours, completion list and tip that result. The tests compare Classes(),
 * one letter per character, with an expected string of the same length. A line break counts as two
 * characters, both in those strings and in the offsets given to SetSel. Input is followed by
 * RunUntilIdle before anything is read back from the control.
 */
#include "formix/editor/script_edit_view_formula.h"
#include "formix/editor/source_positions.h"
#include "formix/editor/source_view_test_support.h"

#include "platform/controls/clipboard_text.h"

namespace {

using platform::testing::KeyDown;
using platform::testing::KeyUp;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;
using source_view_testing::SourceViewTest;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The shared fixture with the colouring view in place of the plain one. The unchecked cast in
// Colouring() holds because MakeView here makes nothing but that class.
class ColouringTest : public SourceViewTest {
protected:
    CCompileEditView* MakeView() override { return new CScriptEditViewFormula; }
    // The base SetUp makes the view and hands it the symbol table, so the keywords can be loaded
    // only after it.
    void SetUp() override {
        SourceViewTest::SetUp();
        Colouring().LoadKeywordsFromSymbols();
        view->SetFocus();
    }
    CScriptEditViewFormula& Colouring() { return *static_cast<CScriptEditViewFormula*>(view); }
    void Type(const std::string& text) {
        TypeText(text);
        RunUntilIdle();
    }
    // The colour of every character in order, as the control reports it.
    std::vector<COLORREF> Colours() {
        // GetSelectionCharFormat answers for the selection, so each character is selected in turn
        // and the earlier selection is put back at the end.
        std::vector<COLORREF> colours;
        CRichEditCtrl& edit = view->GetRichEditCtrl();
        CHARRANGE kept{};
        edit.GetSel(kept);
        CString text;
        view->GetWindowText(text);
        // SetSel counts characters while GetLength counts bytes: 癱+1 is four bytes but three
        // positions.
        const int characters = CharacterPosition(text, text.GetLength());
        for (int i = 0; i < characters; ++i) {
            edit.SetSel(i, i + 1);
            CHARFORMAT format{};
            format.cbSize = sizeof format;
            edit.GetSelectionCharFormat(format);
            colours.push_back((format.dwEffects & CFE_AUTOCOLOR) ? kBlack : format.crTextColor);
        }
        edit.SetSel(kept);
        return colours;
    }
    // One letter per character: k keyword, n number, s string, c comment, r painted by hand, . plain.
    std::string Classes() {
        std::string out;
        for (COLORREF colour : Colours())
            out += colour == kBlue      ? 'k'
                   : colour == kMagenta ? 'n'
                   : colour == kGreen   ? 'c'
                   : colour == kRed     ? 'r'
                                        : '.';
        return out;
    }
    // Characters start to end red, as no colouring makes them: they stay so until coloured again.
    void PaintRed(int start, int end) {
        CRichEditCtrl& edit = view->GetRichEditCtrl();
        CHARRANGE kept{};
        edit.GetSel(kept);
        edit.SetSel(start, end);
        CHARFORMAT format{};
        format.cbSize = sizeof format;
        // The mask limits the change to the colour, so bold and the other attributes stay as they
        // were.
        format.dwMask = CFM_COLOR;
        format.crTextColor = kRed;
        edit.SetSelectionCharFormat(format);
        edit.SetSel(kept);
    }
};

TEST_F(ColouringTest, TypedKeywordsTakeTheirListsSpellingAndColour) {
    // IsKeyword answers with a position in the list, negative when the word is not there, so zero
    // counts as found.
    ASSERT_GE(Colouring().IsKeyword("close"), 0);
    Type("a:=close+ma(c,5);");
    // The leading a is no keyword and keeps its case, while close, ma and c take the spelling of
    // the list.
    EXPECT_EQ(ViewText(), "a:=CLOSE+MA(C,5);");
    EXPECT_EQ(Classes(), "...kkkkk.kk.k.n..");
    long start = 0;
    long end = 0;
    view->GetRichEditCtrl().GetSel(start, end);
    EXPECT_EQ(start, 17) << "the caret stays where the typing left it";
}

TEST_F(ColouringTest, WithCaseSensitiveMatchingOnlyTheExactSpellingIsAKeyword) {
    Colouring().m_caseSensitive = 1;
    // The lists filled in SetUp are emptied and loaded again with the flag already set.
    Colouring().ClearKeywords();
    Colouring().LoadKeywordsFromSymbols();
    Type("x:=close+CLOSE;");
    EXPECT_EQ(ViewText(), "x:=close+CLOSE;");
    EXPECT_EQ(Classes(), ".........kkkkk.");
}

TEST_F(ColouringTest, NumbersIdentifiersStringsAndLineComments) {
    struct TokenCase {
        const char* text;
        const char* classes;
    };
    // In the third row the number ends at the M and MA is then matched as a word of its own. In
    // the fifth the unclosed string stops before the line break, so Y:1; on the next line is
    // scanned afresh.
    const TokenCase cases[] = {
        {"X:1.5e3;", "..nnnnn."},
        {"X:MA5;", "......"},
        {"X:5MA;", "..nkk."},
        {"X:\"AB\"+1;", "..ssss.n."},
        {"X:\"AB+1;\r\nY:1;", "..ssssss....n."},
        {"X:1;//MA 2\r\nY:2;", "..n.cccccc....n."},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        view->SetWindowText("");
        Type(c.text);
        std::string expected = c.classes;
        // Classes() has a single letter for magenta, which strings and numbers share, so the s of
        // the table is compared as n.
        for (char& e : expected)
            if (e == 's')
                e = 'n';
        EXPECT_EQ(Classes(), expected);
    }
}

TEST_F(ColouringTest, AnOpenedBlockCommentColoursTheWholeTextUpToItsEnd) {
    Type("A:1;\rB:2;\rZ:3;");
    // Offset 6 starts the second line: four characters of A:1; and two of the line break.
    view->GetRichEditCtrl().SetSel(6, 6);
    Type("/*");
    EXPECT_EQ(Classes(), "..n...cccccccccccc") << "unclosed: the rest of the text";
    view->GetRichEditCtrl().SetSel(12, 12);
    Type("*/");
    EXPECT_EQ(Classes(), "..n...cccccccc....n.");
}

TEST_F(ColouringTest, AKeystrokeColoursOnlyTheLinesItCanChange) {
    view->SetWindowText("A:1;\r\nB:2;\r\nC:3;");
    Colouring().FormatAll();
    // The last line is painted by hand: only colouring that line again makes it plain once more.
    PaintRed(12, 16);
    // Adding +1 does not change whether the next line starts inside a comment, so the later lines
    // need no new colouring.
    view->GetRichEditCtrl().SetSel(3, 3);
    Type("+1");
    EXPECT_EQ(Classes(), "..n.n.....n...rrrr") << "the first line only";
    // A comment opened on the middle line colours the lines after it once...
    view->GetRichEditCtrl().SetSel(8, 8);
    Type("/*");
    EXPECT_EQ(Classes(), "..n.n...cccccccccccc");
    // ...and typing on inside it colours the line typed on only, as the line after still starts
    // inside the comment.
    PaintRed(16, 20);
    // The X goes in at 12, ahead of the red painted at 16 to 20, which is therefore expected at 17
    // to 21.
    view->GetRichEditCtrl().SetSel(12, 12);
    Type("X");
    EXPECT_EQ(Classes(), "..n.n...cccccccccrrrr");
    // Closing it brings the line after it back.
    view->GetRichEditCtrl().SetSel(15, 15);
    Type("*/");
    // The closed comment covers 8 to 17. The C of the last line is itself a keyword, hence its k.
    EXPECT_EQ(Classes(), "..n.n...ccccccccc..k.n.");
}

TEST_F(ColouringTest, ADoubleByteCharacterIsNeverReadAsALetter) {
    // The second byte of 癱 is the letter c, and C is a keyword.
    ASSERT_GE(Colouring().IsKeyword("c"), 0);
    // These eight bytes are seven characters. Were the second byte of 癱 read as a word, it would
    // be respelt as C and the character would change.
    Type("X:=癱+1;");
    EXPECT_EQ(ViewText(), "X:=癱+1;");
    EXPECT_EQ(Classes(), ".....n.");
}

TEST_F(ColouringTest, CuttingAndPastingElsewhereColoursBothPlaces) {
    Type("A:1;\rB:CLOSE;");
    view->GetRichEditCtrl().SetSel(8, 13);
    KeyDown(VK_CONTROL);
    PressKey('X');
    KeyUp(VK_CONTROL);
    RunUntilIdle();
    EXPECT_EQ(ViewText(), "A:1;\r\nB:;");
    // The paste replaces the 1, so the first line gains a keyword after the second has lost it.
    view->GetRichEditCtrl().SetSel(2, 3);
    KeyDown(VK_CONTROL);
    PressKey('V');
    KeyUp(VK_CONTROL);
    RunUntilIdle();
    EXPECT_EQ(ViewText(), "A:CLOSE;\r\nB:;");
    EXPECT_EQ(Classes(), "..kkkkk......");
}

TEST_F(ColouringTest, TypingAWordOffersItsCompletionsAndUpAndDownMoveInThem) {
    Type("A:=EM");
    ASSERT_TRUE(view->IsCompletionVisible());
    COnlineList* list = view->CompletionList();
    ASSERT_GE(list->GetItemCount(), 1);
    for (int i = 0; i < list->GetItemCount(); ++i)
        EXPECT_NE(list->GetItemText(i, 0).Find("EM"), -1);
    view->SetFocus();
    PressKey(VK_DOWN);
    RunUntilIdle();
    long start = 0;
    long end = 0;
    view->GetRichEditCtrl().GetSel(start, end);
    EXPECT_EQ(start, 5) << "the caret stays";
    // The Enter is handed over directly as a message. True means the list took it, and the text
    // checked below has no line break added.
    MSG enter{view->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(view->ForwardEnterToCompletion(&enter));
    RunUntilIdle();
    // Only the part of the row before its first hyphen is expected in the source. Without a
    // hyphen, find gives npos and the whole row is compared.
    const std::string chosen = list->GetItemText(0, 0).GetString();
    EXPECT_EQ(ViewText(), "A:=" + chosen.substr(0, chosen.find('-')));

    // A word nothing holds hides the list.
    view->SetFocus();
    Type("+QQQ");
    EXPECT_FALSE(view->IsCompletionVisible());
}

TEST_F(ColouringTest, PastedLinesOfferTheWordAtTheCaretNotOneAboveIt) {
    Type("A:=1;");
    // The caret ends after EM on the last pasted line, with HIGH above it as the word that must
    // not be offered.
    ASSERT_TRUE(platform::PutClipboardText(view->m_hWnd, "\r\nXY:=HIGH;\r\nEM"));
    view->SendMessage(WM_CHAR, 0x16, 0);
    view->SendMessage(WM_PASTE);
    RunUntilIdle();
    ASSERT_TRUE(view->IsCompletionVisible());
    COnlineList* list = view->CompletionList();
    ASSERT_GT(list->GetItemCount(), 0);
    for (int i = 0; i < list->GetItemCount(); ++i)
        EXPECT_NE(list->GetItemText(i, 0).Find("EM"), -1);
}

TEST_F(ColouringTest, TheTipNamesTheWordUnderThePointAndItsHelp) {
    view->SetWindowText("X:=CLOSE+1;");
    // Character 5 is the O of CLOSE, whose first letter is at 3. The start expected below is the
    // character under the point, not the word's first, and the end is 5 + 5 = 10.
    const CPoint at = view->GetRichEditCtrl().GetCharPos(5);
    CString word;
    int start = -1;
    int end = -1;
    EXPECT_EQ(Colouring().GetTipText(word, 2, at.x + 1, at.y + 2, start, end), "CLOSE");
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 10) << "start plus the word's length";
    Colouring().GetTipText(word, 0, at.x + 1, at.y + 2, start, end);
    EXPECT_EQ(word, "CLOSE");
    EXPECT_EQ(Colouring().GetTipText(word, 2, at.x + 1, at.y + 200, start, end), "") << "below the text";
}

} // namespace
