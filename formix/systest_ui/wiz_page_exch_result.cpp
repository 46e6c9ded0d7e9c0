/*
 * Shows the settings of the test in a report control and lets the user edit the optimisation
 * record. The page works on m_optimize, assigned from the driver when the page is created and
 * again on each entry; the dialog opened by OnOptimize edits it, and FillSummary draws the report
 * from it and the driver.
 */
#include "formix/systest_ui/wiz_page_exch_result.h"

#include "common/controls/terminal_dialog_table.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/dlg_exch_param_set.h"
#include "formix/systest_ui/exch_message.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource settingsPageTemplate(TerminalDialogTable(
    138, "", WS_CHILD | DS_CONTROL, 330, 215,
    {
        {CWizPageExchResult::kReportFrame, "Static", "", 0, 5, 5, 320, 185},
        {CWizPageExchResult::kSaveDefaultButton, "Button", "保存为默认设置", WS_TABSTOP, 5, 196, 70, 14},
        {CWizPageExchResult::kOptimizeButton, "Button", "优化参数", WS_VISIBLE | WS_TABSTOP, 265, 196, 60,
         14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CWizPageExchResult, CWizPageExchBase)
ON_COMMAND(CWizPageExchResult::kOptimizeButton, &CWizPageExchResult::OnOptimize)
END_MESSAGE_MAP()

void CWizPageExchResult::TakeDriverRecord() {
    if (CExchCalcMain* driver = Driver())
        m_optimize = driver->Optimize();
}

BOOL CWizPageExchResult::OnInitDialog() {
    CWizPageExchBase::OnInitDialog();
    TakeDriverRecord();
    CRect place;
    // The hidden frame marks the report's place. Its rectangle is in screen coordinates and must
    // be converted before a child is created in it.
    if (CWnd* frame = GetDlgItem(kReportFrame)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    } else {
        GetClientRect(&place);
        place.OffsetRect(-2, -2);
    }
    m_report.Create(place, this, kReport);
    m_report.ShowWindow(SW_SHOW);
    FillSummary();
    return TRUE;
}

void CWizPageExchResult::FillSummary() {
    // The report exists only once OnInitDialog has created it.
    if (m_report.m_hWnd)
        m_report.ShowSettings(Driver(), 1, -1, &m_optimize);
}

BOOL CWizPageExchResult::OnKillActive(int nDirection) {
    // Every direction but kLeaveBySheet applies the record, and the page never refuses to be left.
    if (nDirection != kLeaveBySheet)
        ApplyToTest();
    return TRUE;
}

void CWizPageExchResult::OnEnterPage(CZovNewWizPage*, int) {
    TakeDriverRecord();
    SetSheetCaption("测试设置");
    FillSummary();
}

void CWizPageExchResult::OnOptimize() {
    if (!Driver()) {
        ExchWarning(this, "内部数据设置错误!");
        return;
    }
    CDlgExchParamSet settings(&m_optimize, this);
    if (settings.DoModal() == IDOK)
        FillSummary();
}
