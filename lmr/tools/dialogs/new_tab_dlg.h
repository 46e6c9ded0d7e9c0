#pragma once
// "输入": one line of text, such as the name of a new report tab style. The text given before the
// dialog runs is shown selected, so typing replaces it.
#include "common/controls/zov_base_dialog.h"

class CNewTabDlg : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10282, kNameEdit = 10419 };

    explicit CNewTabDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The text shown at the start; the text entered, read on OK.
    CString m_text;
};
