#pragma once
// "买入设置": the test period, which signal of the chosen formula buys, how much each buy takes and
// how repeated signals are treated. The test's first and last day are the engine's shared dates.
#include "common/tradetest/exch_settings.h"
#include "formix/systest_ui/wiz_page_exch_base.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"

class CWizPageExchBuy : public CWizPageExchBase {
public:
    static constexpr int kFirstDay = 1019;
    static constexpr int kLastDay = 1020;
    static constexpr int kForcedCloseBox = 1838;
    static constexpr int kLineList = 1351;
    static constexpr int kOperatorList = 1465;
    static constexpr int kFirstValue = 1258;
    static constexpr int kSecondLabel = 1805;
    static constexpr int kSecondValue = 1278;
    static constexpr int kBetweenLabel = 1806;
    static constexpr int kMethodList = 1407;
    static constexpr int kAmountLabel = 1835;
    static constexpr int kAmountEdit = 1834;
    static constexpr int kAmountUnit = 1836;
    static constexpr int kRuleList = 1839;
    static constexpr int kStepLabel = 1871;
    static constexpr int kStepEdit = 1841;
    static constexpr int kIgnoreBox = 1847;
    static constexpr int kWindowEdit = 1840;

    CWizPageExchBuy() : CWizPageExchBase(135, &m_buy) {}

    void SetRecord(const TExchHead& record) override;
    int ValidateAndStore() override;
    // Every control again from the record.
    void Refresh();
    BOOL OnInitDialog() override;
    BOOL OnKillActive(int nDirection) override;
    void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection) override;

    const TExchBuy& Record() const { return m_buy; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnOperatorChange();
    afx_msg void OnMethodChange();
    afx_msg void OnRuleChange();
    afx_msg void OnLineChange();
    afx_msg void OnFirstValueChange();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyOperator(int op);
    void ApplyMethod(int method);
    void ApplyRule(int rule);
    void FillValueLists(int op);
    void FillSecondFromFirst();
    void FillLineList();
    BYTE FormulaKind() const;
    // The test's formula; null without one.
    CExpression* Formula() const;

    TExchBuy m_buy;
    CDateTimeCtrl m_firstDay;
    CDateTimeCtrl m_lastDay;
    CComboBox m_lines;
    CComboBox m_operators;
    CComboBox m_first;
    CComboBox m_second;
    CComboBox m_methods;
    CComboBox m_rules;
};
