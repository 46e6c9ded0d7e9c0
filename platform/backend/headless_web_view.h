#pragma once
// The web view without a display: the page is a libxml2 HTML tree in memory, "file:" addresses and
// plain paths are read from the disk, http and https through the program's HTTP functions with the
// view's cookies. Nothing runs scripts. Tests act as the page's user (a link clicked, a navigation
// the page started, a key) and read what the program asked of the view.
#include "platform/window/web_view.h"

#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace platform {

class HeadlessWebView : public WebView {
public:
    HeadlessWebView(HWND host, WebViewEvents* events);
    ~HeadlessWebView() override;

    void Navigate(const std::string& url) override;
    void NavigateAsPage(const WebNavigation& navigation) override;
    void LoadHtml(const std::string& html, const std::string& baseUrl) override;
    void GoBack() override;
    void GoForward() override;
    void Stop() override;
    void Reload() override;
    bool CanGoBack() const override { return at_ > 0; }
    bool CanGoForward() const override { return at_ + 1 < history_.size(); }
    std::string Location() const override { return location_; }
    std::string Title() const override;

    void Place(const RECT& rect) override;
    void Show(bool shown) override;
    void Focus() override;
    void SetZoom(double factor) override;
    double Zoom() const override { return zoom_; }
    bool Print() override;
    bool SaveAs(const std::string& nativePath) override;
    void SetCookie(const WebCookie& cookie) override;
    void DeleteCookie(const std::string& name, const std::string& domain) override;
    void SetDefaultEncoding(const std::string& charset) override;
    void SetSilent(bool silent) override;
    void SetScrollBarsShown(bool shown) override { scrollBarsShown_ = shown; }
    bool ScrollBarsShown() const override { return scrollBarsShown_; }
    void SetScriptsEnabled(bool enabled) override { scriptsEnabled_ = enabled; }
    bool ScriptsEnabled() const override { return scriptsEnabled_; }
    void SetOffline(bool offline) override;
    bool Offline() const override { return offline_; }

    std::optional<std::string> BodyInnerHtml() const override;
    bool SetBodyInnerHtml(const std::string& html) override;
    bool SetBodyAttribute(const std::string& name, const std::string& value) override;
    bool InsertBodyHtml(const std::string& html, bool atStart) override;
    bool ReplaceBodyChild(int n, const std::string& html) override;
    bool RemoveBodyChild(int n) override;
    bool SetScrollTop(int top) override;
    bool SetFirstScriptText(const std::string& text) override;
    bool SetDocumentTitle(const std::string& title) override;
    bool SetDocumentCharset(const std::string& charset) override;
    std::string DocumentCharset() const override { return charset_; }
    bool FocusInTextInput() const override;
    bool MoveFocus(bool forward) override;
    int HighlightText(const std::string& text) override;

    // What a test does as the page's user. A navigation the page starts (a link, a script, a
    // sub-frame) names its origin; one that names none comes from the current page.
    void InjectNavigation(WebNavigation navigation);
    // Follows the first link whose address or text (GBK) is the given one, as the display does: a
    // link whose target is "_blank" asks for a new window. False when there is none.
    bool ClickLink(const std::string& hrefOrText);
    // The addresses of the page's links, resolved against the page.
    std::vector<std::string> Links() const;
    bool PressKey(UINT key);
    // Gives the focus to the element of the id (none for an empty id); false when there is none.
    bool FocusElement(const std::string& id);
    // The id of the element with the focus; empty when none has it or it has no id.
    std::string FocusedId() const;
    // The pointer moves over the page (inside) or leaves it.
    void MovePointer(bool inside);
    bool OpenContextMenu();
    // The reader scrolls the page to the position of a page that high.
    void Scroll(int top, int scrollHeight);
    // The page asks for a new window on the address, from its own document or (fromMainFrame
    // false) from a sub-frame or a script; unless the program cancels, the view loads it as that
    // navigation of the page.
    void OpenNewWindow(const std::string& url, bool* cancel, bool fromMainFrame = true);
    // The page's script closes its window.
    void CloseByScript();

    // The program's calls on the view, one text each ("Place 0,0,300,200", "Print", "Zoom 1.5").
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<WebCookie>& Cookies() const { return cookies_; }
    bool Shown() const { return shown_; }
    bool Silent() const { return silent_; }
    const std::string& DefaultEncoding() const { return defaultEncoding_; }
    HWND Host() const { return host_; }
    // The address a page-relative link leads to.
    std::string Resolve(const std::string& href) const;

    // The page's tree, for the editing engine over this view. The generation counts the trees the
    // view has had, so that the engine sees a replaced tree even at a reused address; a node the
    // engine takes out of the tree is parked and freed with the tree.
    _xmlDoc* Tree() const { return doc_; }
    unsigned TreeGeneration() const { return generation_; }
    void Park(_xmlNode* node);

private:
    // A navigation that loads the page unless the program cancels it; loads false keeps a
    // sub-frame's navigation out of the one page this view keeps.
    void begin(const WebNavigation& navigation, bool keepHistory, bool loads);
    std::optional<std::string> fetch(const std::string& url) const;
    // back and forward: the states before the page came, to report what changed.
    void install(const std::string& url, const std::string& bytes, bool keepHistory, bool back, bool forward);
    void completed(const std::string& url);
    void reportCommandStates(bool back, bool forward);
    std::string cookieHeaderFor(const std::string& url) const;
    _xmlNode* body() const;
    _xmlNode* firstElement(const char* name) const;
    void freeTree();

    HWND host_;
    WebViewEvents* events_;
    _xmlDoc* doc_ = nullptr;
    std::string location_;
    std::string source_;
    std::vector<std::string> history_;
    size_t at_ = 0;
    std::vector<WebCookie> cookies_;
    std::vector<std::string> calls_;
    std::string defaultEncoding_ = "GB18030";
    std::string charset_;
    double zoom_ = 1.0;
    bool offline_ = false;
    bool silent_ = false;
    bool scriptsEnabled_ = true;
    bool scrollBarsShown_ = true;
    bool shown_ = true;
    _xmlNode* focused_ = nullptr;
    std::vector<_xmlNode*> parked_;
    unsigned generation_ = 0;
};

// The headless view behind a web view the process made, for tests; null for any other kind.
HeadlessWebView* AsHeadless(WebView* view);

} // namespace platform
