#pragma once
// The static control ("STATIC"): text, frames and rectangles, bitmaps and icons, owner-drawn; it lets
// the mouse fall through to its parent unless it has SS_NOTIFY. And the class library's CStatic.
#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;

    // Owner-drawn statics (SS_OWNERDRAW) paint here when their parent leaves WM_DRAWITEM to them.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
