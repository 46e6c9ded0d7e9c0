#pragma once
// The extended combo box: here the combo box itself, which gives the program's address boxes the
// editable drop-down they need.
#include "platform/controls/combo_box.h"

class CComboBoxEx : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxEx)
};
