#pragma once
// The login and sign-up pages' box of international dialling codes: list rows read the region, a
// space and the code; the edit part shows the code alone. Row i stands for entry i of the dial-code
// table.
#include "platform/controls/combo_box.h"
#include "platform/window/dialog_template.h"

class CMyComboBoxEx : public CComboBox {
public:
    static constexpr int kItemHeight = 20;
    static constexpr COLORREF kSelectedRowColour = 0xEC8E39;

    // The box as a dialog template places it: top left of the face, one drop-down of rows.
    static platform::DialogItem TemplateItem(int id);

    // One row for each dial code, the first (the mainland) chosen.
    void FillDialCodes();
    // The list drops twice as wide as the box, so that a row's region and code fit.
    void WidenDropDown();
    // The chosen row's code ("0086" ...), empty with none chosen.
    CString ChosenDialCode() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
