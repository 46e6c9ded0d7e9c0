// The article editor on a real X server over WebKit's editing mode: what the author types, the bold
// button and its check, and markup pasted from the clipboard cleaned after the editor's tick.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "lmr/info/editor/editor_test_support.h"
#include "lmr/info/editor/html_document.h"
#include "lmr/info/editor/html_editor.h"
#include "lmr/info/editor/hyper_tool_bar.h"
#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/base/text_conversion.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/modal_answer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// This fixture builds a dialog holding a placeholder, the tool bar and a design-mode editor, and
// waits until the editor is ready before a test starts. The page works on its own schedule, so the
// tests poll with Until and do not read results straight after a key or a click.
class EditorDisplayOwnProcess : public platform::testing::GtkWindowTest {
protected:
    void SetUp() override {
        GtkWindowTest::SetUp();
        // A skipped base set-up leaves editor null, and TearDown tests that pointer before it
        // touches the windows.
        if (IsSkipped())
            return;
        ASSERT_TRUE(
            dialog.CreateEx(0, nullptr, "录入", WS_POPUP | WS_VISIBLE, 0, 0, 620, 440, nullptr, nullptr));
        ASSERT_TRUE(placeholder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 40, 600, 380,
                                         dialog.m_hWnd, reinterpret_cast<HMENU>(10415)));
        ASSERT_TRUE(
            bar.CreateEx(&dialog, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE800));
        editor = new CHtmlEditor;
        ASSERT_TRUE(editor->CreateEditor(&placeholder, &dialog, &dialog, FALSE, FALSE, TRUE));
        ASSERT_TRUE(bar.AttachEditor(CHyperToolBar::kButtonResource, editor, &placeholder, nullptr));
        // The dialog passes the editor's reports on to the bar. The hook is set before the wait
        // for the ready report, so that the bar hears that one too, and the handle test drops
        // reports that come while the bar has no window.
        dialog.forward = [this](UINT code) {
            if (bar.GetSafeHwnd() != nullptr)
                bar.OnEditorNotify(code);
        };
        ASSERT_TRUE(Until([&] { return Reported(CHtmlEditor::kNotifyReady); }))
            << "the page became the document";
        ASSERT_NE(editor->GetEditEngine(), nullptr) << "the display brings its editing engine";
        // The simulated keys reach the page only if the web view has the focus.
        editor->GetWebView()->Focus();
    }
    void TearDown() override {
        if (editor != nullptr) {
            platform::testing::AcceptThreadsForTheProcess();
            // The hook is cleared before the windows go, so a report sent during destruction
            // cannot call into the bar. The children are destroyed before the dialog, and the
            // queue is then run empty so that posted messages are handled before the base class
            // tears down.
            dialog.forward = nullptr;
            bar.DestroyWindow();
            editor->DestroyWindow();
            placeholder.DestroyWindow();
            dialog.DestroyWindow();
            platform::testing::RunUntilIdle();
            platform::BringStatesToRest();
        }
        GtkWindowTest::TearDown();
    }

    // The whole history is searched, so a code reported long ago also counts. A test that waits
    // for a new report has to compare counts, as the paste step below does with kNotifyLoaded.
    bool Reported(UINT code) const {
        return std::find(dialog.reports.begin(), dialog.reports.end(), code) != dialog.reports.end();
    }
    // Sends a press and a release to the dialog's GDK window. The result of the simulation is not
    // looked at, so callers must wait for the effect in the page.
    void Type(guint keyval, GdkModifierType modifiers = static_cast<GdkModifierType>(0)) {
        GdkWindow* window = gtk_widget_get_window(
            static_cast<platform::GtkBackend&>(platform::CurrentBackend()).WidgetOf(dialog.m_hWnd));
        for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
            gdk_test_simulate_key(window, -1, -1, keyval, modifiers, type);
    }
    // Gives an empty string while the document has no BODY, which lets the waits poll it during a
    // load.
    std::string Body() {
        platform::HtmlEditEngine* engine = editor->GetEditEngine();
        const std::vector<platform::EditNode> bodies = engine->ElementsByTagName(u"BODY");
        return bodies.empty() ? std::string() : platform::Utf16ToUtf8(engine->InnerHtml(bodies.front()));
    }

    editor_testing::ComposeWindow dialog;
    CWnd placeholder;
    CHyperToolBar bar;
    CHtmlEditor* editor = nullptr;
};

