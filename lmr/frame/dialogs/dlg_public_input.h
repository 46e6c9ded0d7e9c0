#pragma once
// Asks the user for one line: a name to save something under, a number, a password. An empty
// answer, one with other characters than digits where digits are asked for, and a name that the
// caller's list already holds are refused and the dialog stays open.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

class CDlgPublicInput : public CZovBaseDialog {
    DECLARE_DYNCREATE(CDlgPublicInput)
public:
    static constexpr UINT kTemplateId = 10096;
    static constexpr int kPromptId = 10245;
    static constexpr int kEditId = 10246;
    // The edit style that also asks for digits only.
    static constexpr int kDigitsOnly = 0x2000;

    explicit CDlgPublicInput(CWnd* parent = nullptr);

    // Runs the dialog with the texts given (null keeps the member's) and answers IDOK or IDCANCEL;
    // after IDOK m_text holds the answer.
    INT_PTR Ask(LPCTSTR caption, LPCTSTR prompt, LPCTSTR text, const CStringArray* existingNames,
                int editStyles);

    CString m_caption;
    CString m_prompt;
    int m_editStyles = 0;
    CString m_text;
    const CStringArray* m_existingNames = nullptr;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The reason the answer cannot be taken; empty when it can.
    CString RefusalOf(const CString& answer) const;
};
