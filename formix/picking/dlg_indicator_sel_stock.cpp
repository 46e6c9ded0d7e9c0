/*
 * Turns a formula chosen in the tree, or a combined condition from the panel, into a
 * self-contained run. Formulas from the tree and from the search window go through ChooseFormula,
 * which fills m_condition and shows the controls an indicator needs. The boxes are read back late,
 * by ReadEditor, when the panel asks or a run starts. Run copies the condition, range and dates
 * into the run object, passes it to the run service and ends the dialog. The host window talks
 * back through OnCompileData.
 */
#include "formix/picking/dlg_indicator_sel_stock.h"

#include "formix/picking/dialog_items.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/dlg_set_stock_and_time.h"
#include "formix/picking/dlg_union_list.h"
#include "formix/picking/dragged_formula.h"
#include "formix/picking/indicator_pick_runs.h"
#include "formix/picking/picking_codes.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/tree_group.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/select_progress.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kIndicatorComboStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kIndicatorValueStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kIndicatorPushStyle = WS_VISIBLE | WS_TABSTOP;

// kPanelPlace has no WS_VISIBLE: it is a rectangle that OnInitDialog reads to place the panel, so
// moving it here moves the panel.
const platform::DialogResource indicatorTemplate(TerminalDialogTable(
    CDlgIndicatorSelStock::kTemplate, "指标选股　", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 410,
    270,
    {
        {CDlgIndicatorSelStock::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 150, 215},
        {CDlgIndicatorSelStock::kLineLabel, "Static", "指标线", WS_VISIBLE, 162, 8, 40, 10},
        {CDlgIndicatorSelStock::kLineList, "ComboBox", "", kIndicatorComboStyle, 205, 6, 140, 120},
        {CDlgIndicatorSelStock::kMeetLabel, "Static", "满足下面条件", WS_VISIBLE, 162, 26, 60, 10},
        {CDlgIndicatorSelStock::kCompareList, "ComboBox", "", kIndicatorComboStyle, 162, 40, 45, 100},
        {CDlgIndicatorSelStock::kFirstValue, "ComboBox", "", kIndicatorValueStyle, 210, 40, 60, 100},
        {CDlgIndicatorSelStock::kMiddleLabel, "Static", "与", WS_VISIBLE, 273, 42, 10, 10},
        {CDlgIndicatorSelStock::kSecondValue, "ComboBox", "", kIndicatorValueStyle, 285, 40, 60, 100},
        {CDlgIndicatorSelStock::kBetweenLabel, "Static", "之间", WS_VISIBLE, 348, 42, 20, 10},
        {CDlgIndicatorSelStock::kPanelPlace, "Static", "", 0, 162, 60, 243, 155},
        {CDlgIndicatorSelStock::kRangeText, "Static", "", WS_VISIBLE, 5, 224, 300, 20},
        {-1, "Static", "股票数", 0, 310, 224, 30, 10},
        {CDlgIndicatorSelStock::kStockCount, "Edit", "", WS_BORDER | ES_READONLY, 340, 222, 60, 12},
        {-1, "Static", "选中数", 0, 310, 238, 30, 10},
        {CDlgIndicatorSelStock::kPickedCount, "Edit", "", WS_BORDER | ES_READONLY, 340, 236, 60, 12},
        {CDlgIndicatorSelStock::kExactRights, "Button", "精确除权", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         5, 250, 60, 12},
        {CDlgIndicatorSelStock::kFind, "Button", "查找&F", kIndicatorPushStyle, 100, 250, 45, 14},
        {CDlgIndicatorSelStock::kRange, "Button", "范围", kIndicatorPushStyle, 150, 250, 45, 14},
        {CDlgIndicatorSelStock::kToBlock, "Button", "选股至板块", kIndicatorPushStyle, 200, 250, 55, 14},
        {IDOK, "Button", "执行", kIndicatorPushStyle | BS_DEFPUSHBUTTON, 260, 250, 45, 14},
        {IDCANCEL, "Button", "关闭", kIndicatorPushStyle, 310, 250, 45, 14},
    }));

