/*
 * Ends an in-place text edit: Enter, Esc and a lost focus all meet in CommitToOwner, which passes
 * the text on and then hides the box. PreTranslateMessage sends selected key presses to the box
 * itself and reports them as handled.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_edit.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_text.h"

#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/message_api.h"

BEGIN_MESSAGE_MAP(CDrawLEdit, CEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CDrawLEdit* CreateDrawLEdit() {
    return new CDrawLEdit();
}

void CDrawLEdit::CommitToOwner() {
    CString text;
    GetWindowText(text);
    if (owner != nullptr)
        owner->CommitEdit(text);
    ShowWindow(SW_HIDE);
}

void CDrawLEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    CommitToOwner();
}

void CDrawLEdit::OnChar(UINT ch, UINT /*repeat*/, UINT /*flags*/) {
    if (ch == VK_RETURN || ch == VK_ESCAPE)
        CommitToOwner();
    Default();
}

BOOL CDrawLEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN)
        return CEdit::PreTranslateMessage(msg);
    const WPARAM key = msg->wParam;
    const bool held = ::GetKeyState(VK_CONTROL) != 0 || ::GetKeyState(VK_SHIFT) != 0 || ::GetKeyState(VK_TAB) != 0;
    if (key != VK_RETURN && key != VK_DELETE && key != VK_ESCAPE && !held)
        return CEdit::PreTranslateMessage(msg);
    // No accelerator of the frame takes these keys from the box.
    ::TranslateMessage(msg);
    // TranslateMessage has already posted the WM_CHAR of Esc, so OnChar still commits in a
    // multi-line box although the key press itself is dropped. The TRUE below stops further
    // dispatching, so the other keys must be dispatched here.
    if (!(key == VK_ESCAPE && (GetStyle() & ES_MULTILINE)))
        ::DispatchMessage(msg);
    return TRUE;
}
