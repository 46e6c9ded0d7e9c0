// The editing engine over a real WebKit view on an X server of the test's own: the live document
// reached through node numbers, tables and style rules changed in place, a replaced document's
// numbers reaching nothing, and in design mode the browser's commands on the user's selection.
#include <gtest/gtest.h>

#include <webkit2/webkit2.h>

#include "platform/backend/gtk_test_support.h"
#include "platform/backend/gtk_web_view.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/text_conversion.h"
#include "platform/testing/leftover_check.h"
#include "platform/window/html_edit_engine.h"
#include "platform/window/web_view.h"

#include <memory>
#include <string>

using namespace platform;
using namespace platform::testing;

namespace {

// The completed count is what SetUp polls to learn that a navigation, which finishes some time
// after Navigate returns, has ended.
class LoadLog : public WebViewEvents {
public:
    int completed = 0;
    void OnWebDocumentComplete(const std::string&) override { ++completed; }
};

class EditLog : public HtmlEditEvents {
public:
    int updates = 0;
    int pastes = 0;
    void OnEditUpdateUI() override { ++updates; }
    void OnEditPaste() override { ++pastes; }
};

// Each test gets a fresh host window, a view in it and an engine over that view. The engine is
// made from the view's raw pointer, so the view has to outlive it.
class GtkEditEngineOwnProcess : public GtkWindowTest {
protected:
    void SetUp() override {
        GtkWindowTest::SetUp();
        // A skip in the base class does not leave this method by itself. Returning here keeps view
        // null, which is how TearDown knows that there is nothing to take down.
        if (IsSkipped())
            return;
        host = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {20, 20, 420, 320});
        view = CreateWebView(host, &loads);
        ASSERT_NE(view, nullptr);
        view->Place({0, 0, 400, 300});
        view->Navigate("about:blank");
        // The engine is made only once the blank page has completed, so it starts on a finished
        // document and not in the middle of a navigation.
        ASSERT_TRUE(Until([&] { return loads.completed > 0; }));
        engine = CreateHtmlEditEngine(view.get());
        ASSERT_NE(engine, nullptr) << "the display brings its engine";
        engine->SetEvents(&edits);
    }
    void TearDown() override {
        if (view != nullptr) {
            AcceptThreadsForTheProcess();
            // The engine goes before the view it was made from, and the view before the window
            // that hosts it.
            engine.reset();
            view.reset();
            DestroyWindow(host);
        }
        GtkWindowTest::TearDown();
    }

    // What the user does in the page, done by a script; done is set once it has run.
    void StartUserScript(const std::string& script, bool* done) {
        // Returns at once; the callback runs later from the main loop and writes through done, so
        // the flag must live until then. The length -1 means the script ends at its null.
        webkit_web_view_evaluate_javascript(
            WebKitViewOf(view.get()), script.c_str(), -1, nullptr, nullptr, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // The finish call gives null when the script throws. The flag is set either way,
                // so a failing script ends the wait too; a value that does come back is ours to
                // unref.
                if (JSCValue* value =
                        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr))
                    g_object_unref(value);
                *static_cast<bool*>(data) = true;
            },
            done);
    }
    void UserScript(const std::string& script) {
        bool done = false;
        StartUserScript(script, &done);
        ASSERT_TRUE(Until([&] { return done; }));
    }
    // Gives 0 when no element has the tag, the number the tests treat as no node.
    EditNode First(const std::u16string& tag) {
        const std::vector<EditNode> found = engine->ElementsByTagName(tag);
        return found.empty() ? 0 : found.front();
    }
    // This is the browser's own serialisation, not the text that was put in: an attribute pasted
    // in single quotes comes back in double ones.
    std::u16string Body() { return engine->InnerHtml(First(u"BODY")); }

    HWND host = nullptr;
    LoadLog loads;
    EditLog edits;
    // Members are destroyed in reverse order, so the engine goes before the view and both before
    // the logs whose addresses they were given.
    std::unique_ptr<WebView> view;
    std::unique_ptr<HtmlEditEngine> engine;
};

