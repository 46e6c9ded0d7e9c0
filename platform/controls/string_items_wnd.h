#pragma once
// What the class library's CComboBox and CListBox share: the requests both controls answer about
// their string items, each under its own message numbers, and the owner-draw calls their parent
// leaves to them.
#include "platform/base/cstring.h"
#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

namespace platform {

// A combo box's item requests.
struct ComboItemMessages {
    static constexpr UINT getCount = CB_GETCOUNT, getCurSel = CB_GETCURSEL, setCurSel = CB_SETCURSEL;
    static constexpr UINT getTopIndex = CB_GETTOPINDEX, setTopIndex = CB_SETTOPINDEX;
    static constexpr UINT getItemData = CB_GETITEMDATA, setItemData = CB_SETITEMDATA;
    static constexpr UINT getItemHeight = CB_GETITEMHEIGHT, setItemHeight = CB_SETITEMHEIGHT;
    static constexpr UINT getText = CB_GETLBTEXT, getTextLen = CB_GETLBTEXTLEN;
    static constexpr UINT addString = CB_ADDSTRING, insertString = CB_INSERTSTRING;
    static constexpr UINT deleteString = CB_DELETESTRING, resetContent = CB_RESETCONTENT;
    static constexpr UINT findString = CB_FINDSTRING, findStringExact = CB_FINDSTRINGEXACT;
    static constexpr UINT selectString = CB_SELECTSTRING;
    static constexpr int error = CB_ERR;
};

// A list box's item requests.
struct ListItemMessages {
    static constexpr UINT getCount = LB_GETCOUNT, getCurSel = LB_GETCURSEL, setCurSel = LB_SETCURSEL;
    static constexpr UINT getTopIndex = LB_GETTOPINDEX, setTopIndex = LB_SETTOPINDEX;
    static constexpr UINT getItemData = LB_GETITEMDATA, setItemData = LB_SETITEMDATA;
    static constexpr UINT getItemHeight = LB_GETITEMHEIGHT, setItemHeight = LB_SETITEMHEIGHT;
    static constexpr UINT getText = LB_GETTEXT, getTextLen = LB_GETTEXTLEN;
    static constexpr UINT addString = LB_ADDSTRING, insertString = LB_INSERTSTRING;
    static constexpr UINT deleteString = LB_DELETESTRING, resetContent = LB_RESETCONTENT;
    static constexpr UINT findString = LB_FINDSTRING, findStringExact = LB_FINDSTRINGEXACT;
    static constexpr UINT selectString = LB_SELECTSTRING;
    static constexpr int error = LB_ERR;
};

// The base of CComboBox and CListBox (instantiated for the two message sets above only).
template <typename Messages> class StringItemsWnd : public CWnd {
public:
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);

    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);

    // Owner-drawn items: the parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM
    // come here when the parent leaves them to the control.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    StringItemsWnd() = default;
    // An item's text and its length, under the names each control gives them.
    int ItemText(int nIndex, LPTSTR lpszBuffer) const;
    void ItemText(int nIndex, CString& rString) const;
    int ItemTextLength(int nIndex) const;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

extern template class StringItemsWnd<ComboItemMessages>;
extern template class StringItemsWnd<ListItemMessages>;

} // namespace platform
