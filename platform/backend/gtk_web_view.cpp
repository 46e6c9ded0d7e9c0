// The web view on the display: a WebKitGTK view laid over the host window's rectangle inside the
// host's top-level GTK window. WebKit's decide-policy is the one place where navigations are seen
// before they start; its answer is the program's. Addresses go to WebKit as UTF-8 and come back as
// GBK with their non-ASCII escapes decoded, so a page's Chinese command words read as the program
// wrote them. WebKit's own processes belong to the views; nothing here ends them by name.
//
// Who asked for a navigation is known as WebKit reports it, not guessed: the program's own is the
// address it loaded, matched when its decision comes (a page's navigation that happens to be
// decided in between is the page's, and going back, forward or reloading is the page's history);
// the main frame's page asked when a link of its document was followed, which a script of the
// program's own world, injected into the top frame only and out of the page's scripts' reach,
// reports as the click happens, before WebKit asks about the navigation.
#include "platform/backend/gtk_web_view.h"
#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_local_html_page.h"
#include "platform/backend/gtk_main_loop.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/gbk.h"
#include "platform/base/native_path.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_exposure.h"

#include <cmath>
#include <cstdio>
#include <webkit2/webkit2.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace platform {
namespace {

// The script world of the program's own scripts, which pages cannot reach, and its handler of the
// top frame's links.
constexpr char kProgramWorld[] = "lmr";
constexpr char kTopLinkHandler[] = "lmrTopLink";

// What WebKit is given: a plain path becomes a file address.
std::string ToUri(const std::string& gbk) {
    if (HasUrlScheme(gbk))
        return GbkToUtf8(gbk);
    gchar* uri = g_filename_to_uri(NativePath(gbk).c_str(), nullptr, nullptr);
    std::string text = uri != nullptr ? uri : "";
    g_free(uri);
    return text;
}

int HexValue(char c) {
    return std::isdigit(static_cast<unsigned char>(c))
               ? c - '0'
               : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

// What the program reads: the escapes of non-ASCII bytes decoded, the ASCII ones kept as they
// stand (an escaped "&" stays no piece separator), then GBK.
std::string FromUri(const char* uri) {
    const std::string text = uri != nullptr ? uri : "";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            const int byte = HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]);
            if (byte >= 0x80) {
                out += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return Utf8ToGbk(out);
}

// A JavaScript string literal of GBK text.
std::string Quote(const std::string& gbk) {
    std::string out = "\"";
    for (unsigned char c : GbkToUtf8(gbk)) {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20 || c == '<')
            out += "\\u00" + std::string{"0123456789abcdef"[c >> 4], "0123456789abcdef"[c & 15]};
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

constexpr const char* kHighlightScript = R"JS(
(function(text) {
  if (!document.body || !text) return document.body ? 0 : -1;
  var marked = 0, walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT), nodes = [];
  while (walker.nextNode()) nodes.push(walker.currentNode);
  nodes.forEach(function(node) {
    var at;
    while ((at = node.data.indexOf(text)) >= 0) {
      var hit = node.splitText(at), rest = hit.splitText(text.length);
      var mark = document.createElement('font');
      mark.setAttribute('color', 'white');
      mark.setAttribute('style', 'background-color:darkblue');
      hit.parentNode.insertBefore(mark, hit);
      mark.appendChild(hit);
      node = rest;
      ++marked;
    }
  });
  return marked;
})
)JS";

