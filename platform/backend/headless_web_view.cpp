/*
 * Acts as a web view without a display: pages are parsed into a libxml2 tree that callers can
 * query, edit and navigate, and many calls are logged as text. Navigations pass through begin,
 * which asks the events object, fetches the bytes and hands them to install; install replaces the
 * tree, updates location and history, and reports completion. LoadHtml goes to install directly.
 * The tree holds UTF-8 while page text crosses the interface as GBK, so it is converted on the way
 * in and out. Node pointers die with the tree, so the focus is dropped before body nodes are
 * removed.
 */
#include "platform/backend/headless_web_view.h"

#include "platform/backend/headless_html_tree.h"

#include "platform/base/gbk.h"
#include "platform/base/native_path.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/uri.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {
// The registration runs as this constant is initialised, before any view is made; the value itself
// carries nothing else.
const bool g_headlessRegistered = RegisterWebViewFactory("headless", [](HWND host, WebViewEvents* events) {
    return std::unique_ptr<WebView>(new HeadlessWebView(host, events));
});

constexpr int kParseOptions = kHeadlessParseOptions;

// The result points into the string. A temporary argument lives until the end of the full
// expression, which is enough for the libxml2 calls here because they copy the text.
const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// The disk path of a file address or a plain path.
std::string FilePathOf(const std::string& url) {
    std::string path = url;
    if (StartsWithNoCase(path, "file://"))
        path.erase(0, 7);
    else if (StartsWithNoCase(path, "file:"))
        path.erase(0, 5);
    // "file:///C:/x" keeps its drive after the root's slash.
    if (path.size() > 2 && path[0] == '/' && path[2] == ':')
        path.erase(0, 1);
    return NativePath(path);
}

// Takes what stands between "://" and the next port, path, query or fragment mark, then drops a
// user name: from "me@host:80/x" it cuts "me@host" and returns "host". An address without "://"
// has no host and gives an empty string.
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos)
        return {};
    const size_t from = start + 3;
    const size_t end = url.find_first_of(":/?#", from);
    std::string host = url.substr(from, end == std::string::npos ? std::string::npos : end - from);
    const size_t at = host.rfind('@');
    return at == std::string::npos ? host : host.substr(at + 1);
}

std::string NodeText(xmlNodePtr node) {
    // For an element this is the joined text of everything below it. libxml2 hands over a copy,
    // which must be released here.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

xmlNodePtr FindElement(xmlNodePtr node, const char* name) {
    return FindHtmlElement(node, name);
}

// Goes through the node, its later siblings and all their children, so starting at the root gives
// document order. The pointers are borrowed from the tree and hold only until it changes. Anchors
// without an href are not links.
void CollectLinks(xmlNodePtr node, std::vector<xmlNodePtr>* links) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST "a") == 0 &&
            xmlHasProp(node, BAD_CAST "href"))
            links->push_back(node);
        CollectLinks(node->children, links);
    }
}

// A missing attribute and an empty one both give an empty string; callers that must tell them
// apart use xmlHasProp. The text is UTF-8, as in the tree.
std::string Attribute(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The elements that take the focus from Tab, in document order: links, form fields that are not
// hidden or disabled, and whatever carries a tab index that is not negative.
void CollectFocusable(xmlNodePtr node, std::vector<xmlNodePtr>* focusable) {
    static constexpr const char* kFields[] = {"input", "select", "textarea", "button"};
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        bool takes = xmlStrcasecmp(node->name, BAD_CAST "a") == 0 && xmlHasProp(node, BAD_CAST "href");
        for (const char* field : kFields)
            takes = takes || (xmlStrcasecmp(node->name, BAD_CAST field) == 0 &&
                              !xmlHasProp(node, BAD_CAST "disabled") &&
                              strcasecmp(Attribute(node, "type").c_str(), "hidden") != 0);
        // The index has the last word: "-1" takes a link out of the order and "0" brings a plain
        // div in. A value that is not a number reads as 0.
        if (xmlHasProp(node, BAD_CAST "tabindex"))
            takes = std::atoi(Attribute(node, "tabindex").c_str()) >= 0;
        if (takes)
            focusable->push_back(node);
        CollectFocusable(node->children, focusable);
    }
}

