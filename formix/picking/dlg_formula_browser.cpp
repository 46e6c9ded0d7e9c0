/*
 * This code runs a dialog in which the user chooses a formula from copies of the manager's trees.
 * In pick mode the choice is handed to whoever made the request, by a window message or by writing
 * a pointer; in condition mode the dialog edits m_condition, a selection condition of its own.
 * OnInitDialog fills the tree by mode, and tree notices, drops and the starting condition then
 * lead to ChooseFormula or ChooseFieldRoot, which decide the visible controls. OnOK reads the tree
 * selection in pick mode, but m_condition and the controls in condition mode. The mode must
 * therefore be set, through EditCondition, before the window opens.
 */
#include "formix/picking/dlg_formula_browser.h"

#include "formix/picking/condition_field_names.h"
#include "formix/picking/dialog_items.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/picking/dragged_formula.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/library_host_window.h"
#include "formix/tree/tree_group.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/condition_texts.h"
#include "common/formula/express_request.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kBrowserComboStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// The value boxes use CBS_DROPDOWN so that a number can be typed or a line chosen; the other lists
// allow only a choice.
constexpr DWORD kBrowserValueStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

// The height of a combo box here includes its opened list, hence 100 or 120 for a single-line
// control. kEditFormula and kNotes share one rectangle and both start hidden, so at most one of
// them should be shown at a time. kSpriteArea only marks the place where m_sprite is created.
const platform::DialogResource browserTemplate(TerminalDialogTable(
    CDlgFormulaBrowser::kTemplate, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 360, 220,
    {
        {CDlgFormulaBrowser::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 150, 210},
        {CDlgFormulaBrowser::kFrame, "Static", "", WS_VISIBLE | SS_ETCHEDFRAME, 160, 5, 195, 95},
        {CDlgFormulaBrowser::kPeriodLabel, "Static", "分析周期", WS_VISIBLE, 165, 12, 40, 10},
        {CDlgFormulaBrowser::kPeriodList, "ComboBox", "", kBrowserComboStyle, 208, 10, 70, 120},
        {CDlgFormulaBrowser::kLineLabel, "Static", "", WS_VISIBLE, 165, 30, 40, 10},
        {CDlgFormulaBrowser::kLineList, "ComboBox", "", kBrowserComboStyle, 208, 28, 140, 120},
        {CDlgFormulaBrowser::kMeetLabel, "Static", "满足下面条件", WS_VISIBLE, 165, 48, 60, 10},
        {CDlgFormulaBrowser::kCompareList, "ComboBox", "", kBrowserComboStyle, 165, 62, 45, 100},
        {CDlgFormulaBrowser::kFirstValue, "ComboBox", "", kBrowserValueStyle, 213, 62, 55, 100},
        {CDlgFormulaBrowser::kMiddleLabel, "Static", "", WS_VISIBLE, 270, 64, 40, 10},
        {CDlgFormulaBrowser::kSecondValue, "ComboBox", "", kBrowserValueStyle, 290, 62, 40, 100},
        {CDlgFormulaBrowser::kBetweenLabel, "Static", "之间", WS_VISIBLE, 333, 64, 20, 10},
        {0, "Static", "在此修改公式参数:", WS_VISIBLE, 160, 105, 100, 10},
        {CDlgFormulaBrowser::kSpriteArea, "Static", "", WS_VISIBLE, 160, 117, 195, 75},
        {CDlgFormulaBrowser::kFind, "Button", "查找&F", WS_VISIBLE | WS_TABSTOP, 160, 200, 45, 14},
        {CDlgFormulaBrowser::kEditFormula, "Button", "修改&U", WS_TABSTOP, 210, 200, 45, 14},
        {CDlgFormulaBrowser::kNotes, "Button", "注释&E", WS_TABSTOP, 210, 200, 45, 14},
        {IDOK, "Button", "确定&Q", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 260, 200, 45, 14},
        {IDCANCEL, "Button", "取消&T", WS_VISIBLE | WS_TABSTOP, 310, 200, 45, 14},
    }));

