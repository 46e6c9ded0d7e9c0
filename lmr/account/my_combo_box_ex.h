#pragma once
// The login and sign-up pages' box of international dialling codes: list rows read the region, a
// space and the code; the edit part shows the code alone. Row i stands for entry i of the dial-code
// table.
#include "platform/controls/combo_box.h"

class CMyComboBoxEx : public CComboBox {
public:
    static constexpr int kItemHeight = 20;
    static constexpr COLORREF kSelectedRowColour = 0xEC8E39;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
