/*
 * Shows the optimisation results held by the driver and lets the user sort, open or recompute
 * them. The page keeps no results itself: SetupColumns and Refill have the driver build the list,
 * and each row's item data carries the number by which the driver knows that result. Sorting and
 * ShowDetails both go through that number, so they still work once rows have changed places.
 * OnRerun edits the driver's optimisation settings, has the sheet run the test and then refills
 * the list.
 */
#include "formix/systest_ui/wiz_page_union_exch_cacl_result.h"

#include "common/controls/terminal_dialog_table.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/dlg_exch_param_set.h"
#include "formix/systest_ui/exch_message.h"
#include "formix/systest_ui/sheet_exch_main.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

using Results = CWizPageUnionExchCaclResult;

const platform::DialogResource resultsPageTemplate(TerminalDialogTable(
    7121, "", WS_CHILD | DS_CONTROL, 330, 215,
    {
        {Results::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 5, 320,
         185},
        {Results::kRerunButton, "Button", "重新优化", WS_VISIBLE | WS_TABSTOP, 265, 196, 60, 14},
        {Results::kSaveButton, "Button", "保存", WS_TABSTOP, 200, 196, 60, 14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CWizPageUnionExchCaclResult, CWizPageExchBase)
ON_NOTIFY(LVN_COLUMNCLICK, CWizPageUnionExchCaclResult::kList, &CWizPageUnionExchCaclResult::OnColumnClick)
ON_NOTIFY(NM_DBLCLK, CWizPageUnionExchCaclResult::kList, &CWizPageUnionExchCaclResult::OnDoubleClick)
ON_NOTIFY(NM_CLICK, CWizPageUnionExchCaclResult::kList, &CWizPageUnionExchCaclResult::OnQuietNotice)
ON_COMMAND(CWizPageUnionExchCaclResult::kRerunButton, &CWizPageUnionExchCaclResult::OnRerun)
END_MESSAGE_MAP()

void CWizPageUnionExchCaclResult::DoDataExchange(CDataExchange* pDX) {
    CWizPageExchBase::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

bool CWizPageUnionExchCaclResult::SetupColumns() {
    CExchCalcMain* driver = Driver();
    // The list window must exist before columns can be added, hence the handle test ahead of the
    // driver call.
    return driver && m_list.m_hWnd && driver->SetupResultList(&m_list, driver->GetResultImages()) != 0;
}

void CWizPageUnionExchCaclResult::Refill() {
    CExchCalcMain* driver = Driver();
    if (!driver || !m_list.m_hWnd)
        return;
    // The old rows go first, otherwise a second fill would list results twice. The last column
    // sort is not applied again.
    m_list.DeleteAllItems();
    driver->FillResultList(&m_list);
}

int CALLBACK CWizPageUnionExchCaclResult::CompareRows(LPARAM first, LPARAM second, LPARAM page) {
    auto* self = reinterpret_cast<CWizPageUnionExchCaclResult*>(page);
    CExchCalcMain* driver = self->Driver();
    // The minus sign turns the driver's order round: a comparison of 1 becomes -1, which puts the
    // first row on top. Without a driver the rows count as equal.
    return driver ? -driver->CompareResults(static_cast<int>(first), static_cast<int>(second),
                                            self->m_sortColumn)
                  : 0;
}

void CWizPageUnionExchCaclResult::OnColumnClick(NMHDR* pNotify, LRESULT* pResult) {
    // The column must be set before SortItems, because CompareRows reads it from the page passed
    // as its third argument.
    m_sortColumn = reinterpret_cast<NMLISTVIEW*>(pNotify)->iSubItem;
    m_list.SortItems(&CWizPageUnionExchCaclResult::CompareRows, reinterpret_cast<DWORD_PTR>(this));
    *pResult = 0;
}

void CWizPageUnionExchCaclResult::OnDoubleClick(NMHDR*, LRESULT* pResult) {
    ShowDetails();
    *pResult = 0;
}

void CWizPageUnionExchCaclResult::OnQuietNotice(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CWizPageUnionExchCaclResult::ShowDetails() {
    CExchCalcMain* driver = Driver();
    if (!driver || !IsWindowVisible())
        return;
    CSheetExchMain* sheet = Sheet();
    if (!sheet || !sheet->m_hWnd) {
        ExchWarning(this, "没有统计结果!");
        return;
    }
    // The selection mark is -1 when nothing was chosen. The row is also held against both the
    // driver's count and the list's, which may differ if the results changed since the last fill.
    const int row = m_list.GetSelectionMark();
    if (row < 0 || row >= driver->ResultCount() || row >= m_list.GetItemCount())
        return;
    // After a sort the row position no longer matches the result number, so the item data is
    // passed instead of the row.
    sheet->ShowResultWindow(static_cast<int>(m_list.GetItemData(row)));
}

void CWizPageUnionExchCaclResult::OnRerun() {
    CExchCalcMain* driver = Driver();
    if (!driver) {
        ExchWarning(this, "内部数据设置错误!");
        return;
    }
    // The dialog works on the driver's own optimisation settings through the pointer; cancelling
    // it starts no test.
    CDlgExchParamSet settings(&driver->Optimize(), this);
    if (settings.DoModal() != IDOK)
        return;
    CSheetExchMain* sheet = Sheet();
    if (!sheet || !sheet->m_hWnd) {
        ExchWarning(this, "重新优化错误!");
        return;
    }
    // Any result but 0 is a failure, and the refill is then skipped.
    if (sheet->StartTest() != 0) {
        ExchWarning(this, "重新开始交易评测计算失败!");
        return;
    }
    Refill();
}

BOOL CWizPageUnionExchCaclResult::OnKillActive(int) {
    // Puts the finish button's caption back for the other pages. Leaving is never refused, as
    // there is nothing here to check or store.
    if (CSheetExchMain* sheet = Sheet())
        sheet->SetFinishText("执行");
    return TRUE;
}

void CWizPageUnionExchCaclResult::OnEnterPage(CZovNewWizPage*, int) {
    SetSheetCaption("参数优化");
    Refill();
}
