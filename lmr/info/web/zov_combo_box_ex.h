#pragma once
// The address box of the tab-managed HTML view: an extended combo box that keeps its own edit,
// selection and drop-down notifications, so the window around it never sees them.
#include "platform/controls/combo_box_ex.h"

class CZovComboBoxEx : public CComboBoxEx {
protected:
    afx_msg void OnEditUpdate() {}
    afx_msg void OnSelEndOk() {}
    afx_msg void OnSelChange() {}
    afx_msg void OnDropDown() {}
    DECLARE_MESSAGE_MAP()
};
