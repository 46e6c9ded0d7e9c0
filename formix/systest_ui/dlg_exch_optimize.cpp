/*
 * Runs a batch of optimisations from a modal dialog and shows the best figures found for each
 * trading formula. Opening the dialog fills the list from the formula tree; pressing start copies
 * the checked rows, the target and the dates into the batch object. The batch answers in two ways:
 * OnFormulaDone refreshes a single row, and a registered window message carries its notifications,
 * including the end of the batch. It holds pointers to the dialog's list and progress bar, so it
 * has to be stopped before those controls go.
 */
#include "formix/systest_ui/dlg_exch_optimize.h"

#include "common/config/hq_time_man.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "common/tradetest/exch_values.h"
#include "formix/editor/dlg_stock_list.h"
#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/tree_ctrl_formula.h"
#include "formix/tree/tree_group.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstdio>
#include <functional>

namespace {

using Optimize = CDlgExchOptimize;

// Daily bars are the one period the dialog offers, so ApplyPeriodAndDates stores this code without
// reading the period list.
constexpr int kDayPeriodCode = 6;
constexpr int kSecondsInADay = 24 * 60 * 60;
// The order carries meaning: an entry's index plus 1 is its criterion number, and that number plus
// 1 is its column in kColumns. 交易数 has index 3, so it is criterion 4 and stands in column 5.
// Reordering one array alone would put figures under the wrong heading.
constexpr LPCSTR kTargets[] = {"利润率", "年回报", "胜率", "交易数", "成功率"};
constexpr LPCSTR kColumns[] = {"交易名称", "参数", "利润率", "年回报", "胜率", "交易数", "成功率"};

// The progress bar and the status text occupy the same rectangle, so the handlers show one and
// hide the other; the bar starts without WS_VISIBLE. WS_GROUP on the check-all box ends the group
// of the two radio buttons before it.
const platform::DialogResource optimizeTemplate(TerminalDialogTable(
    Optimize::kTemplate, "交易优选", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 400, 260,
    {
        {Optimize::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 5, 5, 390, 150},
        {Optimize::kDefaultRadio, "Button", "缺省测试策略",
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5, 162, 70, 10},
        {Optimize::kCustomRadio, "Button", "自定测试策略", WS_VISIBLE | BS_AUTORADIOBUTTON, 80, 162, 70, 10},
        {Optimize::kCheckAllBox, "Button", "全部选中", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
         160, 162, 50, 10},
        {-1, "Static", "测试目标:", WS_VISIBLE, 220, 163, 40, 10},
        {Optimize::kTargetList, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 262,
         161, 60, 80},
        {-1, "Static", "计算周期:", WS_VISIBLE, 5, 180, 40, 10},
        {Optimize::kPeriodList, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 47,
         178, 50, 80},
        {-1, "Static", "测试时段:", WS_VISIBLE, 105, 180, 40, 10},
        {Optimize::kFirstDay, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 147, 178, 100, 13},
        {-1, "Static", "-到-", WS_VISIBLE, 250, 180, 18, 10},
        {Optimize::kLastDay, "SysDateTimePick32", "", WS_VISIBLE | WS_TABSTOP, 270, 178, 100, 13},
        {Optimize::kAllDataBox, "Button", "本地全部数据", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 5, 198,
         70, 10},
        {Optimize::kProgress, "msctls_progress32", "", PBS_SMOOTH, 5, 215, 270, 10},
        {Optimize::kStatusText, "Static", "测试前，请保证盘后数据完整", WS_VISIBLE, 5, 215, 270, 10},
        {Optimize::kStartButton, "Button", "开始", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 285, 238, 50,
         14},
        {Optimize::kExitButton, "Button", "退出", WS_VISIBLE | WS_TABSTOP, 345, 238, 50, 14},
    }));

// Every formula item of the tree in item order, depth first; the recycle bin's are deleted ones.
void WalkFormulas(CTreeCtrlFormula& tree, HTREEITEM item, const std::function<void(CExpression*)>& take) {
    // The loop covers siblings and the recursion covers children, so a call with the root item
    // reaches the whole tree. A null item, such as the child of a leaf, ends the recursion.
    for (; item; item = tree.GetNextSiblingItem(item)) {
        // Tested on top-level items alone: a nested item that carries the same title is still
        // walked.
        if (!tree.GetParentItem(item) && tree.GetItemText(item) == kTitleRecycleBin)
            continue;
        // An item that yields no formula is not reported, but its children are still visited
        // below.
        CTreeGroup* data = tree.GetTreeGroup(item);
        if (CExpression* formula = data && data->value ? FormulaOfValue(data->value) : nullptr)
            take(formula);
        WalkFormulas(tree, tree.GetChildItem(item), take);
    }
}

} // namespace

