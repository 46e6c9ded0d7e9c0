// Feeds an arbitrary article to the article editor as it loads one: parsed into the headless web
// view's libxml2 tree, cleaned by the tag filter (with its tables brought to the house format) and
// read back as GBK text. Every message box the filter would show is answered at once.
#include "lmr/info/editor/html_document.h"
#include "platform/backend/headless_web_view.h"
#include "platform/window/modal_answers.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool answered = [] {
        platform::SetModalAnswerHook(
            [](const platform::ModalRequest&) { return platform::ModalAnswer{1, {}, {}, 0, {}, 0}; });
        return true;
    }();
    (void)answered;
    platform::HeadlessWebView view(nullptr, nullptr);
    std::unique_ptr<platform::HtmlEditEngine> engine = platform::CreateHtmlEditEngine(&view);
    CHtmlEditorTypes::cHtmlDocument document;
    document.Attach(engine.get(), nullptr);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    document.LoadHtml(bytes.c_str());
    document.RemoveUnsupported();
    const CString html = document.GetHtml();
    // The cleaned article goes through once more, as an article opened again for changes does.
    document.LoadHtml(html);
    document.RemoveUnsupported();
    document.GetHtml();
    return 0;
}
