#pragma once
// The list box control ("LISTBOX", and "ComboLBox" for a combo box's list): single, multiple and
// extended selection, sorted, owner-drawn with fixed or variable item heights, in several columns,
// with keys and characters the owner may decide on; and the class library's CListBox.
#include "platform/controls/string_items_wnd.h"

class CListBox : public platform::StringItemsWnd<platform::ItemControl::List> {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return ItemText(nIndex, lpszBuffer); }
    void GetText(int nIndex, CString& rString) const { ItemText(nIndex, rString); }
    int GetTextLen(int nIndex) const { return ItemTextLength(nIndex); }
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    void SetColumnWidth(int cxWidth);

    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
};

namespace platform {

// What a combo box tells the list it owns (a "ComboLBox" window created with the combo's handle as
// its creation parameter): the list works for the combo, whose parent draws its owner-drawn items.
// While dropped the list tracks the mouse; the combo hears the outcome through these messages.
constexpr UINT kComboListClosed = WM_USER + 0x700;  // wParam: TRUE when an item was chosen
constexpr UINT kComboListTrack = WM_USER + 0x701;   // opened: follow the mouse (capture)
constexpr UINT kComboListRelease = WM_USER + 0x702; // closed by the combo box: let the mouse go

} // namespace platform
