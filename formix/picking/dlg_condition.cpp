/*
 * Builds the condition picking window and keeps its controls in step with the tree. A selection in
 * the tree arrives as a message, OnTreeSelection resets the current condition and passes the data
 * to one of the Choose methods, and that method fills m_condition and shows the controls its kind
 * needs. Start-up and dragged formulas enter the same path at ChooseFormula. Saved combined
 * conditions are held by m_combinedItems, and their edits go through a modal editor and are saved
 * straight after it is confirmed. The run later reads m_condition, the tree's selection and
 * m_request, so these must agree with what is on screen.
 */
#include "formix/picking/dlg_condition.h"

#include "formix/picking/condition_field_names.h"
#include "formix/picking/dialog_items.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/dlg_set_stock_and_time.h"
#include "formix/picking/dlg_union_con_sel_stock.h"
#include "formix/picking/dragged_formula.h"
#include "formix/picking/picking_codes.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/host_field_dictionary.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kComboStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// Unlike kComboStyle, this style leaves the edit part open for typing, so a value can be a number
// as well as a listed entry.
constexpr DWORD kValueStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kPushStyle = WS_VISIBLE | WS_TABSTOP;

// Several controls overlap on purpose, because the selection decides which of them are visible.
// kUnionFrame has no WS_VISIBLE and is never shown by this window: it only marks the rectangle
// that the combined condition's text takes over in OnInitDialog, which is why kUnionText has a
// small placeholder size here.
const platform::DialogResource conditionTemplate(TerminalDialogTable(
    CDlgCondition::kTemplate, "综合选股", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME,
    363, 237,
    {
        {CDlgCondition::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 150, 200},
        {CDlgCondition::kTopLabel, "Static", "", WS_VISIBLE, 162, 5, 195, 10},
        {CDlgCondition::kPeriodLabel, "Static", "分析周期", WS_VISIBLE, 162, 22, 40, 10},
        {CDlgCondition::kPeriodList, "ComboBox", "", kComboStyle, 205, 20, 70, 120},
        {CDlgCondition::kLineLabel, "Static", "指标线", WS_VISIBLE, 162, 40, 40, 10},
        {CDlgCondition::kLineList, "ComboBox", "", kComboStyle, 205, 38, 150, 120},
        {CDlgCondition::kMeetLabel, "Static", "满足下面条件", WS_VISIBLE, 162, 58, 60, 10},
        {CDlgCondition::kCompareList, "ComboBox", "", kComboStyle, 162, 72, 45, 100},
        {CDlgCondition::kFirstValue, "ComboBox", "", kValueStyle, 210, 72, 60, 100},
        {CDlgCondition::kMiddleLabel, "Static", "与", WS_VISIBLE, 273, 74, 10, 10},
        {CDlgCondition::kSecondValue, "ComboBox", "", kValueStyle, 285, 72, 50, 100},
        {CDlgCondition::kBetweenLabel, "Static", "之间", WS_VISIBLE, 338, 74, 20, 10},
        {CDlgCondition::kUnionFrame, "Static", "", 0, 162, 20, 195, 80},
        {CDlgCondition::kUnionText, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 162, 20, 60, 20},
        {CDlgCondition::kEditFormula, "Button", "修改公式&X", kPushStyle, 162, 110, 60, 14},
        {CDlgCondition::kEditParameters, "Button", "修改参数&C", kPushStyle, 227, 110, 60, 14},
        {CDlgCondition::kNotes, "Button", "用法注释&Y", kPushStyle, 292, 110, 60, 14},
        {CDlgCondition::kNewUnion, "Button", "新建组合&N", kPushStyle, 162, 128, 60, 14},
        {CDlgCondition::kChangeUnion, "Button", "修改组合&G", kPushStyle, 227, 128, 60, 14},
        {CDlgCondition::kStatusLine, "Static", "", WS_VISIBLE, 5, 210, 353, 10},
        {CDlgCondition::kProgress, "msctls_progress32", "", 0, 5, 222, 353, 10},
        {CDlgCondition::kFindFormula, "Button", "查找公式&F", kPushStyle, 162, 150, 60, 14},
        {IDOK, "Button", "执行选股&Z", kPushStyle | BS_DEFPUSHBUTTON, 227, 150, 60, 14},
        {CDlgCondition::kSettings, "Button", "设置&S...", kPushStyle, 292, 150, 60, 14},
        {CDlgCondition::kToBlock, "Button", "选股至板块&B", kPushStyle, 162, 170, 60, 14},
        {CDlgCondition::kUpdateData, "Button", "更新行情数据&U", kPushStyle, 227, 170, 60, 14},
        {IDCANCEL, "Button", "退出&T", kPushStyle, 292, 170, 60, 14},
    }));

