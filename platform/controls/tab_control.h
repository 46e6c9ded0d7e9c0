/*
 * Turns a tab control window into an object whose inline calls are window messages, sent
 * synchronously to m_hWnd through Send. No field here mirrors the items or the selection: the
 * inline getters ask the window each time, so they also see changes the user made by clicking. The
 * one field, m_tips, turns the tooltip handle the window reports into a CToolTipCtrl pointer.
 */
#pragma once
// The class library's tab control over the "SysTabControl32" window.
#include "platform/controls/commctrl.h"
#include "platform/controls/commctrl_support.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return static_cast<int>(Send(TCM_GETITEMCOUNT)); }
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(Send(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(Send(TCM_DELETEALLITEMS)); }
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const { return static_cast<int>(Send(TCM_GETCURSEL)); }
    // Returns the index selected before the call, or -1 if there was none. The parent gets no
    // TCN_SELCHANGING or TCN_SELCHANGE for it, so the caller must switch its own page.
    int SetCurSel(int nItem) { return static_cast<int>(Send(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
    int GetCurFocus() const { return static_cast<int>(Send(TCM_GETCURFOCUS)); }
    void SetCurFocus(int nItem) { Send(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    // FALSE shrinks a window rectangle to the display area, TRUE grows a display area to the
    // window rectangle around it; lpRect is changed in place.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int GetRowCount() const { return static_cast<int>(Send(TCM_GETROWCOUNT)); }
    int SetMinTabWidth(int cx) { return static_cast<int>(Send(TCM_SETMINTABWIDTH, 0, cx)); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE) {
        return static_cast<BOOL>(
            Send(TCM_HIGHLIGHTITEM, static_cast<WPARAM>(idItem), MAKELPARAM(fHighlight, 0)));
    }
    // Has to be called while the control holds no tabs, since the size applies to the storage of
    // each item.
    BOOL SetItemExtra(int nBytes) {
        return static_cast<BOOL>(Send(TCM_SETITEMEXTRA, static_cast<WPARAM>(nBytes)));
    }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    // The tooltip made for TCS_TOOLTIPS, or the one set in its place.
    CToolTipCtrl* GetToolTips() const { return m_tips.For(reinterpret_cast<HWND>(Send(TCM_GETTOOLTIPS))); }
    // A null pWndTip sends a null handle, which leaves the control without a tooltip.
    void SetToolTips(CToolTipCtrl* pWndTip) {
        Send(TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip ? pWndTip->m_hWnd : nullptr));
    }

private:
    // Mutable so that the const GetToolTips can bring it in line with the handle the window
    // reports at that moment.
    mutable platform::ControlView<CToolTipCtrl> m_tips;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
};
