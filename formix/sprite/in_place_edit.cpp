/*
 * Decides for each key press whether the edit control, the sprite window or both handle it. Caret
 * keys and Delete stay in the box; the rest are offered to the parent by a synchronous message
 * whose result tells whether the key was taken.
 */
#include "formix/sprite/in_place_edit.h"

#include "formix/sprite/keyboard_sprite_shared.h"
#include "formix/sprite/list_box_keyboard.h"

#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

bool IsOwnEditingKey(UINT key) {
    return key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE;
}

// Keys whose handling ends in the sprite window when it takes them.
bool IsSpriteKey(UINT key) {
    return key == VK_RETURN || key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
}

} // namespace

IMPLEMENT_DYNAMIC(CKeyboardInputEdit, CInPlaceEdit)

BEGIN_MESSAGE_MAP(CKeyboardInputEdit, CInPlaceEdit)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CKeyboardInputEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (IsOwnEditingKey(nChar)) {
        CZovEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // The length is tested before the key acts, so the Backspace that removes the last character
    // still edits and only the next one hides the sprite.
    if (nChar == VK_BACK && GetWindowTextLength() == 0) {
        if (CWnd* sprite = GetParent())
            sprite->ShowWindow(SW_HIDE);
        if (HWND owner = KeyboardShared().owner)
            ::SetFocus(owner);
        return;
    }
    CWnd* sprite = GetParent();
    const LRESULT taken =
        sprite ? sprite->SendMessage(kKeyboardKeyMessage, nChar, reinterpret_cast<LPARAM>(this)) : 0;
    if (nChar == VK_RETURN) {
        // The character that follows Enter never reaches the box.
        MSG pending;
        ::PeekMessage(&pending, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
        return;
    }
    // Other keys go on to the box even when the sprite reports them taken, so typing still works.
    if (IsSpriteKey(nChar) && taken)
        return;
    CZovEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}
