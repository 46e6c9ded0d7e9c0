#pragma once
// The base of the program's HTML views: it keeps the finished document and rewrites it in place, so
// local page templates are filled with data after they loaded (the text between two markers, text
// of the body, body HTML and attributes, the first script, title, character set, a highlighted
// text). Every document operation answers 0 until a document was kept.
#include "platform/window/html_view.h"

#include <string>
#include <utility>
#include <vector>

class CMoreHtmlView : public CHtmlView {
    DECLARE_DYNCREATE(CMoreHtmlView)
public:
    CMoreHtmlView();

    // html with the text after the ">" that ends the first openTag, up to the first closeTag after
    // it, replaced by newContent; the markers match without regard to letter case. Empty when a
    // marker is missing.
    virtual CString ReplaceTagContent(const CString& html, const CString& openTag, const CString& closeTag,
                                      const CString& newContent);
    int ReplaceElementContent(LPCSTR newContent, LPCSTR openTag, LPCSTR closeTag);
    int ReplaceBodyText(LPCSTR oldText, LPCSTR newText);
    // A null html writes the one given before.
    int SetBodyHTML(LPCSTR html);
    int AddBodyAttribute(LPCSTR name, LPCSTR value);
    int SetScriptText(LPCSTR text);
    int SetDocumentTitle(LPCSTR text);
    int SetDocumentCharset(LPCSTR text);
    // 0 when every occurrence was marked, 1 when marking failed.
    int HighlightText(LPCSTR text);
    BOOL HasDocument() const { return m_documentKept; }

    void OnDocumentComplete(LPCTSTR lpszURL) override;
    void OnDownloadComplete() override;

protected:
    // A kept document is complete; nothing to do here.
    virtual void OnDocumentReady() {}
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    int m_keepDocument = 0;

    DECLARE_MESSAGE_MAP()

private:
    // The text kept for the document part (a null text keeps the one given before), written into
    // the kept document by the web view's setter of that part.
    int WritePart(LPCSTR text, CString& pending, bool (platform::WebView::*write)(const std::string&));

    bool m_documentKept = false;
    CString m_pendingCharset;
    CString m_pendingTitle;
    CString m_pendingScript;
    CString m_pendingBody;
    // Newest first.
    std::vector<std::pair<CString, CString>> m_bodyAttributes;
};