constexpr int kIndicatorEditor[] = {
    CDlgIndicatorSelStock::kLineLabel,   CDlgIndicatorSelStock::kLineList,   CDlgIndicatorSelStock::kMeetLabel,
    CDlgIndicatorSelStock::kCompareList, CDlgIndicatorSelStock::kFirstValue, CDlgIndicatorSelStock::kMiddleLabel,
    CDlgIndicatorSelStock::kSecondValue, CDlgIndicatorSelStock::kBetweenLabel};

// Option bits of the request this window writes.
constexpr WORD kKeptOptions = 0xFADF;
// One of the bits 0xFADF clears (the rest of 0x0520 goes too), so a run gets it from the check box
// and not from an earlier request. The history bit 0x1000 survives that mask.
constexpr WORD kExactRightsOption = 0x0020;
constexpr WORD kHistoryOption = 0x1000;
constexpr char kIndicatorRunText[] = "执行";
constexpr char kIndicatorStopText[] = "终止";
constexpr char kNoConditionText[] = "请输入选股条件再执行,谢谢！";
constexpr char kDefaultRangeText[] = "上海Ａ股,深圳Ａ股";
// "Compile Data" codes the program sends this window.
constexpr WPARAM kRunCaptionBack = 4;
constexpr WPARAM kRunProgress = 5;
constexpr WPARAM kPickedNumber = 6;

// Splits a yyyymmdd number: 20260105 / 10000 is 2026, 20260105 / 100 % 100 is 1 and 20260105 % 100
// is 5, giving "2026-1-5" without leading zeros.
CString DateText(LONG date) {
    CString text;
    text.Format("%d-%d-%d", static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                static_cast<int>(date % 100));
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgIndicatorSelStock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgIndicatorSelStock, CZovBaseDialog)
ON_MESSAGE(kTreeSelectionNotice, &CDlgIndicatorSelStock::OnTreeSelection)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgIndicatorSelStock::OnCompileData)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgIndicatorSelStock::OnDragData)
ON_CONTROL(CBN_SELCHANGE, CDlgIndicatorSelStock::kCompareList, &CDlgIndicatorSelStock::OnCompareChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgIndicatorSelStock::kLineList, &CDlgIndicatorSelStock::OnCompareChanged)
ON_COMMAND(CDlgIndicatorSelStock::kRange, &CDlgIndicatorSelStock::OnRange)
ON_COMMAND(CDlgIndicatorSelStock::kToBlock, &CDlgIndicatorSelStock::OnToBlock)
ON_COMMAND(CDlgIndicatorSelStock::kFind, &CDlgIndicatorSelStock::OnFind)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgIndicatorSelStock::CDlgIndicatorSelStock(CWnd* pParent, HWND host)
    : CZovBaseDialog(kTemplate, pParent), m_host(host),
      m_panel(std::make_unique<CDlgUnionList>(this)) {}

CDlgIndicatorSelStock::~CDlgIndicatorSelStock() {
    FreeStockAreas(m_range);
}

void CDlgIndicatorSelStock::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kLineList, m_lines);
    DDX_Control(pDX, kCompareList, m_compares);
    DDX_Control(pDX, kFirstValue, m_firstValues);
    DDX_Control(pDX, kSecondValue, m_secondValues);
}

BOOL CDlgIndicatorSelStock::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    FillTree();
    CRect place;
    GetDlgItem(kPanelPlace)->GetWindowRect(&place);
    // The rectangle is in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    ScreenToClient(&place);
    if (m_panel->Create(CDlgUnionList::kTemplate, this)) {
        m_panel->MoveWindow(&place);
        m_panel->ShowWindow(SW_SHOW);
        m_panel->EnableConditionButton(0, FALSE);
    }
    ShowEditor(false);
    ShowRangeText();
    return TRUE;
}

