/*
 * Lists the stored spread pairs and shows the selected one on the arbitrage page. m_pairs owns the
 * records and each row's item data points into it, so LoadPairList always replaces rows and
 * records together. Adding, changing and deleting go through the pair file and then read the list
 * again. ApplyPair opens the page, sends it the first contract and resets the pane; main-chart
 * mode then gives the pane an ArbitragePair, while sub-chart mode compiles the arbitrage formula
 * and gives the page figure groups.
 */
#include "lmr/tools/arbitrage/dlg_set_tlfx.h"

#include "lmr/tools/arbitrage/arbitrage_page.h"
#include "lmr/tools/arbitrage/spread_pair_dialogs.h"

#include "lmr/chart/drawing/figures/arbitrage_pair.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/api_compile.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/marvane_app.h"
#include "common/config/uo_tools.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/zov_wizard_data.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <cstring>

namespace {

using D = CDlgSetTLFX;

constexpr const char* kArbitrageCombination = "套利分析";
// The line style the formula language gives the lines of a sub-chart comparison.
constexpr const char* kLineStyleSuffix = ",1073807360";
constexpr int kMainChartMode = 1;
constexpr int kSubChartMode = 2;
constexpr UINT kPairUsageReport = 127;

// LVS_SINGLESEL keeps the selection to one row, as the commands work on a single pair. "应用" is the
// default button, so Enter applies the pair.
const platform::DialogResource pairListTemplate(TerminalDialogTable(
    D::kTemplateId, "自设套利", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 340, 200,
    {
        {D::kPairList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 6, 6, 328,
         164},
        {D::kAddButton, "Button", "添加", WS_VISIBLE | WS_TABSTOP, 6, 178, 50, 14},
        {D::kModifyButton, "Button", "修改", WS_VISIBLE | WS_TABSTOP, 62, 178, 50, 14},
        {D::kDeleteButton, "Button", "删除", WS_VISIBLE | WS_TABSTOP, 118, 178, 50, 14},
        {IDOK, "Button", "应用", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 228, 178, 50, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 284, 178, 50, 14},
    }));

// The name serves as an identifier in the formula text, so blanks and points are taken out: "沪铜
// 17.05" becomes "沪铜1705". A name made of nothing else comes out empty, which BuildSpreadFormula
// refuses.
CString FormulaName(const StockUserInfo* contract) {
    CString name = contract->GetName();
    name.Remove(' ');
    name.Remove('.');
    return name;
}

// Every value outside 1 to 3, 4 included, means the closing price.
CString PriceWord(int priceField) {
    switch (priceField) {
    case 1:
        return "open";
    case 2:
        return "HIGH";
    case 3:
        return "low";
    default:
        return "close";
    }
}

// The line naming a contract's price series: "name:"code$price"suffix;".
CString ContractLine(const StockUserInfo* contract, const CString& price, const CString& suffix) {
    CString line;
    line.Format("%s:\"%s$%s\"%s;\r\n", static_cast<LPCSTR>(FormulaName(contract)),
                static_cast<LPCSTR>(SpreadContractCode(contract)), static_cast<LPCSTR>(price),
                static_cast<LPCSTR>(suffix));
    return line;
}

} // namespace

// "应用" has no entry because IDOK reaches the OnOK override through the base dialog.
BEGIN_MESSAGE_MAP(CDlgSetTLFX, CZovBaseDialog)
ON_COMMAND(CDlgSetTLFX::kAddButton, &CDlgSetTLFX::OnAdd)
ON_COMMAND(CDlgSetTLFX::kModifyButton, &CDlgSetTLFX::OnModify)
ON_COMMAND(CDlgSetTLFX::kDeleteButton, &CDlgSetTLFX::OnDeleteButton)
ON_NOTIFY(NM_DBLCLK, CDlgSetTLFX::kPairList, &CDlgSetTLFX::OnRowDoubleClick)
END_MESSAGE_MAP()

CDlgSetTLFX::CDlgSetTLFX(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

CDlgSetTLFX::~CDlgSetTLFX() = default;

void CDlgSetTLFX::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    // Attaches m_list to the control; the list calls in OnInitDialog depend on this having run.
    DDX_Control(pDX, kPairList, m_list);
}

