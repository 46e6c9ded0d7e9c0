#include <algorithm>

#include "common/controls/in_place_edit.h"

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_messages.h"

namespace {

bool IsNavigationKey(UINT key) {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_PRIOR ||
           key == VK_NEXT;
}

} // namespace

IMPLEMENT_DYNAMIC(CInPlaceEdit, CZovEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CZovEdit)
ON_WM_KEYDOWN()
ON_WM_SYSCHAR()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg) {
    // The box's keys never reach dialog or accelerator handling.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
    }
    return CZovEdit::PreTranslateMessage(pMsg);
}

// Alt+letter would beep or open a menu.
void CInPlaceEdit::OnSysChar(UINT, UINT, UINT) {}

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           LPCSTR sInitText, UINT nFirstChar)
    : m_nRow(nRow), m_nColumn(nColumn), m_sInitText(sInitText ? sInitText : ""),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON) {
    if (!Create(dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, pParent, nID))
        return;
    SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), 0);
    SetWindowText(m_sInitText);
    SetFocus();
    const int end = GetWindowTextLength();
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        SetSel(end, end);
        break;
    case VK_BACK:
        SetSel(end, end);
        SendMessage(WM_CHAR, VK_BACK, 0);
        break;
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        SetSel(0, -1);
        break;
    default:
        SetSel(0, -1);
        SendMessage(WM_CHAR, nFirstChar, 0);
        break;
    }
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsCellEditor() && IsNavigationKey(nChar) && (m_bExitOnArrows || ::GetKeyState(VK_CONTROL) < 0))
        return EndCellEdit(nChar);
    CZovEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!IsCellEditor())
        return CZovEdit::OnChar(nChar, nRepCnt, nFlags);
    // Tab, Enter and Escape end the edit as characters, so that the release of a key that started
    // the edit in the grid (Enter) does not end it at once.
    if (nChar == VK_TAB || nChar == VK_RETURN)
        return EndCellEdit(nChar);
    if (nChar == VK_ESCAPE) {
        SetWindowText(m_sInitText);
        return EndCellEdit(nChar);
    }
    CZovEdit::OnChar(nChar, nRepCnt, nFlags);
    WidenToText();
}

void CInPlaceEdit::WidenToText() {
    CString text;
    GetWindowText(text);
    SIZE extent{};
    if (HDC dc = ::GetDC(m_hWnd)) {
        platform::ScopedSelect font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        ::GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
        ::ReleaseDC(m_hWnd, dc);
    }
    CRect rect;
    GetWindowRect(&rect);
    CWnd* grid = GetParent();
    grid->ScreenToClient(&rect);
    CRect gridClient;
    grid->GetClientRect(&gridClient);
    const int wanted = std::min<int>(rect.left + extent.cx + kWidthBeyondText, gridClient.right);
    if (wanted > rect.right)
        MoveWindow(rect.left, rect.top, wanted - rect.left, rect.Height());
}

void CInPlaceEdit::EndCellEdit(UINT lastKey) {
    m_nLastChar = lastKey;
    if (CWnd* grid = GetParent())
        grid->SetFocus();
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
    CZovEdit::OnKillFocus(pNewWnd);
    if (!IsCellEditor() || m_bEnded)
        return;
    m_bEnded = true;
    GV_DISPINFO notice{};
    notice.hdr.hwndFrom = m_hWnd;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notice.hdr.code = GVN_ENDLABELEDIT;
    notice.row = m_nRow;
    notice.column = m_nColumn;
    notice.mask = kEndEditMask;
    GetWindowText(notice.text);
    notice.lastKey = m_nLastChar;
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
    PostMessage(WM_CLOSE);
}

UINT CInPlaceEdit::OnGetDlgCode() {
    return IsCellEditor() ? DLGC_WANTALLKEYS : CZovEdit::OnGetDlgCode();
}

void CInPlaceEdit::PostNcDestroy() {
    CZovEdit::PostNcDestroy();
    if (IsCellEditor())
        delete this;
}