// The batch tells the dialog when a formula's best run is stored.
class CDlgExchOptimize::Batch : public CExchBatchCalc {
public:
    // The dialog is still being constructed when it passes itself in, so the reference may be
    // stored here but not called through.
    Batch(ExchHost& host, LPCSTR settingsPath, CDlgExchOptimize& dialog)
        : CExchBatchCalc(host, settingsPath), m_dialog(dialog) {}

protected:
    // The index counts within selectedFormulas, not within the list's rows; RefreshRow translates
    // it.
    void OnFormulaDone(int index) override { m_dialog.RefreshRow(index); }

private:
    CDlgExchOptimize& m_dialog;
};

// The start and exit buttons need no entry: their ids are IDOK and IDCANCEL, which arrive at the
// virtual OnOK and OnCancel.
BEGIN_MESSAGE_MAP(CDlgExchOptimize, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgExchOptimize::OnCompileData)
ON_COMMAND(CDlgExchOptimize::kCheckAllBox, &CDlgExchOptimize::OnCheckAll)
ON_COMMAND(CDlgExchOptimize::kAllDataBox, &CDlgExchOptimize::OnAllData)
ON_COMMAND(CDlgExchOptimize::kDefaultRadio, &CDlgExchOptimize::OnDefaultStrategy)
ON_COMMAND(CDlgExchOptimize::kCustomRadio, &CDlgExchOptimize::OnCustomStrategy)
END_MESSAGE_MAP()

CDlgExchOptimize::CDlgExchOptimize(CWnd* parent, ExchHost& host, LPCSTR settingsPath)
    : CZovBaseDialog(kTemplate, parent), m_host(host),
      m_batch(std::make_unique<Batch>(host, settingsPath, *this)) {}

CDlgExchOptimize::~CDlgExchOptimize() {
    // m_batch is declared before the control members and so is destroyed after them. Stopping it
    // here ends its work while the list and progress bar it points to still exist.
    m_batch->StopBatch();
}

CExchBatchCalc& CDlgExchOptimize::BatchCalc() {
    return *m_batch;
}

void CDlgExchOptimize::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
    DDX_Control(pDX, kProgress, m_progress);
    DDX_Control(pDX, kTargetList, m_targets);
    DDX_Control(pDX, kPeriodList, m_periods);
    DDX_Control(pDX, kFirstDay, m_firstDay);
    DDX_Control(pDX, kLastDay, m_lastDay);
}

BOOL CDlgExchOptimize::OnInitDialog() {
    // Comes first because the control members used below are bound to their windows through
    // DoDataExchange.
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kStartButton, "开始");
    m_progress.ShowWindow(SW_HIDE);
    m_batch->progress = &m_progress;
    m_batch->list = &m_list;
    // Window and message must match the message map entry, or OnCompileData would not see the
    // batch's notifications.
    m_batch->Notifier().window = m_hWnd;
    m_batch->Notifier().message = messages::CompileDataMessage();
    // Columns have to exist before rows are filled, and FillList reads the formulas that
    // CollectFormulas gathers.
    SetupList();
    CollectFormulas();
    FillList();
    // Setting the box from code sends no click, so OnAllData does not run and the pickers are
    // disabled by hand.
    CheckDlgButton(kAllDataBox, BST_CHECKED);
    m_firstDay.EnableWindow(FALSE);
    m_lastDay.EnableWindow(FALSE);
    for (LPCSTR target : kTargets)
        m_targets.AddString(target);
    m_targets.SetCurSel(0);
    m_periods.AddString("日线");
    m_periods.SetCurSel(0);
    const CTime earliest(1978, 1, 1, 0, 0, 0);
    const CTime latest(2038, 1, 1, 0, 0, 0);
    const CTime today = CTime::GetCurrentTime();
    // 29 February has no counterpart a year earlier, so the 28th is used: 2024-02-29 gives
    // 2023-02-28.
    const int day = today.GetMonth() == 2 && today.GetDay() == 29 ? 28 : today.GetDay();
    const CTime yearAgo(today.GetYear() - 1, today.GetMonth(), day, 0, 0, 0);
    for (CDateTimeCtrl* picker : {&m_firstDay, &m_lastDay}) {
        picker->SetFormat("yyyy年MM月dd日 dddd");
        picker->SetRange(&earliest, &latest);
    }
    m_firstDay.SetTime(&yearAgo);
    m_lastDay.SetTime(&today);
    return TRUE;
}

