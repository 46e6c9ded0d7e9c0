/*
 * Feeds text to the editing engine and answers questions about the resulting page: its fixed
 * elements, embedded style sheet, address and design mode. The document borrows the engine and the
 * owner through raw pointers set by Attach, and its queries test IsValid first, so an unattached
 * document gives empty results. A load runs the text through a scratch document that filters it,
 * then streams the filtered text to the real engine and asks the owner to schedule a clean-up.
 */
#include "lmr/info/editor/html_document.h"

#include "lmr/info/editor/html_editor.h"

#include "platform/backend/headless_web_view.h"
#include "platform/window/wnd.h"

#include <memory>

using cHtmlDocument = CHtmlEditorTypes::cHtmlDocument;
using cHtmlElement = CHtmlEditorTypes::cHtmlElement;

bool cHtmlDocument::IsValid() const {
    return m_pEngine != nullptr && m_pEngine->HasDocument();
}

void cHtmlDocument::Attach(platform::HtmlEditEngine* engine, cDocumentOwner* owner) {
    m_pOwner = owner;
    m_pEngine = engine;
    m_node = 0;
    m_nBodyFontSize = -1;
}

HWND cHtmlDocument::MessageOwner() const {
    CWnd* owner = m_pOwner != nullptr ? m_pOwner->GetMessageOwner() : nullptr;
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

bool cHtmlDocument::IsDesignMode() const {
    return IsValid() && ToAnsi(m_pEngine->DesignMode()).CompareNoCase("On") == 0;
}

bool cHtmlDocument::SetDesignMode(bool flag) {
    return IsValid() && m_pEngine->SetDesignMode(flag ? u"On" : u"Off");
}

bool cHtmlDocument::LoadHtml(const CString& text) {
    if (m_pEngine == nullptr)
        return false;
    // Locals are destroyed in reverse order, so the engine goes before the view it was built on;
    // keep the view declared first.
    platform::HeadlessWebView filterView(nullptr, nullptr);
    const std::unique_ptr<platform::HtmlEditEngine> filterEngine =
        platform::CreateHtmlEditEngine(&filterView);
    cHtmlDocument filtered;
    // With a null owner the filtering load starts no clean-up timer.
    filtered.Attach(filterEngine.get(), nullptr);
    if (!filtered.LoadUnfiltered(text))
        return false;
    // Appended, not assigned, so the removals of an earlier load still waiting for its report are
    // kept.
    m_removedBeforeLoad += filtered.RemoveScriptCarriers();
    return LoadUnfiltered(filtered.GetHtml());
}

bool cHtmlDocument::LoadUnfiltered(const CString& text) {
    if (m_pEngine == nullptr)
        return false;
    // The browser reads the stream as bytes: escaped, the text is pure ASCII and loses nothing
    // whatever character set the browser assumes.
    CHtmlEditor::cStreamReader reader;
    reader.SetData(BstrToEscaped(ToWide(text)));
    std::string bytes;
    char chunk[4096];
    unsigned long read = 0;
    // Read gives S_FALSE at the end of the data, which ends the loop; 9000 bytes arrive as 4096,
    // 4096 and 808.
    while (reader.Read(chunk, sizeof chunk, &read) == S_OK)
        bytes.append(chunk, read);
    const bool loaded = m_pEngine->Load(bytes);
    if (m_pOwner != nullptr)
        m_pOwner->StartCleanupTimer();
    return loaded;
}

int cHtmlDocument::GetElementsByTagName(const CString& tag, std::vector<cHtmlElement>& collection) const {
    collection.clear();
    if (IsValid())
        for (platform::EditNode node : m_pEngine->ElementsByTagName(ToWide(tag)))
            collection.emplace_back(m_pEngine, node);
    return static_cast<int>(collection.size());
}

namespace {
cHtmlElement FirstOf(const cHtmlDocument& document, const char* tag) {
    std::vector<cHtmlElement> found;
    document.GetElementsByTagName(tag, found);
    return cHtmlElement::CollectionItem(found, 0);
}
} // namespace

cHtmlElement cHtmlDocument::GetHtmlElement() const {
    return FirstOf(*this, "HTML");
}

cHtmlElement cHtmlDocument::GetHead() const {
    return FirstOf(*this, "HEAD");
}

// A missing body is built only when create is set, but a blank one gets its paragraph either way,
// so GetBody(false) can change the document too.
cHtmlElement cHtmlDocument::GetBody(bool create) {
    cHtmlElement body = FirstOf(*this, "BODY");
    if (!body.IsValid() && create)
        body = GetHtmlElement().AppendNewChild("BODY");
    // A document always keeps one paragraph to type into.
    if (body.IsValid() && body.IsBlank())
        body.SetInnerHtml("<P></P>");
    return body;
}

CString cHtmlDocument::GetUrl() const {
    return IsValid() ? ToAnsi(m_pEngine->Url()) : CString();
}

CHtmlEditorTypes::cHtmlStyleSheet cHtmlDocument::GetStyleSheet() {
    // At most two passes: if the first finds no sheet without an href, it appends a STYLE block,
    // which the second then finds.
    for (int pass = 0; pass < 2 && IsValid(); ++pass) {
        for (platform::EditNode sheet : m_pEngine->StyleSheets())
            if (m_pEngine->StyleSheetHref(sheet).empty())
                return cHtmlStyleSheet(m_pEngine, sheet);
        cHtmlElement head = GetHead();
        if (!head.IsValid())
            return {};
        head.AppendNewChild("STYLE");
    }
    return {};
}

bool cHtmlDocument::SetStyleRule(const CString& selector, int index, const CString& value) {
    // The rule may change the body's font size, so the remembered value is dropped.
    m_nBodyFontSize = -1;
    cHtmlStyleSheet sheet = GetStyleSheet();
    return sheet.IsValid() && sheet.SetRuleProperty(selector, index, value);
}

void cHtmlDocument::MakeImagesAbsolute() {
    if (GetUrl() == "about:blank")
        return;
    std::vector<cHtmlElement> images;
    GetElementsByTagName("IMG", images);
    for (const cHtmlElement& element : images) {
        cHtmlImg image(element);
        image.SetSrc(image.GetHref());
    }
}