class GtkWebView : public WebView, public NativeWebViewArea {
public:
    GtkWebView(HWND host, WebViewEvents* events) : host_(host), events_(events) {
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
        g_object_ref_sink(view_);
        // Pages are drawn in software: the program's pages are plain, and no GL context is needed.
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view_),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
        g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(onTlsErrors), this);
        g_signal_connect(view_, "notify::title", G_CALLBACK(onTitle), this);
        g_signal_connect(view_, "mouse-target-changed", G_CALLBACK(onMouseTarget), this);
        g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);
        g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), this);
        g_signal_connect(view_, "close", G_CALLBACK(onClose), this);
        g_signal_connect(view_, "key-press-event", G_CALLBACK(onKey), this);
        g_signal_connect(view_, "key-release-event", G_CALLBACK(onKey), this);
        g_signal_connect(view_, "button-press-event", G_CALLBACK(onPress), this);
        gtk_widget_add_events(GTK_WIDGET(view_), GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK);
        g_signal_connect(view_, "motion-notify-event", G_CALLBACK(onPointerMotion), this);
        g_signal_connect(view_, "leave-notify-event", G_CALLBACK(onPointerLeave), this);
        g_signal_connect(view_, "notify::uri", G_CALLBACK(onUri), this);
        g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onEngineEnded), this);
        reportScrolling();
        reportTopFrameLinks();
        attach();
        AddNativeWebView(this);
    }

    ~GtkWebView() override {
        RemoveNativeWebView(this);
        if (followSource_ != 0)
            g_source_remove(followSource_);
        if (fixed_ != nullptr) {
            g_signal_handlers_disconnect_by_data(fixed_, this);
            g_object_remove_weak_pointer(G_OBJECT(fixed_), reinterpret_cast<gpointer*>(&fixed_));
        }
        g_signal_handlers_disconnect_by_data(view_, this);
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
        g_signal_handlers_disconnect_by_data(content, this);
        webkit_user_content_manager_unregister_script_message_handler_in_world(content, kTopLinkHandler,
                                                                               kProgramWorld);
        if (noScrollBars_ != nullptr)
            webkit_user_style_sheet_unref(noScrollBars_);
        webkit_web_view_stop_loading(view_);
        if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(view_)))
            gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(view_));
        g_object_unref(view_);
    }

    void Navigate(const std::string& url) override {
        dropPageAsHtml();
        webkit_web_view_load_uri(view_, ToUri(url).c_str());
        expect({url, committed_, true, true});
    }
    void NavigateAsPage(const WebNavigation& navigation) override {
        dropPageAsHtml();
        webkit_web_view_load_uri(view_, ToUri(navigation.url).c_str());
        expect({navigation.url, navigation.origin, navigation.mainFrame, false});
    }
    void LoadHtml(const std::string& html, const std::string& baseUrl) override {
        dropPageAsHtml();
        webkit_web_view_load_html(view_, GbkToUtf8(html).c_str(),
                                  baseUrl.empty() ? nullptr : ToUri(baseUrl).c_str());
        expect({baseUrl, committed_, true, true});
    }
    void GoBack() override {
        dropPageAsHtml();
        expected_.reset();
        webkit_web_view_go_back(view_);
    }
    void GoForward() override {
        dropPageAsHtml();
        expected_.reset();
        webkit_web_view_go_forward(view_);
    }
    void Stop() override {
        dropPageAsHtml();
        webkit_web_view_stop_loading(view_);
    }
    void Reload() override {
        dropPageAsHtml();
        expected_.reset();
        webkit_web_view_reload(view_);
    }
    bool CanGoBack() const override { return webkit_web_view_can_go_back(view_); }
    bool CanGoForward() const override { return webkit_web_view_can_go_forward(view_); }
    std::string Location() const override { return FromUri(webkit_web_view_get_uri(view_)); }
    std::string Title() const override {
        const char* title = webkit_web_view_get_title(view_);
        return title != nullptr ? Utf8ToGbk(title) : std::string();
    }

    void Place(const RECT& rect) override {
        rect_ = rect;
        attach();
        follow();
    }
    void Show(bool shown) override {
        shown_ = shown;
        follow();
    }
    void Focus() override { gtk_widget_grab_focus(GTK_WIDGET(view_)); }
    std::optional<RECT> ShownArea() const override {
        if (fixed_ == nullptr || !IsWindow(host_) || !gtk_widget_get_visible(GTK_WIDGET(view_)))
            return std::nullopt;
        RECT window{};
        GetWindowRect(GetAncestor(host_, GA_ROOT), &window);
        RECT area = placed_;
        OffsetRect(&area, window.left, window.top);
        return area;
    }
    void SetZoom(double factor) override { webkit_web_view_set_zoom_level(view_, factor); }
    double Zoom() const override { return webkit_web_view_get_zoom_level(view_); }
    bool Print() override {
        WebKitPrintOperation* operation = webkit_print_operation_new(view_);
        GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_));
        webkit_print_operation_run_dialog(operation, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
        g_object_unref(operation);
        return true;
    }
    bool SaveAs(const std::string& nativePath) override {
        GFile* file = g_file_new_for_path(nativePath.c_str());
        webkit_web_view_save_to_file(view_, file, WEBKIT_SAVE_MODE_MHTML, nullptr, nullptr, nullptr);
        g_object_unref(file);
        return true;
    }
    void SetCookie(const WebCookie& cookie) override {
        SoupCookie* made = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(),
                                           cookie.path.c_str(), -1);
        soup_cookie_set_secure(made, cookie.secure);
        soup_cookie_set_http_only(made, cookie.httpOnly);
        webkit_cookie_manager_add_cookie(cookies(), made, nullptr, nullptr, nullptr);
        soup_cookie_free(made);
    }
    void DeleteCookie(const std::string& name, const std::string& domain) override {
        SoupCookie* gone = soup_cookie_new(name.c_str(), "", domain.c_str(), "/", 0);
        webkit_cookie_manager_delete_cookie(cookies(), gone, nullptr, nullptr, nullptr);
        soup_cookie_free(gone);
    }
    void SetDefaultEncoding(const std::string& charset) override {
        webkit_settings_set_default_charset(webkit_web_view_get_settings(view_), charset.c_str());
    }
    void SetSilent(bool silent) override { silent_ = silent; }
    void SetOffline(bool offline) override { offline_ = offline; }
    bool Offline() const override { return offline_; }
    void SetScrollBarsShown(bool shown) override {
        if (shown == (noScrollBars_ == nullptr))
            return;
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
        if (shown) {
            webkit_user_content_manager_remove_style_sheet(content, noScrollBars_);
            webkit_user_style_sheet_unref(noScrollBars_);
            noScrollBars_ = nullptr;
            return;
        }
        // A page that cannot overflow its window draws no scroll bars.
        noScrollBars_ = webkit_user_style_sheet_new("html,body{overflow:hidden !important}",
                                                    WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(content, noScrollBars_);
    }
    bool ScrollBarsShown() const override { return noScrollBars_ == nullptr; }
    void SetScriptsEnabled(bool enabled) override {
        webkit_settings_set_enable_javascript(webkit_web_view_get_settings(view_), enabled ? TRUE : FALSE);
    }
    bool ScriptsEnabled() const override {
        return webkit_settings_get_enable_javascript(webkit_web_view_get_settings(view_)) != FALSE;
    }

    std::optional<std::string> BodyInnerHtml() const override {
        return evaluate("document.body ? document.body.innerHTML : null");
    }
    bool SetBodyInnerHtml(const std::string& html) override {
        return truth("(function(h){if(!document.body)return false;document.body.innerHTML=h;return true;})(" +
                     Quote(html) + ")");
    }
    bool InsertBodyHtml(const std::string& html, bool atStart) override {
        return truth(
            "(function(h,w){if(!document.body)return false;document.body.insertAdjacentHTML(w,h);return "
            "true;})(" +
            Quote(html) + "," + Quote(atStart ? "afterbegin" : "beforeend") + ")");
    }
    bool ReplaceBodyChild(int n, const std::string& html) override {
        return truth("(function(n,h){var b=document.body;var c=b?b.childNodes[n-1]:null;if(!c||c.nodeType!=1)"
                     "return false;c.outerHTML=h;return true;})(" +
                     std::to_string(n) + "," + Quote(html) + ")");
    }
    bool RemoveBodyChild(int n) override {
        return truth("(function(n){var b=document.body;var c=b?b.childNodes[n-1]:null;if(!c||c.nodeType!=1)"
                     "return false;b.removeChild(c);return true;})(" +
                     std::to_string(n) + ")");
    }
    bool SetBodyAttribute(const std::string& name, const std::string& value) override {
        return truth(
            "(function(n,v){if(!document.body||!n)return false;document.body.setAttribute(n,v);return "
            "true;})(" +
            Quote(name) + "," + Quote(value) + ")");
    }
    bool SetFirstScriptText(const std::string& text) override {
        return truth("(function(t){var s=document.scripts[0];if(!s)return false;s.text=t;return true;})(" +
                     Quote(text) + ")");
    }
    bool SetDocumentTitle(const std::string& title) override {
        return truth("(function(t){document.title=t;return true;})(" + Quote(title) + ")");
    }
    bool SetDocumentCharset(const std::string& charset) override {
        charset_ = charset;
        return webkit_web_view_get_uri(view_) != nullptr;
    }
    std::string DocumentCharset() const override {
        if (!charset_.empty())
            return charset_;
        // A page shown from its text is UTF-8 inside, but it was read in its own charset.
        return !shownCharset_.empty() ? shownCharset_ : evaluate("document.characterSet").value_or("");
    }
    bool FocusInTextInput() const override {
        return truth(
            "(function(){var e=document.activeElement;while(e&&(e.tagName=='IFRAME'||e.tagName=='FRAME')"
            "&&e.contentDocument)e=e.contentDocument.activeElement;if(!e||e.tagName!='INPUT')return false;"
            "var t=(e.getAttribute('type')||'text').toLowerCase();return ['text','password','search',"
            "'email','url','tel','number'].indexOf(t)>=0;})()");
    }
    bool MoveFocus(bool forward) override {
        return truth(
            "(function(f){var l=Array.prototype.filter.call(document.querySelectorAll('a[href],area[href],"
            "input,select,textarea,button,[tabindex]'),function(e){return e.tabIndex>=0&&!e.disabled&&"
            "e.type!='hidden'&&e.getClientRects().length>0;});if(!l.length)return false;var i=l.indexOf("
            "document.activeElement);i=f?(i+1)%l.length:(i<=0?l.length-1:i-1);l[i].focus();return true;})(" +
            std::string(forward ? "true" : "false") + ")");
    }
    WebKitWebView* Widget() const { return view_; }

    int HighlightText(const std::string& text) override {
        const std::optional<std::string> count =
            evaluate(std::string(kHighlightScript) + "(" + Quote(text) + ")");
        return count ? std::atoi(count->c_str()) : -1;
    }

private:
    // A load the program asks for replaces a page still on its way to be shown as HTML.
    void dropPageAsHtml() { asHtml_ = {}; }

    // The view joins the host's top-level window through a fixed container over its surface.
    void attach() {
        if (fixed_ != nullptr)
            return;
        auto* backend = dynamic_cast<GtkBackend*>(&CurrentBackend());
        GtkWidget* layer = backend != nullptr ? backend->ChildLayerOf(GetAncestor(host_, GA_ROOT)) : nullptr;
        if (layer == nullptr)
            return;
        fixed_ = layer;
        g_object_add_weak_pointer(G_OBJECT(fixed_), reinterpret_cast<gpointer*>(&fixed_));
        gtk_fixed_put(GTK_FIXED(fixed_), GTK_WIDGET(view_), 0, 0);
        gtk_widget_show(GTK_WIDGET(view_));
        // Every repaint of the window may follow a move of the host inside it (a page frame dragged
        // in its main window); the view follows after the paint.
        g_signal_connect(fixed_, "draw", G_CALLBACK(onContainerDraw), this);
    }

    // Puts the view over the host's rectangle, where the host is now in its top-level window, and
    // shows it only while the host can be seen: the view lies over the whole surface, so a page
    // frame hidden, or covered by another page, must take it away.
    void follow() {
        if (fixed_ == nullptr || !IsWindow(host_))
            return;
        cover();
        HWND top = GetAncestor(host_, GA_ROOT);
        POINT at{rect_.left, rect_.top};
        ClientToScreen(host_, &at);
        RECT window{};
        GetWindowRect(top, &window);
        const RECT place{at.x - window.left, at.y - window.top,
                         at.x - window.left + std::max<LONG>(rect_.right - rect_.left, 1),
                         at.y - window.top + std::max<LONG>(rect_.bottom - rect_.top, 1)};
        if (EqualRect(&place, &placed_))
            return;
        placed_ = place;
        gtk_fixed_move(GTK_FIXED(fixed_), GTK_WIDGET(view_), place.left, place.top);
        gtk_widget_set_size_request(GTK_WIDGET(view_), place.right - place.left, place.bottom - place.top);
    }

    void cover() { gtk_widget_set_visible(GTK_WIDGET(view_), shown_ && !UncoveredClientArea(host_).empty()); }

    static gboolean onContainerDraw(GtkWidget*, cairo_t*, GtkWebView* self) {
        if (self->followSource_ == 0)
            self->followSource_ = g_idle_add(
                [](gpointer data) -> gboolean {
                    auto* view = static_cast<GtkWebView*>(data);
                    view->followSource_ = 0;
                    view->follow();
                    return G_SOURCE_REMOVE;
                },
                self);
        return FALSE;
    }

    WebKitCookieManager* cookies() const {
        return webkit_website_data_manager_get_cookie_manager(
            webkit_web_context_get_website_data_manager(webkit_web_view_get_context(view_)));
    }

    // The script's value as text; nothing without a page, when the script fails or its value is
    // null or undefined.
    std::optional<std::string> evaluate(const std::string& script) const {
        JSCValue* value = EvaluateAndWait(view_, script);
        std::optional<std::string> text;
        if (value != nullptr && !jsc_value_is_null(value) && !jsc_value_is_undefined(value)) {
            gchar* chars = jsc_value_to_string(value);
            text = Utf8ToGbk(chars != nullptr ? chars : "");
            g_free(chars);
        }
        if (value != nullptr)
            g_object_unref(value);
        return text;
    }
    bool truth(const std::string& script) const { return evaluate(script).value_or("") == "true"; }

    // The navigation the view loads next, known by the address WebKit reports for it, which it
    // shows as its address once the load is asked for.
    void expect(WebNavigation navigation) {
        const gchar* uri = webkit_web_view_get_uri(view_);
        expected_ = Expected{uri != nullptr ? uri : "", std::move(navigation)};
    }

    // Who asked for the navigation to the address, asked as WebKit reports it.
    WebNavigation askedFor(const char* uri) {
        const std::string requested = uri != nullptr ? uri : "";
        WebNavigation navigation{FromUri(uri), committed_, !topLink_.empty() && topLink_ == requested, false};
        topLink_.clear();
        if (expected_ && expected_->uri == requested) {
            const std::string url = navigation.url;
            navigation = std::move(expected_->navigation);
            navigation.url = url;
            expected_.reset();
        }
        return navigation;
    }

    // Refuses the response of a local page taken for XHTML, keeping its text for its failure; false
    // for every other response, which WebKit shows as it is.
    gboolean refuseLocalHtmlTakenForXhtml(WebKitResponsePolicyDecision* decision) {
        if (!webkit_response_policy_decision_is_main_frame_main_resource(decision))
            return FALSE;
        WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
        const char* uri = webkit_uri_response_get_uri(response);
        std::optional<LocalHtmlPage> page =
            LocalHtmlTakenForXhtml(uri, webkit_uri_response_get_mime_type(response));
        if (!page)
            return FALSE;
        asHtml_ = {uri, std::move(*page)};
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        return TRUE;
    }

    // Loads the refused page's text as HTML in place of its failed load, which keeps the page's
    // address and its place in the history.
    bool showRefusedPageAsHtml(WebKitWebView* view, const char* uri, const GError* error) {
        if (uri == nullptr || asHtml_.uri.empty() || asHtml_.uri != uri)
            return false;
        if (!g_error_matches(error, WEBKIT_POLICY_ERROR,
                             WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
            asHtml_ = {};
            return false;
        }
        const std::string text = std::exchange(asHtml_.page.utf8, std::string());
        asHtml_.uri.clear();
        asHtml_.refusedEndUnheard = asHtml_.textBeginUnheard = true;
        webkit_web_view_load_alternate_html(view, text.c_str(), uri, uri);
        return true;
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, GtkWebView* self) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return self->refuseLocalHtmlTakenForXhtml(WEBKIT_RESPONSE_POLICY_DECISION(decision));
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebNavigation navigation =
            self->askedFor(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
        bool cancel = false;
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // The new window's page is the asking page's navigation, loaded here.
            navigation.byProgram = false;
            self->events_->OnWebNewWindow(navigation, &cancel);
            webkit_policy_decision_ignore(decision);
            if (!cancel)
                self->NavigateAsPage(navigation);
            return TRUE;
        }
        self->events_->OnWebBeforeNavigate(navigation, &cancel);
        if (cancel || self->offline_)
            webkit_policy_decision_ignore(decision);
        else
            webkit_policy_decision_use(decision);
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, GtkWebView* self) {
        const std::string url = FromUri(webkit_web_view_get_uri(view));
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            if (!std::exchange(self->asHtml_.textBeginUnheard, false))
                self->events_->OnWebLoadBegin();
            break;
        case WEBKIT_LOAD_COMMITTED:
            self->committed_ = url;
            self->shownCharset_ = std::exchange(self->asHtml_.page.charset, std::string());
            self->events_->OnWebNavigateComplete(url);
            break;
        case WEBKIT_LOAD_FINISHED:
            self->engineRestarts_ = 0;
            if (std::exchange(self->asHtml_.refusedEndUnheard, false))
                break;
            self->events_->OnWebDocumentComplete(url);
            self->events_->OnWebLoadEnd();
            self->reportCommandStates();
            break;
        default:
            break;
        }
    }

    // The page's engine runs in a process of its own; when that process dies (a crash, or the system
    // taking back its memory) the view is left blank. The page is loaded again, as a browser would,
    // but a page that takes its engine down each time is not loaded for ever.
    static void onEngineEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, GtkWebView* self) {
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || self->engineRestarts_ >= kEngineRestarts)
            return;
        ++self->engineRestarts_;
        // The page shown was asked for by the program, and so is its load again.
        self->expect({self->committed_, self->committed_, true, true});
        webkit_web_view_reload(view);
    }

    static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error,
                                 GtkWebView* self) {
        if (self->showRefusedPageAsHtml(view, uri, error))
            return TRUE;
        // A navigation the program refused ends as a cancelled load: nothing to report.
        if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
            g_error_matches(error, WEBKIT_POLICY_ERROR,
                            WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
            return TRUE;
        const bool missing =
            g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST);
        bool cancel = false;
        self->events_->OnWebNavigateError(FromUri(uri),
                                          missing ? kWebErrorResourceNotFound : kWebErrorConnection, &cancel);
        return cancel;
    }

    static gboolean onTlsErrors(WebKitWebView* view, gchar* uri, GTlsCertificate* certificate,
                                GTlsCertificateFlags, GtkWebView* self) {
        const WebCertificateCheck& check = GetWebCertificateCheck();
        GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
        const std::string host =
            parsed != nullptr && g_uri_get_host(parsed) != nullptr ? g_uri_get_host(parsed) : "";
        if (parsed != nullptr)
            g_uri_unref(parsed);
        gchar* pem = nullptr;
        g_object_get(certificate, "certificate-pem", &pem, nullptr);
        const bool trusted = check && pem != nullptr && !host.empty() && check(pem, host);
        g_free(pem);
        if (!trusted)
            return FALSE;
        webkit_web_context_allow_tls_certificate_for_host(webkit_web_view_get_context(view), certificate,
                                                          host.c_str());
        // Asked again now that the certificate holds: a page's navigation like any other, which no
        // longer knows who asked first.
        const std::string url = FromUri(uri);
        webkit_web_view_load_uri(view, uri);
        self->expect({url, self->committed_, false, false});
        return TRUE;
    }

    // A same-document navigation (a fragment, the page's own history entries) moves the address
    // without asking: the navigation the program expected did not come.
    static void onUri(WebKitWebView* view, GParamSpec*, GtkWebView* self) {
        const gchar* uri = webkit_web_view_get_uri(view);
        if (self->expected_ && (uri == nullptr || self->expected_->uri != uri))
            self->expected_.reset();
    }

    static void onTitle(WebKitWebView*, GParamSpec*, GtkWebView* self) {
        self->events_->OnWebTitle(self->Title());
    }

    static void onMouseTarget(WebKitWebView*, WebKitHitTestResult* hit, guint, GtkWebView* self) {
        const char* link =
            webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : "";
        self->events_->OnWebStatusText(FromUri(link));
    }

    // The page still gets the pointer; the host only hears that it is over the page or has left.
    static gboolean onPointerMotion(GtkWidget*, GdkEventMotion*, GtkWebView* self) {
        self->events_->OnWebPointer(true);
        return FALSE;
    }
    // A menu that takes the pointer while it rests on the page is no leaving.
    static gboolean onPointerLeave(GtkWidget*, GdkEventCrossing* event, GtkWebView* self) {
        if (event->mode == GDK_CROSSING_NORMAL)
            self->events_->OnWebPointer(false);
        return FALSE;
    }

    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                  GtkWebView* self) {
        return self->events_->OnWebContextMenu();
    }

    // Every page tells the view where it is scrolled to, as "top,height".
    void reportScrolling() {
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
        webkit_user_content_manager_register_script_message_handler(content, "lmrScroll");
        g_signal_connect(content, "script-message-received::lmrScroll", G_CALLBACK(onScrollMessage), this);
        WebKitUserScript* script = webkit_user_script_new(
            "window.addEventListener('scroll',function(){var e=document.documentElement;"
            "window.webkit.messageHandlers.lmrScroll.postMessage(e.scrollTop+','+e.scrollHeight);});",
            WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr,
            nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }

    // A script of the program's own world, in the top frame only: the link of the top document
    // that a click follows, reported before WebKit asks about its navigation. A page's scripts
    // live in another world and cannot post to this handler; a sub-frame has no such script.
    void reportTopFrameLinks() {
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
        webkit_user_content_manager_register_script_message_handler_in_world(content, kTopLinkHandler,
                                                                             kProgramWorld);
        g_signal_connect(content, (std::string("script-message-received::") + kTopLinkHandler).c_str(),
                         G_CALLBACK(onTopLink), this);
        WebKitUserScript* script = webkit_user_script_new_for_world(
            "document.addEventListener('click',function(e){var t=e.target;"
            "var a=t&&t.closest?t.closest('a[href],area[href]'):null;"
            "if(a&&typeof a.href=='string')window.webkit.messageHandlers.lmrTopLink.postMessage(a.href);},"
            "true);",
            WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kProgramWorld,
            nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }

    static void onTopLink(WebKitUserContentManager*, WebKitJavascriptResult* result, GtkWebView* self) {
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        KeepScriptContext(value);
        gchar* text = jsc_value_to_string(value);
        self->topLink_ = text != nullptr ? text : "";
        g_free(text);
    }

    static void onScrollMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, GtkWebView* self) {
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        KeepScriptContext(value);
        gchar* text = jsc_value_to_string(value);
        int top = 0, height = 0;
        if (text != nullptr && std::sscanf(text, "%d,%d", &top, &height) == 2)
            self->events_->OnWebScroll(top, height);
        g_free(text);
    }

    bool SetScrollTop(int top) override {
        return truth("(function(t){var e=document.documentElement;if(!e)return false;e.scrollTop=t;return "
                     "true;})(" +
                     std::to_string(top) + ")");
    }

    static void onClose(WebKitWebView*, GtkWebView* self) { self->events_->OnWebClose(); }

    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog*, GtkWebView* self) {
        return self->silent_;
    }

    static gboolean onKey(GtkWidget*, GdkEventKey* event, GtkWebView* self) {
        const UINT key = VirtualKeyOf(event);
        const bool down = event->type == GDK_KEY_PRESS;
        // The program asks which keys are held (Ctrl with a letter) while the page has the keys.
        if (key != 0)
            NoteKeyHeld(key, down);
        if (key != 0 && self->events_->OnWebPreKey(key, down))
            return TRUE;
        // A plain character also goes to the host window, where the program's views see it typed
        // as they see it in a browser control; the page still gets it.
        const gunichar character = gdk_keyval_to_unicode(event->keyval);
        const bool plain = (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) == 0;
        if (down && plain && character >= 0x20 && character < 0x7F)
            PostMessage(self->host_, WM_CHAR, static_cast<WPARAM>(character), 0);
        return FALSE;
    }

    // The page takes the press, but the host is asked first as a browser control's host is: an
    // advert closes from its page's corner, a page reports the click to the program.
    static gboolean onPress(GtkWidget*, GdkEventButton* event, GtkWebView* self) {
        static constexpr UINT kDownMessages[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
        if (event->type != GDK_BUTTON_PRESS || event->button < 1 || event->button > 3)
            return FALSE;
        const POINT at{static_cast<LONG>(std::floor(event->x_root)),
                       static_cast<LONG>(std::floor(event->y_root))};
        // The host may close its window and this view with it: nothing of the view is used after.
        return InjectEmbeddedPress(self->host_, kDownMessages[event->button - 1], at) ? TRUE : FALSE;
    }

    void reportCommandStates() {
        const bool back = CanGoBack();
        const bool forward = CanGoForward();
        if (back != back_)
            events_->OnWebCommandState(2, back);
        if (forward != forward_)
            events_->OnWebCommandState(1, forward);
        back_ = back;
        forward_ = forward;
    }

    HWND host_;
    WebViewEvents* events_;
    WebKitWebView* view_ = nullptr;
    GtkWidget* fixed_ = nullptr;
    RECT rect_{};
    RECT placed_{};
    bool shown_ = true;
    guint followSource_ = 0;
    std::string committed_;
    std::string charset_;
    struct Expected {
        std::string uri;
        WebNavigation navigation;
    };
    std::optional<Expected> expected_;
    // The link of the top document a click followed last, as WebKit writes addresses.
    std::string topLink_;
    // A local page WebKit took for XHTML, on its way to be shown as HTML from its text: its load is
    // refused, and once that load has failed the text is loaded in its place. To the program this
    // is one load, so the refused load's end and the text's load's beginning go unheard; the charset
    // the text was read in stays until the text's load commits.
    struct PageAsHtml {
        std::string uri;
        LocalHtmlPage page;
        bool refusedEndUnheard = false;
        bool textBeginUnheard = false;
    };
    PageAsHtml asHtml_;
    // The charset of the page shown, when it was shown from its text.
    std::string shownCharset_;
    bool offline_ = false;
    bool silent_ = false;
    // Loads again after the page's engine died, since the last page that finished loading.
    static constexpr int kEngineRestarts = 2;
    int engineRestarts_ = 0;
    // The style sheet that keeps the page's scroll bars away, while it is asked for.
    WebKitUserStyleSheet* noScrollBars_ = nullptr;
    bool back_ = false;
    bool forward_ = false;
};

