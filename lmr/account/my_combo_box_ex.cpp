#include "lmr/account/my_combo_box_ex.h"

#include "lmr/tables/shared_lists.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/owner_draw.h"

platform::DialogItem CMyComboBoxEx::TemplateItem(int id) {
    constexpr DWORD kStyle =
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
    return {id, "ComboBox", "", kStyle, 10, 10, 60, 120};
}

void CMyComboBoxEx::FillDialCodes() {
    for (int i = 0; i < kDialCodeCount; ++i)
        AddString(DialCodeListText(i));
    SetCurSel(0);
}

void CMyComboBoxEx::WidenDropDown() {
    CRect box;
    GetWindowRect(&box);
    SetDroppedWidth(static_cast<UINT>(box.Width() * 2));
}

CString CMyComboBoxEx::ChosenDialCode() const {
    return DialCodeAt(GetCurSel());
}

void CMyComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (item->CtlType == ODT_COMBOBOX)
        item->itemHeight = kItemHeight;
}

void CMyComboBoxEx::DrawItem(LPDRAWITEMSTRUCT item) {
    if (item->CtlType != ODT_COMBOBOX)
        return;
    CDC dc;
    dc.Attach(item->hDC);
    const bool inEdit = (item->itemState & ODS_COMBOBOXEDIT) != 0;
    CString text;
    const int row = static_cast<int>(item->itemID);
    if (item->itemID != static_cast<UINT>(-1) && row >= 0 && row < kDialCodeCount)
        text = inEdit ? CString(DialCodes[row].code) : DialCodeListText(row);
    const bool selectedRow = !inEdit && (item->itemState & ODS_SELECTED) != 0;
    dc.FillSolidRect(&item->rcItem, selectedRow ? kSelectedRowColour : RGB(255, 255, 255));
    dc.SetTextColor(selectedRow ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    RECT rect = item->rcItem;
    ::DrawText(dc.GetSafeHdc(), text, text.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.Detach();
}
