#pragma once
// The editor's live document: loading and reading back the article, the fixed HTML/HEAD/BODY
// structure, the embedded style sheet and its rules, design mode, absolute image addresses, the tag
// filter that brings a document to the editor's vocabulary and house style, and the operations on
// the user's selection. Text handed in may carry "&#x%04X;" references; text read out as HTML is
// escaped, except GetHtml, which gives the article back in GBK.
#include "lmr/info/editor/html_elements.h"
#include "lmr/info/editor/html_table.h"
#include "platform/base/hresult.h"

#include <vector>

class CWnd;

// What the document asks of the editor that owns it.
class CHtmlEditorTypes::cDocumentOwner {
public:
    // Runs the tag filter once the document is ready again.
    virtual void StartCleanupTimer() = 0;
    virtual void NotifyOwner(UINT code, BOOL post) = 0;
    // The owner of the editor's message boxes; null for none.
    virtual CWnd* GetMessageOwner() const = 0;

protected:
    ~cDocumentOwner() = default;
};

class CHtmlEditorTypes::cHtmlDocument : public CHtmlEditorTypes::cHtmlDomNode {
public:
    // The editor's own command: the font size of the selection in pixels, a 32-bit integer.
    static constexpr int FontSizePixelCommand = 5005;
    static constexpr UINT kStylesWanted = 5003;

    cHtmlDocument() = default;
    bool IsValid() const override;

    void Attach(platform::HtmlEditEngine* engine, cDocumentOwner* owner);
    cDocumentOwner* GetOwner() const { return m_pOwner; }
    bool IsDesignMode() const;
    bool SetDesignMode(bool flag);
    // Loads the text as the document, its script carriers (the elements the tag filter deletes,
    // handlers, script addresses, a refresh) taken out first in a document of its own that runs
    // nothing: no script of the text, another publisher's article among them, reaches the view.
    // The tags taken out are reported with the clean-up after the load.
    bool LoadHtml(const CString& text);
    CString GetHtml() const;
    int GetElementsByTagName(const CString& tag, std::vector<cHtmlElement>& collection) const;
    cHtmlElement GetHtmlElement() const;
    cHtmlElement GetHead() const;
    cHtmlElement GetBody(bool create);
    CString GetUrl() const;
    cHtmlStyleSheet GetStyleSheet();
    bool SetStyleRule(const CString& selector, int index, const CString& value);
    void MakeImagesAbsolute();

    // The tag filter and clean-up.
    void RemoveUnsupported();
    void FilterElement(cHtmlElement element, CString& report);
    bool ConvertHeading(const CString& token, cHtmlElement element);
    bool NormaliseParagraph(cHtmlElement element);
    bool NormaliseTable(cHtmlElement element);

    // The selection.
    cHtmlElement GetSelectedElement(bool acceptCaret) const;
    bool PasteHtml(const CString& html);
    bool WrapSelection(const CString& open, const CString& close);
    std::vector<cHtmlElement>& CollectParagraphs(std::vector<cHtmlElement>& list);
    cHtmlElement GetParagraphOf(cHtmlElement element);
    int GetFontSizePx();
    int GetDefaultFontSizePx();
    static UINT CssLengthToPx(const CString& text);
    bool SetFontSizePx(UINT pixels);
    void ApplyFontSize(cHtmlElement element, const CString& size);
    DWORD QueryStatus(int command) const;
    bool Exec(int command, const platform::EditValue& value, bool showInterface);
    bool QueryCommandValue(int command, platform::EditValue& value);

    // The clipboard copy of the selection: as "HTML Format" and as text.
    HRESULT CopySelection() const;
    static HRESULT PutHtmlOnClipboard(const CString& fragment, const CString& text);

    // The owner of the document's message boxes.
    HWND MessageOwner() const;

private:
    bool LoadUnfiltered(const CString& text);
    // Takes out what would run script; the tags taken out.
    CString RemoveScriptCarriers();

    cDocumentOwner* m_pOwner = nullptr;
    // The tags the filter took out before the last load, not reported yet.
    CString m_removedBeforeLoad;
    int m_nBodyFontSize = -1;
};
