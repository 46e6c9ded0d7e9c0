#pragma once
// "操作提示：": how ticked formulas whose names the system already has are brought in. OK sets the
// chosen way in the import dialog's same-name policy.
#include "common/controls/zov_base_dialog.h"

// Same-name policy bits of an import.
constexpr WORD kImportOverwrite = 0x1;
constexpr WORD kImportRename = 0x2;
constexpr WORD kImportGoBack = 0x4;
// The import is temporary: its formulas are never saved.
constexpr WORD kImportTemporary = 0x8000;

class CInportPromptDlg : public CZovBaseDialog {
    DECLARE_DYNAMIC(CInportPromptDlg)
public:
    static constexpr UINT kTemplate = 7002;
    static constexpr int kOverwriteRadio = 7008;
    static constexpr int kRenameRadio = 7009;
    static constexpr int kGoBackRadio = 7010;

    CInportPromptDlg(CWnd* pParent, WORD* policy);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // 0 overwrite, 1 automatic new name, 2 go back.
    int m_choice = 1;

private:
    WORD* m_policy;
};
