#pragma once
// "输入": one line of text, such as the name of a new report tab style.
#include "common/controls/zov_base_dialog.h"

class CNewTabDlg : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10420, kNameEdit = 10419 };

    explicit CNewTabDlg(CWnd* parent);
    void OnOK() override;

    // The text entered, read on OK.
    CString m_text;
};
