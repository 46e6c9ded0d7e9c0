#pragma once
// One item column of the block analysis: its name, display format, statistics method and formula.
#include "common/controls/zov_base_dialog.h"

class CDlgAddProjectToBlock : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgAddProjectToBlock)
public:
    static constexpr UINT kTemplate = 7011;
    static constexpr int kNameEdit = 1089;
    static constexpr int kFormatList = 7042;
    static constexpr int kMethodList = 7043;
    static constexpr int kFormulaText = 7051;
    static constexpr int kNewButton = 7054;
    static constexpr int kChooseButton = 7053;
    static constexpr int kCancelButton = 7047;

    // Null texts count as empty; an empty caption keeps the template's.
    CDlgAddProjectToBlock(CWnd* parent, int format, int method, LPCSTR name, LPCSTR formula, LPCSTR caption);

    // After OK; format and method are the selected entries, -1 for none.
    CString Name() const { return m_name; }
    CString Formula() const { return m_formula; }
    int Format() const { return m_format; }
    int Method() const { return m_method; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnFieldChanged();
    afx_msg void OnNewIndicator();
    afx_msg void OnChooseIndicator();
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void EnableOkWhenComplete();
    // The item takes the formula made or chosen, after the fields typed so far are read.
    void TakeFormula(const CString& formula);

    CString m_name;
    CString m_formula;
    int m_format;
    int m_method;
    CString m_caption;
};
