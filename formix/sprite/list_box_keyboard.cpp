#include "formix/sprite/list_box_keyboard.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CListBoxKeyboard, CListBox)

BEGIN_MESSAGE_MAP(CListBoxKeyboard, CListBox)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

LRESULT CListBoxKeyboard::OfferToParent(UINT key) {
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(kKeyboardKeyMessage, key, reinterpret_cast<LPARAM>(this)) : 0;
}

void CListBoxKeyboard::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN) {
        OnChoose();
        return;
    }
    if ((nChar == VK_LEFT || nChar == VK_RIGHT) && OfferToParent(nChar))
        return;
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CListBoxKeyboard::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!OfferToParent(nChar))
        CListBox::OnChar(nChar, nRepCnt, nFlags);
}

void CListBoxKeyboard::OnLButtonDblClk(UINT, CPoint) {
    SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    OfferToParent(VK_RETURN);
}
