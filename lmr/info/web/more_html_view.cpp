#include "lmr/info/web/more_html_view.h"

#include "platform/window/message_map.h"

#include <string>

IMPLEMENT_DYNCREATE(CMoreHtmlView, CHtmlView)

BEGIN_MESSAGE_MAP(CMoreHtmlView, CHtmlView)
ON_WM_CREATE()
END_MESSAGE_MAP()

CMoreHtmlView::CMoreHtmlView() = default;

int CMoreHtmlView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CHtmlView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

CString CMoreHtmlView::ReplaceTagContent(const CString& html, const CString& openTag, const CString& closeTag,
                                         const CString& newContent) {
    CString lowered = html;
    CString open = openTag;
    CString close = closeTag;
    lowered.MakeLower();
    open.MakeLower();
    close.MakeLower();
    const int start = lowered.Find(open);
    if (start < 0)
        return CString();
    const int end = lowered.Find('>', start);
    if (end < 0)
        return CString();
    const int closing = lowered.Find(close, end);
    if (closing < 0)
        return CString();
    return html.Left(end) + ">" + newContent + html.Mid(closing);
}

namespace {
// The marker as a browser writes the document's markup back: attribute values in double quotes
// ("valign=bottom>" becomes "valign=\"bottom\">"), so the program's markers, written for the
// markup as typed, still find their element.
CString QuoteAttributeValues(const CString& marker) {
    const std::string text = static_cast<LPCSTR>(marker);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '=' || i + 1 >= text.size() || text[i + 1] == '"' || text[i + 1] == '\'')
            continue;
        const size_t end = text.find_first_of(" >", i + 1);
        out += '"' + text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1) + '"';
        i = end == std::string::npos ? text.size() : end - 1;
    }
    return out.c_str();
}
} // namespace

int CMoreHtmlView::ReplaceElementContent(LPCSTR newContent, LPCSTR openTag, LPCSTR closeTag) {
    platform::WebView* web = GetWebView();
    const std::optional<std::string> body =
        m_documentKept && web != nullptr ? web->BodyInnerHtml() : std::nullopt;
    if (!body)
        return 0;
    CString replaced = ReplaceTagContent(body->c_str(), openTag, closeTag, newContent);
    if (replaced.IsEmpty())
        replaced = ReplaceTagContent(body->c_str(), QuoteAttributeValues(openTag), closeTag, newContent);
    return !replaced.IsEmpty() && web->SetBodyInnerHtml(static_cast<LPCSTR>(replaced));
}

int CMoreHtmlView::ReplaceBodyText(LPCSTR oldText, LPCSTR newText) {
    platform::WebView* web = GetWebView();
    const std::optional<std::string> body =
        m_documentKept && web != nullptr ? web->BodyInnerHtml() : std::nullopt;
    if (!body || oldText == nullptr || *oldText == '\0')
        return 0;
    CString text = body->c_str();
    if (text.Replace(oldText, newText != nullptr ? newText : "") == 0 || text.IsEmpty())
        return 0;
    return web->SetBodyInnerHtml(static_cast<LPCSTR>(text));
}

int CMoreHtmlView::WritePart(LPCSTR text, CString& pending,
                             bool (platform::WebView::*write)(const std::string&)) {
    if (text != nullptr)
        pending = text;
    platform::WebView* web = GetWebView();
    return m_documentKept && web != nullptr && (web->*write)(static_cast<LPCSTR>(pending));
}

int CMoreHtmlView::SetBodyHTML(LPCSTR html) {
    return WritePart(html, m_pendingBody, &platform::WebView::SetBodyInnerHtml);
}

int CMoreHtmlView::AddBodyAttribute(LPCSTR name, LPCSTR value) {
    platform::WebView* web = GetWebView();
    if (!m_documentKept || web == nullptr)
        return 0;
    if (name != nullptr && *name != '\0')
        m_bodyAttributes.insert(m_bodyAttributes.begin(), {name, value != nullptr ? value : ""});
    bool set = true;
    for (const auto& [attribute, text] : m_bodyAttributes)
        set = web->SetBodyAttribute(static_cast<LPCSTR>(attribute), static_cast<LPCSTR>(text));
    return set;
}

int CMoreHtmlView::SetScriptText(LPCSTR text) {
    return WritePart(text, m_pendingScript, &platform::WebView::SetFirstScriptText);
}

int CMoreHtmlView::SetDocumentTitle(LPCSTR text) {
    return WritePart(text, m_pendingTitle, &platform::WebView::SetDocumentTitle);
}

int CMoreHtmlView::SetDocumentCharset(LPCSTR text) {
    return WritePart(text, m_pendingCharset, &platform::WebView::SetDocumentCharset);
}

int CMoreHtmlView::HighlightText(LPCSTR text) {
    platform::WebView* web = GetWebView();
    if (!m_documentKept || web == nullptr)
        return 0;
    return web->HighlightText(text != nullptr ? text : "") < 0 ? 1 : 0;
}

void CMoreHtmlView::OnDocumentComplete(LPCTSTR lpszURL) {
    if (m_keepDocument) {
        m_documentKept = true;
        OnDocumentReady();
    }
    CHtmlView::OnDocumentComplete(lpszURL);
}

void CMoreHtmlView::OnDownloadComplete() {
    if (m_keepDocument && m_documentKept)
        OnDocumentReady();
}
