/*
 * Loads small documents into a test engine, places a caret, a text run or an object selection, and
 * calls the document's selection methods. Results are read from the return value, the serialized
 * body and the engine's log of calls. The length conversion is static and is tested without a
 * document.
 */
#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"
#include "platform/base/text_conversion.h"

namespace {
using editor_testing::EditorDocument;
using cHtmlDocument = CHtmlEditorTypes::cHtmlDocument;

class HtmlSelectionTest : public ::testing::Test {
protected:
    // Nodes are looked up anew at each use, since an edit may have replaced those found earlier.
    platform::EditNode First(const char16_t* tag) { return editor.engine->First(tag); }
    std::u16string Body() { return editor.engine->InnerHtml(First(u"BODY")); }

    EditorDocument editor;
};

TEST(CssLengthTest, LengthsBecomePixels) {
    struct Case {
        const char* text;
        UINT pixels;
    } cases[] = {{"12pt", 16}, {"10mm", 38}, {"2cm", 76}, {"1pc", 16}, {"1in", 96},
                 {"13px", 13}, {"13", 13},   {"pt", 0},   {"", 0},     {"-5px", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(cHtmlDocument::CssLengthToPx(c.text), c.pixels) << c.text;
}

TEST_F(HtmlSelectionTest, TheSelectedElementFollowsTheCaretRules) {
    editor.Load("<html><body><p>a<b>bc</b></p><img src=x.png></body></html>");
    EXPECT_FALSE(editor.document.GetSelectedElement(true).IsValid()) << "no selection";
    // The caret has a parent element but no text, so the same position is refused with false and
    // accepted with true.
    editor.engine->SetCaret(First(u"B"), 0);
    EXPECT_FALSE(editor.document.GetSelectedElement(false).IsValid());
    EXPECT_STREQ(editor.document.GetSelectedElement(true).GetTagName(), "B");
    // Selecting the whole B element makes its parent, the P, the element around the range.
    editor.engine->SelectRun(First(u"B"), First(u"B"));
    EXPECT_STREQ(editor.document.GetSelectedElement(false).GetTagName(), "P");
    editor.engine->SelectControls({First(u"IMG")});
    EXPECT_STREQ(editor.document.GetSelectedElement(false).GetTagName(), "IMG");
}

TEST_F(HtmlSelectionTest, PastingOverASelectedObjectReplacesIt) {
    editor.Load("<html><body><p>a<img src=x.png>b</p></body></html>");
    editor.engine->SelectControls({First(u"IMG")});
    // Removing the image leaves a text position between "a" and "b", and the HTML goes in there.
    ASSERT_TRUE(editor.document.PasteHtml("<B>c</B>"));
    EXPECT_EQ(Body(), u"<P>a<B>c</B>b</P>");
    editor.engine->ClearSelection();
    EXPECT_FALSE(editor.document.PasteHtml("x"));
}

TEST_F(HtmlSelectionTest, WrappingDropsOneEnclosingDiv) {
    editor.Load("<html><body><div>abc</div></body></html>");
    editor.engine->SelectRun(First(u"DIV"), First(u"DIV"));
    ASSERT_TRUE(editor.document.WrapSelection("<Nobr>", "</Nobr>"));
    // The log shows the HTML before the engine parses it: the div is already gone and the wrapper
    // still has its mixed case.
    EXPECT_EQ(editor.engine->Calls().back(), "pasteHTML <Nobr>abc</Nobr>");
    EXPECT_EQ(Body(), u"<NOBR>abc</NOBR>");
    editor.engine->SetCaret(First(u"BODY"), 0);
    EXPECT_FALSE(editor.document.WrapSelection("<Nobr>", "</Nobr>")) << "a caret has nothing to wrap";
}

TEST_F(HtmlSelectionTest, ACaretInTheBodyWrapsTheBodyButFindsNoParagraph) {
    editor.Load("<html><body>a<b>b</b></body></html>");
    editor.engine->SetCaret(First(u"B"), 0);
    std::vector<CHtmlEditorTypes::cHtmlElement> paragraphs;
    // The nearest block above the B is the body, whose content is wrapped although the list stays
    // empty.
    EXPECT_TRUE(editor.document.CollectParagraphs(paragraphs).empty());
    EXPECT_EQ(Body(), u"<P>a<B>b</B></P>");
    // The wrap rewrote the body's content, so the caret is set again on the new B. This time the
    // search meets the P.
    editor.engine->SetCaret(First(u"B"), 0);
    EXPECT_STREQ(editor.document.CollectParagraphs(paragraphs).at(0).GetTagName(), "P");
    editor.engine->SelectRun(First(u"B"), First(u"B"));
    paragraphs.clear();
    EXPECT_TRUE(editor.document.CollectParagraphs(paragraphs).empty()) << "selected text collects nothing";
}

TEST_F(HtmlSelectionTest, TheFontSizeComesFromTheNearestSizedFontOrTheBodyRule) {
    editor.Load(
        "<html><head></head><body><font size=3><b>a</b></font><font size=x><i>b</i></font></body></html>");
    // The B has no size of its own; the FONT around it has size 3, which is 16 pixels.
    editor.engine->SetCaret(First(u"B"), 0);
    EXPECT_EQ(editor.document.GetFontSizePx(), 16);
    editor.engine->SetCaret(First(u"I"), 0);
    // "x" reads as 0, and the parent of this FONT is the body, so the climb ends at the default of
    // 16.
    EXPECT_EQ(editor.document.GetFontSizePx(), 16) << "an unreadable size falls through to the default";
    editor.document.SetStyleRule("BODY", CHtmlEditorTypes::cHtmlStyle::kFontSize, "3px");
    // A rule of 3 pixels is treated like no rule at all.
    EXPECT_EQ(editor.document.GetDefaultFontSizePx(), 16) << "below 4 pixels";
    editor.document.SetStyleRule("BODY", CHtmlEditorTypes::cHtmlStyle::kFontSize, "9pt");
    // 9 * 4 / 3 = 12, which also shows that the earlier default does not stick once the rule has
    // changed.
    EXPECT_EQ(editor.document.GetDefaultFontSizePx(), 12);
    platform::EditValue value;
    ASSERT_TRUE(editor.document.QueryCommandValue(cHtmlDocument::FontSizePixelCommand, value));
    EXPECT_EQ(value.number, 12);
}

TEST_F(HtmlSelectionTest, SettingPixelsSizesEveryFontOfTheBlock) {
    editor.Load("<html><body><p>a <b>b</b> c</p></body></html>");
    editor.engine->SelectRun(First(u"B"), First(u"B"));
    // The text value is refused before the browser's command is run.
    EXPECT_FALSE(
        editor.document.Exec(cHtmlDocument::FontSizePixelCommand, platform::EditValue::Text(u"12"), true));
    EXPECT_EQ(Body(), u"<P>a <B>b</B> c</P>") << "a text value touches nothing";
    ASSERT_TRUE(
        editor.document.Exec(cHtmlDocument::FontSizePixelCommand, platform::EditValue::Int(12), true));
    // The browser's FONT with size 7 has lost its Size attribute and carries the pixel style
    // instead, with the B inside it.
    EXPECT_EQ(Body(), u"<P>a <FONT style=\"FONT-SIZE: 12px\"><B>b</B></FONT> c</P>");
    // The pixel command does not reach the engine under its own number; the last call logged is
    // the font size command with the placeholder 7.
    EXPECT_EQ(editor.engine->Calls().back(), "Exec 19 7 prompt");
}

} // namespace