// Every choice first hides this whole set and then shows what the new formula needs. A control
// shown for one kind of formula has to be listed here, or it would stay visible for the next.
constexpr int kBrowserConditionControls[] = {
    CDlgFormulaBrowser::kPeriodLabel, CDlgFormulaBrowser::kPeriodList,   CDlgFormulaBrowser::kLineLabel,
    CDlgFormulaBrowser::kLineList,    CDlgFormulaBrowser::kMeetLabel,    CDlgFormulaBrowser::kCompareList,
    CDlgFormulaBrowser::kFirstValue,  CDlgFormulaBrowser::kMiddleLabel,  CDlgFormulaBrowser::kSecondValue,
    CDlgFormulaBrowser::kBetweenLabel, CDlgFormulaBrowser::kEditFormula, CDlgFormulaBrowser::kNotes};

// The request's type: kind bits, the form of the hand-back, pick (0x700) or write-back (0x800).
constexpr int kKindBits = 0xF;
// As an example, type 0x721 is a pick (0x700) in form 0x20 for formulas of kind 1.
constexpr int kFormBits = 0xF0;
constexpr int kPickRequest = 0x700;
constexpr int kWriteBackRequest = 0x800;
constexpr int kDragForm = 0x10;
constexpr int kCompileDataForm = 0x20;
constexpr int kSecondCompileDataForm = 0x30;
// Tree copy flags of the pick mode.
constexpr int kPickCopyFlags = 0x10000;
// This value already contains 0x10000 and 0x80000, so a large parameter adds nothing to it.
constexpr int kDragFormCopyFlags = 0x90008;
constexpr int kLargeParamCopyFlag = 0x80000;
constexpr int kAllKindsCopyFlags = 0x20000;
// The flag is for values above this one: 0x1000000 sets it, 0xFFFFFF does not.
constexpr int kLargeParam = 0xFFFFFF;
constexpr int kConditionCopyFlags = 0x10000;

// "Compile Drag Data" and "Compile Data" codes a pick is handed back with.
constexpr WPARAM kDragPickedFormula = 0x1004;
constexpr WPARAM kDragChosenFormula = 0x1003;
constexpr WPARAM kPickedCode = 29870;
constexpr WPARAM kSecondPickedCode = 29871;
// What a cancelled pick of the two "Compile Data" forms sends instead of a formula.
constexpr LPARAM kPickCancelled = -12;

constexpr char kNoFormulaText[] = " 请选择一个公式! ";
constexpr char kNoFormulaCaption[] = " 提示 ";
constexpr char kConditionCaption[] = "选择条件";
// Comparisons 6 and 7 compare after a number of periods; the list offers only six entries.
constexpr int kCrossAfterPeriods = 6;
constexpr int kBreakAfterPeriods = 7;

// One of the three pick bits is enough. A write-back type such as 0x820 has none of them and fails
// the test although its form bits match.
bool IsPickForm(int type, int form) {
    return (type & kPickRequest) && (type & kFormBits) == form;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgFormulaBrowser, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgFormulaBrowser, CZovBaseDialog)
ON_MESSAGE(kTreeSelectionNotice, &CDlgFormulaBrowser::OnTreeSelection)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgFormulaBrowser::OnDragData)
ON_CONTROL(CBN_SELCHANGE, CDlgFormulaBrowser::kCompareList, &CDlgFormulaBrowser::OnCompareChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgFormulaBrowser::kLineList, &CDlgFormulaBrowser::OnCompareChanged)
ON_COMMAND(CDlgFormulaBrowser::kFind, &CDlgFormulaBrowser::OnFind)
ON_COMMAND(CDlgFormulaBrowser::kEditFormula, &CDlgFormulaBrowser::OnEditFormula)
ON_COMMAND(CDlgFormulaBrowser::kNotes, &CDlgFormulaBrowser::OnNotes)
END_MESSAGE_MAP()

CDlgFormulaBrowser::CDlgFormulaBrowser(CWnd* pParent, ExpressRequest* request)
    : CZovBaseDialog(kTemplate, pParent), m_request(request),
      m_target(request && request->args[1]
                   ? reinterpret_cast<HWND>(static_cast<INT_PTR>(request->args[1]))
                   : LibraryHostWindow()) {}

// The dialog works on a copy, so a cancelled edit leaves the caller's condition as it was.
void CDlgFormulaBrowser::EditCondition(const SingleSelCondition& condition) {
    m_mode = kModeCondition;
    m_condition.CopyFrom(&condition);
}

