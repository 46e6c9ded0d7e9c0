// The operations on the user's selection: the element under it, pasting and wrapping HTML, the
// paragraphs it touches, and the font size in pixels, the editor's own command beside the browser's.
#include "lmr/info/editor/html_document.h"

#include <cstdlib>

using cHtmlDocument = CHtmlEditorTypes::cHtmlDocument;
using cHtmlElement = CHtmlEditorTypes::cHtmlElement;

namespace {
// DIV is in this list, so the search for a paragraph passes through a div as it does through
// inline tags.
const char kParagraphSearch[] = "<FONT><A><B><U><I><EM><STRONG><NOBR><DIV>";
// FONT is left out on purpose of the search: it must stop there, because a FONT is what carries
// the size.
const char kFontSizeSearch[] = "<A><B><U><I><EM><STRONG><NOBR>";
constexpr int kFontSizeCommand = 19;
constexpr int kMinFontPixels = 4;
constexpr int kDefaultFontPixels = 16;

// Maps the seven HTML font sizes to pixels: 3 gives kPixels[2], which is 16. Anything outside 1 to
// 7 gives 0, which GetFontSizePx takes as "no size here".
int SizeAttributeToPx(int size) {
    static constexpr int kPixels[] = {10, 14, 16, 18, 24, 32, 48};
    return size >= 1 && size <= 7 ? kPixels[size - 1] : 0;
}
} // namespace

// For selected objects the first one counts. For text it is the element around the range, and a
// bare caret is accepted only if the caller asks for it.
cHtmlElement cHtmlDocument::GetSelectedElement(bool acceptCaret) const {
    if (!IsValid())
        return {};
    switch (m_pEngine->SelectionKind()) {
    case platform::EditSelectionKind::Control: {
        const std::vector<platform::EditNode> items = m_pEngine->SelectedControls();
        return items.empty() ? cHtmlElement() : cHtmlElement(m_pEngine, items.front());
    }
    case platform::EditSelectionKind::Text:
        // A caret is a text selection whose text is empty.
        if (!acceptCaret && m_pEngine->RangeText().empty())
            return {};
        return cHtmlElement(m_pEngine, m_pEngine->RangeParent());
    case platform::EditSelectionKind::None:
        break;
    }
    return {};
}

bool cHtmlDocument::PasteHtml(const CString& html) {
    if (!IsValid() || m_pEngine->SelectionKind() == platform::EditSelectionKind::None)
        return false;
    // Selected objects are removed first so that the paste replaces them. The kind is then asked
    // again, because HTML can be pasted only into a text range.
    if (m_pEngine->SelectionKind() == platform::EditSelectionKind::Control)
        for (platform::EditNode item : m_pEngine->SelectedControls())
            m_pEngine->RemoveNode(item, true);
    return m_pEngine->SelectionKind() == platform::EditSelectionKind::Text &&
           m_pEngine->PasteHtml(ToWide(html));
}

bool cHtmlDocument::WrapSelection(const CString& open, const CString& close) {
    if (!IsValid() || m_pEngine->SelectionKind() != platform::EditSelectionKind::Text)
        return false;
    const std::u16string html = m_pEngine->RangeHtml();
    if (html.empty())
        return false;
    // The range's HTML goes through the escaped form, so characters outside GBK survive the trip
    // through CString. One enclosing div is dropped: "<div>abc</div>" becomes open + "abc" +
    // close.
    return m_pEngine->PasteHtml(ToWide(open + StripOuterTag(BstrToEscaped(html), "Div") + close));
}

// Returns the P around the element, or puts the content of the nearest other block into a new P.
// In that case the result is the block itself, for example a TD, and not the new P.
cHtmlElement cHtmlDocument::GetParagraphOf(cHtmlElement element) {
    cHtmlElement block = element.SkipAncestors(kParagraphSearch);
    if (!block.IsValid())
        return {};
    const CString tag = block.GetTagName();
    if (tag == "P")
        return block;
    block.SetInnerHtml("<P>" + block.GetInnerHtml() + "</P>");
    // BODY and TBODY are too wide to be treated as a paragraph, so the caller gets nothing,
    // although their content has been wrapped by now. A second call from inside it then finds the
    // new P.
    return tag == "BODY" || tag == "TBODY" ? cHtmlElement() : block;
}

// Appends to the list without clearing it, and may change the document through GetParagraphOf. Two
// objects in one paragraph add that paragraph twice. A text range with content adds nothing; a
// caret adds its paragraph.
std::vector<cHtmlElement>& cHtmlDocument::CollectParagraphs(std::vector<cHtmlElement>& list) {
    if (!IsValid())
        return list;
    const platform::EditSelectionKind kind = m_pEngine->SelectionKind();
    if (kind == platform::EditSelectionKind::Control) {
        for (platform::EditNode item : m_pEngine->SelectedControls()) {
            cHtmlElement paragraph = GetParagraphOf(cHtmlElement(m_pEngine, item));
            if (paragraph.IsValid())
                list.push_back(paragraph);
        }
    } else if (kind == platform::EditSelectionKind::Text && m_pEngine->RangeHtml().empty()) {
        cHtmlElement paragraph = GetParagraphOf(cHtmlElement(m_pEngine, m_pEngine->RangeParent()));
        if (paragraph.IsValid())
            list.push_back(paragraph);
    }
    return list;
}

