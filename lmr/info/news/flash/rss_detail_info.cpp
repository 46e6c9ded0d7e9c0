/*
 * Turns a feed item into an HTML page on disk and shows it in one reusable dialog.
 * OpenRssItemDetail makes or brings back the window kept in g_detail, and ShowItem fills the
 * cached template, writes the page and sends the embedded view to it. Plain fields are escaped,
 * while the description is parsed by libxml2 and written out again from allow lists. Feed text is
 * GBK and the parser works in UTF-8, so the description is converted on the way in and out. The
 * window clears g_detail itself when it is destroyed.
 */
#include "lmr/info/news/flash/rss_detail_info.h"

#include "common/config/user_path.h"
#include "lmr/info/news/flash/flash_html.h"
#include "lmr/info/news/flash/html_view_ctrl.h"
#include "platform/base/gbk.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/window/dialog_template.h"
#include "platform/window/html_view.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <cstdio>
#include <fstream>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int kRssFolderKind = 33;

const platform::DialogResource kRssTemplate(platform::DialogTemplate{
    CRSSDetailInfo::kTemplateId, "资讯内容浏览器", 0x80CF0048, 0, 0, 0, 402, 198, "MS Shell Dlg", 8, {}});

CRSSDetailInfo* g_detail = nullptr;
CString g_template;

const platform::RestingState kDetailState(
    "RSS detail window",
    [] { return g_detail != nullptr || !g_template.IsEmpty() ? std::string("held") : std::string(); },
    [] {
        // DestroyWindow leads to PostNcDestroy, which clears g_detail and deletes the object, so
        // nothing is deleted here. Emptying the template makes the next item read it from disk
        // again.
        if (g_detail != nullptr && g_detail->m_hWnd != nullptr)
            g_detail->DestroyWindow();
        g_template.Empty();
    });

// An element in neither this list nor the next loses its tags, but its children are still written.
const std::set<std::string> kAllowedElements = {
    "a",      "b",     "blockquote", "br", "code", "div",   "em", "font", "h1", "h2",  "h3",
    "h4",     "h5",    "h6",         "hr", "i",    "img",   "li", "ol",   "p",  "pre", "span",
    "strong", "table", "tbody",      "td", "th",   "thead", "tr", "u",    "ul"};
// Elements that go with everything inside them.
const std::set<std::string> kDroppedWithContent = {"script",   "style",    "iframe", "frame",
                                                   "frameset", "object",   "embed",  "applet",
                                                   "noscript", "template", "head",   "title"};
const std::set<std::string> kAllowedAttributes = {"href",   "src",   "alt",     "title",   "width",
                                                  "height", "color", "colspan", "rowspan", "align"};

// The loop walks siblings and the recursion walks children, so the stack grows with the nesting
// depth. The HTML parser gives names in lower case, which the lists rely on. Comments and other
// node types are dropped.
void WriteClean(xmlNodePtr node, std::string& out) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE) {
            // The parser has already decoded entities, so the text must be escaped again: "a &amp;
            // b" arrives here as "a & b".
            out += EscapeHtmlText(
                reinterpret_cast<const char*>(node->content != nullptr ? node->content : BAD_CAST ""));
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        if (kDroppedWithContent.count(name) != 0)
            continue;
        const bool kept = kAllowedElements.count(name) != 0;
        if (kept) {
            out += "<" + name;
            for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
                const std::string key = reinterpret_cast<const char*>(attribute->name);
                if (kAllowedAttributes.count(key) == 0)
                    continue;
                // The returned string is allocated by libxml2, so it is copied before xmlFree. A
                // null value is written as an empty attribute.
                xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
                const std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
                xmlFree(value);
                // A refused address costs only this attribute. The tag, its other attributes and
                // its contents stay, so a link with a script address becomes a bare "a" element
                // around its text.
                if ((key == "href" || key == "src") && !IsWebAddress(platform::Utf8ToGbk(text).c_str()))
                    continue;
                out += " " + key + "=\"" + EscapeHtmlText(text) + "\"";
            }
            out += ">";
        }
        WriteClean(node->children, out);
        // These three elements have no content in HTML, so they get no closing tag.
        if (kept && name != "br" && name != "hr" && name != "img")
            out += "</" + name + ">";
    }
}

CString RssFolder() {
    return GetUserPath(kRssFolderKind, 0);
}

// When the file cannot be opened, text is left as it was.
bool ReadWhole(const CString& path, CString& text) {
    std::ifstream in(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// Every item overwrites the same file. An empty result means that it could not be opened for
// writing.
CString WriteDisplayPage(const CString& text) {
    const CString path = RssFolder() + "Disp.htm";
    FILE* out = std::fopen(platform::NativePath(static_cast<LPCSTR>(path)).c_str(), "wb");
    if (out == nullptr)
        return {};
    std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), out);
    std::fclose(out);
    return path;
}

} // namespace