void CDlgFormulaBrowser::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kPeriodList, m_periods);
    DDX_Control(pDX, kLineList, m_lines);
    DDX_Control(pDX, kCompareList, m_compares);
    DDX_Control(pDX, kFirstValue, m_firstValues);
    DDX_Control(pDX, kSecondValue, m_secondValues);
}

BOOL CDlgFormulaBrowser::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The base call above has to come first, because m_periods must be attached to its control
    // before it can be filled.
    FillPeriodNames(m_periods.GetSafeHwnd());
    CRect area;
    GetDlgItem(kSpriteArea)->GetWindowRect(&area);
    // GetWindowRect answers in screen coordinates, while a child window is placed in client
    // coordinates.
    ScreenToClient(&area);
    m_sprite.Create(WS_CHILD | WS_VISIBLE, area, this, kSpriteId);
    if (CTreeCtrlFormula* tree = Tree())
        tree->ShowWithManager(FormulaTreeManager());
    // This stands after the creation of m_sprite, which it hides, and before the trees are filled,
    // because SelectStartingCondition shows controls again.
    HideConditionControls();
    if (m_mode == kModePick)
        CopyPickTrees();
    else
        CopyConditionTrees();
    return TRUE;
}

void CDlgFormulaBrowser::CopyPickTrees() {
    const int type = m_request ? m_request->type : 0;
    // The request's data points to a pointer to the caption text. When either pointer is null or
    // the text is empty, the caption stays as it is.
    if (m_request && m_request->data)
        if (const char* text = *static_cast<const char* const*>(m_request->data); text && *text)
            SetWindowText(text);
    int flags = kPickCopyFlags;
    if (IsPickForm(type, kDragForm)) {
        flags = kDragFormCopyFlags;
        m_tabs.DeleteAllItems();
    }
    const int param = m_request ? m_request->args[0] : 0;
    if (param > kLargeParam)
        flags |= kLargeParamCopyFlag;
    CTreeCtrlFormula* tree = Tree();
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!tree || !manager)
        return;
    const int kinds = type & kKindBits;
    // Without kind bits every tree is copied; the tree is emptied before the first only, or each
    // copy would take the place of the one before.
    int allKindsFlags = kAllKindsCopyFlags;
    // With kind bits 3, for example, trees 1 and 2 are copied and 4 and 8 skipped; with 0 none is
    // skipped.
    for (BYTE kind : {1, 2, 4, 8}) {
        if (kinds && !(kinds & kind))
            continue;
        CTreeCtrlFormula* source = manager->FindTreeByTitle(TitleOfKind(kind));
        if (!source)
            continue;
        if (kinds) {
            tree->CopyFrom(source, flags, param);
        } else {
            tree->CopyFrom(source, allKindsFlags, 0);
            // The flag is dropped only after a tree has really been copied. If the tree of kind 1
            // is not found, the next one found still empties the old content.
            allKindsFlags = 0;
        }
    }
    // kinds can be non-zero only when there is a request, so m_request needs no test of its own
    // here.
    if (kinds && m_request->owner)
        tree->SelectFormula(static_cast<CExpression*>(m_request->owner));
}

void CDlgFormulaBrowser::CopyConditionTrees() {
    SetWindowText(kConditionCaption);
    CTreeCtrlFormula* tree = Tree();
    if (!tree)
        return;
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        for (BYTE kind : {1, 2, 4, 8})
            if (CTreeCtrlFormula* source = manager->FindTreeByTitle(TitleOfKind(kind)))
                tree->CopyFrom(source, kConditionCopyFlags, 0);
    // The field root and the copied trees must be in place before the next call, which looks up
    // its starting item among them.
    tree->InsertSpecialRoot(kCurrentPickingKind);
    SelectStartingCondition();
}

