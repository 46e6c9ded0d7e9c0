#include "platform/window/web_view.h"

#include "platform/window/backend.h"

#include <cstring>
#include <map>
#include <string>

namespace platform {
namespace {
// Filled while the library loads, read afterwards: no lock.
std::map<std::string, WebViewFactory>& Factories() {
    static std::map<std::string, WebViewFactory> factories;
    return factories;
}

WebPageFetcher& Fetcher() {
    static WebPageFetcher fetcher;
    return fetcher;
}
} // namespace

std::unique_ptr<WebView> CreateWebView(HWND host, WebViewEvents* events) {
    auto& factories = Factories();
    auto own = factories.find(CurrentBackend().Name());
    if (own == factories.end())
        own = factories.find("headless");
    return own != factories.end() ? own->second(host, events) : nullptr;
}

bool RegisterWebViewFactory(const char* backendName, WebViewFactory factory) {
    Factories()[backendName] = factory;
    return true;
}

bool RegisterWebPageFetcher(WebPageFetcher fetcher) {
    Fetcher() = std::move(fetcher);
    return true;
}

const WebPageFetcher& GetWebPageFetcher() {
    return Fetcher();
}

} // namespace platform
