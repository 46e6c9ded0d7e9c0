#pragma once
// A multi-column owner-drawn combo box with columns sized in pixels, optional row images from an
// image list and optional bold rows, drawn in the window's own font.
#include "common/controls/combo_box_rows.h"

class CComboBoxSuper : public CComboBoxRows {
    DECLARE_DYNAMIC(CComboBoxSuper)
public:
    CComboBoxSuper() = default;

protected:
    void DrawRow(RowDraw& row) override;
};