WebViewEvents& QuietEvents() {
    static WebViewEvents quiet;
    return quiet;
}

// Off the GTK thread the display cannot be reached; such a view keeps its page in memory.
std::unique_ptr<WebView> MakeGtkWebView(HWND host, WebViewEvents* events) {
    WebViewEvents* listener = events != nullptr ? events : &QuietEvents();
    if (!OnGtkThread())
        return std::make_unique<HeadlessWebView>(host, listener);
    return std::make_unique<GtkWebView>(host, listener);
}

const bool g_gtkRegistered = RegisterWebViewFactory("gtk", MakeGtkWebView);

} // namespace

WebKitWebView* WebKitViewOf(WebView* view) {
    auto* gtk = dynamic_cast<GtkWebView*>(view);
    return gtk != nullptr ? gtk->Widget() : nullptr;
}

void KeepScriptContext(JSCValue* value) {
    static JSCContext* kept = nullptr;
    if (kept == nullptr && value != nullptr)
        kept = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
}

JSCValue* EvaluateAndWait(WebKitWebView* view, const std::string& script,
                          std::optional<std::int64_t> limitMicroseconds) {
    if (webkit_web_view_get_uri(view) == nullptr)
        return nullptr;
    // The answer may come after the limit: the wait is then left to the callback to free.
    struct Wait {
        bool done = false;
        bool abandoned = false;
        JSCValue* value = nullptr;
    };
    auto* wait = new Wait;
    webkit_web_view_evaluate_javascript(
        view, script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* w = static_cast<Wait*>(data);
            JSCValue* value =
                webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            if (w->abandoned) {
                if (value != nullptr)
                    g_object_unref(value);
                delete w;
                return;
            }
            w->value = value;
            w->done = true;
        },
        wait);
    if (!limitMicroseconds) {
        while (!wait->done)
            g_main_context_iteration(nullptr, TRUE);
    } else {
        const gint64 end = g_get_monotonic_time() + *limitMicroseconds;
        while (!wait->done && g_get_monotonic_time() < end)
            if (!g_main_context_iteration(nullptr, FALSE))
                g_usleep(1000);
    }
    if (!wait->done) {
        wait->abandoned = true;
        return nullptr;
    }
    JSCValue* value = wait->value;
    delete wait;
    return value;
}

} // namespace platform