// Wraps every occurrence of the text in the text nodes under node in a marking element.
int MarkText(xmlNodePtr node, const std::string& utf8) {
    int marked = 0;
    for (xmlNodePtr child = node->children; child != nullptr;) {
        // Noted before the node is split, since the split puts new siblings after it.
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE) {
            std::string text = NodeText(child);
            // The text must not be empty: find would then hit at 0 in every remainder and the loop
            // would never end. Each text node is searched alone, so a phrase that runs across a
            // tag boundary is not found.
            const size_t hit = text.find(utf8);
            if (hit != std::string::npos) {
                // Cuts the node in three. Looking for "ab" in "abcab", the node keeps "", the mark
                // takes "ab" and the new node holds "cab"; the next round cuts that into "c", "ab"
                // and "", for a count of 2.
                xmlNodePtr after = xmlNewText(X(text.substr(hit + utf8.size())));
                xmlNodePtr mark = xmlNewNode(nullptr, BAD_CAST "font");
                xmlNewProp(mark, BAD_CAST "color", BAD_CAST "white");
                xmlNewProp(mark, BAD_CAST "style", BAD_CAST "background-color:darkblue");
                xmlAddChild(mark, xmlNewText(X(utf8)));
                xmlNodeSetContent(child, X(text.substr(0, hit)));
                xmlAddNextSibling(child, mark);
                xmlAddNextSibling(mark, after);
                ++marked;
                // Continues behind the mark; going into it would find the same text again.
                child = after;
                continue;
            }
        } else if (child->type == XML_ELEMENT_NODE) {
            marked += MarkText(child, utf8);
        }
        child = next;
    }
    return marked;
}
} // namespace

xmlNodePtr FindHtmlElement(xmlNodePtr node, const char* name) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE &&
            xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            return node;
        // Children are searched before the next sibling, so the first hit is the first in document
        // order. Starting at an inner node also covers its later siblings, but not those of its
        // ancestors.
        if (xmlNodePtr inner = FindHtmlElement(node->children, name))
            return inner;
    }
    return nullptr;
}

std::vector<xmlNodePtr> ParseHtmlFragment(const std::string& utf8, xmlDocPtr into) {
    std::vector<xmlNodePtr> nodes;
    // The wrapping gives bare text and inline tags a body to land in, whose children are then the
    // top-level nodes of the fragment.
    const std::string wrapped = "<html><body>" + utf8 + "</body></html>";
    htmlDocPtr fragment =
        htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8", kParseOptions);
    xmlNodePtr fragmentBody =
        fragment != nullptr ? FindHtmlElement(xmlDocGetRootElement(fragment), "body") : nullptr;
    // Copied with all their descendants, because the originals are freed with the fragment below.
    // The copies have no parent yet, so the caller must link them into the tree or free them.
    if (fragmentBody != nullptr)
        for (xmlNodePtr child = fragmentBody->children; child != nullptr; child = child->next)
            nodes.push_back(xmlDocCopyNode(child, into, 1));
    if (fragment != nullptr)
        xmlFreeDoc(fragment);
    return nodes;
}

// Null for a null view and for a view of another kind.
HeadlessWebView* AsHeadless(WebView* view) {
    return dynamic_cast<HeadlessWebView*>(view);
}

// The events object may be null, so the methods test it before they report anything.
HeadlessWebView::HeadlessWebView(HWND host, WebViewEvents* events) : host_(host), events_(events) {
    (void)g_headlessRegistered;
}

HeadlessWebView::~HeadlessWebView() {
    freeTree();
}

void HeadlessWebView::freeTree() {
    // A parked node that went back into a tree goes with that tree; one parked twice is freed once.
    std::sort(parked_.begin(), parked_.end());
    parked_.erase(std::unique(parked_.begin(), parked_.end()), parked_.end());
    // These are owned by the tree again; freeing them here as well would free them twice.
    std::erase_if(parked_, [](xmlNodePtr node) { return node->parent != nullptr; });
    // The parked nodes go before the document, because freeing a node consults the string
    // dictionary of the document it belongs to.
    for (xmlNodePtr node : parked_)
        xmlFreeNode(node);
    parked_.clear();
    if (doc_ != nullptr)
        xmlFreeDoc(doc_);
    doc_ = nullptr;
    // Goes up whenever the nodes die, so a number noted earlier no longer matches once pointers
    // taken with it are stale.
    ++generation_;
}

