// Printing the information text: the text in the view's font, wrapped to the page within the view's
// own margins, page after page; the preview also shows where the margins lie.
#include "lmr/info/web/info_text_ctrl.h"

#include "platform/base/gbk.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"
#include "platform/window/print_info.h"

#include <algorithm>

namespace {

constexpr int kTwipsPerInch = 1440;
// Long enough to run off an ordinary preview page; the device context clips the excess.
constexpr int kMarginLineReach = 10000;

// Multiplies before dividing so that fractions of an inch survive: 1800 twips at 600 pixels per
// inch give 750. The division cuts toward zero.
int TwipsToPixels(LONG twips, int pixelsPerInch) {
    return static_cast<int>(twips * pixelsPerInch / kTwipsPerInch);
}

// The paragraph cut into lines no wider than the width; a character wider than the width still
// gets a line of its own.
void WrapParagraph(CDC* dc, const CString& paragraph, int width, std::vector<CString>& lines) {
    // The text is GBK bytes, so it is measured and cut by whole characters: splitting a two-byte
    // character would print two wrong ones. A lead byte that ends the text counts as a single
    // byte.
    const char* text = paragraph.GetString();
    const int length = paragraph.GetLength();
    int start = 0;
    int lineWidth = 0;
    for (int at = 0; at < length;) {
        const int bytes =
            platform::IsGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < length ? 2 : 1;
        SIZE extent{};
        ::GetTextExtentPoint32(dc->m_hDC, text + at, bytes, &extent);
        const int charWidth = extent.cx;
        // With a width of 100 and characters 40 wide, the third would reach 120, so the first two
        // become a line and the third starts the next. The test at > start keeps an over-wide
        // character from producing an empty line before it.
        if (lineWidth + charWidth > width && at > start) {
            lines.emplace_back(text + start, at - start);
            start = at;
            lineWidth = 0;
        }
        lineWidth += charWidth;
        at += bytes;
    }
    // Runs for an empty paragraph too, which gives one empty line, so blank lines in the text keep
    // their height on paper.
    lines.emplace_back(text + start, length - start);
}

} // namespace

// The margins are twips and the page is in device pixels, so each side is converted with the
// resolution of its own axis. OnBeginPrinting and OnPrint both take their text area from here,
// which keeps wrapping and drawing on the same margins.
CRect CInfoTextCtrl::PrintBody(CDC* dc, const CRect& page) const {
    const int x = dc->GetDeviceCaps(LOGPIXELSX);
    const int y = dc->GetDeviceCaps(LOGPIXELSY);
    return CRect(page.left + TwipsToPixels(m_rectMargin.left, x),
                 page.top + TwipsToPixels(m_rectMargin.top, y),
                 page.right - TwipsToPixels(m_rectMargin.right, x),
                 page.bottom - TwipsToPixels(m_rectMargin.bottom, y));
}

// The caller owns the font and must select the earlier one back before it goes out of scope,
// because GDI does not delete a font that is still selected.
void CInfoTextCtrl::SelectPrintFont(CDC* dc, CFont& font) const {
    // The character height is kept in twips, so the font has the same size on every device.
    const int height = -TwipsToPixels(m_charFormat.yHeight, dc->GetDeviceCaps(LOGPIXELSY));
    // A negative height asks GDI for character height rather than cell height. A height of zero
    // would let GDI choose its own default, so 200 twips (10 points) stand in, which is -83 at 600
    // pixels per inch.
    font.CreateFont(height != 0 ? height : -TwipsToPixels(200, dc->GetDeviceCaps(LOGPIXELSY)), 0, 0, 0,
                    FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, m_charFormat.szFaceName);
    dc->SelectObject(&font);
}

BOOL CInfoTextCtrl::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

// Wraps the whole text once, before any page is drawn, because the page count must be known first.
// The print font has to be selected before WrapParagraph measures, and OnPrint relies on the
// lines, line height and lines per page left here.
void CInfoTextCtrl::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    ApplyBackColour(1);
    ApplyTextColour(1);
    CFont font;
    CFont* kept = dc->GetCurrentFont();
    SelectPrintFont(dc, font);
    const CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    const CRect body = PrintBody(dc, page);
    m_printLines.clear();
    CString text;
    GetWindowText(text);
    text.Remove('\r');
    // The loop ends after the piece that has no line feed behind it, so an empty text still yields
    // one empty line, and a closing line feed adds one.
    for (int start = 0;;) {
        const int end = text.Find('\n', start);
        WrapParagraph(dc, text.Mid(start, end < 0 ? text.GetLength() - start : end - start),
                      std::max(1, body.Width()), m_printLines);
        if (end < 0)
            break;
        start = end + 1;
    }
    SIZE letter{};
    ::GetTextExtentPoint32(dc->m_hDC, "A", 1, &letter);
    // Both values are held to at least 1, since they serve as divisors here and a body shorter
    // than one line must still advance through the text.
    m_printLineHeight = std::max(1, static_cast<int>(letter.cy));
    m_printLinesPerPage = std::max(1, body.Height() / m_printLineHeight);
    // Rounds up: 101 lines at 50 to a page make (101 + 49) / 50 = 3 pages.
    const size_t pages = (m_printLines.size() + m_printLinesPerPage - 1) / m_printLinesPerPage;
    info->SetMaxPage(static_cast<UINT>(std::max<size_t>(1, pages)));
    dc->SelectObject(kept);
}

void CInfoTextCtrl::OnPrint(CDC* dc, CPrintInfo* info) {
    CFont font;
    CFont* kept = dc->GetCurrentFont();
    SelectPrintFont(dc, font);
    const CRect body = PrintBody(dc, info->m_rectDraw);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    const size_t first = static_cast<size_t>(info->m_nCurPage - 1) * m_printLinesPerPage;
    for (size_t line = first; line < m_printLines.size() && line < first + m_printLinesPerPage; ++line)
        ::TextOut(dc->m_hDC, body.left, body.top + static_cast<int>(line - first) * m_printLineHeight,
                  m_printLines[line], m_printLines[line].GetLength());
    dc->SelectObject(kept);
    if (!info->m_bPreview)
        return;
    // The preview shows the margins as dotted lines across the page.
    CPen dotted;
    dotted.CreatePen(PS_DOT, 1, dc->GetTextColor());
    CPen* keptPen = dc->SelectObject(&dotted);
    for (int y : {body.top, body.bottom}) {
        dc->MoveTo(0, y);
        dc->LineTo(kMarginLineReach, y);
    }
    for (int x : {body.left, body.right}) {
        dc->MoveTo(x, 0);
        dc->LineTo(x, kMarginLineReach);
    }
    dc->SelectObject(keptPen);
}

// The wrapped lines fit only the device and margins they were measured for, so the next job builds
// its own.
void CInfoTextCtrl::OnEndPrinting(CDC*, CPrintInfo*) {
    m_printLines.clear();
    ApplyColours();
}