void CDlgExchOptimize::SetupList() {
    if (CImageList* images = m_batch->GetResultImages())
        m_list.SetImageList(images, LVSIL_SMALL);
    // The row check boxes are what CollectChecked and OnCheckAll work on; the existing style bits
    // are kept.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i], LVCFMT_LEFT, 80);
}

void CDlgExchOptimize::CollectFormulas() {
    // Cleared first so that a repeated call does not list formulas twice. Without a manager or a
    // tree for trading systems the array stays empty, and so does the list.
    m_batch->allFormulas.RemoveAll();
    IFormulaTreeManager* manager = FormulaTreeManager();
    CTreeCtrlFormula* tree = manager ? manager->FindTreeByTitle(TitleOfKind(FormulaKindSystem)) : nullptr;
    if (tree)
        WalkFormulas(*tree, tree->GetRootItem(),
                     [this](CExpression* formula) { m_batch->allFormulas.Add(formula); });
}

void CDlgExchOptimize::FillRow(CExpression* formula, int row) {
    if (row < 0)
        row = m_list.InsertItem(m_list.GetItemCount(), formula->GetName());
    else
        m_list.SetItemText(row, 0, formula->GetName());
    // CollectChecked casts this pointer back to a formula, so every row must carry one.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(formula));
    // A formula with no stored result shows the figures of a default-constructed one, which come
    // out as 0.00.
    const TExchCaclResult empty;
    const TExchCaclResult* stored = m_batch->BestResultOf(formula->GetName());
    const TExchCaclResult& result = stored ? *stored : empty;
    m_list.SetItemText(row, 1, result.ValuesText());
    // Columns 0 and 1 hold the name and the parameter values, hence the shift by one from
    // criterion to column.
    for (int kind = kCriterionProfitRate; kind <= kCriterionSuccessRate; ++kind) {
        char text[64];
        std::snprintf(text, sizeof text, "%.02f", result.Criterion(kind));
        m_list.SetItemText(row, kind + 1, text);
    }
}

void CDlgExchOptimize::FillList() {
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < m_batch->allFormulas.GetSize(); ++i)
        FillRow(m_batch->allFormulas[i], -1);
}

int CDlgExchOptimize::FindFormula(const CString& name) const {
    // The name in column 0 is the key; with duplicate names the first row wins.
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemText(row, 0).CompareNoCase(name) == 0)
            return row;
    }
    return -1;
}

// Positions differ between the two lists: with rows 0 and 2 checked, index 1 of selectedFormulas
// is row 2. The row is therefore looked up by name, and an index out of range or a name no longer
// listed is ignored.
void CDlgExchOptimize::RefreshRow(int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= m_batch->selectedFormulas.GetSize())
        return;
    CExpression* formula = m_batch->selectedFormulas[selectedIndex];
    const int row = FindFormula(formula->GetName());
    if (row >= 0)
        FillRow(formula, row);
}

void CDlgExchOptimize::CollectChecked() {
    // Rebuilt on each start, so boxes changed since the last batch count. The order of the rows
    // becomes the order of the selection.
    m_batch->selectedFormulas.RemoveAll();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetCheck(row))
            m_batch->selectedFormulas.Add(reinterpret_cast<CExpression*>(m_list.GetItemData(row)));
    }
}

