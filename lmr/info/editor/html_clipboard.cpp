// The selection on the clipboard twice: in the "HTML Format" block other programs read (a header of
// byte offsets, then the fragment between its marker comments, all ASCII) and as plain text.
#include "lmr/info/editor/html_document.h"

#include "platform/window/clipboard_api.h"
#include "platform/window/html_clipboard_format.h"

#include <cstdio>
#include <cstring>

using cHtmlDocument = CHtmlEditorTypes::cHtmlDocument;

namespace {
const char kTemplate[] = "Version:0.9\r\nStartHTML:00000000\r\nEndHTML:00000000\r\nStartFragment:00000000\r\n"
                         "EndFragment:00000000\r\n<html><body>\r\n<!--StartFragment -->\r\n";
const char kClosing[] = "<!--EndFragment-->\r\n</body>\r\n</html>";
constexpr int kSlack = 400;

UINT HtmlFormat() {
    static const UINT format = RegisterClipboardFormat(platform::kHtmlClipboardFormatName);
    return format;
}

// Writes the offset as eight digits in place of the zeros after "key:".
void FillOffset(std::string& block, const char* key, size_t offset) {
    const size_t at = block.find(key);
    if (at == std::string::npos)
        return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(offset));
    block.replace(at + std::strlen(key), 8, digits, 8);
}

} // namespace

HRESULT cHtmlDocument::PutHtmlOnClipboard(const CString& fragment, const CString& text) {
    std::string block;
    block.reserve(static_cast<size_t>(fragment.GetLength()) + kSlack);
    block = kTemplate;
    block.append(fragment.GetString(), static_cast<size_t>(fragment.GetLength()));
    const size_t fragmentEnd = block.size();
    block += "\r\n";
    block += kClosing;

    FillOffset(block, "StartHTML:", block.find("<html>"));
    FillOffset(block, "EndHTML:", block.size());
    FillOffset(block, "StartFragment:", block.find("<!--StartFrag"));
    // The end marker is looked for behind the fragment: a fragment that holds the marker's text itself
    // must not cut the block short.
    FillOffset(block, "EndFragment:", block.find("<!--EndFrag", fragmentEnd));

    if (!OpenClipboard(nullptr))
        return E_FAIL;
    EmptyClipboard();
    SetClipboardBytes(HtmlFormat(), block.c_str(), block.size(), 4);
    SetClipboardBytes(CF_TEXT, text.GetString(), static_cast<size_t>(text.GetLength()), 1);
    CloseClipboard();
    return 0;
}

HRESULT cHtmlDocument::CopySelection() const {
    if (!IsValid() || m_pEngine->SelectionKind() == platform::EditSelectionKind::None)
        return E_FAIL;
    CString html;
    CString text;
    if (m_pEngine->SelectionKind() == platform::EditSelectionKind::Control) {
        const std::vector<platform::EditNode> items = m_pEngine->SelectedControls();
        if (items.empty())
            return E_FAIL;
        cHtmlElement item(m_pEngine, items.front());
        html = UnescapeToAnsi(item.GetOuterHtml());
        text = UnescapeToAnsi(item.GetInnerText());
    } else {
        html = ToAnsi(m_pEngine->RangeHtml());
        text = ToAnsi(m_pEngine->RangeText());
    }
    if (html.IsEmpty() && text.IsEmpty())
        return E_FAIL;
    return PutHtmlOnClipboard(BstrToEscaped(ToWide(html)), text);
}
