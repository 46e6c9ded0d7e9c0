/*
 * Joins a report control and the optimisation record it displays in one page; both are members, so
 * the references from Report and Record end with the page.
 */
#pragma once
// "测试设置": the summary of every setting of the test, and the choice of the parameters to optimise.
#include "common/tradetest/exch_optimize.h"
#include "formix/systest_ui/rich_edit_ctrl_result.h"
#include "formix/systest_ui/wiz_page_exch_base.h"

class CWizPageExchResult : public CWizPageExchBase {
public:
    static constexpr int kSaveDefaultButton = 1334;
    static constexpr int kOptimizeButton = 1403;
    static constexpr int kReportFrame = 1409;
    // Id of the report control, which is created at run time and does not appear in the template.
    static constexpr int kReport = 50000;

    // The base receives the address before m_optimize is constructed.
    CWizPageExchResult() : CWizPageExchBase(138, &m_optimize) {}

    int ValidateAndStore() override { return ApplyToTest(); }
    BOOL OnInitDialog() override;
    BOOL OnKillActive(int nDirection) override;
    void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection) override;

    CRichEditCtrlResult& Report() { return m_report; }
    const TExchOptimize& Record() const { return m_optimize; }

protected:
    afx_msg void OnOptimize();
    DECLARE_MESSAGE_MAP()

private:
    void TakeDriverRecord();
    void FillSummary();

    TExchOptimize m_optimize;
    CRichEditCtrlResult m_report;
};
