#pragma once
// A web page shown over a window of ours. The host window keeps its place in the window system; the
// web view covers a rectangle of it and follows it. Everything runs on the host's thread, and the
// events arrive there in the order a page lives through them: before-navigate (which may cancel),
// load begin, navigate complete, title, document complete, load end; or navigate error in place of
// the completions.
//
// Before-navigate is the one place where a page's wish to go somewhere is seen, whatever asked for
// it (a link, a script, a form, the history, the program itself), so the views decide there which
// navigations are commands. Its record says who asked: the address of the main frame's page at
// that moment (origin), whether the main frame's own page asked for it, and whether the program
// itself did. Only an address the program itself chose counts as the program's: an address from
// outside (a server's notice, a new window a page asked for) is loaded as a page's navigation, and
// going back, forward or reloading is the page's history, not the program's choice.
//
// Two kinds exist: the one of the display (WebKitGTK on X11) and the headless one, which keeps the
// page as a tree in memory, fetches over the program's own HTTP functions and lets tests act as the
// page's user. Texts are GBK, as everywhere in the program; the views convert at their edge.
#include "platform/base/win_geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct WebNavigation {
    std::string url;
    // The address of the main frame's current page, empty before the first page.
    std::string origin;
    // The main frame's own page asked for it: a link of its document that was followed, or the
    // program. A sub-frame, a script, a form, a redirect or the history are not the page's own
    // choice of address.
    bool mainFrame = true;
    bool byProgram = false;
};

// One cookie of the pages; empty expiry means a session cookie.
struct WebCookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    bool secure = false;
    bool httpOnly = false;
};

// The status of a failed load: the transfer errors the views expect (0x800C0002 to 0x800C0501).
inline constexpr uint32_t kWebErrorResourceNotFound = 0x800C0005;
inline constexpr uint32_t kWebErrorConnection = 0x800C0007;

class WebViewEvents {
public:
    virtual ~WebViewEvents() = default;
    virtual void OnWebBeforeNavigate(const WebNavigation& navigation, bool* cancel) {
        (void)navigation;
        (void)cancel;
    }
    virtual void OnWebLoadBegin() {}
    virtual void OnWebNavigateComplete(const std::string& url) { (void)url; }
    virtual void OnWebTitle(const std::string& title) { (void)title; }
    virtual void OnWebDocumentComplete(const std::string& url) { (void)url; }
    virtual void OnWebLoadEnd() {}
    // The load failed; cancel set keeps the display's own error page away.
    virtual void OnWebNavigateError(const std::string& url, uint32_t status, bool* cancel) {
        (void)url;
        (void)status;
        (void)cancel;
    }
    virtual void OnWebStatusText(const std::string& text) { (void)text; }
    // Going back (command 2) or forward (command 1) became possible or not.
    virtual void OnWebCommandState(int command, bool enabled) {
        (void)command;
        (void)enabled;
    }
    // The page asks for a window of its own, described as a navigation of that page; cancel set
    // refuses it. Otherwise the view loads the address itself, as that navigation of the page.
    virtual void OnWebNewWindow(const WebNavigation& navigation, bool* cancel) {
        (void)navigation;
        (void)cancel;
    }
    // The page's script closed its window; the view stays until its owner lets it go.
    virtual void OnWebClose() {}
    // A key before the page sees it (virtual-key code); true takes it from the page.
    virtual bool OnWebPreKey(UINT key, bool down) {
        (void)key;
        (void)down;
        return false;
    }
    // The page's context menu is about to show; true keeps it away.
    virtual bool OnWebContextMenu() { return false; }
    // The pointer moved over the page (inside) or left it.
    virtual void OnWebPointer(bool inside) { (void)inside; }
    // The reader scrolled the page: its scroll position and its whole height, in pixels.
    virtual void OnWebScroll(int top, int scrollHeight) {
        (void)top;
        (void)scrollHeight;
    }
};

class WebView {
public:
    virtual ~WebView() = default;

    // Loading; the program's own navigations pass through before-navigate with byProgram set.
    virtual void Navigate(const std::string& url) = 0;
    // Loads the address as the navigation of a page that the record describes (its origin and
    // whether the main frame's page asked), never as the program's own.
    virtual void NavigateAsPage(const WebNavigation& navigation) = 0;
    virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    virtual void Reload() = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual std::string Location() const = 0;
    virtual std::string Title() const = 0;

    // The host window's client rectangle the view covers, in the host's coordinates.
    virtual void Place(const RECT& rect) = 0;
    virtual void Show(bool shown) = 0;
    virtual void Focus() = 0;