// Period codes start at 1 while combo box entries start at 0, so the code is lowered by one when
// selecting: code 6 is entry 5.
constexpr int kDayPeriodCode = 6;

// The controls whose visibility depends on the selection. They are hidden together before a Choose
// method shows its own subset, so a control that such a method shows must also be listed here, or
// it would stay on screen after the next selection.
constexpr int kConditionControls[] = {
    CDlgCondition::kTopLabel,     CDlgCondition::kPeriodLabel,  CDlgCondition::kPeriodList,
    CDlgCondition::kLineLabel,    CDlgCondition::kLineList,     CDlgCondition::kMeetLabel,
    CDlgCondition::kCompareList, CDlgCondition::kFirstValue,   CDlgCondition::kMiddleLabel,
    CDlgCondition::kSecondValue,  CDlgCondition::kBetweenLabel, CDlgCondition::kUnionText,
    CDlgCondition::kNewUnion,     CDlgCondition::kChangeUnion};

} // namespace

IMPLEMENT_DYNAMIC(CDlgCondition, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgCondition, CZovBaseDialog)
ON_MESSAGE(kTreeSelectionNotice, &CDlgCondition::OnTreeSelection)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgCondition::OnCompileData)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgCondition::OnDragData)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgCondition::OnCommData)
ON_CONTROL(CBN_SELCHANGE, CDlgCondition::kCompareList, &CDlgCondition::OnOperatorChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgCondition::kLineList, &CDlgCondition::OnOperatorChanged)
ON_COMMAND(CDlgCondition::kSettings, &CDlgCondition::OnSettings)
ON_COMMAND(CDlgCondition::kToBlock, &CDlgCondition::OnToBlock)
ON_COMMAND(CDlgCondition::kUpdateData, &CDlgCondition::OnUpdateData)
ON_COMMAND(CDlgCondition::kEditFormula, &CDlgCondition::OnEditFormula)
ON_COMMAND(CDlgCondition::kNewUnion, &CDlgCondition::OnNewUnion)
ON_COMMAND(CDlgCondition::kFindFormula, &CDlgCondition::OnFindFormula)
ON_COMMAND(CDlgCondition::kChangeUnion, &CDlgCondition::OnChangeUnion)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgCondition::CDlgCondition(CWnd* pParent, BYTE mode, HWND host, LPCSTR preselected)
    : CZovBaseDialog(kTemplate, pParent), m_mode(mode), m_host(host),
      m_preselected(preselected ? preselected : "") {}

// The areas in m_range are released by hand. The settings dialog, the request and the host are
// only lent pointers to the list.
CDlgCondition::~CDlgCondition() {
    FreeStockAreas(m_range);
}

// Attaches the combo box members to their windows. m_editor was constructed with these same
// members, so it can't fill a list before this has run.
void CDlgCondition::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kPeriodList, m_periods);
    DDX_Control(pDX, kLineList, m_lines);
    DDX_Control(pDX, kCompareList, m_operators);
    DDX_Control(pDX, kFirstValue, m_firstValues);
    DDX_Control(pDX, kSecondValue, m_secondValues);
    DDX_Control(pDX, kProgress, m_progress);
}