// The indicators of the manager's tree, then the saved combined conditions below their root.
void CDlgIndicatorSelStock::FillTree() {
    CTreeCtrlFormula* tree = Tree();
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!tree || !manager)
        return;
    tree->ShowWithManager(manager);
    if (CTreeCtrlFormula* indicators = manager->FindTreeByTitle(TitleOfKind(1)))
        tree->CopyFrom(indicators, CExpTabCtrl::CopyOptionsOf(0), 0);
    // The root has to exist before Load, which puts the saved conditions below it; m_tabs gets the
    // items once they are loaded.
    tree->InsertSpecialRoot(kKindCombinedCondition);
    m_combinedItems.Load(tree);
    m_tabs.SetCombinedItems(&m_combinedItems);
    if (HTREEITEM first = tree->GetRootItem())
        tree->Expand(first, TVE_EXPAND);
}

void CDlgIndicatorSelStock::Show(std::initializer_list<int> ids, bool show) {
    ShowDialogItems(*this, ids, show);
}

void CDlgIndicatorSelStock::ShowEditor(bool show) {
    ShowDialogItems(*this, kIndicatorEditor, show);
}

// Handles the notices of the tree and the panel's request for the current condition. That request
// must return before the type is reset, as it wants the condition being edited. For a selection
// the type first falls back to LowestValue, which Run reads as no condition; the branches below
// set it again when something usable is selected.
LRESULT CDlgIndicatorSelStock::OnTreeSelection(WPARAM kind, LPARAM data) {
    if (kind == kAskCurrentCondition) {
        ReadEditor();
        m_panel->SetCurCondition(&m_condition);
        return 0;
    }
    m_condition.type = LowestValue;
    if (!GetParent())
        return 0;
    switch (kind) {
    case kSelectionConditionFormula:
        ChooseFormula(reinterpret_cast<CExpression*>(data));
        break;
    case kSelectionCombinedCondition:
        ShowEditor(false);
        m_panel->EnableConditionButton(0, FALSE);
        if (data)
            m_condition.type = kKindCombinedCondition;
        break;
    case kSelectionOther: {
        ShowEditor(false);
        m_panel->EnableConditionButton(0, FALSE);
        const auto* group = reinterpret_cast<const CTreeGroup*>(data);
        if (group && Tree() && group->item == m_combinedItems.Root()) {
            m_condition.type = kKindCombinedCondition;
            m_condition.formulaName = kTitleCombinedConditions;
        }
        break;
    }
    // After a nonzero answer the formula is read anew from the selected item instead of taken from
    // data, so the editor shows what the tree holds once the manager's window has handled the
    // notice.
    case kSelectionOpenFormula:
        if (IFormulaTreeManager* manager = FormulaTreeManager())
            if (manager->ManagerWindow() &&
                manager->ManagerWindow()->SendMessage(kTreeSelectionNotice, kSelectionOpenFormula, data))
                if (const CTreeGroup* selected = Tree() ? Tree()->GetTreeGroup(Tree()->GetSelectedItem()) : nullptr)
                    if (selected->value)
                        ChooseFormula(selected->value->GetExpression());
        break;
    default:
        break;
    }
    return 0;
}

// Makes the formula the current condition, whether it came from the tree or from the search. With
// null the editor stays hidden and m_condition is left as it is.
void CDlgIndicatorSelStock::ChooseFormula(CExpression* formula) {
    ShowEditor(false);
    if (!formula)
        return;
    // Other kinds than indicators answer with their own signal, as in the other picking windows.
    m_editor.TakeFormula(m_condition, formula);
    if (m_condition.type == 1) {
        SetDlgItemText(kLineLabel, "指标线");
        m_editor.FillLines(formula);
        Show({kLineLabel, kLineList, kMeetLabel, kCompareList, kFirstValue}, true);
        // Comes after Show and FillLines, because OnCompareChanged looks at whether the comparison
        // list is visible and how many lines there are.
        OnCompareChanged();
    }
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        manager->RefreshShownNotes(formula);
    m_panel->EnableConditionButton(0, TRUE);
}

