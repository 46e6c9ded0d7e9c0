#pragma once
// "选择方法": the formula under test, chosen from copies of the formula manager's indicator, trading
// system and condition trees, its parameters, the analysis period and exact ex-rights adjustment.
#include "common/tradetest/exch_settings.h"
#include "formix/editor/edit_eidolon.h"
#include "formix/editor/exp_tab_ctrl.h"
#include "formix/systest_ui/wiz_page_exch_base.h"
#include "platform/controls/combo_box.h"

class CDlgFormulaFind;

class CWizPageExchSelIndicator : public CWizPageExchBase {
public:
    static constexpr int kKindTabs = 1080;
    static constexpr int kPeriodList = 32796;
    static constexpr int kExRightsBox = 7118;
    static constexpr int kParameterFrame = 1093;
    static constexpr int kParameterView = 1001;
    static constexpr int kFindButton = 1640;

    CWizPageExchSelIndicator() : CWizPageExchBase(134, &m_exp) {}
    ~CWizPageExchSelIndicator() override;

    void SetRecord(const TExchHead& record) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive(int nDirection) override;
    void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection) override;
    int OnWizardNext() override { return 0; }
    void OnDestroyPage() override { m_closing = true; }

    const TExchExp& Record() const { return m_exp; }
    CExpTabCtrl& KindTabs() { return m_tabs; }
    CEditEidolon& ParameterView() { return m_parameters; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnTreeSelection(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFormulaHandedOver(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFind();
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void ChooseFormula(CExpression* formula);

    TExchExp m_exp;
    CExpTabCtrl m_tabs;
    CComboBox m_periods;
    CEditEidolon m_parameters;
    CZovBaseDialog* m_find = nullptr;
    // The tree tells of selections while it is taken down; those are no choices.
    bool m_closing = false;
    // The formula the parameter view shows.
    CExpression* m_shownFormula = nullptr;
};