// The base call comes first because it attaches the controls used below. Hiding and disabling come
// before the first selection, since the selection handlers are what show and enable controls
// again.
BOOL CDlgCondition::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    FillPeriodNames(m_periods.GetSafeHwnd());
    m_settings = ReadPickingSettings(m_range);
    m_request.options = m_settings.options;
    m_request.startDate = m_settings.startDate;
    m_request.endDate = m_settings.endDate;
    // The window rectangle is in screen coordinates, while MoveWindow on a child expects the
    // parent's client coordinates, hence the conversion between the two calls.
    CRect frame;
    GetDlgItem(kUnionFrame)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    GetDlgItem(kUnionText)->MoveWindow(&frame);
    PrepareTree();
    // Picking into a block is offered in picking mode only; a ranking has no use for the button.
    ShowControls({kToBlock}, m_mode == kModePicking);
    HideConditionControls();
    EnableFormulaButtons(false);
    SelectFirstLeaf();
    SetDlgItemText(kStatusLine, "选股在盘后下载的日线中进行，请确保数据完整!");
    CValue* value = nullptr;
    CMapVariabile* formulas = GetGlobalTable(kFormulaTable);
    // A preselected name replaces the first leaf only if it is found in the formula table, holds
    // an expression and can be selected in the tree. If one of these fails, the selection made
    // above stays.
    if (!m_preselected.IsEmpty() && formulas && LookupFormulaAnyKind(formulas, m_preselected, value) &&
        Tree())
        if (CExpression* formula = value->GetExpression())
            if (Tree()->SelectFormula(formula))
                ChooseFormula(formula);
    return TRUE;
}

// Fills the window's own tree with copies from the manager's trees, one for each formula kind. In
// picking mode it then adds the roots for combined conditions and for dictionary fields and loads
// the saved combined conditions. Without a manager the copying is skipped but the two roots are
// still added.
void CDlgCondition::PrepareTree() {
    CTreeCtrlFormula* tree = Tree();
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!tree)
        return;
    tree->ShowWithManager(manager);
    if (manager) {
        const BYTE all[] = {1, 2, 4, 8};
        for (BYTE kind : all) {
            // A ranking orders instruments by the value of an indicator line, so only kind 1, the
            // indicators, is copied.
            if (m_mode == kModeRanking && kind != 1)
                continue;
            if (CTreeCtrlFormula* source = manager->FindTreeByTitle(TitleOfKind(kind)))
                tree->CopyFrom(source, CExpTabCtrl::CopyOptionsOf(0), 0);
        }
    }
    // Ranking mode stops here, so the combined conditions are not loaded and m_tabs is not given
    // them.
    if (m_mode == kModeRanking)
        return;
    tree->InsertSpecialRoot(kKindCombinedCondition);
    tree->InsertSpecialRoot(kCurrentPickingKind);
    m_combinedItems.Load(tree);
    m_tabs.SetCombinedItems(&m_combinedItems);
}

// The new condition belongs to the unique_ptr while the editor is open, so cancelling, or
// confirming without a named condition, frees it. Only release() in the Add call hands it over to
// m_combinedItems.
void CDlgCondition::OnNewUnion() {
    if (!m_combinedItems.Root())
        return;
    auto condition = std::make_unique<UnionSelCondition>();
    CDlgUnionConSelStock editor(this);
    editor.SetCondition(condition.get(), true);
    if (editor.DoModal() != IDOK)
        return;
    if (HasNamedCondition(*condition))
        m_combinedItems.Add(condition.release());
    m_combinedItems.Save();
}

// The editor works on the stored condition itself, not on a copy. After OK the item's text and the
// description are therefore refreshed from the same object, in case the name or the parts have
// changed.
void CDlgCondition::OnChangeUnion() {
    CTreeCtrlFormula* tree = Tree();
    HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
    UnionSelCondition* condition = m_combinedItems.ConditionOf(item);
    if (!condition)
        return;
    CDlgUnionConSelStock editor(this);
    editor.SetCondition(condition, false);
    if (editor.DoModal() != IDOK)
        return;
    if (HasNamedCondition(*condition)) {
        tree->SetItemText(item, condition->name);
        SetDlgItemText(kUnionText, DescribePickingUnion(condition));
    } else {
        // Nothing left to pick with: the item and the condition go.
        m_combinedItems.Remove(item);
    }
    m_combinedItems.Save();
}