BOOL CDlgSetTLFX::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "套利合约", LVCFMT_LEFT, 400);
    m_list.InsertColumn(1, "分析方式", LVCFMT_LEFT, 100);
    LoadPairList();
    return TRUE;
}

void CDlgSetTLFX::LoadPairList() {
    // The rows go first, since their item data points at the records that the next line frees. A
    // pair pointer taken before this call must not be used after it.
    m_list.DeleteAllItems();
    m_pairs = LoadSpreadPairs();
    for (const auto& pair : m_pairs) {
        const int row = m_list.GetItemCount();
        m_list.InsertItem(row,
                          pair->first->GetName() + SpreadOperatorText(pair->op) + pair->second->GetName());
        m_list.SetItemText(row, 1, pair->chartMode == kMainChartMode ? "主图" : "副图");
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pair.get()));
    }
}

// The record stays owned by m_pairs. Without a selection mark the row is -1 and the answer is
// null, which each caller checks.
stuSetTLFXinfo* CDlgSetTLFX::SelectedPair() const {
    const int row = m_list.GetSelectionMark();
    return row >= 0 ? reinterpret_cast<stuSetTLFXinfo*>(m_list.GetItemData(row)) : nullptr;
}

void CDlgSetTLFX::OnAdd() {
    CDlgChooseTLFX chooser(this);
    // The dialog's answer is not looked at: the list is read again even after a cancel, so it also
    // picks up pairs stored elsewhere meanwhile.
    chooser.DoModal();
    LoadPairList();
}

void CDlgSetTLFX::OnModify() {
    stuSetTLFXinfo* pair = SelectedPair();
    if (pair == nullptr)
        return;
    CDlgTLFXSetInfo change(this);
    // The dialog is handed the record in m_pairs itself, so the list may be reloaded only after
    // DoModal has returned.
    change.SetPair(pair);
    if (change.DoModal() == IDOK)
        LoadPairList();
}

void CDlgSetTLFX::DeletePair() {
    const stuSetTLFXinfo* pair = SelectedPair();
    if (pair == nullptr)
        return;
    // Copied out now because erase_if destroys the record, and the rewrite still needs its index.
    const int deletedIndex = pair->index;
    m_list.DeleteItem(m_list.GetSelectionMark());
    std::erase_if(m_pairs,
                  [pair](const std::unique_ptr<stuSetTLFXinfo>& each) { return each.get() == pair; });
    RewriteSpreadPairs(m_pairs, deletedIndex);
    // The rewrite renumbers the pairs behind the deleted one, so the list is loaded again: after
    // deleting 2 of 3, the former pair 3 is stored as 2.
    LoadPairList();
}

void CDlgSetTLFX::OnRowDoubleClick(NMHDR*, LRESULT* result) {
    ApplyPair();
    *result = 0;
}

// The base OnOK is not called. ApplyPair ends the dialog itself when the pair is shown, so after a
// refusal the list stays open.
void CDlgSetTLFX::OnOK() {
    ApplyPair();
}

CString CDlgSetTLFX::SpreadFormulaText(const stuSetTLFXinfo& pair) {
    // The chart mode decides which lines carry the style suffix. For contracts A and B with
    // operator "-", sub-chart mode puts it on the lines of A and B and leaves "计算结果:A-B;" plain;
    // main-chart mode leaves A and B plain and ends the result line with it.
    const bool subChart = pair.chartMode == kSubChartMode;
    const CString suffix = subChart ? kLineStyleSuffix : "";
    const CString price = PriceWord(pair.priceField);
    const CString first = ContractLine(pair.first, price, suffix);
    const CString second = ContractLine(pair.second, price, suffix);
    CString result;
    result.Format(subChart ? "计算结果:%s%s%s;\r\n" : "计算结果:%s%s%s,1073807360;\r\n",
                  static_cast<LPCSTR>(FormulaName(pair.first)),
                  static_cast<LPCSTR>(SpreadOperatorText(pair.op)),
                  static_cast<LPCSTR>(FormulaName(pair.second)));
    CString text;
    text.Format("%s%s%s", static_cast<LPCSTR>(first), static_cast<LPCSTR>(second),
                static_cast<LPCSTR>(result));
    return text;
}