// The formula search this window opened hands over the formula the user activated in it.
LRESULT CDlgIndicatorSelStock::OnDragData(WPARAM code, LPARAM data) {
    return TakeDraggedFormula(Tree(), code, data, [this](CExpression* formula) { ChooseFormula(formula); });
}

// Sets the value boxes anew for the chosen line and comparison, dropping what was typed. With the
// lines MA1, MA2, MA3 and MA2 chosen, they offer MA1 and MA3 and start on MA1; with a single line
// they stay at "0".
void CDlgIndicatorSelStock::OnCompareChanged() {
    const bool between = m_compares.GetCurSel() == kBetweenCompare;
    // With the editor hidden, a comparison left on "between" must not bring the second value back
    // into view.
    const bool shown = GetDlgItem(kCompareList)->IsWindowVisible() != 0;
    if (between)
        SetDlgItemText(kMiddleLabel, "与");
    Show({kMiddleLabel, kSecondValue, kBetweenLabel}, between && shown);
    m_firstValues.ResetContent();
    m_secondValues.ResetContent();
    m_firstValues.SetWindowText("0");
    m_secondValues.SetWindowText("0");
    if (m_condition.type < 0 || m_lines.GetCount() <= 1)
        return;
    m_editor.OfferOtherLines(true);
    m_firstValues.SetCurSel(0);
    m_secondValues.SetCurSel(0);
}

// What the boxes show gets into m_condition here and not as the user types, so code that needs the
// current values has to call this first.
void CDlgIndicatorSelStock::ReadEditor() {
    m_editor.ReadInto(m_condition);
}

void CDlgIndicatorSelStock::OnOK() {
    m_runName.Empty();
    Run();
}

// Builds the run and hands it over, or stops the one in progress. A combined condition in the
// panel comes first, then a saved one selected in the tree, then the single condition in the
// editor. When none is there the user is asked for one and the window stays open.
void CDlgIndicatorSelStock::Run() {
    // The program may have put "终止" on the button while a run of its own goes on: pressing it stops.
    CString caption;
    GetDlgItemText(IDOK, caption);
    if (caption == kIndicatorStopText) {
        SetDlgItemText(IDOK, kIndicatorRunText);
        ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::StopRun, 0);
        return;
    }
    auto run = std::make_unique<IndicatorPickRun>();
    // The request will point into the run it belongs to. Those pointers survive the hand-over, as
    // moving a unique_ptr leaves the object at its address.
    StockPickRequest& request = run->request;
    request = m_request;
    request.options = static_cast<WORD>((request.options & kKeptOptions) | PickCombinedCondition);
    request.single = nullptr;
    request.combined = nullptr;
    const UnionSelCondition* edited = m_panel->GetSafeHwnd() ? m_panel->GetCurUnion() : nullptr;
    const UnionSelCondition* saved = m_combinedItems.ConditionOf(Tree() ? Tree()->GetSelectedItem() : nullptr);
    if (edited && HoldsAnyCondition(*edited)) {
        run->combined.CopyFrom(edited);
        request.combined = &run->combined;
    } else if (m_condition.type == kKindCombinedCondition && saved) {
        run->combined.CopyFrom(saved);
        request.combined = &run->combined;
    } else if (m_condition.type == LowestValue || m_condition.type == kKindCombinedCondition) {
        // The bare "组合条件" root holds no condition to run with either.
        MessageBox(kNoConditionText, "提示", MB_OK | MB_ICONINFORMATION);
        return;
    } else {
        request.options |= PickSingleCondition;
        ReadEditor();
        run->single.CopyFrom(&m_condition);
        request.single = &run->single;
    }
    if (request.endDate == 0)
        request.endDate = TodayAsNumber();
    request.runCounter = 0;
    SetDlgItemText(kStockCount, "0");
    SetDlgItemText(kPickedCount, "");
    if (IsDlgButtonChecked(kExactRights))
        request.options |= kExactRightsOption;
    CopyStockAreas(m_range, run->range);
    run->name = m_runName;
    // The run belongs to the service from here on, so neither run nor request may be used
    // afterwards. The hand-over comes before the window ends, so the host sees the run's code
    // ahead of PickerClosed.
    StartIndicatorPick(m_host, std::move(run));
    EndWithResult(IDOK);
}