// The condition's formula (or the field root) is selected and the editor shows the condition.
void CDlgFormulaBrowser::SelectStartingCondition() {
    // ChooseFormula and ChooseFieldRoot overwrite m_condition, so the wanted line, comparison,
    // values and period are kept in this copy and put back into the controls afterwards.
    SingleSelCondition start;
    start.CopyFrom(&m_condition);
    if (start.type == kFieldConditionKind) {
        if (HTREEITEM root = Tree()->FindRoot(kCurrentPickingRoot))
            Tree()->SelectItem(root);
        // The call is made outright, so the field controls get filled whether or not SelectItem
        // leads to a selection notice.
        ChooseFieldRoot();
    } else if (start.type == 1 || start.type == 2 || start.type == 4 || start.type == 8) {
        CValue* value = nullptr;
        CMapVariabile* formulas = GetGlobalTable(kFormulaTable);
        // A formula is identified by name and kind together. The result is null when the table,
        // the entry or its value is missing.
        CExpression* formula = formulas && LookupFormula(formulas, start.formulaName, static_cast<BYTE>(start.type),
                                                         value) && value
                                   ? value->GetExpression()
                                   : nullptr;
        // When the condition names a formula that can't be found, nothing is selected and the
        // editing controls stay hidden.
        if (!formula)
            return;
        Tree()->SelectFormula(formula);
        ChooseFormula(formula);
    } else {
        return;
    }
    // Field conditions store an id, but the list shows names, so the id is translated before the
    // search.
    const CString line =
        start.type == kFieldConditionKind ? FieldNameOfLine(start.lineName) : start.lineName;
    // An empty line name means the first line and is looked up under the entry that stands for it.
    // If the text isn't found, the selection is left alone.
    const int lineIndex = m_lines.FindStringExact(-1, line.IsEmpty() ? CString(kFirstLineEntry) : line);
    if (lineIndex >= 0)
        m_lines.SetCurSel(lineIndex);
    // Kind 255 is no list position, so the comparison already selected is kept.
    if (start.compare.kind != 255)
        m_compares.SetCurSel(start.compare.kind);
    // SetCurSel sends no CBN_SELCHANGE, so the table is applied by hand. It must come before the
    // operands are set, because it resets both value boxes and would wipe their text.
    ApplyCompareTable();
    m_firstValues.SetWindowText(start.compare.operand1);
    m_secondValues.SetWindowText(start.compare.operand2);
    // ChooseFormula has set the period to the daily one, so the stored period can only be selected
    // after it.
    m_editor.SelectPeriod(start.period);
}

void CDlgFormulaBrowser::Show(std::initializer_list<int> ids, bool show) {
    ShowDialogItems(*this, ids, show);
}

void CDlgFormulaBrowser::HideConditionControls() {
    ShowDialogItems(*this, kBrowserConditionControls, false);
    // The sprite is created at run time and is not in the control table, so it is hidden
    // separately.
    m_sprite.ShowWindow(SW_HIDE);
}

LRESULT CDlgFormulaBrowser::OnTreeSelection(WPARAM kind, LPARAM data) {
    if (kind == kSelectionConditionFormula) {
        ChooseFormula(reinterpret_cast<CExpression*>(data));
    } else if (kind == kSelectionOpenFormula && data) {
        // A request to open a formula is not handled here but passed on to the manager's window
        // with the same notice.
        if (IFormulaTreeManager* manager = FormulaTreeManager())
            manager->ManagerWindow()->SendMessage(kTreeSelectionNotice, kSelectionOpenFormula, data);
    } else if (kind == kSelectionOther && m_mode == kModeCondition) {
        const auto* group = reinterpret_cast<const CTreeGroup*>(data);
        // The field root holds no formula, so it is recognised by its text. It is inserted in
        // condition mode only, hence the mode test above.
        if (group && Tree() && Tree()->GetItemText(group->item) == kCurrentPickingRoot)
            ChooseFieldRoot();
    }
    return 0;
}

// A null formula just hides everything. Pick mode skips the condition part and shows only the
// notes button and the formula's text.
void CDlgFormulaBrowser::ChooseFormula(CExpression* formula) {
    HideConditionControls();
    if (!formula)
        return;
    if (m_mode == kModeCondition) {
        // TakeFormula comes first because the type tested below is that of the condition it fills.
        // Each newly chosen formula starts again from the daily period.
        m_editor.TakeFormula(m_condition, formula);
        m_editor.SelectPeriod(kConditionDayPeriod);
        Show({kPeriodLabel, kPeriodList}, true);
        if (m_condition.type == 1) {
            SetDlgItemText(kLineLabel, "指标线");
            m_editor.FillLines(formula);
            // The lines are filled and the compare list shown before ApplyCompareTable runs,
            // because that method counts the lines and tests whether the list is visible.
            Show({kLineLabel, kLineList, kMeetLabel, kCompareList, kFirstValue}, true);
            ApplyCompareTable();
        } else if (m_condition.type == 4) {
            SetDlgItemText(kLineLabel, "发出");
        }
    }
    Show({kNotes}, true);
    m_sprite.ShowWindow(SW_SHOW);
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        manager->RefreshShownNotes(formula);
    if (!formula->description.IsEmpty()) {
        m_sprite.SetText(formula->description, formula->GetParamMap(), FALSE);
    } else {
        CStringArray& lines = formula->GetCalcParamPrompt();
        // One prompt line or none counts as no text. Clear is needed then, or the text of the
        // formula chosen before would remain.
        if (lines.GetSize() > 1)
            m_sprite.SetLines(&lines, formula->GetParamMap(), FALSE);
        else
            m_sprite.Clear();
    }
}

