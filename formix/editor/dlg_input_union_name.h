#pragma once
// "保存组合条件": the name a combined condition is saved under. Whatever was typed comes back, an
// empty name too; the caller judges it.
#include "common/controls/zov_base_dialog.h"

class CDlgInputUnionName : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgInputUnionName)
public:
    static constexpr UINT kTemplate = 223;
    static constexpr int kNameEdit = 1177;

    explicit CDlgInputUnionName(CWnd* pParent) : CZovBaseDialog(kTemplate, pParent) {}

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_name;
};
