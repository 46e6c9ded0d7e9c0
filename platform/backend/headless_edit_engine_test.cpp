/*
 * Drives the headless editing engine over one small page and compares what it hands back, mostly
 * as exact HTML text. The fixture loads the page before each test, so a test can change the tree
 * without affecting the next. Tests find nodes by tag with First, edit through the engine's calls,
 * then read the tree, the selection or the call record.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_edit_engine.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"

#include <memory>
#include <string>

using namespace platform::testing;

namespace {

class HeadlessEditEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = CreateTestWindow();
        view = std::make_unique<platform::HeadlessWebView>(host, nullptr);
        // Release gives up the unique_ptr's ownership, so the fixture holds a raw pointer that
        // TearDown must delete.
        engine = platform::AsHeadless(platform::CreateHtmlEditEngine(view.get()).release());
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->Load("<html><head></head><body><p id=a>one <b>two</b> three</p>"
                                 "<table><tr><td>x</td></tr></table></body></html>"));
    }
    // Runs before the fixture's members are destroyed, so the view the engine was built on
    // outlives it.
    void TearDown() override { delete engine; }

    HWND host = nullptr;
    std::unique_ptr<platform::HeadlessWebView> view;
    platform::HeadlessEditEngine* engine = nullptr;
};

TEST_F(HeadlessEditEngineTest, HtmlComesBackAsTheBrowserWritesIt) {
    const platform::EditNode p = engine->First(u"P");
    ASSERT_TRUE(engine->SetStyle(p, u"text-indent", u"20"));
    ASSERT_TRUE(engine->SetAttribute(p, u"title", u"a b"));
    // The no-break space goes in as a raw character and must come back as an entity, while the
    // escaped "<" must stay escaped.
    engine->SetInnerHtml(engine->First(u"TD"), u"\u00a0&lt;");
    EXPECT_EQ(engine->OuterHtml(p),
              u"<P style=\"TEXT-INDENT: 20\" id=a title=\"a b\">one <B>two</B> three</P>");
    EXPECT_EQ(engine->InnerHtml(engine->First(u"TD")), u"&nbsp;&lt;");
    EXPECT_EQ(engine->Style(p, u"TEXT-INDENT"), u"20");
    EXPECT_EQ(engine->GetAttribute(p, u"ID").text, u"a");
    EXPECT_EQ(engine->GetAttribute(p, u"missing").kind, platform::EditValue::Kind::Empty);
}

TEST_F(HeadlessEditEngineTest, ARemovedNodeStaysReadableAndAReplacedDocumentForgetsItsNodes) {
    const platform::EditNode b = engine->First(u"B");
    const platform::EditNode p = engine->First(u"P");
    ASSERT_TRUE(engine->RemoveNode(b, true));
    // Both spaces around the removed element stay, since they belong to the neighbouring text:
    // "one " and " three".
    EXPECT_EQ(engine->InnerHtml(p), u"one  three");
    EXPECT_EQ(engine->OuterHtml(b), u"<B>two</B>") << "a wrapper keeps what it holds";
    ASSERT_TRUE(engine->Load("<html><body><p>new</p></body></html>"));
    // The result is dropped on purpose: the new tree's elements are looked up first, so a reused
    // number would make the checks below fail.
    engine->ElementsByTagName(u"*");
    EXPECT_FALSE(engine->IsElement(p)) << "an old number never names a node of the new tree";
    EXPECT_FALSE(engine->IsElement(b));
    EXPECT_EQ(engine->OuterHtml(b), u"");
}

TEST_F(HeadlessEditEngineTest, PastingReplacesTheSelectedRunAndTheFontSizeCommandWrapsIt) {
    const platform::EditNode b = engine->First(u"B");
    engine->SelectRun(b, b);
    EXPECT_EQ(engine->RangeHtml(), u"<B>two</B>");
    EXPECT_EQ(engine->RangeText(), u"two");
    ASSERT_TRUE(engine->Exec(19, platform::EditValue::Text(u"7"), true));
    const platform::EditNode font = engine->First(u"FONT");
    EXPECT_EQ(engine->RangeParent(), font);
    EXPECT_EQ(engine->OuterHtml(font), u"<FONT size=7><B>two</B></FONT>");
    // After the command the selection lies inside FONT; selecting FONT itself makes the paste
    // replace the wrapper too.
    engine->SelectRun(font, font);
    ASSERT_TRUE(engine->PasteHtml(u"<I>x</I>"));
    EXPECT_EQ(engine->InnerHtml(engine->First(u"P")), u"one <I>x</I> three");
    EXPECT_EQ(engine->Calls().back(), "pasteHTML <I>x</I>");
}

TEST_F(HeadlessEditEngineTest, RowsAndCellsAreInsertedWhereAsked) {
    const platform::EditNode table = engine->First(u"TABLE");
    const platform::EditNode row = engine->InsertRow(table, 0);
    ASSERT_NE(row, 0);
    engine->InsertCell(row, 0);
    // Index -1 appends the cell after the existing ones.
    engine->InsertCell(row, -1);
    EXPECT_EQ(engine->TableRows(table).size(), 2u);
    EXPECT_EQ(engine->RowCells(row).size(), 2u);
    // With two rows in the table, index 5 is out of range: the call returns 0 and adds nothing.
    EXPECT_EQ(engine->InsertRow(table, 5), 0);
    // The new row went in at 0, so index 1 is now the original row holding "x".
    EXPECT_TRUE(engine->DeleteRow(table, 1));
    EXPECT_EQ(engine->OuterHtml(table), u"<TABLE><TR><TD></TD><TD></TD></TR></TABLE>");
}

TEST_F(HeadlessEditEngineTest, EmbeddedRulesAreReadChangedAndAdded) {
    const platform::EditNode head = engine->First(u"HEAD");
    const platform::EditNode style = engine->AppendChild(head, engine->CreateElement(u"STYLE"));
    ASSERT_EQ(engine->StyleSheets(), std::vector<platform::EditNode>{style});
    ASSERT_TRUE(engine->AddRule(style, u"BODY", u"font-size:16"));
    // Rules count from 0, and setting one property must leave the rule's font-size in place.
    ASSERT_TRUE(engine->SetRuleStyle(style, 0, u"font-family", u"x"));
    EXPECT_EQ(engine->RuleSelectors(style), std::vector<std::u16string>{u"BODY"});
    EXPECT_EQ(engine->RuleStyle(style, 0, u"font-size"), u"16");
    EXPECT_EQ(engine->RuleStyle(style, 0, u"FONT-FAMILY"), u"x");
}

} // namespace
