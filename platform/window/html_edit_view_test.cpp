/*
 * Edits a page through the headless engine behind a real view and checks both directions: the
 * engine sees the HTML the view loaded, and what the simulated user does comes back through the
 * view's virtual handlers. The subclass records each handler call as a word, so one comparison
 * checks the calls and their order.
 */
#include "platform/window/html_edit_view.h"

#include "platform/backend/headless_edit_engine.h"
#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// A view that keeps what the editing user did.
class EditKeepingView : public CHtmlEditView {
public:
    HRESULT OnUpdateUI() override {
        seen.push_back("update");
        return S_OK;
    }
    void OnEditorPaste() override { seen.push_back("paste"); }
    void OnEditorKillFocus() override { seen.push_back("focus lost"); }
    std::vector<std::string> seen;
};

TEST(HtmlEditViewTest, TheDocumentIsEditedThroughItsEngineAndTheUsersEditsArriveAsHandlers) {
    HWND host = CreateTestWindow();
    auto* view = new EditKeepingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                             CWnd::FromHandle(host), 0xE900));
    // The simulated user's actions below need the headless engine's own type, not the general
    // interface.
    platform::HeadlessEditEngine* engine = platform::AsHeadless(view->GetEditEngine());
    ASSERT_NE(engine, nullptr);
    view->LoadFromText("<html><body><p>a</p></body></html>", "");
    EXPECT_EQ(engine->InnerHtml(engine->First(u"BODY")), u"<P>a</P>") << "the engine reads the view's page";
    engine->SetCaret(engine->First(u"P"), 0);
    engine->UserPaste(u"<B>b</B>");
    engine->LoseFocus();
    // Compared as a whole list, so an extra, missing or reordered handler call fails the test;
    // both updates come before the paste.
    EXPECT_EQ(view->seen, (std::vector<std::string>{"update", "update", "paste", "focus lost"}));
    EXPECT_EQ(engine->InnerHtml(engine->First(u"P")), u"a<B>b</B>")
        << "pasted at the caret, the end of the paragraph";
    view->DestroyWindow();
    DestroyWindow(host);
}

} // namespace
