#include "common/controls/text.h"

#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

CText::CText() : m_bkColour(::GetSysColor(COLOR_WINDOW)), m_textColour(::GetSysColor(COLOR_WINDOWTEXT)) {}

COLORREF CText::SetBkColor(COLORREF colour) {
    const COLORREF previous = m_bkColour;
    m_bkColour = colour;
    RebuildBackgroundBrush();
    RedrawNow();
    return previous;
}

COLORREF CText::SetTextColor(COLORREF colour) {
    const COLORREF previous = m_textColour;
    m_textColour = colour;
    RedrawNow();
    return previous;
}

void CText::RebuildBackgroundBrush() {
    m_background.DeleteObject();
    m_background.CreateSolidBrush(m_bkColour);
}

void CText::RedrawNow() {
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

BOOL CText::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC)
        return CZovEdit::OnChildNotify(message, wParam, lParam, pResult);
    if (m_background.GetSafeHandle() == nullptr)
        RebuildBackgroundBrush();
    const auto dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, m_textColour);
    ::SetBkColor(dc, m_bkColour);
    if (pResult != nullptr)
        *pResult = reinterpret_cast<LRESULT>(m_background.GetSafeHandle());
    return TRUE;
}