// There is no formula to take the condition from, so type and name are written directly. No period
// is shown, and the old lists are emptied so that nothing from an earlier formula is left among
// the fields.
void CDlgFormulaBrowser::ChooseFieldRoot() {
    HideConditionControls();
    m_condition.type = kFieldConditionKind;
    m_condition.formulaName = kCurrentPickingRoot;
    SetDlgItemText(kLineLabel, "财务指标");
    m_lines.ResetContent();
    m_firstValues.ResetContent();
    m_secondValues.ResetContent();
    m_editor.FillFields(false);
    m_editor.FillCompares(kFieldCompareCount);
    Show({kLineLabel, kLineList, kMeetLabel, kCompareList, kFirstValue}, true);
    ApplyCompareTable();
}

// The words between and after the values follow the comparison; the values offer the formula's
// other lines.
void CDlgFormulaBrowser::ApplyCompareTable() {
    // The list position serves as the comparison kind, so entries must stay in the order of the
    // kind numbers.
    const int compare = m_compares.GetCurSel();
    const bool shown = GetDlgItem(kCompareList)->IsWindowVisible() != 0;
    // The word also decides the layout: without one, the second value box is hidden. For
    // kBetweenCompare the row reads first value, "与", second value, "之间"; for kind 6 it reads
    // first value, "周期后上穿", second value.
    LPCSTR middle = compare == kBetweenCompare       ? "与"
                    : compare == kCrossAfterPeriods ? "周期后上穿"
                    : compare == kBreakAfterPeriods ? "周期后下破"
                                                     : nullptr;
    if (middle)
        SetDlgItemText(kMiddleLabel, middle);
    Show({kMiddleLabel, kSecondValue}, shown && middle);
    Show({kBetweenLabel}, shown && compare == kBetweenCompare);
    // Resetting also clears typed text, so changing the line or the comparison discards the values
    // entered.
    m_firstValues.ResetContent();
    m_secondValues.ResetContent();
    // Other lines can be offered only for a formula with at least two of them. LowestValue means
    // that nothing has been chosen yet, and neither combined nor field conditions have lines of a
    // formula.
    const LONG kind = m_condition.type;
    if (kind == LowestValue || kind == kKindCombinedCondition || kind == kFieldConditionKind ||
        m_lines.GetCount() <= 1)
        return;
    // The argument is false for kinds 6 and 7, where the first box holds a number of periods and
    // not a line.
    m_editor.OfferOtherLines(compare != kCrossAfterPeriods && compare != kBreakAfterPeriods);
}

// Both lists report here: a new comparison changes the words and boxes, a new line changes which
// other lines there are to offer.
void CDlgFormulaBrowser::OnCompareChanged() {
    ApplyCompareTable();
}

// The selection is read from the tree on each call and not remembered. Folders, special roots and
// entries without a value give null, which the callers treat as nothing chosen.
CExpression* CDlgFormulaBrowser::SelectedFormula() {
    CTreeCtrlFormula* tree = Tree();
    HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
    const CTreeGroup* group = item ? tree->GetTreeGroup(item) : nullptr;
    if (!group || group->kind != kTreeGroupFormula || !group->value)
        return nullptr;
    return group->value->GetExpression();
}

// The constructor fixed the target: the window handle in args[1] of the request, or the library
// host window when that is zero. Without a target the result is 0.
LRESULT CDlgFormulaBrowser::SendTarget(UINT message, WPARAM code, LPARAM data) const {
    return m_target ? ::SendMessage(m_target, message, code, data) : 0;
}

