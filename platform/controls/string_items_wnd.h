#pragma once
// What the class library's CComboBox and CListBox share: the requests both controls answer about
// their string items, each under its own message numbers, and the owner-draw calls their parent
// leaves to them.
#include "platform/base/cstring.h"
#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

namespace platform {

// An item request both controls answer, by its number for each: the combo box's, the list box's.
struct ItemRequest {
    UINT combo;
    UINT list;
};
namespace item_request {
inline constexpr ItemRequest kGetCount{CB_GETCOUNT, LB_GETCOUNT};
inline constexpr ItemRequest kGetCurSel{CB_GETCURSEL, LB_GETCURSEL};
inline constexpr ItemRequest kSetCurSel{CB_SETCURSEL, LB_SETCURSEL};
inline constexpr ItemRequest kGetTopIndex{CB_GETTOPINDEX, LB_GETTOPINDEX};
inline constexpr ItemRequest kSetTopIndex{CB_SETTOPINDEX, LB_SETTOPINDEX};
inline constexpr ItemRequest kGetItemData{CB_GETITEMDATA, LB_GETITEMDATA};
inline constexpr ItemRequest kSetItemData{CB_SETITEMDATA, LB_SETITEMDATA};
inline constexpr ItemRequest kGetItemHeight{CB_GETITEMHEIGHT, LB_GETITEMHEIGHT};
inline constexpr ItemRequest kSetItemHeight{CB_SETITEMHEIGHT, LB_SETITEMHEIGHT};
inline constexpr ItemRequest kGetText{CB_GETLBTEXT, LB_GETTEXT};
inline constexpr ItemRequest kGetTextLen{CB_GETLBTEXTLEN, LB_GETTEXTLEN};
inline constexpr ItemRequest kAddString{CB_ADDSTRING, LB_ADDSTRING};
inline constexpr ItemRequest kInsertString{CB_INSERTSTRING, LB_INSERTSTRING};
inline constexpr ItemRequest kDeleteString{CB_DELETESTRING, LB_DELETESTRING};
inline constexpr ItemRequest kResetContent{CB_RESETCONTENT, LB_RESETCONTENT};
inline constexpr ItemRequest kFindString{CB_FINDSTRING, LB_FINDSTRING};
inline constexpr ItemRequest kFindStringExact{CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT};
inline constexpr ItemRequest kSelectString{CB_SELECTSTRING, LB_SELECTSTRING};
} // namespace item_request

enum class ItemControl { Combo, List };

// The base of CComboBox and CListBox (instantiated for these two only).
template <ItemControl kControl> class StringItemsWnd : public CWnd {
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

private:
    // The request sent to this control.
    LRESULT SendItemRequest(ItemRequest request, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(kControl == ItemControl::Combo ? request.combo : request.list, wParam, lParam);
    }
};

extern template class StringItemsWnd<ItemControl::Combo>;
extern template class StringItemsWnd<ItemControl::List>;

} // namespace platform