    // Whether the page shows scroll bars of its own; it does unless its host asks otherwise.
    virtual void SetScrollBarsShown(bool shown) = 0;
    virtual bool ScrollBarsShown() const = 0;

    virtual void SetZoom(double factor) = 0;
    virtual double Zoom() const = 0;
    virtual bool Print() = 0;
    // The page's text as loaded, written to a native path.
    virtual bool SaveAs(const std::string& nativePath) = 0;
    virtual void SetCookie(const WebCookie& cookie) = 0;
    virtual void DeleteCookie(const std::string& name, const std::string& domain) = 0;
    virtual void SetDefaultEncoding(const std::string& charset) = 0;
    // Silent: no script dialogs. Offline: nothing is loaded at all.
    virtual void SetSilent(bool silent) = 0;
    virtual void SetOffline(bool offline) = 0;
    virtual bool Offline() const = 0;
    // Whether the pages loaded from now on run their scripts (on at creation).
    virtual void SetScriptsEnabled(bool enabled) = 0;
    virtual bool ScriptsEnabled() const = 0;

    // The loaded document; every operation answers nothing or false without one.
    virtual std::optional<std::string> BodyInnerHtml() const = 0;
    virtual bool SetBodyInnerHtml(const std::string& html) = 0;
    virtual bool SetBodyAttribute(const std::string& name, const std::string& value) = 0;
    // Parses the HTML into the body, before its first child or after its last.
    virtual bool InsertBodyHtml(const std::string& html, bool atStart) = 0;
    // The body's child node n (counted from 1, text nodes included): replaced by what the HTML
    // parses into, or removed; false without a document or when that node is not an element.
    virtual bool ReplaceBodyChild(int n, const std::string& html) = 0;
    virtual bool RemoveBodyChild(int n) = 0;
    // Scrolls the page to the position; false without a document.
    virtual bool SetScrollTop(int top) = 0;
    virtual bool SetFirstScriptText(const std::string& text) = 0;
    virtual bool SetDocumentTitle(const std::string& title) = 0;
    virtual bool SetDocumentCharset(const std::string& charset) = 0;
    virtual std::string DocumentCharset() const = 0;
    // Whether the page's focused element (through nested frames) is a single-line text input, which
    // keeps the characters typed; a multi-line text area does not count.
    virtual bool FocusInTextInput() const = 0;
    // Moves the focus to the page's next element that takes it (previous, with forward false), as
    // Tab and Shift+Tab do; false when the page has none.
    virtual bool MoveFocus(bool forward) = 0;
    // Marks every occurrence of the text; how many were marked, -1 without a document.
    virtual int HighlightText(const std::string& text) = 0;
};

// Whether a cookie of the domain (a leading "." ignored) goes to the host: the domain itself or a
// host under it, letters compared without regard to case.
bool HostInCookieDomain(const std::string& host, std::string domain);

// Whether the address starts with a scheme of two letters or more ("C:" is a drive, not a scheme).
bool HasUrlScheme(const std::string& url);

// A web view over the host window, of the kind of the process's display.
std::unique_ptr<WebView> CreateWebView(HWND host, WebViewEvents* events);
using WebViewFactory = std::unique_ptr<WebView> (*)(HWND host, WebViewEvents* events);
// The kind of web view a display backend brings, by the backend's name; returns true.
bool RegisterWebViewFactory(const char* backendName, WebViewFactory factory);

// A web view the display draws itself over its host (a desktop's native view): the program's own
// drawing of the host lies beneath it there.
class NativeWebViewArea {
public:
    virtual ~NativeWebViewArea() = default;
    // Where on the screen the view shows its page now; nothing while it is hidden.
    virtual std::optional<RECT> ShownArea() const = 0;
};
void AddNativeWebView(const NativeWebViewArea* view);
void RemoveNativeWebView(const NativeWebViewArea* view);
// The screen rectangles of the native web views shown now.
std::vector<RECT> NativeWebViewAreas();

// How the headless view fetches http and https pages: the body, or nothing when the fetch failed.
// The program's HTTP functions register it.
using WebPageFetcher =
    std::function<std::optional<std::string>(const std::string& url, const std::string& cookieHeader)>;
bool RegisterWebPageFetcher(WebPageFetcher fetcher);
const WebPageFetcher& GetWebPageFetcher();
// Whether a server certificate (PEM) that the system's store refused is the host's and chains to
// the authority the program trusts beside it, as its HTTP functions do; registered by them too.
using WebCertificateCheck = std::function<bool(const std::string& pem, const std::string& host)>;
bool RegisterWebCertificateCheck(WebCertificateCheck check);
const WebCertificateCheck& GetWebCertificateCheck();

} // namespace platform
