/*
 * Appends coloured runs to a rich edit and shapes label and value pairs into fixed columns. Every
 * append ends in AppendText, which puts the caret at the end, sets the colour there and inserts
 * the text, so callers build a page strictly from top to bottom.
 */
#include "formix/systest_ui/rich_edit_ctrl_ex.h"

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_objects.h"

namespace {

constexpr LPCSTR kPairGap = "    ";

// The width counts bytes and only pads: a nine-byte label gets nine spaces, and one longer than 18
// is kept whole.
CString RightAligned(LPCSTR text) {
    CString out;
    out.Format("%18s", text);
    return out;
}

CString LeftAligned(LPCSTR text) {
    CString out;
    out.Format("%-18s", text);
    return out;
}

} // namespace

BOOL CRichEditCtrlEx::Create(const RECT& rect, CWnd* pParent, UINT nID) {
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL | ES_READONLY | ES_MULTILINE;
    if (!CRichEditCtrl::Create(style, rect, pParent, nID))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return TRUE;
}

void CRichEditCtrlEx::Clear() {
    SetReadOnly(FALSE);
    SetSel(0, -1);
    CRichEditCtrl::Clear();
    SetReadOnly(TRUE);
}

void CRichEditCtrlEx::AppendText(LPCSTR text, COLORREF colour) {
    const long end = GetTextLength();
    SetSel(end, end);
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    GetSelectionCharFormat(format);
    format.dwMask = CFM_COLOR;
    // While the automatic-colour effect is set, crTextColor is ignored.
    format.dwEffects &= ~static_cast<DWORD>(CFE_AUTOCOLOR);
    format.crTextColor = colour;
    SetSelectionCharFormat(format);
    ReplaceSel(text);
}

void CRichEditCtrlEx::AppendLine(LPCSTR text, COLORREF colour) {
    AppendText(CString(text) + "\r\n", colour);
}

void CRichEditCtrlEx::AppendPair(LPCSTR label, LPCSTR value, COLORREF labelColour, COLORREF valueColour,
                                 BOOL newLine) {
    AppendText(RightAligned(label), labelColour);
    if (newLine)
        AppendLine(LeftAligned(value), valueColour);
    else
        AppendText(LeftAligned(value), valueColour);
}

// Only the second pair may end the line, which keeps both pairs on one row.
void CRichEditCtrlEx::AppendTwoPairs(LPCSTR label1, LPCSTR value1, LPCSTR label2, LPCSTR value2,
                                     COLORREF labelColour, COLORREF valueColour, BOOL newLine) {
    AppendPair(label1, value1, labelColour, valueColour, FALSE);
    AppendText(kPairGap, kReportSpacingColour);
    AppendPair(label2, value2, labelColour, valueColour, newLine);
}
