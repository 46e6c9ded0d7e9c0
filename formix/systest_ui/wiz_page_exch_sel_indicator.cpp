/*
 * Lets the user pick the formula to test from a tree and shows its parameters. A choice comes from
 * the tree's notice, from a formula handed over by message or from the stored record at start, and
 * each way ends in ChooseFormula, which tells the sheet and fills the parameter view.
 * m_exp.formula is the choice to be stored and m_shownFormula the one on view. Leaving forwards
 * needs a formula and adds the period and the ex-rights option before ApplyToTest.
 */
#include "formix/systest_ui/wiz_page_exch_sel_indicator.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "formix/picking/dlg_formula_find.h"
#include "formix/systest_ui/exch_message.h"
#include "formix/systest_ui/sheet_exch_main.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

using Method = CWizPageExchSelIndicator;

// Tells the sheet that lParam carries the chosen formula.
constexpr WPARAM kFormulaChosenNotice = 7779;
// Indicators, trading systems and conditions, searched and shown in this order.
constexpr BYTE kTreeKinds[] = {1, 4, 2};
// The same three kinds joined into one value, 7, for the find dialog.
constexpr int kSearchKinds = 1 | 2 | 4;

const platform::DialogResource methodPageTemplate(TerminalDialogTable(
    134, "", WS_CHILD | DS_CONTROL, 330, 215,
    {
        {Method::kKindTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 150, 205},
        {1895, "Static", "请选择要测试的公式:", WS_VISIBLE, 160, 5, 160, 10},
        {7056, "Static", "分析周期", WS_VISIBLE, 160, 20, 40, 10},
        {Method::kPeriodList, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 205,
         18, 60, 100},
        {Method::kExRightsBox, "Button", "精确除权", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 270, 20, 55,
         10},
        {1639, "Button", "参数指引", WS_TABSTOP, 160, 35, 50, 14},
        {Method::kParameterFrame, "Static", "", 0, 160, 38, 165, 150},
        {Method::kFindButton, "Button", "公式查找", WS_VISIBLE | WS_TABSTOP, 160, 194, 50, 14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CWizPageExchSelIndicator, CWizPageExchBase)
ON_MESSAGE(kTreeSelectionNotice, &CWizPageExchSelIndicator::OnTreeSelection)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CWizPageExchSelIndicator::OnFormulaHandedOver)
ON_COMMAND(CWizPageExchSelIndicator::kFindButton, &CWizPageExchSelIndicator::OnFind)
END_MESSAGE_MAP()

CWizPageExchSelIndicator::~CWizPageExchSelIndicator() {
    // The find dialog is modeless and holds the address of m_find, so it must not outlive the
    // page.
    if (m_find)
        m_find->DestroyWindow();
}

void CWizPageExchSelIndicator::SetRecord(const TExchHead& record) {
    if (const auto* exp = dynamic_cast<const TExchExp*>(&record))
        m_exp = *exp;
}

void CWizPageExchSelIndicator::DoDataExchange(CDataExchange* pDX) {
    CWizPageExchBase::DoDataExchange(pDX);
    DDX_Control(pDX, kKindTabs, m_tabs);
    DDX_Control(pDX, kPeriodList, m_periods);
}

BOOL CWizPageExchSelIndicator::OnInitDialog() {
    CWizPageExchBase::OnInitDialog();
    FillPeriodNames(m_periods.m_hWnd);
    int index = -1;
    PeriodNameFromCode(m_exp.period, &index);
    // A stored period without a name leaves the index at -1; the daily period is then selected
    // instead of an empty box.
    if (index < 0)
        PeriodNameFromCode(kConditionDayPeriod, &index);
    m_periods.SetCurSel(index);
    CRect frame;
    GetDlgItem(kParameterFrame)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    m_parameters.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, frame, this, kParameterView);
    m_parameters.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    // A window created by hand does not take over the dialog's font, so it is passed on here.
    m_parameters.SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    // The tree must be filled before the stored formula can be selected in it, and the parameter
    // view must exist by now because ChooseFormula writes to it.
    FillTree();
    // Selecting the item tells this page of the choice, unless the item was selected already.
    if (m_exp.formula && m_tabs.GetTree() && m_tabs.GetTree()->SelectFormula(m_exp.formula) &&
        m_shownFormula != m_exp.formula)
        ChooseFormula(m_exp.formula);
    SetChecked(kExRightsBox, m_exp.readOption != 0);
    return TRUE;
}

void CWizPageExchSelIndicator::FillTree() {
    CTreeCtrlFormula* tree = m_tabs.GetTree();
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!tree || !manager)
        return;
    tree->ShowWithManager(manager);
    tree->ClearKindRoots();
    for (BYTE kind : kTreeKinds) {
        // A kind whose tree the manager does not have is left out, and the others are still
        // copied.
        if (CTreeCtrlFormula* source = manager->FindTreeByTitle(TitleOfKind(kind)))
            tree->CopyFrom(source, CExpTabCtrl::CopyOptionsOf(0), 0);
    }
}