void CDlgFormulaBrowser::HandPick(CExpression* formula) {
    const int type = m_request ? m_request->type : 0;
    const LPARAM picked = reinterpret_cast<LPARAM>(formula);
    // Write-back is tested before the form bits and sends no message; the answer is the pointer
    // stored through owner. Nothing is stored when owner is null or the kind bits are above 8.
    if (type & kWriteBackRequest) {
        if ((type & kKindBits) <= 8 && m_request->owner)
            *static_cast<CExpression**>(m_request->owner) = formula;
        return;
    }
    // Type 0x721 has form 0x20 and sends kPickedCode as Compile Data. A form not listed here, and
    // a dialog opened without a request, take the default branch.
    switch (type & kFormBits) {
    case kDragForm:
        SendTarget(messages::CompileDragDataMessage(), kDragPickedFormula, picked);
        break;
    case kCompileDataForm:
        SendTarget(messages::CompileDataMessage(), kPickedCode, picked);
        break;
    case kSecondCompileDataForm:
        SendTarget(messages::CompileDataMessage(), kSecondPickedCode, picked);
        break;
    default:
        SendTarget(messages::CompileDragDataMessage(), kDragChosenFormula, picked);
        break;
    }
}

void CDlgFormulaBrowser::OnOK() {
    if (m_mode == kModePick) {
        CExpression* formula = SelectedFormula();
        if (!formula) {
            MessageBox(kNoFormulaText, kNoFormulaCaption);
            return;
        }
        // SendMessage returns only after the target has handled the pick, so the target sees the
        // formula while this dialog is still open.
        HandPick(formula);
        EndWithResult(IDOK);
        return;
    }
    // In condition mode the test is on m_condition, which stays at LowestValue until a formula or
    // the field root is chosen. Selecting a folder later does not undo the choice.
    if (m_condition.type == LowestValue) {
        MessageBox(kNoFormulaText, kNoFormulaCaption);
        return;
    }
    // Line, comparison, values and period are taken from the controls only now; until then
    // m_condition need not match what they show.
    m_editor.ReadInto(m_condition);
    EndWithResult(IDOK);
}

void CDlgFormulaBrowser::OnCancel() {
    const int type = m_request ? m_request->type : 0;
    // The two Compile Data forms are told of a cancel by -12 in place of the formula pointer, so
    // their receivers must test for it before using the value. The other forms and write-back
    // requests get no word.
    if (m_mode == kModePick && IsPickForm(type, kCompileDataForm))
        SendTarget(messages::CompileDataMessage(), kPickedCode, kPickCancelled);
    else if (m_mode == kModePick && IsPickForm(type, kSecondCompileDataForm))
        SendTarget(messages::CompileDataMessage(), kSecondPickedCode, kPickCancelled);
    EndWithResult(IDCANCEL);
}

LRESULT CDlgFormulaBrowser::OnDragData(WPARAM code, LPARAM data) {
    // A dropped formula goes through ChooseFormula like one selected in the tree, so both ways
    // fill the same controls.
    return TakeDraggedFormula(Tree(), code, data, [this](CExpression* formula) { ChooseFormula(formula); });
}

void CDlgFormulaBrowser::OnFind() {
    // The search is limited to the kinds the request asks for. Zero, which condition mode gives as
    // well, opens it for all kinds.
    const int kinds = m_mode == kModePick && m_request ? (m_request->type & kKindBits) : 0;
    OpenFormulaSearch(this, kinds ? kinds : CDlgFormulaFind::kAllKinds, m_find);
}

void CDlgFormulaBrowser::OnEditFormula() {
    // The manager's window gets the same notice as in OnTreeSelection, so both ways of opening a
    // formula end in one handler.
    if (CExpression* formula = SelectedFormula())
        if (IFormulaTreeManager* manager = FormulaTreeManager())
            manager->ManagerWindow()->SendMessage(kTreeSelectionNotice, kSelectionOpenFormula,
                                                  reinterpret_cast<LPARAM>(formula));
}

// A formula with a password keeps its notes to itself.
void CDlgFormulaBrowser::OnNotes() {
    CExpression* formula = SelectedFormula();
    // A protected formula gets the same message as an empty selection, so the user is not told
    // that a password is the reason.
    if (!formula || !formula->password.IsEmpty()) {
        MessageBox(kNoFormulaText, kNoFormulaCaption);
        return;
    }
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        manager->ShowNotesText(formula->notes, formula->name);
}
