#pragma once
// The list box control ("LISTBOX", and "ComboLBox" for a combo box's list): single, multiple and
// extended selection, sorted, owner-drawn with fixed or variable item heights, in several columns,
// with keys and characters the owner may decide on; and the class library's CListBox.
#include "platform/base/cstring.h"
#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetText(int nIndex, LPTSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    void SetColumnWidth(int cxWidth);

    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int FindString(int nStartAfter, LPCTSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCTSTR lpszItem);
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);

    // Owner-drawn list boxes: the parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and
    // WM_DELETEITEM come here when the parent leaves them to the control.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

namespace platform {

// What a combo box tells the list it owns (a "ComboLBox" window created with the combo's handle as
// its creation parameter): the list works for the combo, whose parent draws its owner-drawn items.
// While dropped the list tracks the mouse; the combo hears the outcome through these messages.
constexpr UINT kComboListClosed = WM_USER + 0x700;  // wParam: TRUE when an item was chosen
constexpr UINT kComboListTrack = WM_USER + 0x701;   // opened: follow the mouse (capture)
constexpr UINT kComboListRelease = WM_USER + 0x702; // closed by the combo box: let the mouse go

} // namespace platform