void HeadlessWebView::Park(_xmlNode* node) {
    // From here on the view frees the node, at the next page or at the end, unless it has a parent
    // again by then.
    parked_.push_back(node);
}

void HeadlessWebView::Navigate(const std::string& url) {
    calls_.push_back("Navigate " + url);
    // The last field is true for this call from the host; links, new windows and the history pass
    // false.
    begin({url, location_, true, true}, false, true);
}

void HeadlessWebView::NavigateAsPage(const WebNavigation& navigation) {
    calls_.push_back("NavigateAsPage " + navigation.url);
    begin({navigation.url, navigation.origin, navigation.mainFrame, false}, false, true);
}

void HeadlessWebView::LoadHtml(const std::string& html, const std::string& baseUrl) {
    calls_.push_back("LoadHtml " + baseUrl);
    const std::string url = baseUrl.empty() ? "about:blank" : baseUrl;
    if (events_ != nullptr)
        events_->OnWebLoadBegin();
    // Given markup skips begin, so it is neither offered for cancelling nor stopped by offline
    // mode. The two states are read before install changes the history, so that it can tell what
    // changed.
    install(url, html, false, CanGoBack(), CanGoForward());
}

// The history's addresses are the pages' own, whoever goes back to them.
void HeadlessWebView::GoBack() {
    calls_.push_back("GoBack");
    // Only the target is named here. The position in the history moves in begin, once the page has
    // been fetched.
    if (CanGoBack())
        begin({history_[at_ - 1], location_, false, false}, true, true);
}

void HeadlessWebView::GoForward() {
    calls_.push_back("GoForward");
    if (CanGoForward())
        begin({history_[at_ + 1], location_, false, false}, true, true);
}

void HeadlessWebView::Stop() {
    // Nothing to interrupt: a load has finished, or failed, before the call that started it
    // returns.
    calls_.push_back("Stop");
}

void HeadlessWebView::Reload() {
    calls_.push_back("Reload");
    if (!location_.empty())
        begin({location_, location_, false, false}, true, true);
}

std::string HeadlessWebView::Title() const {
    xmlNodePtr title = firstElement("title");
    return title != nullptr ? Utf8ToGbk(NodeText(title)) : std::string();
}

void HeadlessWebView::Place(const RECT& rect) {
    calls_.push_back("Place " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                     std::to_string(rect.right) + "," + std::to_string(rect.bottom));
}

void HeadlessWebView::Show(bool shown) {
    shown_ = shown;
    calls_.push_back(shown ? "Show" : "Hide");
}

void HeadlessWebView::Focus() {
    calls_.push_back("Focus");
}

void HeadlessWebView::SetZoom(double factor) {
    zoom_ = factor;
    // A stream writes 1.5 as "1.5", where std::to_string would give "1.500000" in the log.
    std::ostringstream call;
    call << "Zoom " << factor;
    calls_.push_back(call.str());
}

bool HeadlessWebView::Print() {
    calls_.push_back("Print");
    return doc_ != nullptr;
}

bool HeadlessWebView::SaveAs(const std::string& nativePath) {
    calls_.push_back("SaveAs " + nativePath);
    if (doc_ == nullptr)
        return false;
    std::ofstream out(nativePath, std::ios::binary);
    // Writes the bytes the page was loaded from, not the tree, so later edits do not appear in the
    // saved file.
    out << source_;
    return static_cast<bool>(out);
}

void HeadlessWebView::SetCookie(const WebCookie& cookie) {
    calls_.push_back("SetCookie " + cookie.name);
    // Removing the old one first keeps at most one cookie for a name and domain, with the newest
    // at the end of the list.
    DeleteCookie(cookie.name, cookie.domain);
    cookies_.push_back(cookie);
}

void HeadlessWebView::DeleteCookie(const std::string& name, const std::string& domain) {
    std::erase_if(cookies_, [&](const WebCookie& c) { return c.name == name && c.domain == domain; });
}

void HeadlessWebView::SetDefaultEncoding(const std::string& charset) {
    // Used from the next page on; the current tree is not parsed again.
    defaultEncoding_ = charset;
}

void HeadlessWebView::SetSilent(bool silent) {
    silent_ = silent;
}

void HeadlessWebView::SetOffline(bool offline) {
    offline_ = offline;
}

