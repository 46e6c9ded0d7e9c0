/*
 * Drives the editor's document through an engine that records its calls, and checks the loaded
 * bytes, the element and style wrappers, image addresses and design mode. Each test gets its own
 * EditorDocument, which bundles document, engine, view and an owner that records events, so no
 * state passes from one test to the next. Tests of filtering and encoding go through LoadHtml;
 * most others set up their markup with the helper's Load and then inspect the tree.
 */
#include <gtest/gtest.h>

#include "lmr/info/editor/editor_test_support.h"

#include <cctype>

namespace {
using editor_testing::EditorDocument;
using cHtmlElement = CHtmlEditorTypes::cHtmlElement;
using cHtmlStyle = CHtmlEditorTypes::cHtmlStyle;

class HtmlDocumentTest : public ::testing::Test {
protected:
    EditorDocument editor;
};

TEST_F(HtmlDocumentTest, ChineseTextReachesTheBrowserAsAsciiAndComesBackInGbk) {
    ASSERT_TRUE(editor.document.LoadHtml("<HTML><BODY><P>中文 a&amp;b</P></BODY></HTML>"));
    // The last recorded call is the load into the editor's own engine; filtering ran on a separate
    // engine.
    const std::string& loaded = editor.engine->Calls().back();
    EXPECT_EQ(loaded, "Load <HTML><BODY><P>&#x4E2D;&#x6587; a&amp;b</P></BODY></HTML>");
    // Read as unsigned, so that a byte of 128 or more keeps its value where plain char is signed.
    for (unsigned char c : loaded)
        ASSERT_LT(c, 127u);
    // One event and not two, because the filtering load has no owner to notify.
    EXPECT_EQ(editor.owner.events, std::vector<std::string>{"cleanup"});
    EXPECT_STREQ(editor.document.GetHtml(), "<HTML><BODY><P>中文 a&amp;b</P></BODY></HTML>");
    // Inner text differs from GetHtml in two ways: the Chinese stays escaped, and the entity for
    // the ampersand is resolved because text is read, not markup.
    EXPECT_STREQ(editor.document.GetBody(false).GetInnerText(), "&#x4E2D;&#x6587; a&b");
}

// What the view reads is the article after the tag filter: another publisher's scripts and
// handlers never reach it; the removed tags are reported with the clean-up that follows the load.
TEST_F(HtmlDocumentTest, AnArticleIsFilteredBeforeTheViewReadsItAndItsRemovalsReportedWithTheCleanUp) {
    platform::testing::ModalAnswers answers;
    ASSERT_TRUE(
        editor.document.LoadHtml("<html><body><div>a<script>x()</script><b onclick=\"f()\">b</b><iframe "
                                 "src=f.htm></iframe></div></body></html>"));
    std::string loaded = editor.engine->Calls().back();
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF.
    for (char& c : loaded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* gone : {"<script", "x()", "onclick", "<iframe"})
        EXPECT_EQ(loaded.find(gone), std::string::npos) << gone << ": " << loaded;
    // The B element itself survives; only its handler attribute is taken out.
    EXPECT_NE(loaded.find("<b>b</b>"), std::string::npos) << loaded;
    EXPECT_TRUE(answers.Requests().empty()) << "the report waits for the clean-up";
    editor.document.RemoveUnsupported();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_NE(answers.Requests()[0].text.find("<SCRIPT>"), std::string::npos) << answers.Requests()[0].text;
    EXPECT_NE(answers.Requests()[0].text.find("<IFRAME>"), std::string::npos);
}

TEST_F(HtmlDocumentTest, ABodyAlwaysKeepsAParagraphToTypeInto) {
    editor.Load("<html><body>\r\n  \t</body></html>");
    // Read straight from the engine, since GetBody would already replace the blank content. A line
    // break, spaces and a tab alone count as blank.
    EXPECT_EQ(editor.engine->InnerHtml(editor.engine->First(u"BODY")), u"\r\n  \t");
    EXPECT_STREQ(editor.document.GetBody(true).GetInnerHtml(), "<P></P>");
    // With the body gone, passing false reports an invalid element and leaves the document alone,
    // while true builds a body that gets its paragraph in the same call.
    editor.document.GetBody(false).RemoveNode();
    EXPECT_FALSE(editor.document.GetBody(false).IsValid());
    cHtmlElement made = editor.document.GetBody(true);
    ASSERT_TRUE(made.IsValid());
    EXPECT_STREQ(made.GetOuterHtml(), "<BODY><P></P></BODY>");
}

TEST_F(HtmlDocumentTest, TheStyleSheetIsTheFirstEmbeddedOneOrANewBlockInTheHead) {
    // The only sheet here is a linked one, which GetStyleSheet passes over, so it has to add a
    // STYLE block.
    editor.Load("<html><head><link rel=stylesheet href='a.css'></head><body><p>x</p></body></html>");
    CHtmlEditorTypes::cHtmlStyleSheet sheet = editor.document.GetStyleSheet();
    ASSERT_TRUE(sheet.IsValid());
    EXPECT_EQ(editor.engine->ElementsByTagName(u"STYLE").size(), 1u);
    EXPECT_TRUE(editor.document.GetStyleSheet().IsValid());
    EXPECT_EQ(editor.engine->ElementsByTagName(u"STYLE").size(), 1u) << "the new block is found next time";
    // Without a head there is nowhere to put a block, so the result is an invalid sheet.
    editor.document.GetHead().RemoveNode();
    EXPECT_FALSE(editor.document.GetStyleSheet().IsValid());
}

TEST_F(HtmlDocumentTest, ARuleIsChangedInPlaceOrAppendedFromTheFirstTenNames) {
    editor.Load("<html><head><style></style></head><body></body></html>");
    ASSERT_TRUE(editor.document.SetStyleRule("BODY", cHtmlStyle::kFontSize, "16"));
    const platform::EditNode style = editor.engine->First(u"STYLE");
    EXPECT_EQ(editor.engine->InnerText(style), u"BODY {font-size:16}\n");
    // The selector matches without regard to case: the second call changes 16 to 18 in the
    // existing rule, and the count of selectors stays 1.
    ASSERT_TRUE(editor.document.SetStyleRule("body", cHtmlStyle::kFontSize, "18"));
    EXPECT_EQ(editor.engine->RuleSelectors(style).size(), 1u);
    EXPECT_STREQ(editor.document.GetStyleSheet().FindRuleStyle("BODY").GetProperty(cHtmlStyle::kFontSize),
                 "18");
    CHtmlEditorTypes::cHtmlStyleSheet sheet = editor.document.GetStyleSheet();
    EXPECT_TRUE(sheet.AddRule("P", cHtmlStyle::kTextDecoration, "underline"));
    // Rule indices start at zero, so the P rule added after BODY is number 1.
    EXPECT_EQ(editor.engine->RuleStyle(style, 1, u"text-decoration"), u"underline");
    // A refused property must not leave an empty rule behind, so the selectors are still just BODY
    // and P.
    EXPECT_FALSE(sheet.AddRule("P", cHtmlStyle::kBorderCollapse, "collapse"));
    EXPECT_EQ(editor.engine->RuleSelectors(style).size(), 2u);
}

TEST_F(HtmlDocumentTest, StylePropertiesGoThroughTheInterfaceThatServesThem) {
    editor.Load("<html><head></head><body><p>x</p></body></html>");
    cHtmlStyle style = editor.First(u"P").GetStyle();
    EXPECT_TRUE(style.SetProperty(cHtmlStyle::kTextAlign, "left"));
    EXPECT_STREQ(style.GetProperty(cHtmlStyle::kTextAlign), "left");
    EXPECT_FALSE(style.SetProperty(cHtmlStyle::kBorderCollapse, "collapse")) << "inline styles lack it";
    // The count is not itself a property, so using it as an index has to fail.
    EXPECT_FALSE(style.SetProperty(cHtmlStyle::kPropertyCount, "x"));
    // The page has no sheet yet: this call first creates the STYLE block and then adds the BODY
    // rule to it.
    editor.document.SetStyleRule("BODY", cHtmlStyle::kColor, "red");
    cHtmlStyle rule = editor.document.GetStyleSheet().FindRuleStyle("BODY");
    EXPECT_FALSE(rule.SetProperty(cHtmlStyle::kMarginTop, "1")) << "rule styles serve the first ten";
    EXPECT_STREQ(rule.GetProperty(cHtmlStyle::kColor), "red");
}

TEST_F(HtmlDocumentTest, BuildingAWrapperTestsTheType) {
    editor.Load("<html><body><table><tr><td><p>x</p></td></tr></table><hr><img src=a.png></body></html>");
    // One TD is offered to three wrapper types and only the cell wrapper accepts it. A mismatch
    // gives an invalid wrapper, so code that builds one must test IsValid before relying on it.
    const cHtmlElement cell = editor.First(u"TD");
    EXPECT_TRUE(CHtmlEditorTypes::cHtmlTableCell(cell).IsValid());
    EXPECT_FALSE(CHtmlEditorTypes::cHtmlTableRow(cell).IsValid());
    EXPECT_FALSE(CHtmlEditorTypes::cHtmlParagraph(cell).IsValid());
    EXPECT_TRUE(CHtmlEditorTypes::cHtmlHR(editor.First(u"HR")).IsValid());
    EXPECT_TRUE(CHtmlEditorTypes::cHtmlImg(editor.First(u"IMG")).IsValid());
    EXPECT_FALSE(CHtmlEditorTypes::cHtmlImg(cHtmlElement()).IsValid());
}

TEST_F(HtmlDocumentTest, AncestorsAreFoundByTheExactTagName) {
    editor.Load("<html><body><table><tr><td><b><i>x</i></b></td></tr></table><p>y</p></body></html>");
    const cHtmlElement italic = editor.First(u"I");
    // Comparing nodes proves that the document's own table was found, not just an element with the
    // right name.
    EXPECT_EQ(italic.FindAncestor("TABLE").GetNode(), editor.engine->First(u"TABLE"));
    EXPECT_FALSE(italic.FindAncestor("table").IsValid());
    EXPECT_FALSE(editor.First(u"P").FindAncestor("TABLE").IsValid());
    EXPECT_STREQ(italic.SkipAncestors("<I><B>").GetTagName(), "TD");
    // TBODY is listed although the markup has none, because an HTML parser inserts it around the
    // rows. With the whole chain up to HTML skipped, nothing is left to return.
    EXPECT_FALSE(italic.SkipAncestors("<I><B><TD><TR><TBODY><TABLE><BODY><HTML>").IsValid());
}

TEST_F(HtmlDocumentTest, RulesAndParagraphsReadTheirDefaults) {
    editor.Load("<html><body><hr><p align=CENTER>x</p><p>y</p></body></html>");
    CHtmlEditorTypes::cHtmlHR rule(editor.First(u"HR"));
    // The HR has no size or width attribute, so 2 and 100% are defaults supplied on reading.
    EXPECT_STREQ(rule.GetProperty(CHtmlEditorTypes::cHtmlHR::kSize), "2");
    EXPECT_STREQ(rule.GetProperty(CHtmlEditorTypes::cHtmlHR::kWidth), "100%");
    rule.SetProperty(CHtmlEditorTypes::cHtmlHR::kColor, "red");
    // The colour was set in lower case and is read back in capitals.
    EXPECT_STREQ(rule.GetProperty(CHtmlEditorTypes::cHtmlHR::kColor), "RED");
    EXPECT_TRUE(rule.IsShaded());
    rule.SetShaded(false);
    EXPECT_FALSE(rule.IsShaded());

    std::vector<cHtmlElement> paragraphs;
    ASSERT_EQ(editor.document.GetElementsByTagName("P", paragraphs), 2);
    CHtmlEditorTypes::cHtmlParagraph centred(paragraphs[0]);
    EXPECT_EQ(centred.GetAlign(), 3);
    EXPECT_EQ(CHtmlEditorTypes::cHtmlParagraph(paragraphs[1]).GetAlign(), -1);
    // 7 matches no alignment: the call still succeeds but removes the attribute, so reading gives
    // -1, as for a paragraph that never had one.
    EXPECT_TRUE(centred.SetAlign(7));
    EXPECT_EQ(centred.GetAlign(), -1);
    EXPECT_STREQ(centred.GetOuterHtml(), "<P>x</P>");
    EXPECT_TRUE(centred.SetAlign(4));
    EXPECT_EQ(centred.GetAlign(), 4);
}

TEST_F(HtmlDocumentTest, ImagesTakeAbsoluteAddressesExceptOnABlankPage) {
    editor.Load("<html><body><img src='pic/a.png'></body></html>");
    editor.document.MakeImagesAbsolute();
    EXPECT_STREQ(editor.First(u"IMG").GetAttribute("src"), "pic/a.png");
    // Loading through the view gives the page an address. The first source then resolves against
    // the folder of page.htm, the second against the root of the host.
    editor.view.LoadHtml("<html><body><img src='pic/a.png'><img src='/b.png'></body></html>",
                         "http://127.0.0.1/news/page.htm");
    editor.document.MakeImagesAbsolute();
    std::vector<cHtmlElement> images;
    ASSERT_EQ(editor.document.GetElementsByTagName("IMG", images), 2);
    EXPECT_STREQ(images[0].GetAttribute("src"), "http://127.0.0.1/news/pic/a.png");
    EXPECT_STREQ(images[1].GetAttribute("src"), "http://127.0.0.1/b.png");
}

TEST_F(HtmlDocumentTest, DesignModeBelongsToTheDocument) {
    editor.Load("<html><body></body></html>");
    EXPECT_FALSE(editor.document.IsDesignMode());
    ASSERT_TRUE(editor.document.SetDesignMode(true));
    EXPECT_TRUE(editor.document.IsDesignMode());
    editor.document.LoadHtml("<html><body><p>x</p></body></html>");
    EXPECT_TRUE(editor.document.IsDesignMode()) << "reloading keeps the mode";
}

} // namespace

namespace {

TEST(HtmlDocumentStreamTest, ALongArticleReachesTheBrowserWhole) {
    editor_testing::EditorDocument editor;
    // 9000 letters do not fit one 4096-byte read, so the text crosses several; a lost or repeated
    // chunk would show in the comparison, and the Chinese character at the end proves that the
    // tail arrives.
    const std::string words(9000, 'w');
    ASSERT_TRUE(editor.document.LoadHtml(("<HTML><BODY><P>" + words + "中</P></BODY></HTML>").c_str()));
    EXPECT_STREQ(editor.document.GetHtml(), ("<HTML><BODY><P>" + words + "中</P></BODY></HTML>").c_str());
}

} // namespace