TEST_F(GtkEditEngineOwnProcess, TheLiveDocumentIsReachedByNumbersThatAReplacedDocumentNeverHandsOutAgain) {
    ASSERT_TRUE(engine->Load("<html><head><style>BODY { font-size: 12px }</style></head><body>"
                             "<p id=a>x<b>y</b></p><table><tr><td>1</td></tr></table></body></html>"));
    EXPECT_FALSE(engine->Busy());
    const EditNode p = First(u"P");
    ASSERT_NE(p, 0);
    EXPECT_EQ(engine->TagName(p), u"P");
    // The paragraph holds the text x and one b element. Only elements count here, hence 1, while
    // PreviousSibling below does reach the text.
    ASSERT_EQ(engine->ChildElements(p).size(), 1u);
    const EditNode b = engine->ChildElements(p)[0];
    EXPECT_EQ(engine->TagName(b), u"B");
    EXPECT_EQ(engine->ParentElement(b), p);
    EXPECT_EQ(engine->PreviousSibling(b) != 0, true) << "the text before it is a node too";
    // The markup says id and the query ID: attribute names are matched without regard to case.
    EXPECT_EQ(engine->GetAttribute(p, u"ID").text, u"a");
    EXPECT_EQ(engine->GetAttribute(p, u"title").kind, EditValue::Kind::Empty);
    EXPECT_TRUE(engine->SetAttribute(p, u"className", u"k"));
    EXPECT_EQ(engine->OuterHtml(p), u"<p id=\"a\" class=\"k\">x<b>y</b></p>");
    EXPECT_TRUE(engine->RemoveNode(b, false)) << "the bold goes, its text stays";
    EXPECT_EQ(engine->InnerHtml(p), u"xy");
    EXPECT_TRUE(engine->SetStyle(p, u"color", u"red"));
    EXPECT_EQ(engine->Style(p, u"color"), u"red");

    const EditNode table = First(u"TABLE");
    ASSERT_EQ(engine->TableRows(table).size(), 1u);
    // Index -1 appends. The new row has no cells until InsertCell adds one, so RowCells gives 1
    // below.
    const EditNode row = engine->InsertRow(table, -1);
    ASSERT_NE(row, 0);
    EXPECT_NE(engine->InsertCell(row, -1), 0);
    EXPECT_EQ(engine->TableRows(table).size(), 2u);
    EXPECT_EQ(engine->RowCells(row).size(), 1u);
    // The rows are now 0 and 1, so index 5 is refused. Deleting row 0 then leaves just the
    // inserted one, which also shows that -1 had put it last.
    EXPECT_FALSE(engine->DeleteRow(table, 5));
    EXPECT_TRUE(engine->DeleteRow(table, 0));
    EXPECT_EQ(engine->TableRows(table), std::vector<EditNode>{row});

    const std::vector<EditNode> sheets = engine->StyleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(engine->RuleSelectors(sheets[0]).size(), 1u);
    EXPECT_EQ(engine->RuleStyle(sheets[0], 0, u"font-size"), u"12px");
    EXPECT_TRUE(engine->SetRuleStyle(sheets[0], 0, u"font-size", u"16px"));
    EXPECT_TRUE(engine->AddRule(sheets[0], u"TABLE", u"font-family: serif"));
    EXPECT_EQ(engine->RuleSelectors(sheets[0]).size(), 2u);
    // Changing a rule through the browser's style objects does not by itself alter the text of the
    // style element, so the new values have to be looked for in the markup as well.
    const std::u16string sheetText = engine->InnerHtml(sheets[0]);
    EXPECT_NE(sheetText.find(u"16px"), std::u16string::npos) << "the markup keeps the changed rule";
    EXPECT_NE(sheetText.find(u"serif"), std::u16string::npos);
    EXPECT_FALSE(engine->SetRuleStyle(sheets[0], 7, u"color", u"red"));

    ASSERT_TRUE(engine->Load("<html><body><p>new</p></body></html>"));
    EXPECT_FALSE(engine->IsElement(p)) << "an old number reaches nothing";
    EXPECT_EQ(engine->TagName(p), u"");
    EXPECT_FALSE(engine->SetAttribute(p, u"id", u"z"));
    const EditNode fresh = First(u"P");
    // row was obtained after p and table. Numbering that started over with each document could
    // give the new paragraph a number already held for an old node.
    EXPECT_GT(fresh, row) << "numbers are never handed out again";
    EXPECT_EQ(engine->InnerText(fresh), u"new");
}