// Follows the first child at each level until an item has none. A first root without children is
// selected itself, and an empty tree is left without a selection.
void CDlgCondition::SelectFirstLeaf() {
    CTreeCtrlFormula* tree = Tree();
    if (!tree)
        return;
    HTREEITEM item = tree->GetRootItem();
    while (item && tree->GetChildItem(item))
        item = tree->GetChildItem(item);
    if (item)
        tree->SelectItem(item);
}

void CDlgCondition::ShowControls(std::initializer_list<int> ids, bool show) {
    ShowDialogItems(*this, ids, show);
}

void CDlgCondition::HideConditionControls() {
    ShowDialogItems(*this, kConditionControls, false);
}

void CDlgCondition::EnableFormulaButtons(bool enable) {
    for (int id : {kEditFormula, kEditParameters, kNotes})
        GetDlgItem(id)->EnableWindow(enable);
}

// The type is reset before the kind is looked at. LowestValue means that nothing usable is chosen:
// it remains for an unknown kind, a null formula or a group that ChooseGroup doesn't recognise,
// and OnOK then refuses to run.
LRESULT CDlgCondition::OnTreeSelection(WPARAM kind, LPARAM data) {
    m_condition.type = LowestValue;
    if (kind == kSelectionConditionFormula)
        ChooseFormula(reinterpret_cast<CExpression*>(data));
    else if (kind == kSelectionOther)
        ChooseGroup(reinterpret_cast<const CTreeGroup*>(data));
    else if (kind == kSelectionCombinedCondition)
        ChooseCombined(reinterpret_cast<const CTreeGroup*>(data));
    return 0;
}

// Shows the controls for one formula. The controls are hidden even when the formula is null, so
// nothing of the previous selection stays visible.
void CDlgCondition::ChooseFormula(CExpression* formula) {
    HideConditionControls();
    if (!formula)
        return;
    // This must come before the switch: OnTreeSelection has reset the type, so the cases rely on
    // what TakeFormula puts into m_condition.
    m_editor.TakeFormula(m_condition, formula);
    m_periods.SetCurSel(kDayPeriodCode - 1);
    ShowControls({kTopLabel, kPeriodLabel, kPeriodList}, true);
    switch (m_condition.type) {
    case 1:
        SetDlgItemText(kTopLabel, m_mode == kModeRanking ? "按下面条件对指标进行排序:"
                                                         : "选出技术指标数值满足下列条件的股票:");
        SetDlgItemText(kLineLabel, "指标线");
        m_editor.FillLines(formula);
        ShowControls({kLineLabel, kLineList}, true);
        // A ranking compares with nothing, so the operator and value controls stay hidden in that
        // mode.
        if (m_mode == kModePicking) {
            // The compare list has to be shown before OnOperatorChanged is called, because that
            // method reads the list's visibility to decide on the second value.
            ShowControls({kMeetLabel, kCompareList, kFirstValue}, true);
            OnOperatorChanged();
        }
        break;
    case 2:
        SetDlgItemText(kTopLabel, "选出满足下列条件的股票:");
        break;
    case 4:
        SetDlgItemText(kTopLabel, "选出交易系统发出以下信号的股票:");
        break;
    case 8:
        SetDlgItemText(kTopLabel, "选出五彩Ｋ线发出指示的股票:");
        break;
    default:
        break;
    }
    // Reached for each non-null formula, also for a type without a case above. ChooseGroup and
    // ChooseCombined disable these buttons again, since they have no single formula to edit.
    EnableFormulaButtons(true);
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        manager->RefreshShownNotes(formula);
}