int CDlgSetTLFX::BuildSpreadFormula(CExpression* formula, const stuSetTLFXinfo* pair) {
    // The pointers are checked before FormulaName reads through them, and the names before the
    // library, so an empty name gives -2 even when the library is not loaded.
    if (formula == nullptr || pair == nullptr || pair->first == nullptr || pair->second == nullptr)
        return -1;
    if (FormulaName(pair->first).IsEmpty() || FormulaName(pair->second).IsEmpty())
        return -2;
    const CString text = SpreadFormulaText(*pair);
    if (!GetApiCompile().IsLoaded())
        return -6;
    // The compiler gets a raw pointer into text, which therefore has to live until this call
    // returns.
    return GetApiCompile().OnMessage(messages::CompileDragDataMessage(),
                                     reinterpret_cast<WPARAM>(text.GetString()),
                                     reinterpret_cast<LPARAM>(formula));
}

void CDlgSetTLFX::ApplyPair() {
    const stuSetTLFXinfo* pair = SelectedPair();
    if (pair == nullptr || pair->first == nullptr || pair->second == nullptr)
        return;
    // Compared without regard to case, so "cu2501" and "CU2501" count as one contract. The check
    // comes before the page is opened, so a refused pair leaves the page as it was.
    if (SpreadContractCode(pair->first).CompareNoCase(SpreadContractCode(pair->second)) == 0) {
        AfxMessageBox("两个品种不能相同！", MB_OK);
        return;
    }
    int failure = 0;
    CViewCutPage* page = arbitrage_page::Open(&failure);
    if (page == nullptr) {
        AfxMessageBox(failure == arbitrage_page::kNoFrame ? "套利分析页面不存在！" : "打开套利分析页面错误！",
                      MB_OK);
        return;
    }
    // The first contract is sent before the pane is used, because the ChangePeriod calls below
    // take their instrument from pane->GetStock().
    arbitrage_page::ShowStock(page, pair->first, period);
    CCutTechAnalysis* pane = arbitrage_page::ResetPane(page);
    if (pair->chartMode == kMainChartMode) {
        if (pane != nullptr) {
            auto spread = std::make_unique<ArbitragePair>();
            // Both legs are copied, as the records in m_pairs do not outlast this dialog;
            // release() then gives the object up to the pane.
            spread->firstLeg.CopyFrom(pair->first);
            spread->secondLeg.CopyFrom(pair->second);
            spread->relation = SpreadOperatorText(pair->op);
            pane->SetState(CCutTechAnalysis::kArbitrageOption);
            pane->SetArbitragePair(spread.release());
            pane->ChangePeriod(period, pane->GetStock(), page, 1);
        }
        // Main-chart mode ends here and needs no formula, groups or pair report.
        page->SendRequests();
        EndWithResult(IDOK);
        return;
    }
    CExpression* formula = GetPublicData()->FindFormula(CCutTechAnalysis::kArbitrageFormula, 1);
    if (formula == nullptr) {
        AfxMessageBox("套利分析公式没有定义！", MB_OK);
        return;
    }
    // The compile writes into the formula object that the public data holds, so it has to succeed
    // before the page is given groups that name this formula. Zero counts as a failure too.
    if (const int compiled = BuildSpreadFormula(formula, pair); compiled <= 0) {
        CString message;
        message.Format("解析套利分析公式错误 [%i]", compiled);
        AfxMessageBox(message, MB_OK);
        return;
    }
    // With no stored combination this gives the first initial group, if there is one, and a last
    // group named after the formula just compiled.
    std::vector<ZovWizardData*> groups =
        arbitrage_page::Groups(kArbitrageCombination, CCutTechAnalysis::kArbitrageFormula, false);
    if (pane != nullptr)
        pane->ChangePeriod(period, pane->GetStock(), page, 1);
    arbitrage_page::ApplyGroups(page, &groups);
    // Looked up again because the page may have a different current cut once it has taken the
    // groups.
    pane = arbitrage_page::PaneOf(page);
    if (page->IsViewType(arbitrage_page::kTechAnalysisView) && pane != nullptr) {
        // The first contract is already the pane's own instrument, so only the second is loaded
        // for comparison.
        pane->LoadCompareStock(pair->second, CCutTechAnalysis::kCompareStockCommand);
        pane->ReadGridLineSetting();
        pane->ReadTimeLineSetting();
        arbitrage_page::RefreshKeptLayout(page, pane);
    }
    arbitrage_page::ReportPair(pair->first, pair->second, kPairUsageReport);
    EndWithResult(IDOK);
}
