/*
 * Fills and arranges the result window around one calculation and one result id. SetCalculation
 * must come first: it stores the calculation, builds the tabs and columns and creates the report
 * control. ShowResult then picks a result, and ShowPage fills the page for the current tab and
 * instrument row. Tab and row clicks go through ShowPage too, and it ends in Layout, which decides
 * which controls are visible. The object lives on the heap and deletes itself with its window.
 */
#include "formix/systest_ui/dlg_single_exch_calc_result.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "formix/systest/exch_calc_main.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include <iterator>

namespace {

// Both distances are in pixels, since Layout applies them to the client rectangle.
constexpr int kPageMargin = 6;
constexpr int kListGap = 5;
// ShowPage and Layout recognise a page by these texts, not by its index. Tabs may be reordered
// here, but a changed text must be changed in the comparisons too.
constexpr LPCSTR kPageTexts[] = {"摘要", "详细", "明细", "设定", "提示"};

// The deal list starts without WS_VISIBLE because the summary page comes first. The report control
// is not in the template; SetCalculation creates it.
const platform::DialogResource resultWindowTemplate(TerminalDialogTable(
    CDlgSingleExchCalcResult::kTemplate, "评测结果", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 420,
    300,
    {
        {CDlgSingleExchCalcResult::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 410, 14},
        {CDlgSingleExchCalcResult::kDealList, "SysListView32", "",
         WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 20, 410, 150},
        {CDlgSingleExchCalcResult::kInstrumentList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 195, 410,
         80},
        {CDlgSingleExchCalcResult::kSaveButton, "Button", "保存结果", WS_VISIBLE | WS_TABSTOP, 300, 280, 50,
         14},
        {CDlgSingleExchCalcResult::kCloseButton, "Button", "关闭窗口", WS_VISIBLE | WS_TABSTOP, 360, 280, 50,
         14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDlgSingleExchCalcResult, CZovBaseDialog)
ON_WM_SIZE()
ON_COMMAND(CDlgSingleExchCalcResult::kSaveButton, &CDlgSingleExchCalcResult::OnSave)
ON_COMMAND(CDlgSingleExchCalcResult::kCloseButton, &CDlgSingleExchCalcResult::OnCancel)
ON_NOTIFY(TCN_SELCHANGE, CDlgSingleExchCalcResult::kTabs, &CDlgSingleExchCalcResult::OnTabChange)
ON_NOTIFY(NM_CLICK, CDlgSingleExchCalcResult::kInstrumentList, &CDlgSingleExchCalcResult::OnInstrumentClick)
END_MESSAGE_MAP()

CDlgSingleExchCalcResult::CDlgSingleExchCalcResult(CWnd* parent, CDlgSingleExchCalcResult** ownerSlot)
    : CZovBaseDialog(kTemplate, parent), m_ownerSlot(ownerSlot) {
    // The window exists before the constructor returns, so OnInitDialog and DoDataExchange run
    // from here. Overrides in a derived class would not be reached at this point.
    Create(kTemplate, parent);
}

void CDlgSingleExchCalcResult::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kDealList, m_deals);
    DDX_Control(pDX, kInstrumentList, m_instruments);
}

BOOL CDlgSingleExchCalcResult::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    return TRUE;
}

// The calculation is kept as a bare pointer and never deleted here, so it has to outlive its use
// by the window. On -1 nothing has been changed.
int CDlgSingleExchCalcResult::SetCalculation(CExchCalcMain* calc, int resultId) {
    if (!calc)
        calc = CExchCalcMain::Current();
    if (!calc)
        return -1;
    m_resultId = resultId;
    // A repeated call would otherwise add a second set of five tabs.
    m_tabs.DeleteAllItems();
    for (int i = 0; i < static_cast<int>(std::size(kPageTexts)); ++i)
        m_tabs.InsertItem(i, kPageTexts[i]);
    m_tabs.SetCurSel(0);
    m_calc = calc;
    SetupDealColumns(&m_deals, m_calc->GetResultImages());
    SetupResultColumns(m_instruments, m_calc->GetResultImages());
    // The report is created once and reused by later calls. Its 10 by 10 size is provisional, as
    // Layout gives it the real one.
    if (!m_report.m_hWnd) {
        m_report.Create(CRect(0, 0, 10, 10), this, kReport);
        m_report.EnableTips();
    }
    Layout();
    ShowPage(-1);
    return 1;
}

void CDlgSingleExchCalcResult::ShowResult(int resultId) {
    // An unknown id, or a window without a calculation, leaves before title, tab and id are
    // touched.
    const TExchCaclResult* result = m_calc ? m_calc->GetResult(resultId) : nullptr;
    if (!result)
        return;
    m_resultId = resultId;
    const TExchExp& exp = m_calc->Formula();
    // A system formula SYSTEM without parameters gives "交易系统-SYSTEM无参数-评测结果". A missing formula
    // leaves its name empty.
    SetWindowText(exp.KindName() + "-" + (exp.formula ? exp.formula->GetName() : CString()) +
                  result->ValuesText() + "-" + "评测结果");
    // Selecting a tab from code sends no TCN_SELCHANGE, so ShowPage is called explicitly below.
    m_tabs.SetCurSel(0);
    result->result.ShowRows(m_instruments);
    m_instruments.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ShowPage(-1);
    ShowWindow(SW_SHOW);
}

CString CDlgSingleExchCalcResult::CurrentTabText() const {
    const int current = m_tabs.GetCurSel();
    // With no tab selected GetCurSel gives -1, and the empty text matches no page.
    return current >= 0 && current < static_cast<int>(std::size(kPageTexts)) ? kPageTexts[current] : "";
}

void CDlgSingleExchCalcResult::ShowPage(int resultId) {
    if (resultId == -1)
        resultId = m_resultId;
    // Until SetCalculation has run there is neither a calculation nor a report to fill.
    if (!m_calc || !m_report.m_hWnd)
        return;
    // List row 0 is the total and becomes -1; list row 2 becomes 1, the second instrument.
    const int row = m_instruments.GetSelectionMark() - 1;
    const CString page = CurrentTabText();
    if (page == "摘要") {
        m_report.ShowResult(m_calc, row, resultId, 1);
    } else if (page == "详细") {
        m_report.ShowResult(m_calc, row, resultId, 0);
    } else if (page == "提示") {
        m_report.ShowCaution();
    } else if (page == "设定") {
        // The settings page gets 0 instead of the row, so it does not follow the selected
        // instrument.
        m_report.ShowSettings(m_calc, 0, resultId, nullptr);
    } else if (page == "明细") {
        if (const TDealFlowList* flows = m_calc->GetDealFlows(resultId))
            flows->ShowDeals(m_deals, row);
    }
    Layout();
}

void CDlgSingleExchCalcResult::Layout() {
    // WM_SIZE can arrive while the dialog is being created, before these windows exist.
    if (!m_tabs.m_hWnd || !m_report.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    CRect tabs;
    m_tabs.GetWindowRect(&tabs);
    ScreenToClient(&tabs);
    // The tabs keep their row; the pages lie under it.
    CRect page(tabs.left, tabs.bottom, client.right - kPageMargin, client.bottom - kListGap);
    // With a single instrument the list is hidden and the page gets its space.
    const bool severalInstruments = m_calc && m_calc->GetInstrumentCount() >= 2;
    if (severalInstruments) {
        CRect list;
        m_instruments.GetWindowRect(&list);
        // The list keeps its height and sticks to the bottom. With a client bottom of 400 and a
        // height of 130 it spans 265 to 395, and the page ends at 260.
        const int height = list.Height();
        const CRect placed(tabs.left, client.bottom - kListGap - height, client.right - kPageMargin,
                           client.bottom - kListGap);
        m_instruments.MoveWindow(&placed);
        page.bottom = placed.top - kListGap;
    }
    m_instruments.ShowWindow(severalInstruments ? SW_SHOW : SW_HIDE);
    // Deals and report share one rectangle. Only the visible one is moved, so a tab change needs a
    // new Layout to size the other.
    const bool deals = CurrentTabText() == "明细";
    (deals ? static_cast<CWnd&>(m_deals) : static_cast<CWnd&>(m_report)).MoveWindow(&page);
    m_deals.ShowWindow(deals ? SW_SHOW : SW_HIDE);
    m_report.ShowWindow(deals ? SW_HIDE : SW_SHOW);
}

void CDlgSingleExchCalcResult::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    Layout();
}

void CDlgSingleExchCalcResult::OnSave() {
    if (m_calc)
        m_calc->SaveResult(this);
}

void CDlgSingleExchCalcResult::OnTabChange(NMHDR*, LRESULT* pResult) {
    ShowPage(-1);
    *pResult = 0;
}

void CDlgSingleExchCalcResult::OnInstrumentClick(NMHDR*, LRESULT* pResult) {
    ShowPage(-1);
    *pResult = 0;
}

void CDlgSingleExchCalcResult::OnCancel() {
    // The base handler is not called, because it would end the dialog; hiding keeps the contents
    // for the next ShowResult.
    ShowWindow(SW_HIDE);
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

void CDlgSingleExchCalcResult::PostNcDestroy() {
    // The slot is cleared only while it still points here, so an owner that has already stored
    // another window keeps it.
    if (m_ownerSlot && *m_ownerSlot == this)
        *m_ownerSlot = nullptr;
    // This is the window's last call. The object must have been made with new, and no member may
    // be used after this line.
    delete this;
}
