#include "lmr/tools/dialogs/my_edit.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

BEGIN_MESSAGE_MAP(CMyEdit, CZovEdit)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CMyEdit::OnEraseBackground)
ON_WM_SETFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CMyEdit::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(m_textColour);
    CBitmap picture;
    CBitmap* oldPicture = picture.LoadBitmap(kBackground) ? memory.SelectObject(&picture) : nullptr;
    if (oldPicture == nullptr) {
        // Without the picture the text still needs a surface of the box's size.
        picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        oldPicture = memory.SelectObject(&picture);
        memory.FillSolidRect(&client, RGB(255, 255, 255));
    }
    CFont font;
    font.CreatePointFont(90, "宋体", &dc);
    CFont* oldFont = memory.SelectObject(&font);
    CString text;
    GetWindowText(text);
    CRect area(5, 5, client.right, client.bottom);
    ::DrawText(memory.m_hDC, text, text.GetLength(), &area, DT_LEFT | DT_TOP | DT_WORDBREAK);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldFont);
    memory.SelectObject(oldPicture);
}

LRESULT CMyEdit::OnEraseBackground(WPARAM, LPARAM) {
    return TRUE;
}

void CMyEdit::OnSetFocus(CWnd* pOldWnd) {
    CZovEdit::OnSetFocus(pOldWnd);
    ::HideCaret(m_hWnd);
}

void CMyEdit::OnMouseMove(UINT nFlags, CPoint point) {
    CZovEdit::OnMouseMove(nFlags, point);
    // Only a pointer over the box sends it away. Pressed on the box, the edit keeps the mouse, and
    // each jump brings it the move of the pointer left behind: it would jump for ever.
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return;
    CRect window;
    GetWindowRect(&window);
    const int x = m_jumpToLeft ? kCornerMargin : ::GetSystemMetrics(SM_CXSCREEN) - kRightCornerOffset;
    SetWindowPos(nullptr, x, kCornerMargin, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_jumpToLeft = !m_jumpToLeft;
}