LRESULT CDlgIndicatorSelStock::OnCompileData(WPARAM code, LPARAM data) {
    switch (code) {
    case pick_code::RunNamed:
        if (data)
            m_runName = *reinterpret_cast<const CString*>(data);
        Run();
        return 0;
    case pick_code::AskRange:
        // Gives out the window's own list, not a copy; it is valid until the list is freed on
        // closing.
        return reinterpret_cast<LRESULT>(&m_range);
    case kRunCaptionBack:
        SetDlgItemText(IDOK, kIndicatorRunText);
        return 0;
    case kRunProgress:
        if (const auto* progress = reinterpret_cast<const SelectProgress*>(data)) {
            SetDlgItemInt(kStockCount, static_cast<UINT>(progress->total), FALSE);
            CString picked;
            GetDlgItemText(kPickedCount, picked);
            // A progress report fills the picked box while it is empty. Once a number is there,
            // later reports leave it alone, while kPickedNumber still replaces it.
            if (picked.IsEmpty())
                SetDlgItemInt(kPickedCount, static_cast<UINT>(progress->done), FALSE);
        }
        return 0;
    case kPickedNumber:
        SetDlgItemInt(kPickedCount, static_cast<UINT>(data), FALSE);
        return 0;
    default:
        return 0;
    }
}

void CDlgIndicatorSelStock::OnRange() {
    // The dialog works directly on m_range and m_request, so its result code is not looked at and
    // the text is refreshed however it ends.
    CDlgSetStockAndTime range(this, &m_range, &m_request);
    range.DoModal();
    ShowRangeText();
}

// Has three wordings for the period. With the history option, dates 20260105 and 20260210 show as
// "2026-1-5 至 2026-2-10", and a start date of 0 reads as every trading day up to the end; without
// the option no dates appear.
void CDlgIndicatorSelStock::ShowRangeText() {
    CString text;
    if ((m_request.options & kHistoryOption) && m_request.startDate != 0)
        text.Format("使用历史时段选股!\r\n选股时段为：%s 至 %s 止", DateText(m_request.startDate).GetString(),
                    DateText(m_request.endDate).GetString());
    else if (m_request.options & kHistoryOption)
        text.Format("使用历史时段选股!\r\n选股时段为：所有 交易日 至 %s 止", DateText(m_request.endDate).GetString());
    else
        text = "不使用历史时段选股!";
    text += "\r\n";
    // The default names are text for the user; m_range stays empty and is copied to the run that
    // way.
    text += m_range.GetSize() > 0 ? JoinAreaNames(m_range) : CString(kDefaultRangeText);
    SetDlgItemText(kRangeText, text);
}

// Starts nothing itself: the host gets this object's address, and RunNamed in OnCompileData is the
// code that starts a run under a given name.
void CDlgIndicatorSelStock::OnToBlock() {
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::ToBlock, reinterpret_cast<LPARAM>(this));
}

void CDlgIndicatorSelStock::OnFind() {
    // Kind 1 keeps the search to indicators, and m_find is the slot that prevents a second search
    // window.
    OpenFormulaSearch(this, 1, m_find);
}

void CDlgIndicatorSelStock::OnBeforeCancel() {
    m_combinedItems.SaveUnchanged();
    FreeStockAreas(m_range);
}

// On WM_DESTROY the child windows still exist, so the items are freed before the tree goes.
void CDlgIndicatorSelStock::OnDestroy() {
    m_combinedItems.Free();
    CZovBaseDialog::OnDestroy();
}

void CDlgIndicatorSelStock::OnAfterDestroy() {
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::PickerClosed, 0);
}
