#include "platform/controls/string_items_wnd.h"

#include "platform/controls/control_support.h"

namespace platform {

template <typename M> int StringItemsWnd<M>::GetCount() const {
    return static_cast<int>(SendMessage(M::getCount));
}
template <typename M> int StringItemsWnd<M>::GetCurSel() const {
    return static_cast<int>(SendMessage(M::getCurSel));
}
template <typename M> int StringItemsWnd<M>::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(M::setCurSel, static_cast<WPARAM>(nSelect)));
}
template <typename M> int StringItemsWnd<M>::GetTopIndex() const {
    return static_cast<int>(SendMessage(M::getTopIndex));
}
template <typename M> int StringItemsWnd<M>::SetTopIndex(int nIndex) {
    return static_cast<int>(SendMessage(M::setTopIndex, static_cast<WPARAM>(nIndex)));
}
template <typename M> DWORD_PTR StringItemsWnd<M>::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(M::getItemData, static_cast<WPARAM>(nIndex)));
}
template <typename M> int StringItemsWnd<M>::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        SendMessage(M::setItemData, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
template <typename M> void* StringItemsWnd<M>::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}
template <typename M> int StringItemsWnd<M>::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}
template <typename M> int StringItemsWnd<M>::GetItemHeight(int nIndex) const {
    return static_cast<int>(SendMessage(M::getItemHeight, static_cast<WPARAM>(nIndex)));
}
template <typename M> int StringItemsWnd<M>::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(
        SendMessage(M::setItemHeight, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

template <typename M> int StringItemsWnd<M>::ItemText(int nIndex, LPTSTR lpszBuffer) const {
    return static_cast<int>(
        SendMessage(M::getText, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
template <typename M> void StringItemsWnd<M>::ItemText(int nIndex, CString& rString) const {
    int length = ItemTextLength(nIndex);
    if (length == M::error) {
        rString.Empty();
        return;
    }
    ItemText(nIndex, rString.GetBufferSetLength(length));
    rString.ReleaseBuffer(length);
}
template <typename M> int StringItemsWnd<M>::ItemTextLength(int nIndex) const {
    return static_cast<int>(SendMessage(M::getTextLen, static_cast<WPARAM>(nIndex)));
}

template <typename M> int StringItemsWnd<M>::AddString(LPCTSTR lpszItem) {
    return static_cast<int>(SendMessage(M::addString, 0, reinterpret_cast<LPARAM>(lpszItem)));
}
template <typename M> int StringItemsWnd<M>::InsertString(int nIndex, LPCTSTR lpszItem) {
    return static_cast<int>(
        SendMessage(M::insertString, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}
template <typename M> int StringItemsWnd<M>::DeleteString(UINT nIndex) {
    return static_cast<int>(SendMessage(M::deleteString, nIndex));
}
template <typename M> void StringItemsWnd<M>::ResetContent() {
    SendMessage(M::resetContent);
}
template <typename M> int StringItemsWnd<M>::FindString(int nStartAfter, LPCTSTR lpszItem) const {
    return static_cast<int>(
        SendMessage(M::findString, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}
template <typename M> int StringItemsWnd<M>::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendMessage(M::findStringExact, static_cast<WPARAM>(nIndexStart),
                                        reinterpret_cast<LPARAM>(lpszFind)));
}
template <typename M> int StringItemsWnd<M>::SelectString(int nStartAfter, LPCTSTR lpszItem) {
    return static_cast<int>(
        SendMessage(M::selectString, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

template <typename M> void StringItemsWnd<M>::DrawItem(LPDRAWITEMSTRUCT) {}
template <typename M> void StringItemsWnd<M>::MeasureItem(LPMEASUREITEMSTRUCT) {}
template <typename M> int StringItemsWnd<M>::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
template <typename M> void StringItemsWnd<M>::DeleteItem(LPDELETEITEMSTRUCT) {}

template <typename M>
BOOL StringItemsWnd<M>::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return DispatchOwnerDraw(*this, message, lParam, pResult) ||
           CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

template class StringItemsWnd<ComboItemMessages>;
template class StringItemsWnd<ListItemMessages>;

} // namespace platform
