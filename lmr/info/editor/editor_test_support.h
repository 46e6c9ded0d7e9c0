#pragma once
// A document of the editor over the headless web view, with an owner that records what the
// document asks of it.
#include "lmr/info/editor/html_document.h"
#include "platform/backend/headless_edit_engine.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/modal_answer.h"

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
