/*
 * Holds the list of engine factories and asks them in the order of registration until one returns
 * an engine for the view.
 */
#include "platform/window/html_edit_engine.h"

namespace platform {
namespace {
// Filled while the library loads, read afterwards: no lock.
std::vector<HtmlEditEngineFactory>& Factories() {
    // Built on first use, so a factory can register from another file's static initializer,
    // whatever the order.
    static std::vector<HtmlEditEngineFactory> factories;
    return factories;
}
} // namespace

std::unique_ptr<HtmlEditEngine> CreateHtmlEditEngine(WebView* view) {
    if (view == nullptr)
        return nullptr;
    for (HtmlEditEngineFactory factory : Factories())
        if (std::unique_ptr<HtmlEditEngine> engine = factory(view))
            return engine;
    return nullptr;
}

bool RegisterHtmlEditEngineFactory(HtmlEditEngineFactory factory) {
    Factories().push_back(factory);
    return true;
}

} // namespace platform
