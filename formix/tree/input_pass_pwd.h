#pragma once
// The one-line entry that asks for a protected formula's password, for a new password a second
// time, or for a name (of a new formula group, say). It stays open until the entry is acceptable or
// the user cancels.
#include "common/controls/zov_base_dialog.h"

class CExpression;

class CInputPassPwD : public CZovBaseDialog {
    DECLARE_DYNAMIC(CInputPassPwD)
public:
    static constexpr UINT kTemplate = 143;
    static constexpr int kEntry = 1000;
    static constexpr int kPrompt = 1002;
    // Entry modes: a name in plain characters; anything else a password.
    static constexpr BYTE kNameEntry = 1;
    static constexpr BYTE kPasswordEntry = 0;

    CInputPassPwD(CWnd* pParent, LPCSTR title, LPCSTR prompt, BYTE mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_entered;
    CString m_title;
    CString m_prompt;
    // When not empty the entry must equal it (a new password confirmed).
    CString m_expected;
    // The formula whose password the entry must match.
    CExpression* m_formula = nullptr;
    BYTE m_mode;

private:
    void Refuse(LPCSTR message);
};
