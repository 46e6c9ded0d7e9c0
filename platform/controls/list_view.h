/*
 * Drives a list-view window through LVM_ messages, which the private Send passes to m_hWnd. Items,
 * columns, selection and colours live in the control, so getters ask it anew and the window must
 * exist before they are called. Overloads that take separate values fill an LVITEM or LVCOLUMN and
 * hand it to the overload that takes a pointer. The object's own data are two views, through which
 * the header and the label editor are returned as class pointers.
 */
#pragma once
// The class library's list control over the "SysListView32" window.
#include "platform/base/cstring.h"
#include "platform/base/position.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commctrl_support.h"
#include "platform/controls/edit.h"
#include "platform/controls/header.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

// Items and columns are named by zero-based index. Inserting, deleting or sorting can shift the
// indices, so one kept across such a call may name a different item; the value set by SetItemData
// moves with its item.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    // In a list with LVS_OWNERDATA this sets how many items there are; in other lists it only
    // reserves room and adds no items.
    BOOL SetItemCount(int nItems) {
        return static_cast<BOOL>(Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems)));
    }

    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    // The -1 defaults mean "not given": the width or subitem is then left out of the column's
    // mask, so the control applies its own default.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) {
        return static_cast<BOOL>(Send(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
    }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const {
        return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
    }
    BOOL SetColumnWidth(int nCol, int cx);
    // piArray must have room for iCount ints. With the default of -1 that is one int for every
    // column in the header.
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
    BOOL SetColumnOrderArray(int iCount, LPINT piArray);
    CHeaderCtrl* GetHeaderCtrl() const;

    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                   LPARAM lParam);
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(Send(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(Send(LVM_DELETEALLITEMS)); }
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(int nItem, int nSubItem) const;
    // Copies into the caller's buffer, at most nLen characters with the terminating null, so
    // longer text is cut. The overload returning CString retries with a larger buffer instead.
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    BOOL SetItemState(int nItem, LVITEM* pItem);
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);

    int GetNextItem(int nItem, int nFlags) const;
    // Starts a walk over the selection; GetNextSelectedItem carries it on. Loop while the position
    // is not null. Changing the selection or deleting items during the walk affects what it finds
    // next, since the control is asked again at every step.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    UINT GetSelectedCount() const { return static_cast<UINT>(Send(LVM_GETSELECTEDCOUNT)); }
    int GetSelectionMark() const { return static_cast<int>(Send(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int iIndex) { return static_cast<int>(Send(LVM_SETSELECTIONMARK, 0, iIndex)); }
    int GetHotItem() const { return static_cast<int>(Send(LVM_GETHOTITEM)); }
    int SetHotItem(int iIndex) { return static_cast<int>(Send(LVM_SETHOTITEM, static_cast<WPARAM>(iIndex))); }
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
    // The two sorts differ in what the callback receives: SortItems passes the lParam values of
    // the two items, SortItemsEx their current indices. dwData reaches the callback unchanged as
    // its third argument in both.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const { return static_cast<int>(Send(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(Send(LVM_GETCOUNTPERPAGE)); }
    // The size is a distance to move by, relative to the current scroll position, not a place to
    // scroll to.
    BOOL Scroll(CSize size) {
        return static_cast<BOOL>(Send(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
    }
    BOOL RedrawItems(int nFirst, int nLast) {
        return static_cast<BOOL>(Send(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
    }
    BOOL Update(int nItem) { return static_cast<BOOL>(Send(LVM_UPDATE, static_cast<WPARAM>(nItem))); }
    BOOL Arrange(UINT nCode) { return static_cast<BOOL>(Send(LVM_ARRANGE, nCode)); }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const {
        return static_cast<BOOL>(
            Send(LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpPoint)));
    }
    // Both coordinates travel in one LPARAM, 16 bits each, so they must fit a signed 16-bit value.
    BOOL SetItemPosition(int nItem, POINT pt) {
        return static_cast<BOOL>(
            Send(LVM_SETITEMPOSITION, static_cast<WPARAM>(nItem), MAKELPARAM(pt.x, pt.y)));
    }
    // The control answers with the former spacing packed in one DWORD, width in the low word and
    // height in the high word. Passing -1 for both goes back to the default spacing.
    CSize SetIconSpacing(int cx, int cy) {
        auto old = static_cast<DWORD>(Send(LVM_SETICONSPACING, 0, MAKELONG(cx, cy)));
        return CSize(LOWORD(old), HIWORD(old));
    }
    CSize SetIconSpacing(CSize size) { return SetIconSpacing(size.cx, size.cy); }
    int GetStringWidth(LPCTSTR lpsz) const {
        return static_cast<int>(Send(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(lpsz)));
    }
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;

    DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // The message's mask argument is 0, which replaces the whole extended style. To add one bit,
    // combine it with GetExtendedStyle first, or the others are cleared.
    DWORD SetExtendedStyle(DWORD dwNewStyle) {
        return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
    }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageList) const;
    COLORREF GetBkColor() const { return static_cast<COLORREF>(Send(LVM_GETBKCOLOR)); }
    BOOL SetBkColor(COLORREF cr) { return static_cast<BOOL>(Send(LVM_SETBKCOLOR, 0, cr)); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(Send(LVM_GETTEXTCOLOR)); }
    BOOL SetTextColor(COLORREF cr) { return static_cast<BOOL>(Send(LVM_SETTEXTCOLOR, 0, cr)); }
    COLORREF GetTextBkColor() const { return static_cast<COLORREF>(Send(LVM_GETTEXTBKCOLOR)); }
    BOOL SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(Send(LVM_SETTEXTBKCOLOR, 0, cr)); }
    UINT GetCallbackMask() const { return static_cast<UINT>(Send(LVM_GETCALLBACKMASK)); }
    BOOL SetCallbackMask(UINT nMask) { return static_cast<BOOL>(Send(LVM_SETCALLBACKMASK, nMask)); }

private:
    // Const so that the getters can use it; setters go through it as well, since the state being
    // changed belongs to the window and not to this object.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    // Mutable because GetHeaderCtrl is const yet calls For on it with the handle the control
    // reports.
    mutable platform::ControlView<CHeaderCtrl> m_header;
    // Shared by EditLabel and GetEditControl, so do not count on their results being two
    // independent objects.
    mutable platform::ControlView<CEdit> m_edit;
};
