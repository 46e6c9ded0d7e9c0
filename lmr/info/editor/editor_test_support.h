#pragma once
// A document of the editor over the headless web view, with an owner that records what the
// document asks of it.
#include "lmr/info/editor/html_document.h"
#include "platform/backend/headless_edit_engine.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/modal_answer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editor_testing {

class RecordingOwner : public CHtmlEditorTypes::cDocumentOwner {
public:
    void StartCleanupTimer() override { events.push_back("cleanup"); }
    void NotifyOwner(UINT code, BOOL post) override {
        events.push_back((post ? "post " : "send ") + std::to_string(code));
    }
    CWnd* GetMessageOwner() const override { return nullptr; }

    std::vector<std::string> events;
};

class EditorDocument {
public:
    EditorDocument() : view(platform::testing::CreateTestWindow(), nullptr) {
        engineOwner = platform::CreateHtmlEditEngine(&view);
        engine = platform::AsHeadless(engineOwner.get());
        document.Attach(engine, &owner);
    }

    // Loads the page as the user's document (without the owner hearing of it).
    void Load(const std::string& html) {
        engine->Load(html);
        owner.events.clear();
    }
    // The first element of the tag, as a wrapper.
    CHtmlEditorTypes::cHtmlElement First(const char16_t* tag) {
        return CHtmlEditorTypes::cHtmlElement(engine, engine->First(tag));
    }
    CString Body() { return document.GetBody(false).GetInnerHtml(); }

    platform::HeadlessWebView view;
    std::unique_ptr<platform::HtmlEditEngine> engineOwner;
    platform::HeadlessEditEngine* engine = nullptr;
    RecordingOwner owner;
    CHtmlEditorTypes::cHtmlDocument document;
};

} // namespace editor_testing

#include "lmr/info/editor/html_editor.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"

namespace editor_testing {

// The dialog an editor lives in: it writes down the editor's reports.
class ComposeWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CHtmlEditor::kNotifyMessage) {
            reports.push_back(static_cast<UINT>(wParam));
            if (forward)
                forward(static_cast<UINT>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> reports;
    // Where the dialog hands the reports on (its tool bar).
    std::function<void(UINT)> forward;
};

// An editor made in a compose window over a placeholder, made ready by its first tick.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            dialog.CreateEx(0, nullptr, "录入", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
        ASSERT_TRUE(placeholder.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 40, 600, 400,
                                         dialog.m_hWnd, reinterpret_cast<HMENU>(10415)));
        editor = MakeEditor(TRUE);
    }
    void TearDown() override {
        for (CHtmlEditor* made : editors)
            if (made->GetSafeHwnd() != nullptr)
                made->DestroyWindow();
        placeholder.DestroyWindow();
        dialog.DestroyWindow();
        platform::testing::RunUntilIdle();
        platform::BringStatesToRest();
    }

    // A view destroys itself with its window.
    CHtmlEditor* MakeEditor(BOOL designAtStart, BOOL bodyOnly = FALSE) {
        auto* made = new CHtmlEditor;
        EXPECT_TRUE(made->CreateEditor(&placeholder, &dialog, &dialog, bodyOnly, FALSE, designAtStart));
        editors.push_back(made);
        return made;
    }
    platform::HeadlessEditEngine* Engine(CHtmlEditor* of = nullptr) {
        return platform::AsHeadless((of != nullptr ? of : editor)->GetEditEngine());
    }
    platform::HeadlessWebView* View(CHtmlEditor* of = nullptr) {
        return platform::AsHeadless((of != nullptr ? of : editor)->GetWebView());
    }
    void Tick() {
        clock.Advance(100);
        platform::testing::RunUntilIdle();
    }
    std::u16string Body() { return Engine()->InnerHtml(Engine()->First(u"BODY")); }
    // A key typed into the page with Ctrl held (or not).
    bool Type(UINT key, bool ctrl) {
        if (ctrl)
            platform::InjectKey(VK_CONTROL, true);
        const bool taken = View()->PressKey(key);
        if (ctrl)
            platform::InjectKey(VK_CONTROL, false);
        platform::testing::RunUntilIdle();
        return taken;
    }

    platform::testing::FakeClock clock;
    ComposeWindow dialog;
    CWnd placeholder;
    std::vector<CHtmlEditor*> editors;
    CHtmlEditor* editor = nullptr;
};

} // namespace editor_testing