std::optional<std::string> HeadlessWebView::BodyInnerHtml() const {
    xmlNodePtr element = body();
    // No body gives no value at all, which differs from the empty string of an empty body.
    if (element == nullptr)
        return std::nullopt;
    xmlBufferPtr buffer = xmlBufferCreate();
    // Only the children are written, so the body tag itself is not part of the result.
    for (xmlNodePtr child = element->children; child != nullptr; child = child->next)
        htmlNodeDump(buffer, doc_, child);
    std::string html(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return Utf8ToGbk(html);
}

namespace {

// The nodes a fragment of HTML (GBK) parses into, copied into the document, in order.
std::vector<xmlNodePtr> ParseFragment(const std::string& html, xmlDocPtr into) {
    return ParseHtmlFragment(GbkToUtf8(html), into);
}

void RemoveChildren(xmlNodePtr element) {
    // Takes the first child until none is left. Each is unlinked before it is freed, because
    // freeing alone would leave the parent pointing at it.
    while (element->children != nullptr) {
        xmlNodePtr child = element->children;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }
}

// Counts from 1 over all child nodes, text included, but returns elements only. With a text node
// followed by a b element, 1 gives null and 2 gives the b; zero, negative and too large numbers
// give null.
xmlNodePtr ChildNode(xmlNodePtr parent, int n) {
    xmlNodePtr child = parent != nullptr ? parent->children : nullptr;
    for (int at = 1; child != nullptr && at < n; ++at)
        child = child->next;
    return n >= 1 && child != nullptr && child->type == XML_ELEMENT_NODE ? child : nullptr;
}

} // namespace

bool HeadlessWebView::SetBodyInnerHtml(const std::string& html) {
    xmlNodePtr element = body();
    if (element == nullptr)
        return false;
    // The focused element may be among the nodes about to be freed.
    focused_ = nullptr;
    RemoveChildren(element);
    for (xmlNodePtr node : ParseFragment(html, doc_))
        xmlAddChild(element, node);
    return true;
}

bool HeadlessWebView::InsertBodyHtml(const std::string& html, bool atStart) {
    xmlNodePtr element = body();
    if (element == nullptr)
        return false;
    // Fixed before the loop: each new node goes right before this same one, so A and B end up as
    // A, B, first. Taking the current first child each time would reverse them. In an empty body
    // the nodes are appended. No element is removed, so the focus can stay.
    xmlNodePtr first = element->children;
    for (xmlNodePtr node : ParseFragment(html, doc_)) {
        if (atStart && first != nullptr)
            xmlAddPrevSibling(first, node);
        else
            xmlAddChild(element, node);
    }
    return true;
}

bool HeadlessWebView::ReplaceBodyChild(int n, const std::string& html) {
    xmlNodePtr child = ChildNode(body(), n);
    if (child == nullptr)
        return false;
    focused_ = nullptr;
    // The old child marks the place, so it is removed only after the new nodes stand before it. An
    // empty fragment simply removes it.
    for (xmlNodePtr node : ParseFragment(html, doc_))
        xmlAddPrevSibling(child, node);
    xmlUnlinkNode(child);
    xmlFreeNode(child);
    return true;
}

bool HeadlessWebView::RemoveBodyChild(int n) {
    xmlNodePtr child = ChildNode(body(), n);
    if (child == nullptr)
        return false;
    focused_ = nullptr;
    xmlUnlinkNode(child);
    xmlFreeNode(child);
    return true;
}

bool HeadlessWebView::SetBodyAttribute(const std::string& name, const std::string& value) {
    xmlNodePtr element = body();
    if (element == nullptr || name.empty())
        return false;
    // Overwrites the attribute if the body has it already.
    xmlSetProp(element, X(GbkToUtf8(name)), X(GbkToUtf8(value)));
    return true;
}

bool HeadlessWebView::SetFirstScriptText(const std::string& text) {
    xmlNodePtr script = firstElement("script");
    if (script == nullptr)
        return false;
    // The text is added as a node of its own because xmlNodeSetContent reads entity references in
    // an element's content, which would change a script containing "&". The null call only empties
    // the element.
    xmlNodeSetContent(script, nullptr);
    xmlAddChild(script, xmlNewText(X(GbkToUtf8(text))));
    return true;
}

bool HeadlessWebView::SetDocumentTitle(const std::string& title) {
    if (doc_ == nullptr)
        return false;
    xmlNodePtr element = firstElement("title");
    // A page without a title gets one, in a new head if need be. The root is there already, since
    // install gives every tree one.
    if (element == nullptr) {
        xmlNodePtr head = firstElement("head");
        if (head == nullptr)
            head = xmlNewChild(xmlDocGetRootElement(doc_), nullptr, BAD_CAST "head", nullptr);
        element = xmlNewChild(head, nullptr, BAD_CAST "title", nullptr);
    }
    xmlNodeSetContent(element, nullptr);
    xmlAddChild(element, xmlNewText(X(GbkToUtf8(title))));
    // The handler gets the title as it was passed in, while the tree holds it in UTF-8.
    if (events_ != nullptr)
        events_->OnWebTitle(title);
    return true;
}

bool HeadlessWebView::SetDocumentCharset(const std::string& charset) {
    if (doc_ == nullptr)
        return false;
    // Only the name is kept; the tree is not decoded anew.
    charset_ = charset;
    return true;
}

int HeadlessWebView::HighlightText(const std::string& text) {
    xmlNodePtr element = body();
    if (element == nullptr)
        return -1;
    // An empty text must not reach MarkText and counts as no hit. A missing body gives -1, so
    // callers can tell it from 0.
    return text.empty() ? 0 : MarkText(element, GbkToUtf8(text));
}

void HeadlessWebView::InjectNavigation(WebNavigation navigation) {
    if (navigation.origin.empty())
        navigation.origin = location_;
    // A navigation outside the main frame is only offered to the events object; it never replaces
    // the page.
    begin(navigation, false, navigation.mainFrame);
}

bool HeadlessWebView::ClickLink(const std::string& hrefOrText) {
    std::vector<xmlNodePtr> links;
    if (doc_ != nullptr)
        CollectLinks(xmlDocGetRootElement(doc_), &links);
    const std::string utf8 = GbkToUtf8(hrefOrText);
    for (xmlNodePtr link : links) {
        const std::string href = Attribute(link, "href");
        // Compared with the href as written in the page, before it is resolved, or with the whole
        // text of the link. The first match in document order wins.
        if (href == utf8 || NodeText(link) == utf8) {
            const std::string url = Resolve(Utf8ToGbk(href));
            if (strcasecmp(Attribute(link, "target").c_str(), "_blank") == 0) {
                bool cancel = false;
                OpenNewWindow(url, &cancel);
            } else {
                // This can free the tree and with it every pointer in links. The address was
                // copied out before, and the loop must be left right after.
                begin({url, location_, true, false}, false, true);
            }
            return true;
        }
    }
    return false;
}

std::vector<std::string> HeadlessWebView::Links() const {
    std::vector<xmlNodePtr> links;
    if (doc_ != nullptr)
        CollectLinks(xmlDocGetRootElement(doc_), &links);
    std::vector<std::string> urls;
    for (xmlNodePtr link : links)
        urls.push_back(Resolve(Utf8ToGbk(Attribute(link, "href"))));
    return urls;
}

bool HeadlessWebView::FocusInTextInput() const {
    if (focused_ == nullptr || xmlStrcasecmp(focused_->name, BAD_CAST "input") != 0)
        return false;
    const std::string type = Attribute(focused_, "type");
    // The empty entry stands for an input without a type, which HTML treats as a text field.
    static constexpr const char* kTextTypes[] = {"",      "text", "password", "search",
                                                 "email", "url",  "tel",      "number"};
    for (const char* text : kTextTypes)
        if (strcasecmp(type.c_str(), text) == 0)
            return true;
    return false;
}

bool HeadlessWebView::FocusElement(const std::string& id) {
    focused_ = nullptr;
    // An empty id is a request to clear the focus and succeeds even without a page; any other id
    // needs a document.
    if (id.empty() || doc_ == nullptr)
        return id.empty();
    // Each entry is the first node of a sibling row. The loop finishes a row before it goes down
    // into the children it has pushed, so with a repeated id the higher element in such a row is
    // found first.
    std::vector<xmlNodePtr> stack{xmlDocGetRootElement(doc_)};
    while (!stack.empty()) {
        xmlNodePtr node = stack.back();
        stack.pop_back();
        for (; node != nullptr; node = node->next) {
            if (node->type == XML_ELEMENT_NODE && Attribute(node, "id") == id) {
                focused_ = node;
                return true;
            }
            if (node->children != nullptr)
                stack.push_back(node->children);
        }
    }
    return false;
}

bool HeadlessWebView::MoveFocus(bool forward) {
    std::vector<xmlNodePtr> focusable;
    if (doc_ != nullptr)
        CollectFocusable(xmlDocGetRootElement(doc_), &focusable);
    if (focusable.empty())
        return false;
    const auto at = std::find(focusable.begin(), focusable.end(), focused_);
    const size_t count = focusable.size();
    size_t next = 0;
    // Nothing focused, or something outside the Tab order: start at the near end for the
    // direction.
    if (at == focusable.end())
        next = forward ? 0 : count - 1;
    else
        next = forward ? (static_cast<size_t>(at - focusable.begin()) + 1) % count
                       : (static_cast<size_t>(at - focusable.begin()) + count - 1) % count;
    focused_ = focusable[next];
    return true;
}

std::string HeadlessWebView::FocusedId() const {
    return focused_ != nullptr ? Attribute(focused_, "id") : std::string();
}

void HeadlessWebView::MovePointer(bool inside) {
    if (events_ != nullptr)
        events_->OnWebPointer(inside);
}

bool HeadlessWebView::PressKey(UINT key) {
    return events_ != nullptr && events_->OnWebPreKey(key, true);
}

void HeadlessWebView::Scroll(int top, int scrollHeight) {
    if (events_ != nullptr)
        events_->OnWebScroll(top, scrollHeight);
}

bool HeadlessWebView::SetScrollTop(int top) {
    if (doc_ == nullptr)
        return false;
    // Only logged: the tree has no layout to scroll.
    calls_.push_back("ScrollTop " + std::to_string(top));
    return true;
}

bool HeadlessWebView::OpenContextMenu() {
    return events_ != nullptr && events_->OnWebContextMenu();
}

void HeadlessWebView::OpenNewWindow(const std::string& url, bool* cancel, bool fromMainFrame) {
    const WebNavigation navigation{url, location_, fromMainFrame, false};
    if (events_ != nullptr)
        events_->OnWebNewWindow(navigation, cancel);
    // The flag is read as well as written, so it must not be null and should come in false. If
    // nobody cancels, the address opens in this same view.
    if (!*cancel)
        NavigateAsPage(navigation);
}

void HeadlessWebView::CloseByScript() {
    if (events_ != nullptr)
        events_->OnWebClose();
}

std::string HeadlessWebView::Resolve(const std::string& href) const {
    // Returned as it stands when it is absolute already or when the page has no address with a
    // scheme to build on.
    if (HasUrlScheme(href) || location_.empty() || !HasUrlScheme(location_))
        return href;
    xmlChar* built = xmlBuildURI(X(href), X(location_));
    // With a page at "/d/a.htm" under its scheme, "b.htm" becomes "/d/b.htm". If libxml2 cannot
    // build an address, the href is used unchanged.
    std::string url = built ? reinterpret_cast<const char*>(built) : href;
    xmlFree(built);
    return url;
}

void HeadlessWebView::begin(const WebNavigation& navigation, bool keepHistory, bool loads) {
    bool cancel = false;
    if (events_ != nullptr)
        events_->OnWebBeforeNavigate(navigation, &cancel);
    // Left before the load is announced, so no end needs to be reported. The events object has
    // been asked even when offline.
    if (cancel || offline_ || !loads)
        return;
    if (events_ != nullptr)
        events_->OnWebLoadBegin();
    const std::optional<std::string> bytes = fetch(navigation.url);
    // A failed fetch leaves the old page, its address and the history position as they were. The
    // end is still reported, to match the beginning announced above.
    if (!bytes) {
        bool keepAway = false;
        if (events_ != nullptr) {
            events_->OnWebNavigateError(navigation.url, kWebErrorResourceNotFound, &keepAway);
            events_->OnWebLoadEnd();
        }
        return;
    }
    // Read before the position moves, so install can compare the old states with the new ones.
    const bool back = CanGoBack();
    const bool forward = CanGoForward();
    if (keepHistory) {
        auto found = std::find(history_.begin(), history_.end(), navigation.url);
        if (found != history_.end())
            at_ = static_cast<size_t>(found - history_.begin());
    }
    install(navigation.url, *bytes, keepHistory, back, forward);
}

std::optional<std::string> HeadlessWebView::fetch(const std::string& url) const {
    // An empty string is a successful fetch of an empty page, unlike no value, which means not
    // found.
    if (StartsWithNoCase(url, "about:"))
        return std::string();
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
        const WebPageFetcher& fetcher = GetWebPageFetcher();
        // Without a registered fetcher, every web address counts as not found.
        return fetcher ? fetcher(url, cookieHeaderFor(url)) : std::nullopt;
    }
    // Of the remaining schemes only file can be read; an address without a scheme is taken as a
    // path on disk.
    if (HasUrlScheme(url) && !StartsWithNoCase(url, "file:"))
        return std::nullopt;
    std::ifstream in(FilePathOf(url), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void HeadlessWebView::install(const std::string& url, const std::string& bytes, bool keepHistory, bool back,
                              bool forward) {
    // Cleared with the tree that it points into.
    focused_ = nullptr;
    freeTree();
    // A page that names its character set is read in it, any other in the default encoding.
    doc_ = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kParseOptions);
    // The first parse is given no encoding, so a document without one means that the page named
    // none. The bytes are then parsed again in the default encoding, and the first tree is freed.
    if (doc_ == nullptr || doc_->encoding == nullptr) {
        if (doc_ != nullptr)
            xmlFreeDoc(doc_);
        doc_ = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, defaultEncoding_.c_str(),
                              kParseOptions);
    }
    // From here on there is always a document, even for bytes that cannot be parsed.
    if (doc_ == nullptr)
        doc_ = htmlNewDoc(nullptr, nullptr);
    // A page without a body, such as an empty one, gets an empty body, so that the editing methods
    // work on it.
    if (body() == nullptr) {
        xmlNodePtr root = xmlDocGetRootElement(doc_);
        if (root == nullptr) {
            root = xmlNewNode(nullptr, BAD_CAST "html");
            xmlDocSetRootElement(doc_, root);
        }
        xmlNewChild(root, nullptr, BAD_CAST "body", nullptr);
    }
    source_ = bytes;
    charset_ = doc_->encoding != nullptr ? reinterpret_cast<const char*>(doc_->encoding) : defaultEncoding_;
    location_ = url;
    if (!keepHistory) {
        // A new page drops whatever lay ahead: with A, B, C and the position on B, going to D
        // leaves A, B, D and the position on D. The test for empty matters because resizing an
        // empty history to at_ + 1 would create a blank entry.
        if (!history_.empty())
            history_.resize(at_ + 1);
        history_.push_back(url);
        at_ = history_.size() - 1;
    }
    if (events_ == nullptr)
        return;
    // Reported only after tree, address and history are all in place, so a handler that asks the
    // view sees the new page. The document's completion and the end of the load come last.
    events_->OnWebNavigateComplete(url);
    events_->OnWebTitle(Title());
    reportCommandStates(back, forward);
    completed(url);
}

