/*
 * Keeps the process-wide registrations behind the web views: factories by backend name, the page
 * fetcher, the certificate check and the list of native views. Each lives in a function-local
 * static, built on first use, so code that registers during static initialisation finds it ready.
 * CreateWebView picks its factory from there, and two helpers judge cookie domains and URL
 * schemes.
 */
#include "platform/window/web_view.h"

#include "platform/window/backend.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace platform {
namespace {
// Filled while the library loads, read afterwards: no lock.
std::map<std::string, WebViewFactory>& Factories() {
    static std::map<std::string, WebViewFactory> factories;
    return factories;
}

// The display's thread only.
std::vector<const NativeWebViewArea*>& NativeViews() {
    // The pointers are not owned: a view must be removed before it dies, or NativeWebViewAreas
    // would call through a dangling one.
    static std::vector<const NativeWebViewArea*> views;
    return views;
}

WebPageFetcher& Fetcher() {
    static WebPageFetcher fetcher;
    return fetcher;
}

WebCertificateCheck& CertificateCheck() {
    static WebCertificateCheck check;
    return check;
}
} // namespace

bool HostInCookieDomain(const std::string& host, std::string domain) {
    if (!domain.empty() && domain[0] == '.')
        domain.erase(0, 1);
    // The length test also keeps the subtractions below from wrapping around.
    if (domain.empty() || host.size() < domain.size())
        return false;
    if (strcasecmp(host.c_str() + host.size() - domain.size(), domain.c_str()) != 0)
        return false;
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

bool HasUrlScheme(const std::string& url) {
    const size_t colon = url.find(':');
    // "C:\x" has its colon at index 1 and is refused; "about:blank" has it at 5 and passes.
    if (colon == std::string::npos || colon < 2)
        return false;
    return std::all_of(url.begin(), url.begin() + static_cast<long>(colon), [](char c) {
        // The cast matters for GBK bytes, which may be negative as char and are then undefined
        // input to isalnum.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

std::unique_ptr<WebView> CreateWebView(HWND host, WebViewEvents* events) {
    auto& factories = Factories();
    auto own = factories.find(CurrentBackend().Name());
    // A backend without a factory of its own gets the headless one; null is returned when that is
    // not registered either.
    if (own == factories.end())
        own = factories.find("headless");
    return own != factories.end() ? own->second(host, events) : nullptr;
}

void AddNativeWebView(const NativeWebViewArea* view) {
    NativeViews().push_back(view);
}

void RemoveNativeWebView(const NativeWebViewArea* view) {
    std::erase(NativeViews(), view);
}

std::vector<RECT> NativeWebViewAreas() {
    std::vector<RECT> areas;
    for (const NativeWebViewArea* view : NativeViews())
        if (const std::optional<RECT> area = view->ShownArea())
            areas.push_back(*area);
    return areas;
}

bool RegisterWebViewFactory(const char* backendName, WebViewFactory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[backendName] = factory;
    return true;
}

bool RegisterWebPageFetcher(WebPageFetcher fetcher) {
    Fetcher() = std::move(fetcher);
    return true;
}

const WebPageFetcher& GetWebPageFetcher() {
    // Empty until something registers, and calling an empty std::function throws, so callers test
    // it first.
    return Fetcher();
}

bool RegisterWebCertificateCheck(WebCertificateCheck check) {
    CertificateCheck() = std::move(check);
    return true;
}

const WebCertificateCheck& GetWebCertificateCheck() {
    return CertificateCheck();
}

} // namespace platform
