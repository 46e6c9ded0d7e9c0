#include "common/controls/gfx_in_edit.h"

#include <algorithm>
#include <cstring>

#include "common/controls/gfx_editor_menu.h"
#include "common/controls/gfx_list_ctrl.h"
#include "common/controls/gfx_list_records.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"

void SendEndOfEdit(CWnd* list, int row, int column, LPCTSTR text) {
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = list->m_hWnd;
    info.hdr.idFrom = kGfxEditorId;
    info.hdr.code = LVN_ENDLABELEDITA;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = const_cast<LPTSTR>(text);
    info.item.cchTextMax = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    list->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

void SendNextCell(HWND list, int direction, int row, int column) {
    int cell[2] = {row, column};
    ::SendMessage(list, kGfxNextCellMessage, static_cast<WPARAM>(direction), reinterpret_cast<LPARAM>(cell));
}

void ReplayClickAtCursor(CWnd& editor) {
    CPoint at;
    ::GetCursorPos(&at);
    editor.ScreenToClient(&at);
    editor.PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    editor.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void SendListDoubleClick(HWND list, HWND receiver) {
    if (receiver == nullptr)
        return;
    const int id = ::GetDlgCtrlID(list);
    NMHDR hdr{list, static_cast<UINT_PTR>(id), static_cast<UINT>(NM_DBLCLK)};
    ::SendMessage(receiver, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&hdr));
}

CGfxInEdit::CGfxInEdit(int row, int column, const CString& text, bool clickAtCaret)
    : m_clickAtCaret(clickAtCaret), m_row(row), m_column(column), m_text(text) {}

BOOL CGfxInEdit::CreateOver(DWORD style, const RECT& rect, CWnd* list, HFONT font) {
    m_font = font;
    if (!Create(style, rect, list, kGfxEditorId)) {
        delete this;
        return FALSE;
    }
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetWindowText(m_text);
    SetFocus();
    SetSel(0, -1);
    if (m_clickAtCaret)
        ReplayClickAtCursor(*this);
    return TRUE;
}

void CGfxInEdit::SetTextColour(COLORREF colour) {
    CHARFORMAT format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    SetDefaultCharFormat(format);
    SetSel(0, -1);
    SetSelectionCharFormat(format);
}

void CGfxInEdit::Commit() {
    CString text;
    GetWindowText(text);
    if (text == m_text)
        return;
    m_text = text;
    SendEndOfEdit(GetParent(), m_row, m_column, m_text);
}

void CGfxInEdit::Leave(int direction) {
    Commit();
    m_ending = true;
    HWND list = ::GetParent(m_hWnd);
    const int row = m_row, column = m_column;
    DestroyWindow();
    SendNextCell(list, direction, row, column);
}

// An editor narrower than its text grows to the list's right edge, or further when the text needs it.
void CGfxInEdit::FitText() {
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    HGDIOBJ old = dc.SelectObject(m_font);
    SIZE size{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    dc.SelectObject(old);
    CRect mine, list;
    GetWindowRect(&mine);
    GetParent()->ScreenToClient(&mine);
    GetParent()->GetClientRect(&list);
    const int needed = size.cx + 5;
    if (mine.Width() >= needed)
        return;
    mine.right = std::max(static_cast<int>(list.right), static_cast<int>(mine.left) + needed);
    MoveWindow(&mine);
}

BOOL CGfxInEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_KEYDOWN) {
        long start = 0, end = 0;
        GetSel(start, end);
        const bool noSelection = start == end;
        if ((wParam == VK_LEFT && noSelection && start == 0) ||
            (wParam == VK_RIGHT && noSelection && end == GetWindowTextLength()) || wParam == VK_UP ||
            wParam == VK_DOWN) {
            Leave(wParam == VK_LEFT    ? kGfxLeftCell
                  : wParam == VK_RIGHT ? kGfxRightCell
                  : wParam == VK_UP    ? kGfxRowAbove
                                       : kGfxRowBelow);
            return TRUE;
        }
    } else if (message == WM_CHAR) {
        if (wParam == VK_ESCAPE || wParam == VK_RETURN) {
            m_cancelled = wParam == VK_ESCAPE;
            GetParent()->SetFocus();
            return TRUE;
        }
        if (wParam == VK_TAB) {
            Leave((::GetKeyState(VK_SHIFT) & 0x8000) ? kGfxPreviousCell : kGfxNextCell);
            return TRUE;
        }
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        if (m_hWnd)
            FitText();
        if (pResult)
            *pResult = result;
        return TRUE;
    } else if (message == WM_LBUTTONDBLCLK) {
        const HWND list = ::GetParent(m_hWnd);
        CRichEditCtrl::OnWndMsg(message, wParam, lParam, pResult);
        auto* owner = dynamic_cast<CGfxListCtrl*>(CWnd::FromHandle(list));
        CWnd* target = owner != nullptr ? owner->NotifyTarget() : nullptr;
        SendListDoubleClick(list, target != nullptr ? target->m_hWnd : ::GetParent(list));
        return TRUE;
    } else if (message == WM_RBUTTONDOWN) {
        CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ClientToScreen(&at);
        TrackEditorMenu(*this, at);
        return TRUE;
    } else if (message == WM_KILLFOCUS && !m_ending) {
        m_ending = true;
        if (!m_cancelled)
            Commit();
        DefWindowProc(message, wParam, lParam);
        DestroyWindow();
        return TRUE;
    }
    return CRichEditCtrl::OnWndMsg(message, wParam, lParam, pResult);
}
