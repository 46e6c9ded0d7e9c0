#pragma once
// The list's tip: a borderless pop-up that shows the whole text of a cell whose text does not fit,
// exactly over the cell. It passes every mouse and key action on to the window below it, so the
// user never meets it: the first move out of the cell, key or button press hides it.
#include "platform/base/cstring.h"
#include "platform/window/wnd.h"

class CGfxListTip : public CWnd {
public:
    BOOL CreateTip(CWnd* owner);
    // Shows the tip over the cell (owner client coordinates) when the text is wider than the cell
    // leaves room for at the offset.
    void ShowTip(const CRect& cell, const CString& text, int offset);
    const CRect& CellRect() const { return m_cell; }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Hide();
    // The window under the screen point and its hit-test code; the owner when it is the tip itself.
    HWND WindowBelow(POINT screen, LRESULT* hit) const;
    void PassMouse(UINT clientMessage, UINT nonClientMessage, POINT screen, WPARAM keys);

    CWnd* m_owner = nullptr;
    CRect m_cell;
    bool m_hiding = false;
};
