#pragma once
// The base of the test wizard's pages: each page edits its own copy of one settings record of the
// test and hands it to the sheet's test driver. Enter pressed anywhere in a page acts on the sheet.
#include "common/controls/zov_new_wiz_page.h"

class CExchCalcMain;
class CSheetExchMain;
class TExchHead;

// Directions of the wizard's leaving hook.
constexpr int kLeaveBackwards = 0;
constexpr int kLeaveForwards = 1;
constexpr int kLeaveBySheet = -1;

class CWizPageExchBase : public CZovNewWizPage {
public:
    CWizPageExchBase(UINT templateId, TExchHead* record);

    // The record copy to the driver; the driver's answer, 0 without a driver.
    virtual int ApplyToTest();
    // Applies the record and rebuilds the driver's optimisation ranges from the record's formula.
    virtual int CheckFormula();
    // Reads the controls into the record with the page's checks, then applies it; 0 failed.
    virtual int ValidateAndStore() { return 0; }
    virtual void SetRecord(const TExchHead&) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSheetExchMain* Sheet() const;
    CExchCalcMain* Driver() const;

protected:
    // "系统评测-", the formula's name and "-" when a formula is chosen, then the page's suffix.
    void SetSheetCaption(LPCSTR suffix);
    CString ItemText(int id) const;
    // Whole numbers and decimals typed into an edit; text that is no number reads 0.
    int ItemInt(int id) const;
    double ItemDouble(int id) const;
    // A typed number cut to the 16 bits the records keep.
    static short ToShort(double value);
    void SetItemNumber(int id, LPCSTR format, double value);
    void SetItemWhole(int id, int value);
    bool IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void ShowItem(int id, bool show);
    void EnableItem(int id, bool enable);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    TExchHead* m_record;
};