void HeadlessWebView::completed(const std::string& url) {
    events_->OnWebDocumentComplete(url);
    events_->OnWebLoadEnd();
}

void HeadlessWebView::reportCommandStates(bool back, bool forward) {
    // Only changes are reported, with 2 standing for back and 1 for forward. The events object is
    // not tested here, since install returns early without one.
    if (back != CanGoBack())
        events_->OnWebCommandState(2, CanGoBack());
    if (forward != CanGoForward())
        events_->OnWebCommandState(1, CanGoForward());
}

std::string HeadlessWebView::cookieHeaderFor(const std::string& url) const {
    const std::string host = HostOf(url);
    const bool secureChannel = StartsWithNoCase(url, "https://");
    std::string header;
    for (const WebCookie& cookie : cookies_) {
        // Skips cookies of other domains, and secure ones unless the address is https. Two that
        // remain give "a=1; b=2"; none gives an empty string.
        if (!HostInCookieDomain(host, cookie.domain) || (cookie.secure && !secureChannel))
            continue;
        if (!header.empty())
            header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

xmlNodePtr HeadlessWebView::body() const {
    return firstElement("body");
}

xmlNodePtr HeadlessWebView::firstElement(const char* name) const {
    // Searched anew on each call, so no pointer is kept that an edit could leave stale.
    return doc_ != nullptr ? FindElement(xmlDocGetRootElement(doc_), name) : nullptr;
}

} // namespace platform
