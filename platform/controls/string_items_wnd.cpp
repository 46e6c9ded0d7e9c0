/*
 * Turns the item calls of the combo box and list box classes into messages to their windows. Each
 * call names a pair of message numbers, and SendItemRequest picks the one for the control at
 * compile-time kind C. Answers come back as the control gave them, error values included, so
 * callers must check for CB_ERR or LB_ERR. Owner-draw messages take the opposite way, from the
 * parent through OnChildNotify to the virtual item methods, which do nothing until a derived class
 * overrides them.
 */
#include "platform/controls/string_items_wnd.h"

#include "platform/controls/control_support.h"

namespace platform {

template <ItemControl C> int StringItemsWnd<C>::GetCount() const {
    return static_cast<int>(SendItemRequest(item_request::kGetCount));
}
template <ItemControl C> int StringItemsWnd<C>::GetCurSel() const {
    return static_cast<int>(SendItemRequest(item_request::kGetCurSel));
}
// An index of -1 widens to an all-ones WPARAM, which both messages take as a request for no
// selection.
template <ItemControl C> int StringItemsWnd<C>::SetCurSel(int nSelect) {
    return static_cast<int>(SendItemRequest(item_request::kSetCurSel, static_cast<WPARAM>(nSelect)));
}
template <ItemControl C> int StringItemsWnd<C>::GetTopIndex() const {
    return static_cast<int>(SendItemRequest(item_request::kGetTopIndex));
}
template <ItemControl C> int StringItemsWnd<C>::SetTopIndex(int nIndex) {
    return static_cast<int>(SendItemRequest(item_request::kSetTopIndex, static_cast<WPARAM>(nIndex)));
}
// An error answer of -1 turns into the largest DWORD_PTR, so it can't be told from an item whose
// data is that value.
template <ItemControl C> DWORD_PTR StringItemsWnd<C>::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendItemRequest(item_request::kGetItemData, static_cast<WPARAM>(nIndex)));
}
template <ItemControl C> int StringItemsWnd<C>::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendItemRequest(item_request::kSetItemData, static_cast<WPARAM>(nIndex),
                                            static_cast<LPARAM>(dwItemData)));
}
// An error answer of -1 arrives here as a pointer with all its bits set, so a null check does not
// catch it.
template <ItemControl C> void* StringItemsWnd<C>::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
template <ItemControl C> int StringItemsWnd<C>::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
template <ItemControl C> int StringItemsWnd<C>::GetItemHeight(int nIndex) const {
    return static_cast<int>(SendItemRequest(item_request::kGetItemHeight, static_cast<WPARAM>(nIndex)));
}
// Only the low 16 bits of the height travel: 70000 would arrive as 4464.
template <ItemControl C> int StringItemsWnd<C>::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(SendItemRequest(item_request::kSetItemHeight, static_cast<WPARAM>(nIndex),
                                            MAKELPARAM(cyItemHeight, 0)));
}

// No buffer size is passed on, so the buffer must have room for ItemTextLength(nIndex) characters
// and a terminator.
template <ItemControl C> int StringItemsWnd<C>::ItemText(int nIndex, LPTSTR lpszBuffer) const {
    return static_cast<int>(SendItemRequest(item_request::kGetText, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszBuffer)));
}
template <ItemControl C> void StringItemsWnd<C>::ItemText(int nIndex, CString& rString) const {
    int length = ItemTextLength(nIndex);
    // The error has to be caught before the length is used to size the buffer; a bad index yields
    // an empty string.
    if (length == (C == ItemControl::Combo ? CB_ERR : LB_ERR)) {
        rString.Empty();
        return;
    }
    ItemText(nIndex, rString.GetBufferSetLength(length));
    // Giving the length spares a scan for the terminator and keeps the string at the size the
    // control reported.
    rString.ReleaseBuffer(length);
}
template <ItemControl C> int StringItemsWnd<C>::ItemTextLength(int nIndex) const {
    return static_cast<int>(SendItemRequest(item_request::kGetTextLen, static_cast<WPARAM>(nIndex)));
}

template <ItemControl C> int StringItemsWnd<C>::AddString(LPCTSTR lpszItem) {
    return static_cast<int>(SendItemRequest(item_request::kAddString, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
// An index of -1 adds at the end. Unlike AddString, this does not sort, even in a sorted control.
template <ItemControl C> int StringItemsWnd<C>::InsertString(int nIndex, LPCTSTR lpszItem) {
    return static_cast<int>(SendItemRequest(item_request::kInsertString, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpszItem)));
}
// Answers with the number of items left, not with an index.
template <ItemControl C> int StringItemsWnd<C>::DeleteString(UINT nIndex) {
    return static_cast<int>(SendItemRequest(item_request::kDeleteString, nIndex));
}
template <ItemControl C> void StringItemsWnd<C>::ResetContent() {
    SendItemRequest(item_request::kResetContent);
}
// The search starts after nStartAfter, so -1 covers the list from its first item. Items match by
// their beginning; FindStringExact wants the whole text.
template <ItemControl C> int StringItemsWnd<C>::FindString(int nStartAfter, LPCTSTR lpszItem) const {
    return static_cast<int>(SendItemRequest(item_request::kFindString, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszItem)));
}
template <ItemControl C> int StringItemsWnd<C>::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendItemRequest(item_request::kFindStringExact, static_cast<WPARAM>(nIndexStart),
                                            reinterpret_cast<LPARAM>(lpszFind)));
}
template <ItemControl C> int StringItemsWnd<C>::SelectString(int nStartAfter, LPCTSTR lpszItem) {
    return static_cast<int>(SendItemRequest(item_request::kSelectString, static_cast<WPARAM>(nStartAfter),
                                            reinterpret_cast<LPARAM>(lpszItem)));
}

template <ItemControl C> void StringItemsWnd<C>::DrawItem(LPDRAWITEMSTRUCT) {}
template <ItemControl C> void StringItemsWnd<C>::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero ranks any two items as equal, so a sorted owner-drawn control needs an override to get an
// order.
template <ItemControl C> int StringItemsWnd<C>::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
template <ItemControl C> void StringItemsWnd<C>::DeleteItem(LPDELETEITEMSTRUCT) {}

template <ItemControl C>
BOOL StringItemsWnd<C>::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The item methods get the first chance; CWnd sees only the messages that DispatchOwnerDraw
    // does not take.
    return DispatchOwnerDraw(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// The header declares these two as extern templates and the method bodies exist only here, so
// without these lines users of either class would not link.
template class StringItemsWnd<ItemControl::Combo>;
template class StringItemsWnd<ItemControl::List>;

} // namespace platform