// With "本地全部数据" the batch covers everything stored, from 1978 on; else the pickers' range.
void CDlgExchOptimize::ApplyPeriodAndDates() {
    CTime first(1978, 1, 1, 0, 0, 0);
    CTime last = CTime::GetCurrentTime();
    if (IsDlgButtonChecked(kAllDataBox) != BST_CHECKED) {
        m_firstDay.GetTime(first);
        m_lastDay.GetTime(last);
    }
    // The dates go into the shared ExchValues, not into the batch, so they must be written before
    // StartBatch.
    ExchValues().testStartDate = CHQTimeMan::TimeToLong(first.GetTime());
    ExchValues().testEndDate = CHQTimeMan::TimeToLong(last.GetTime());
    // Counts whole calendar days, not trading days, and drops a partial one: 1 January to 31
    // January at 15:00 gives 30.
    m_batch->Buy().barCount = static_cast<int>((last - first).GetTimeSpan() / kSecondsInADay);
    m_batch->Formula().period = kDayPeriodCode;
}

// One button both starts and stops, with m_running telling which. The base OnOK is not called, so
// the dialog stays open.
void CDlgExchOptimize::OnOK() {
    if (m_running) {
        m_running = false;
        SetDlgItemText(kStartButton, "开始");
        m_progress.ShowWindow(SW_HIDE);
        m_batch->StopBatch();
        return;
    }
    m_running = true;
    SetDlgItemText(kStartButton, "停止");
    if (CWnd* status = GetDlgItem(kStatusText))
        status->ShowWindow(SW_HIDE);
    m_progress.SetPos(0);
    m_progress.ShowWindow(SW_SHOW);
    CollectChecked();
    const int target = m_targets.GetCurSel();
    // An empty selection (-1) falls back to the first target, criterion 1.
    m_batch->criterion = std::max(target, 0) + 1;
    ApplyPeriodAndDates();
    // Comes last: selection, criterion and dates must be in place when the batch starts.
    m_batch->StartBatch();
}

void CDlgExchOptimize::OnCancel() {
    // Stopped while the window still exists, since the batch reports to its handle.
    m_batch->StopBatch();
    CZovBaseDialog::OnCancel();
}

LRESULT CDlgExchOptimize::OnCompileData(WPARAM code, LPARAM value) {
    // The batch handles each notification before the dialog reacts to the end. A batch with
    // nothing checked ends here too.
    m_batch->OnCalcNotify(code, value);
    if (code == kExchNotifyBatchFinished) {
        SetDlgItemText(kStatusText, "完成优选!");
        if (CWnd* status = GetDlgItem(kStatusText))
            status->ShowWindow(SW_SHOW);
        m_progress.ShowWindow(SW_HIDE);
    }
    return 0;
}

void CDlgExchOptimize::OnCheckAll() {
    const BOOL checked = IsDlgButtonChecked(kCheckAllBox) == BST_CHECKED;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetCheck(row, checked);
}

void CDlgExchOptimize::OnAllData() {
    const BOOL all = IsDlgButtonChecked(kAllDataBox) == BST_CHECKED;
    m_firstDay.EnableWindow(!all);
    m_lastDay.EnableWindow(!all);
}

void CDlgExchOptimize::OnDefaultStrategy() {
    // Must run before the list is emptied, as the list's first instrument is the preferred choice;
    // the host's current one is the fallback. An extraStock already set is kept.
    if (!m_batch->extraStock) {
        if (m_batch->batchStocks.GetSize() > 0)
            m_batch->extraStock = m_batch->batchStocks[0];
        else
            m_batch->extraStock = m_host.CurrentStock();
    }
    m_batch->batchStocks.RemoveAll();
}

void CDlgExchOptimize::OnCustomStrategy() {
    // Over the window the batch reports to: this dialog.
    CDlgStockList chooser(this);
    // The chooser opens with the present choice, and cancelling it leaves batchStocks as it was.
    chooser.SetStocks(m_batch->extraStock, m_batch->batchStocks);
    if (chooser.DoModal() == IDOK)
        chooser.GetStocks(m_batch->batchStocks);
}
