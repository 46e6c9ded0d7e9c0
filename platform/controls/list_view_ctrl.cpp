/*
 * Carries out the list control's calls by packing arguments into the structures and words that the
 * LVM_ messages expect, and unpacking the replies. Item calls with separate arguments go through
 * listItemOf, then the overload taking an LVITEM, then Send. Check marks are built on item states,
 * and the selection walk on GetNextItem. Messages that carry text or text structures are the ANSI
 * ones, matching the LPSTR casts.
 */
#include "platform/controls/list_view.h"

namespace {

// A list item as the calls that take its parts one by one describe it.
LVITEM listItemOf(UINT mask, int item, int subItem, LPCTSTR text, int image, UINT state, UINT stateMask,
                  LPARAM lParam) {
    // The structure's text pointer is not const because the same type also receives text.
    // Inserting and setting only read it, which is why the cast is acceptable and cchTextMax can
    // stay 0. Fields whose bit is missing from mask are ignored, so callers pass 0 for them.
    return LVITEM{.mask = mask, .iItem = item, .iSubItem = subItem, .state = state, .stateMask = stateMask,
                  .pszText = const_cast<LPSTR>(text), .cchTextMax = 0, .iImage = image, .lParam = lParam,
                  .iIndent = 0};
}

} // namespace

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // WC_LISTVIEW selects the window class; the null is the window text, which a list does not
    // show.
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(
        Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN column{};
    // Text and format are always sent; width and subitem join the mask only when given. A column
    // inserted with nWidth 80 and no subitem has the mask LVCF_TEXT | LVCF_FMT | LVCF_WIDTH.
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return static_cast<BOOL>(
        Send(LVM_GETCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<BOOL>(
        Send(LVM_SETCOLUMNA, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    // The width goes in the low word, so the special negative values survive as 16 bits: -1 is
    // sent as 0xFFFF.
    return static_cast<BOOL>(Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
    // The control must be told how many entries to write, so -1 is replaced by the header's item
    // count. A list without a header gives 0.
    if (iCount == -1) {
        CHeaderCtrl* header = GetHeaderCtrl();
        iCount = header ? header->GetItemCount() : 0;
    }
    return static_cast<BOOL>(
        Send(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray) {
    // piArray lists column indices from left to right: {2, 0, 1} shows column 2 first. Only the
    // display order changes; the columns keep their indices.
    return static_cast<BOOL>(
        Send(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    // The header is a child window owned by the list, so it is looked up on every call and not
    // created here.
    return m_header.For(reinterpret_cast<HWND>(Send(LVM_GETHEADER)));
}

int CListCtrl::InsertItem(const LVITEM* pItem) {
    return static_cast<int>(Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    // Only LVIF_TEXT is set, so the zeros for state, image and lParam are not applied.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
    // The subitem is fixed at 0 because an insertion always creates the item itself; the other
    // columns are filled afterwards with SetItem or SetItemText.
    LVITEM item = listItemOf(nMask, nItem, 0, lpszItem, nImage, nState, nStateMask, lParam);
    return InsertItem(&item);
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const {
    // The caller sets mask, iItem and iSubItem beforehand, and for text also a buffer and its
    // size.
    return static_cast<BOOL>(Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItem(const LVITEM* pItem) {
    return static_cast<BOOL>(Send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    LVITEM item = listItemOf(nMask, nItem, nSubItem, lpszItem, nImage, nState, nStateMask, lParam);
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // Grow the buffer until the text fits.
    for (int size = 256;; size *= 2) {
        CString text;
        LPSTR buffer = text.GetBuffer(size);
        int n = GetItemText(nItem, nSubItem, buffer, size);
        // ReleaseBuffer gets the copied length, so the string ends there and must not be touched
        // through buffer afterwards.
        text.ReleaseBuffer(n);
        if (n < size - 1 || size >= (1 << 20))
            return text;
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    // The item index travels in wParam, and the message implies text, so neither iItem nor mask is
    // filled in.
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(
        Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(
        Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // Returns 0 when the item cannot be read, which looks the same as an item whose stored value
    // is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    // LVIF_PARAM alone is set, so the null text and the zeros leave the item's text, image and
    // state as they were.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    // Only bits in nMask change. A state of 0 with the mask LVIS_SELECTED deselects the item and
    // keeps its focus. For -1 as the item, the control applies the change to all items.
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem) {
    return static_cast<BOOL>(
        Send(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::GetCheck(int nItem) const {
    // The state image index sits in bits 12 to 15: 1 is an unchecked box, 2 a checked one. 0x2000
    // >> 12 is 2, less 1 gives 1, so TRUE. With no state image, 0 - 1 wraps to a huge unsigned
    // value and the result is FALSE.
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
    // The inverse of GetCheck: index 2 shifted into place is 0x2000, index 1 is 0x1000. The mask
    // covers just these bits, so selection and focus stay.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    // The search starts after nItem and leaves it out; -1 starts from the beginning. The result is
    // -1 when nothing matches.
    return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // A position is the item index plus one, so that item 0 is not null. Item 4 becomes 5, and the
    // -1 for "none" becomes null, which ends the caller's loop.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(-1, LVNI_SELECTED) + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // Decodes the item to return, then moves pos to the next selected one before returning. A null
    // pos decodes to -1 and would start the search over, so callers must test it first.
    int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(item, LVNI_SELECTED) + 1));
    return item;
}

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const {
    // The search begins after nStart, so -1 includes item 0.
    return static_cast<int>(
        Send(LVM_FINDITEMA, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(pFindInfo)));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return static_cast<BOOL>(Send(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return static_cast<BOOL>(Send(LVM_SORTITEMSEX, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    return platform::HitTestAtPoint<LVHITTESTINFO>(*this, pt, pFlags);
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) {
    return static_cast<int>(Send(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    if (!lpRect)
        return FALSE;
    // The message reads which part is wanted from the left field and then overwrites the rectangle
    // with the answer. The caller's rectangle is therefore changed even if the call fails.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        Send(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) {
    // Here left carries the wanted area and top the subitem index on the way in. A local rectangle
    // is used, so ref keeps its value when the call fails.
    RECT r{nArea, iSubItem, 0, 0};
    BOOL ok =
        static_cast<BOOL>(Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&r)));
    if (ok)
        ref = r;
    return ok;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

CEdit* CListCtrl::EditLabel(int nItem) {
    return m_edit.For(reinterpret_cast<HWND>(Send(LVM_EDITLABELA, static_cast<WPARAM>(nItem))));
}

CEdit* CListCtrl::GetEditControl() const {
    return m_edit.For(reinterpret_cast<HWND>(Send(LVM_GETEDITCONTROL)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // A null pImageList is sent as a null handle, which takes the list's current images away. The
    // former handle comes back, and null is returned if there was none.
    auto old = reinterpret_cast<HIMAGELIST>(
        Send(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
             reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
    return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
    auto list = reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList)));
    return list ? CImageList::FromHandle(list) : nullptr;
}