// The two special roots are told apart by their displayed title, so the titles must equal the
// constants compared here. A group with another title gets no controls and leaves the type at
// LowestValue.
void CDlgCondition::ChooseGroup(const CTreeGroup* group) {
    HideConditionControls();
    if (!group || !Tree())
        return;
    const CString title = Tree()->GetItemText(group->item);
    if (title == kTitleCombinedConditions) {
        m_condition.type = kKindCombinedCondition;
        m_condition.formulaName = kTitleCombinedConditions;
        ShowControls({kNewUnion}, true);
    } else if (title == kCurrentPickingRoot) {
        m_condition.type = kFieldConditionKind;
        m_condition.formulaName = kCurrentPickingRoot;
        SetDlgItemText(kTopLabel, "选出财务指标满足条件的股票:");
        SetDlgItemText(kLineLabel, "财务指标");
        // The line list serves as the field list here, which is why its label was changed above;
        // ChooseFormula sets the label back for indicators.
        m_editor.FillFields(true);
        m_editor.FillCompares(kFieldCompareCount);
        // The period list stays hidden for fields, but is set to the day entry so that a period
        // chosen for an earlier formula doesn't linger in it.
        m_periods.SetCurSel(kDayPeriodCode - 1);
        ShowControls({kTopLabel, kLineLabel, kLineList, kMeetLabel, kCompareList, kFirstValue}, true);
        OnOperatorChanged();
    }
    EnableFormulaButtons(false);
}

// Only the description and the type are set here. OnOK copies the condition itself from the
// selected tree item when the run starts. Without a condition the description is empty.
void CDlgCondition::ChooseCombined(const CTreeGroup* group) {
    HideConditionControls();
    EnableFormulaButtons(false);
    m_condition.type = kKindCombinedCondition;
    const auto* condition =
        group && group->value ? static_cast<const UnionSelCondition*>(group->value->GetData()) : nullptr;
    SetDlgItemText(kTopLabel, "选出满足下列组合条件的股票:");
    SetDlgItemText(kUnionText, DescribePickingUnion(condition));
    ShowControls({kTopLabel, kUnionText, kNewUnion, kChangeUnion}, true);
}

// Runs for a new operator, for a new line and after a selection fills the lists. The second value
// and its two labels appear only for the "between" operator, and only while the compare list
// itself is visible.
void CDlgCondition::OnOperatorChanged() {
    const bool between = m_operators.GetCurSel() == kBetweenCompare;
    if (between)
        SetDlgItemText(kMiddleLabel, "与");
    const bool shown = GetDlgItem(kCompareList)->IsWindowVisible() != 0;
    ShowControls({kMiddleLabel, kSecondValue, kBetweenLabel}, between && shown);
    // Resetting a drop-down combo box also clears its edit part, so a value typed for the previous
    // line or operator is lost here.
    m_firstValues.ResetContent();
    m_secondValues.ResetContent();
    // These types have no indicator lines to compare with, so the value boxes stay empty for
    // typing.
    if (m_condition.type == kKindCombinedCondition || m_condition.type == kFieldConditionKind ||
        m_condition.type == LowestValue)
        return;
    m_editor.OfferOtherLines(true);
}

void CDlgCondition::OnEditFormula() {
    if (Tree())
        Tree()->SendMessage(WM_COMMAND, kCmdModifyFormula, 0);
}

// The search is limited to indicators in ranking mode, matching the tree, which holds no other
// kind there.
void CDlgCondition::OnFindFormula() {
    OpenFormulaSearch(this, m_mode == kModeRanking ? 1 : CDlgFormulaFind::kAllKinds, m_find);
}

// The dialog gets pointers to this window's own range and request, so what it writes there is seen
// by the next run without copying back.
void CDlgCondition::OnSettings() {
    CDlgSetStockAndTime settings(this, &m_range, &m_request);
    settings.DoModal();
}

void CDlgCondition::OnToBlock() {
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::ToBlock, reinterpret_cast<LPARAM>(this));
}

// A dropped formula goes straight to ChooseFormula, without the type reset that OnTreeSelection
// does first.
LRESULT CDlgCondition::OnDragData(WPARAM code, LPARAM data) {
    return TakeDraggedFormula(Tree(), code, data, [this](CExpression* formula) { ChooseFormula(formula); });
}

void CDlgCondition::OnBeforeCancel() {
    m_combinedItems.SaveUnchanged();
}

// WM_DESTROY reaches the dialog before its child windows are destroyed, so the tree still exists
// while the combined items are freed.
void CDlgCondition::OnDestroy() {
    m_combinedItems.Free();
    CZovBaseDialog::OnDestroy();
}

void CDlgCondition::OnAfterDestroy() {
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::PickerClosed, 0);
}
