#pragma once
// The combo box control ("COMBOBOX"): simple, drop-down and drop-down list kinds, owner-drawn items,
// its list a pop-up window while dropped; and the class library's CComboBox.
#include "platform/controls/string_items_wnd.h"

class CComboBox : public platform::StringItemsWnd<platform::ItemControl::Combo> {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);
    BOOL LimitText(int nMaxChars);
    int GetLBText(int nIndex, LPTSTR lpszText) const { return ItemText(nIndex, lpszText); }
    void GetLBText(int nIndex, CString& rString) const { ItemText(nIndex, rString); }
    int GetLBTextLen(int nIndex) const { return ItemTextLength(nIndex); }
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    void GetDroppedControlRect(LPRECT lprect) const;
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;

    void Clear();
    void Copy();
    void Cut();
    void Paste();
};