// The steps build on one document: the typed text is selected, made bold, kept beside the pasted
// picture and followed by a table, so their order matters.
TEST_F(EditorDisplayOwnProcess, TypedSpacesStayTheBoldButtonBoldsTheSelectionAndPastedHandlersGo) {
    // The author types at a person's pace: each key is in the page before the next.
    for (const auto& [keyval, typed] : std::vector<std::pair<guint, std::string>>{
             {GDK_KEY_a, "a"}, {GDK_KEY_space, "a&nbsp;"}, {GDK_KEY_b, "a&nbsp;b"}}) {
        Type(keyval);
        // rfind with position 0 is a starts-with test, so markup the page keeps after the typed
        // text does not matter.
        EXPECT_TRUE(Until([&] { return Body().rfind(typed, 0) == 0; })) << typed << ": " << Body();
    }
    // The condition is never true, so this simply runs events for 300 ms and gives a late rewrite
    // of the space time to show.
    platform::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Body().rfind("a&nbsp;b", 0), 0u) << "the space stays a non-breaking one: " << Body();

    Type(GDK_KEY_a, GDK_CONTROL_MASK);
    ASSERT_TRUE(Until([&] {
        // C2 A0 is the UTF-8 form of the non-breaking space. The literal is split because b is a
        // hexadecimal digit and would otherwise become part of the escape.
        return platform::Utf16ToUtf8(editor->GetEditEngine()->RangeText()) == "a\xC2\xA0"
                                                                              "b";
    })) << "everything typed is selected";
    // The unchecked state is established first, so the check seen after the click must come from
    // the selection update.
    EXPECT_FALSE(bar.GetToolBarCtrl().IsButtonChecked(33375));
    bar.OnButton(33375);
    EXPECT_TRUE(Until([&] { return Body().find("<b>a&nbsp;b</b>") != std::string::npos; })) << Body();
    EXPECT_TRUE(Until([&] { return bar.GetToolBarCtrl().IsButtonChecked(33375) != FALSE; }))
        << "the bold button's check follows the selection";

    // The picture does not exist, so a handler that survived the paste would run on the load error
    // and show itself in the title.
    ASSERT_EQ(CHtmlEditor::cHtmlDocument::PutHtmlOnClipboard(
                  "<IMG src=\"missing.png\" onerror=\"document.title='ran'\">", "picture"),
              S_OK);
    // Moving right collapses the selection; pasting while the text was still selected would
    // replace it.
    Type(GDK_KEY_Right);
    EXPECT_TRUE(Until([&] { return editor->GetEditEngine()->RangeText().empty(); }))
        << "the caret after the text";
    const size_t loadedBefore = static_cast<size_t>(
        std::count(dialog.reports.begin(), dialog.reports.end(), CHtmlEditor::kNotifyLoaded));
    Type(GDK_KEY_v, GDK_CONTROL_MASK);
    EXPECT_TRUE(Until([&] { return Body().find("missing.png") != std::string::npos; }))
        << "pasted: " << Body();
    EXPECT_TRUE(Until([&] {
        return static_cast<size_t>(std::count(dialog.reports.begin(), dialog.reports.end(),
                                              CHtmlEditor::kNotifyLoaded)) > loadedBefore;
    })) << "the paste is cleaned on the editor's next tick";
    EXPECT_EQ(Body().find("onerror"), std::string::npos) << Body();
    EXPECT_NE(editor->GetWebView()->Title(), "ran") << "the pasted handler never ran";
    EXPECT_NE(Body().find("<b>a&nbsp;b</b>"), std::string::npos)
        << "the picture went behind the text: " << Body();

    // Ctrl+T puts a table of two rows and two columns at the caret.
    GdkWindow* window = gtk_widget_get_window(
        static_cast<platform::GtkBackend&>(platform::CurrentBackend()).WidgetOf(dialog.m_hWnd));
    // Ctrl is pressed and released here as a key of its own around the T, where Ctrl+A and Ctrl+V
    // above pass just the modifier mask. The release carries the mask because Ctrl is still down
    // at that moment.
    gdk_test_simulate_key(window, -1, -1, GDK_KEY_Control_L, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
    Type(GDK_KEY_t, GDK_CONTROL_MASK);
    gdk_test_simulate_key(window, -1, -1, GDK_KEY_Control_L, GDK_CONTROL_MASK, GDK_KEY_RELEASE);
    EXPECT_TRUE(Until([&] { return Body().find("<table") != std::string::npos; })) << Body();
    EXPECT_TRUE(Until([&] { return editor->GetEditEngine()->ElementsByTagName(u"TD").size() == 4; }));
}

// Another publisher's article, loaded for review as the maintenance dialog loads it: its scripts,
// handlers and script addresses are gone before the view reads it, and nothing of it runs.
TEST_F(EditorDisplayOwnProcess, AnArticlesScriptsNeitherRunNorReachTheEditingView) {
    // The answers must be in place before the load, because the clean-up opens a message box.
    platform::testing::ModalAnswers answers;
    // Each piece of script would set a different title, so a failure tells which one ran.
    ASSERT_TRUE(editor->GetDocument().LoadHtml(
        "<html><head><title>文章</title><script>document.title='script';</script></head><body>"
        "<p onclick=\"document.title='handler'\">article</p><img src='missing.png' "
        "onerror=\"document.title='error'\">"
        "<a href=\"javascript:document.title='address'\">链接</a><iframe "
        "src='about:blank'></iframe></body></html>"));
    ASSERT_TRUE(Until([&] { return Body().find("article") != std::string::npos; })) << Body();
    // This leaves time for the missing picture's error event before the body and the title are
    // examined.
    platform::PumpUntil([] { return false; }, 300);
    const std::string body = Body();
    for (const char* gone : {"onclick", "onerror", "javascript:", "<iframe"})
        EXPECT_EQ(body.find(gone), std::string::npos) << gone << ": " << body;
    EXPECT_TRUE(editor->GetEditEngine()->ElementsByTagName(u"SCRIPT").empty());
    for (const char* ran : {"script", "handler", "error", "address"})
        EXPECT_NE(editor->GetWebView()->Title(), ran);
    // The message may come later than the cleaned body, so it is waited for separately.
    ASSERT_TRUE(Until([&] { return !answers.Requests().empty(); })) << "the clean-up reports what went";
    EXPECT_NE(answers.Requests()[0].text.find("<SCRIPT>"), std::string::npos) << answers.Requests()[0].text;
}

} // namespace