// Climbs from the selection through nested FONT elements until one gives a usable size. At each,
// the style wins over the Size attribute. The first block that is not a FONT ends the climb with
// the body's default.
int cHtmlDocument::GetFontSizePx() {
    cHtmlElement element = GetSelectedElement(true);
    while (true) {
        element = element.SkipAncestors(kFontSizeSearch);
        if (!element.IsValid() || element.GetTagName() != "FONT")
            return GetDefaultFontSizePx();
        const UINT styled = CssLengthToPx(element.GetStyle().GetProperty(cHtmlStyle::kFontSize));
        if (styled != 0)
            return static_cast<int>(styled);
        const int sized = SizeAttributeToPx(std::atoi(element.GetAttribute("Size").GetString()));
        if (sized != 0)
            return sized;
        // Without this step up, the next search would stop at the same FONT again and the loop
        // would not end.
        element = element.GetParent();
    }
}

int cHtmlDocument::GetDefaultFontSizePx() {
    // A stored value below the minimum means that the size has yet to be read; a larger one is
    // returned without another look at the style sheet.
    if (m_nBodyFontSize < kMinFontPixels) {
        cHtmlStyle body = GetStyleSheet().FindRuleStyle("BODY");
        m_nBodyFontSize = static_cast<int>(CssLengthToPx(body.GetProperty(cHtmlStyle::kFontSize)));
        if (m_nBodyFontSize < kMinFontPixels)
            m_nBodyFontSize = kDefaultFontPixels;
    }
    return m_nBodyFontSize;
}

// Reads the leading whole number and scales it by the unit with integer arithmetic: "12pt" gives
// 12 * 4 / 3 = 16 and "10pt" gives 13. A fraction is cut off before scaling. Zero, negative or
// missing numbers give 0; an unknown unit counts as pixels.
UINT cHtmlDocument::CssLengthToPx(const CString& text) {
    const long leading = std::strtol(text.GetString(), nullptr, 10);
    if (leading <= 0)
        return 0;
    const UINT n = static_cast<UINT>(leading);
    struct Unit {
        const char* name;
        UINT times;
        UINT per;
    };
    static constexpr Unit kUnits[] = {
        {"pt", 4, 3}, {"mm", 38, 10}, {"cm", 38, 1}, {"pc", 16, 1}, {"in", 96, 1}};
    // The search starts at index 1 because the number takes at least the first character.
    for (const Unit& unit : kUnits)
        if (text.Find(unit.name, 1) > 0)
            return n * unit.times / unit.per;
    return n;
}

// The browser's command knows just the sizes 1 to 7, so it is run with 7 to make it create the
// FONT elements. ApplyFontSize then swaps their Size for a pixel style.
bool cHtmlDocument::SetFontSizePx(UINT pixels) {
    if (!Exec(kFontSizeCommand, platform::EditValue::Text(u"7"), true))
        return false;
    cHtmlElement element = GetSelectedElement(true).SkipAncestors(kFontSizeSearch);
    if (!element.IsValid())
        return false;
    CString size;
    size.Format("%upx", pixels);
    ApplyFontSize(element, size);
    return true;
}

void cHtmlDocument::ApplyFontSize(cHtmlElement element, const CString& size) {
    // The Size attribute marks the elements to convert. Fonts in this subtree that had a Size
    // before the command are converted too, even outside the selection.
    if (element.GetTagName() == "FONT" && !element.GetAttribute("Size").IsEmpty()) {
        element.RemoveAttribute("Size");
        element.GetStyle().SetProperty(cHtmlStyle::kFontSize, size);
    }
    std::vector<cHtmlElement> children;
    element.GetChildren(children);
    for (cHtmlElement& child : children)
        ApplyFontSize(child, size);
}

DWORD cHtmlDocument::QueryStatus(int command) const {
    return IsValid() ? m_pEngine->QueryStatus(command) : 0;
}

bool cHtmlDocument::Exec(int command, const platform::EditValue& value, bool showInterface) {
    // The pixel command takes an integer only. SetFontSizePx comes back through this method with
    // the browser's command, which goes on to the engine.
    if (command == FontSizePixelCommand)
        return value.kind == platform::EditValue::Kind::Int && SetFontSizePx(static_cast<UINT>(value.number));
    return IsValid() && m_pEngine->Exec(command, value, showInterface);
}

bool cHtmlDocument::QueryCommandValue(int command, platform::EditValue& value) {
    // Succeeds even where no font gives a size, since the default stands in.
    if (command == FontSizePixelCommand) {
        value = platform::EditValue::Int(GetFontSizePx());
        return true;
    }
    return IsValid() && m_pEngine->QueryValue(command, &value);
}