TEST_F(GtkEditEngineOwnProcess, InDesignModeTheBrowsersCommandsChangeTheUsersSelection) {
    ASSERT_TRUE(engine->Load("<html><body><p>abc</p></body></html>"));
    ASSERT_TRUE(engine->SetDesignMode(u"On"));
    EXPECT_EQ(engine->DesignMode(), u"On");
    view->Focus();
    // The range covers what is inside the paragraph, so the selection is text and its parent is
    // the paragraph itself.
    UserScript("var r=document.createRange();r.selectNodeContents(document.querySelector('p'));"
               "getSelection().removeAllRanges();getSelection().addRange(r);");
    EXPECT_TRUE(Until([&] { return edits.updates > 0; })) << "the editor hears of the selection";
    EXPECT_EQ(engine->SelectionKind(), EditSelectionKind::Text);
    EXPECT_EQ(engine->RangeText(), u"abc");
    EXPECT_EQ(engine->RangeParent(), First(u"P"));

    EXPECT_TRUE(engine->Exec(52, EditValue::Int(0), true));
    EXPECT_EQ(Body(), u"<p><b>abc</b></p>");
    EXPECT_NE(engine->QueryStatus(52) & kEditCommandLatched, 0u) << "the bold state follows the selection";
    EXPECT_TRUE(engine->Exec(19, EditValue::Text(u"7"), true));
    // Only the font element is looked for, as the browser decides how it nests with the b element
    // already there.
    EXPECT_NE(Body().find(u"<font size=\"7\">"), std::u16string::npos) << Utf16ToUtf8(Body());
    EditValue size;
    ASSERT_TRUE(engine->QueryValue(19, &size));
    EXPECT_EQ(size.text, u"7");

    // With the selection collapsed behind the text, the paste inserts there and does not replace
    // abc.
    UserScript("getSelection().collapseToEnd();");
    EXPECT_TRUE(engine->PasteHtml(u"&nbsp;<img src='x.png'>"));
    EXPECT_NE(Body().find(u"&nbsp;<img src=\"x.png\">"), std::u16string::npos) << Utf16ToUtf8(Body());
    // selectNode takes the image itself and not its contents. A selection of that one element is
    // of the Control kind, and RangeParent has no text range to answer for.
    UserScript("var i=document.querySelector('img'),r=document.createRange();r.selectNode(i);"
               "getSelection().removeAllRanges();getSelection().addRange(r);");
    EXPECT_EQ(engine->SelectionKind(), EditSelectionKind::Control);
    EXPECT_EQ(engine->SelectedControls(), std::vector<EditNode>{First(u"IMG")});
    EXPECT_EQ(engine->RangeParent(), 0);

    EXPECT_FALSE(engine->Exec(9999, EditValue::Int(0), true)) << "an unknown command runs nothing";
    EXPECT_EQ(engine->QueryStatus(9999), 0u);
    EXPECT_TRUE(engine->Exec(2410, EditValue::Bool(true), true)) << "the view keeps its selection itself";
}

TEST_F(GtkEditEngineOwnProcess, ACallThePageCannotAnswerInTimeGivesNothingAndTheNextOneIsAnswered) {
    ASSERT_TRUE(engine->Load("<html><body><p>abc</p></body></html>"));
    // A script of the page's own keeps it busy for twice the engine's limit of a call.
    bool busyDone = false;
    // The loop holds the page's script thread for 4000 ms, so the engine's call waits behind it
    // and gives up after about 2000. Waiting for the script here, as UserScript does, would use up
    // the busy time before the call is made.
    StartUserScript("var end=Date.now()+4000;while(Date.now()<end);", &busyDone);
    EXPECT_FALSE(engine->HasDocument()) << "the call gives up before the page is free";
    EXPECT_FALSE(busyDone);
    // The next call is made only when the page is free again, so it does not spend its own limit
    // on the rest of the loop.
    EXPECT_TRUE(Until([&] { return busyDone; }));
    // The late answer of the abandoned call is dropped as it comes; the next call has its own.
    EXPECT_TRUE(engine->HasDocument());
    EXPECT_EQ(Body(), u"<p>abc</p>");
}

} // namespace
