/*
 * Answers the label's messages from state its setters leave behind. The parent's request for a
 * static's colours is reflected to OnChildNotify, which supplies font, text colour and brush,
 * while clicks and cursor queries arrive through the message map. The colour and notify setters
 * return the label, so calls can be chained.
 */
#include "common/controls/label.h"

#include "common/config/program_logs.h"
#include "common/config/web_address.h"
#include "platform/base/processes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"

BEGIN_MESSAGE_MAP(CLabel, CStatic)
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CLabel::CLabel() : m_crText(::GetSysColor(COLOR_WINDOWTEXT)), m_background(::GetSysColor(COLOR_BTNFACE)) {
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_logFont, &m_logFont);
    m_font.CreateFontIndirect(&m_logFont);
}

CLabel& CLabel::SetTextColor(COLORREF colour) {
    m_crText = colour;
    // Before the window exists the colour is just stored, and the first paint picks it up.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return *this;
}

CLabel& CLabel::SetBkColor(COLORREF colour) {
    // The brush object holds one handle at a time, so the old one must go before another is
    // created.
    m_background.DeleteObject();
    m_background.CreateSolidBrush(colour);
    return *this;
}

CLabel& CLabel::SetLinkNotify(BOOL on) {
    // Needs an existing window: a call before creation is not remembered.
    if (GetSafeHwnd() != nullptr)
        ModifyStyle(on ? 0 : SS_NOTIFY, on ? SS_NOTIFY : 0);
    return *this;
}

BOOL CLabel::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_CTLCOLORSTATIC)
        return CStatic::OnChildNotify(message, wParam, lParam, pResult);
    const auto dc = reinterpret_cast<HDC>(wParam);
    ::SelectObject(dc, m_font.GetSafeHandle());
    ::SetTextColor(dc, m_crText);
    ::SetBkMode(dc, TRANSPARENT);
    // The returned brush fills the background, and the transparent mode above lets it show between
    // the letters.
    if (pResult != nullptr)
        *pResult = reinterpret_cast<LRESULT>(m_background.GetSafeHandle());
    return TRUE;
}

void CLabel::OnLButtonDown(UINT nFlags, CPoint point) {
    CString target = m_strLink;
    if (target.IsEmpty())
        GetWindowText(target);
    if (IsOpenableWebAddress(target))
        ShellExecute(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
    else
        WriteRunLog("标签链接不是网址, 未打开: " + target);
    CStatic::OnLButtonDown(nFlags, point);
}

BOOL CLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hLinkCursor == nullptr)
        return CStatic::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_hLinkCursor);
    return TRUE;
}