CString NormalizeRssDate(const CString& date) {
    CString text = date;
    text.MakeUpper();
    // The text is already in upper case, so these words match however the feed wrote them.
    for (const char* word : {"GMT", "PST", "EST", "MON,", "TUE,", "WED,", "THU,", "FRI,", "SAT,", "SUN,"})
        text.Replace(word, "");
    text.Trim(' ');
    const int dash = text.ReverseFind('-');
    // A zone such as "-0800" puts the last dash exactly five characters from the end. In "10 JUN
    // 2003 04:00:00 -0800" the length is 26 and the dash is at 21, so the first 20 characters stay
    // and the space goes too. In "2003-06-10" the distance is 3, so the date is kept whole.
    if (dash >= 0 && text.GetLength() - dash == 5) {
        text = text.Left(dash > 0 ? dash - 1 : 0);
        text.TrimRight(' ');
    }
    return text;
}

CString CleanFeedHtml(const CString& html) {
    const std::string wrapped =
        "<html><body>" + platform::GbkToUtf8(static_cast<LPCSTR>(html)) + "</body></html>";
    htmlDocPtr doc = htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    std::string out;
    if (doc != nullptr) {
        xmlNodePtr root = xmlDocGetRootElement(doc);
        xmlNodePtr body = nullptr;
        // The parsed root may hold other children beside the body, so the body is looked up by
        // name. Only its children are written, which keeps the wrapper tags out of the result.
        for (xmlNodePtr child = root != nullptr ? root->children : nullptr; child != nullptr;
             child = child->next)
            if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST "body") == 0)
                body = child;
        if (body != nullptr)
            WriteClean(body->children, out);
        xmlFreeDoc(doc);
    }
    return CString(platform::Utf8ToGbk(out).c_str());
}

BEGIN_MESSAGE_MAP(CRSSDetailInfo, CZovBaseDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRSSDetailInfo::CRSSDetailInfo(CWnd* parent, CRSSDetailInfo** ownerSlot)
    : CZovBaseDialog(kTemplateId, parent), m_ownerSlot(ownerSlot) {
    // Create runs OnInitDialog before it returns, so the view is already set up when the window is
    // shown. On failure m_hWnd stays null, which OpenRssItemDetail tests.
    if (Create(kTemplateId, parent)) {
        CenterWindow(parent);
        ShowWindow(SW_SHOW);
    }
}

BOOL CRSSDetailInfo::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_view = new CHtmlViewCtrl;
    CRect client;
    GetClientRect(&client);
    if (!m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, kViewId)) {
        // The dialog still opens without a view; OnSize and ShowItem test for null.
        m_view = nullptr;
        return TRUE;
    }
    m_view->Navigate("about:blank");
    return TRUE;
}

void CRSSDetailInfo::OnSize(UINT, int cx, int cy) {
    // A size message can come before OnInitDialog has made the view.
    if (m_view != nullptr && m_view->m_hWnd != nullptr)
        m_view->MoveWindow(0, 0, cx, cy, TRUE);
}

void CRSSDetailInfo::OnCancel() {
    // Hiding instead of destroying keeps g_detail valid, so the next item reuses this window.
    ShowWindow(SW_HIDE);
}

void CRSSDetailInfo::PostNcDestroy() {
    // The slot is cleared only if it names this window. The object deletes itself here, so it must
    // come from new and must not be touched after DestroyWindow.
    if (m_ownerSlot != nullptr && *m_ownerSlot == this)
        *m_ownerSlot = nullptr;
    delete this;
}

CString CRSSDetailInfo::BuildItemHtml(const CFeedItem& item) {
    // The template is read once and then cached. If it cannot be read, the page comes out empty
    // and the next item tries again.
    if (g_template.IsEmpty() && !ReadWhole(RssFolder() + "ReadTitle.txt", g_template))
        return {};
    CString page = g_template;
    page.Replace("『strTitle』", FlashTextToHtml(item.title));
    page.Replace("『strLink』", IsWebAddress(item.link) ? FlashTextToHtml(item.link) : CString());
    page.Replace("『strDate』", FlashTextToHtml(NormalizeRssDate(item.pubDate)));
    page.Replace("『strAuthor』", FlashTextToHtml(item.author));
    page.Replace("『strCategory』", FlashTextToHtml(item.category));
    page.Replace("『strDescription』", CleanFeedHtml(item.description));
    return page;
}

void CRSSDetailInfo::ShowItem(const CFeedItem* item) {
    if (item == nullptr || m_view == nullptr)
        return;
    const CString path = WriteDisplayPage(BuildItemHtml(*item));
    m_view->Navigate(path.IsEmpty()
                         ? CString()
                         : "file://" + CString(platform::NativePath(static_cast<LPCSTR>(path)).c_str()));
}

CRSSDetailInfo* OpenRssItemDetail(const CFeedItem& item) {
    if (g_detail == nullptr) {
        CWinApp* app = AfxGetApp();
        auto* made = new CRSSDetailInfo(app != nullptr ? app->m_pMainWnd : nullptr, &g_detail);
        if (made->m_hWnd == nullptr) {
            delete made;
            return nullptr;
        }
        // The slot is filled only once the window exists, so a failed attempt leaves it null and
        // the next call starts afresh.
        g_detail = made;
    }
    // SW_SHOW would leave a minimised window minimised, hence the restore.
    g_detail->ShowWindow(g_detail->IsIconic() ? SW_RESTORE : SW_SHOW);
    g_detail->ShowItem(&item);
    return g_detail;
}