LRESULT CWizPageExchSelIndicator::OnTreeSelection(WPARAM wParam, LPARAM lParam) {
    // Selection changes that arrive while closing must not clear the chosen formula.
    if (m_closing)
        return 0;
    if (wParam == kSelectionConditionFormula && lParam) {
        ChooseFormula(reinterpret_cast<CExpression*>(lParam));
    } else {
        // Selecting anything but a formula, such as a folder, drops the choice, and OnKillActive
        // then refuses to go on.
        m_parameters.ShowWindow(SW_HIDE);
        m_exp.formula = nullptr;
        m_shownFormula = nullptr;
    }
    return 0;
}

// Returns 1 when the formula was taken and 0 for another code, a null formula or a missing tree.
LRESULT CWizPageExchSelIndicator::OnFormulaHandedOver(WPARAM wParam, LPARAM lParam) {
    auto* formula = reinterpret_cast<CExpression*>(lParam);
    if (wParam != kDragApplyFormula || !formula || !m_tabs.GetTree())
        return 0;
    m_tabs.GetTree()->SelectFormula(formula);
    // Needed when the item was selected already and the tree sends no notice. If the notice did
    // come, this second pass finds the formula unchanged and does not repeat CheckFormula.
    ChooseFormula(formula);
    return 1;
}

// The buy rule of a new formula is reset once, by the sheet, when it hears of the choice.
void CWizPageExchSelIndicator::ChooseFormula(CExpression* formula) {
    // Compared before the next line overwrites the old choice. Showing the stored formula again
    // therefore runs no new check.
    const bool changed = formula != m_exp.formula;
    m_exp.formula = formula;
    m_shownFormula = formula;
    if (Sheet())
        Sheet()->SendMessage(messages::CompileDataMessage(), kFormulaChosenNotice,
                             reinterpret_cast<LPARAM>(formula));
    m_parameters.ShowWindow(SW_SHOW);
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        manager->RefreshShownNotes(formula);
    if (!formula->paramWizard.IsEmpty()) {
        m_parameters.SetText(formula->paramWizard, formula->GetParamMap(), FALSE);
    } else {
        CStringArray& prompts = formula->GetCalcParamPrompt();
        // A single prompt counts as none: one entry passes null, three entries pass the array.
        m_parameters.SetLines(prompts.GetSize() > 1 ? &prompts : nullptr, formula->GetParamMap(), FALSE);
    }
    m_parameters.Invalidate();
    if (changed)
        CheckFormula();
}

void CWizPageExchSelIndicator::OnFind() {
    // One find dialog at a time; m_find is null while none is open.
    if (m_find)
        return;
    auto* find = new CDlgFormulaFind(this, kSearchKinds, m_hWnd);
    find->SetExtraData(&m_find);
    if (!find->Create(CDlgFormulaFind::kTemplate, this)) {
        // The dialog was never opened, so it is deleted here, and m_find stays null so that the
        // next click can try again.
        delete find;
        return;
    }
    m_find = find;
    find->ShowWindow(SW_SHOW);
}

BOOL CWizPageExchSelIndicator::OnKillActive(int nDirection) {
    if (nDirection != kLeaveForwards)
        return TRUE;
    // Checked first, so a refusal leaves the stored period and option untouched.
    if (!m_exp.formula) {
        ExchWarning(this, "请选择指标!");
        return FALSE;
    }
    m_exp.readOption = IsChecked(kExRightsBox);
    CString period;
    m_periods.GetWindowText(period);
    // Turns the displayed name back into a code, the reverse of the lookup in OnInitDialog.
    m_exp.period = PeriodCodeFromName(period);
    return ApplyToTest() != 0;
}

void CWizPageExchSelIndicator::OnEnterPage(CZovNewWizPage*, int) {
    CString caption = "系统评测-";
    // With a formula named MACD the caption reads 系统评测-MACD-选择方法, without one 系统评测-选择方法.
    if (m_exp.formula)
        caption += m_exp.formula->GetName() + "-";
    if (Sheet())
        Sheet()->SetWindowText(caption + "选择方法");
}
