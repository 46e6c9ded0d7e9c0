/*
 * Implements the tree control's calls that need more than one plain message. Most item calls fill
 * a TVITEM or TVINSERTSTRUCT and pass it to the GetItem, SetItem or InsertItem overload that sends
 * it, with a mask that limits the message to the fields in use. The structures start zeroed, so
 * fields left out have a defined value. Raw image list and edit window handles that come back are
 * wrapped in objects before they reach the caller.
 */
#include "platform/controls/tree_view.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const {
    // nImageList selects the normal or the state images, TVSIL_NORMAL or TVSIL_STATE; a list that
    // was never set comes back as null.
    auto list = reinterpret_cast<HIMAGELIST>(Send(TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList)));
    return list ? CImageList::FromHandle(list) : nullptr;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // A null pImageList sends a null handle, which takes the current list away. The control
    // returns the list that was in place before, and it does not destroy that list.
    auto old = reinterpret_cast<HIMAGELIST>(
        Send(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
             reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
    return old ? CImageList::FromHandle(old) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEM item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    // For an item inserted with I_CHILDRENCALLBACK the control asks the parent window through
    // TVN_GETDISPINFO while this runs. A failed read counts as no children.
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage,
                        UINT nState, UINT nStateMask, LPARAM lParam) {
    TVITEM item{};
    item.mask = nMask;
    item.hItem = hItem;
    // The set message only reads the text. The cast is needed because TVITEM serves reading and
    // writing alike and so declares pszText as non-const.
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    char buffer[1024] = "";
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = buffer;
    // The size counts the terminating zero, so at most 1023 char units of text fit. In a multibyte
    // code page a Chinese character uses more than one of them.
    item.cchTextMax = sizeof buffer;
    // A failed read gives an empty string, the same as an item with no text; a deleted item's
    // handle ends up here.
    return GetItem(&item) ? CString(buffer) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEM item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    item.hItem = hItem;
    // On failure the caller's two variables keep the values they had.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    // Both image bits are set together, so a caller who wants to change one index must pass the
    // present value of the other.
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    // This message takes the handle in wParam and returns the state directly, so no TVITEM is
    // needed.
    return static_cast<UINT>(Send(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    // nStateMask says which bits may change and nState gives their new values: state 0 with mask
    // TVIS_SELECTED clears that bit and leaves the others alone.
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = hItem;
    // Zero stands both for a failed read and for stored data of zero; callers who must tell them
    // apart need GetItem.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    if (!lpRect)
        return FALSE;
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    // TVM_GETITEMRECT takes its item handle in the first bytes of the very RECT it fills. The copy
    // therefore has to come before the send, and memcpy writes the handle without treating the
    // RECT as another type. On 64-bit Windows that is 8 bytes of 16.
    std::memcpy(lpRect, &hItem, sizeof hItem);
    // FALSE also means the item is not visible, such as one under a collapsed parent, and then the
    // rectangle holds no usable position.
    return static_cast<BOOL>(
        Send(TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
    // The state image index sits in bits 12 to 15. A checked item has state 0x2000, and 0x2000 >>
    // 12 is 2; an unchecked one gives 1, and an item without a state image gives 0.
    return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
    // The macro shifts the index left by 12, so checked becomes 0x2000 and unchecked 0x1000. The
    // mask covers the whole index field, so the old index is replaced and not merged.
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
    return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCT tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // With TVIF_TEXT alone in the mask, the zeros for images, state and data are ignored.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    return platform::HitTestAtPoint<TVHITTESTINFO>(*this, pt, pFlags);
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
    // The result is null when no editing starts, for instance when the parent answers
    // TVN_BEGINLABELEDIT with a nonzero value.
    return m_edit.For(reinterpret_cast<HWND>(Send(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(hItem))));
}

CEdit* CTreeCtrl::GetEditControl() const {
    return m_edit.For(reinterpret_cast<HWND>(Send(TVM_GETEDITCONTROL)));
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem) {
    auto list = reinterpret_cast<HIMAGELIST>(Send(TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(hItem)));
    // Checked before the allocation, so a refused request leaves nothing for the caller to delete.
    if (list == nullptr)
        return nullptr;
    auto* image = new CImageList;
    // Attach puts the new handle into the object, so the caller has one thing to look after, the
    // CImageList.
    image->Attach(list);
    return image;
}
