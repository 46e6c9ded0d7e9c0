/*
 * Turns typed calls into TVM_ messages for a Win32 tree-view window. Calls reach the window
 * through Send, often by way of a shared method: GetNextItem for walking, Select for the
 * selection, GetItem and SetItem for item fields. The items live in the window and are named by
 * HTREEITEM handles, so this class keeps no copy of them; its one field serves the label editor.
 * Create or CreateEx has to succeed before the other calls have a window to talk to.
 */
#pragma once
// The class library's tree control over the "SysTreeView32" window.
#include "platform/base/cstring.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commctrl_support.h"
#include "platform/controls/edit.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetCount() const { return static_cast<UINT>(Send(TVM_GETCOUNT)); }
    UINT GetIndent() const { return static_cast<UINT>(Send(TVM_GETINDENT)); }
    void SetIndent(UINT nIndent) { Send(TVM_SETINDENT, nIndent); }
    // This is how many items fit in the client area, not how many are showing, so it can exceed
    // GetCount in a short tree.
    UINT GetVisibleCount() const { return static_cast<UINT>(Send(TVM_GETVISIBLECOUNT)); }
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // The code picks the relation and hItem the starting point. Codes such as TVGN_ROOT and
    // TVGN_CARET need no starting point, which is why their wrappers pass nullptr. A null result
    // means there is no such item, for example the next sibling of the last root.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

    // The caller sets mask and hItem first, and for text also a buffer and its size; the control
    // then fills in the fields that mask names. The A form of the message means the text is made
    // of char units.
    BOOL GetItem(TVITEM* pItem) const {
        return static_cast<BOOL>(Send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL SetItem(TVITEM* pItem) {
        return static_cast<BOOL>(Send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    // Only the fields named in nMask take effect, so callers pass zero or nullptr for the rest.
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem) {
        return static_cast<BOOL>(Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // TVI_ROOT stands for the invisible parent of the top-level items, so deleting it empties the
    // tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    // The control sends TVN_ITEMEXPANDING and TVN_ITEMEXPANDED only for the first expansion made
    // this way. After that TVIS_EXPANDEDONCE keeps it quiet until TVE_COLLAPSE | TVE_COLLAPSERESET
    // removes the children and clears that state.
    BOOL Expand(HTREEITEM hItem, UINT nCode) {
        return static_cast<BOOL>(Send(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    // The code decides what is changed: the caret, the drop highlight or the first visible row.
    // Only TVGN_CARET moves what GetSelectedItem reports.
    BOOL Select(HTREEITEM hItem, UINT nCode) {
        return static_cast<BOOL>(Send(TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    // A new image list with the item's picture for a drag; the caller deletes it.
    CImageList* CreateDragImage(HTREEITEM hItem);
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    // May expand parents as well as scroll. FALSE does not mean failure: the control also returns
    // it when nothing had to scroll or when it expanded items.
    BOOL EnsureVisible(HTREEITEM hItem) {
        return static_cast<BOOL>(Send(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL SortChildren(HTREEITEM hItem) {
        return static_cast<BOOL>(Send(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // The parent whose children are sorted is named in pSort->hParent, together with the compare
    // function and the value handed to it.
    BOOL SortChildrenCB(LPTVSORTCB pSort) {
        return static_cast<BOOL>(Send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(pSort)));
    }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const {
        return reinterpret_cast<HTREEITEM>(Send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    // TRUE drops the typed text, FALSE keeps it as if the user had finished the edit.
    BOOL EndEditLabelNow(BOOL fCancelWithoutSave) {
        return static_cast<BOOL>(Send(TVM_ENDEDITLABELNOW, fCancelWithoutSave));
    }

    // The control answers -1 while it uses the system colour, which arrives here as 0xFFFFFFFF and
    // is not a real RGB value.
    COLORREF GetBkColor() const { return static_cast<COLORREF>(Send(TVM_GETBKCOLOR)); }
    COLORREF SetBkColor(COLORREF clr) { return static_cast<COLORREF>(Send(TVM_SETBKCOLOR, 0, clr)); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(Send(TVM_GETTEXTCOLOR)); }
    COLORREF SetTextColor(COLORREF clr) { return static_cast<COLORREF>(Send(TVM_SETTEXTCOLOR, 0, clr)); }
    SHORT GetItemHeight() const { return static_cast<SHORT>(Send(TVM_GETITEMHEIGHT)); }
    // The cast to WPARAM keeps the sign, so -1, which asks the control for its default height,
    // arrives as -1.
    SHORT SetItemHeight(SHORT cyHeight) {
        return static_cast<SHORT>(Send(TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight)));
    }

private:
    // Const because it changes no member of this object, which lets the getters use it; the window
    // itself may well change.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    // Mutable because the const GetEditControl goes through it as well as EditLabel.
    mutable platform::ControlView<CEdit> m_edit;
};
