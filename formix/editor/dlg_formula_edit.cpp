// The edit dialog's window: its controls, layout, keys, and how a formula is opened in it.
#include "formix/editor/dlg_formula_edit.h"

#include "formix/editor/dlg_error.h"
#include "formix/editor/dlg_estop_period.h"
#include "formix/editor/dlg_notes_and_eidolon.h"
#include "formix/editor/formula_edit_manager.h"
#include "formix/editor/grid_ctrl.h"
#include "formix/editor/parameter_table.h"
#include "formix/editor/script_edit_view_formula.h"
#include "formix/tree/input_pass_pwd.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/controls/button.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr int kParameterRows = 100;
// The grid's place when the template has no frame for it.
constexpr int kFallbackGridHeight = 90;
// Room below the source for the button row, and the buttons' gaps.
constexpr int kSourceBottomMargin = 25;
constexpr int kButtonBottomMargin = 2;
constexpr int kButtonGap = 20;
constexpr int kCancelRightMargin = 40;
constexpr char kResultTabTitle[] = "编译结果";

constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;

const platform::DialogResource editTemplate(TerminalDialogTable(
    CDlgFormulaEdit::kTemplate, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 360, 262,
    {
        {-1, "Static", "公式名称", WS_VISIBLE, 5, 7, 34, 10},
        {CFormulaEditDialogBase::kNameEdit, "Edit", "", kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 40, 5, 70,
         13},
        {CDlgFormulaEdit::kPasswordCheck, "Button", "密码保护", kVisibleTab | BS_AUTOCHECKBOX, 115, 6, 44,
         12},
        {CFormulaEditDialogBase::kPasswordEdit, "Edit", "",
         kVisibleTab | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL | WS_DISABLED, 160, 5, 64, 13},
        {CDlgFormulaEdit::kOverlayRadio, "Button", "主图叠加", kVisibleTab | BS_AUTORADIOBUTTON | WS_GROUP,
         232, 6, 50, 12},
        {CDlgFormulaEdit::kSubChartRadio, "Button", "副图", kVisibleTab | BS_AUTORADIOBUTTON, 290, 6, 40, 12},
        {-1, "Static", "公式描述", WS_VISIBLE, 5, 24, 34, 10},
        {CFormulaEditDialogBase::kDescriptionEdit, "Edit", "", kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 40,
         22, 150, 13},
        {-1, "Static", "分组", WS_VISIBLE, 198, 24, 20, 10},
        {CDlgFormulaEdit::kGroupList, "ComboBox", "", kVisibleTab | CBS_DROPDOWN | WS_VSCROLL, 220, 22, 110,
         80},
        {CDlgFormulaEdit::kFunctionManagerButton, "Button", "函数管理", kVisibleTab, 5, 40, 44, 14},
        {CDlgFormulaEdit::kForbiddenPeriodsButton, "Button", "禁用周期", kVisibleTab, 52, 40, 44, 14},
        {CDlgFormulaEdit::kNotesButton, "Button", "用法注释", kVisibleTab, 99, 40, 44, 14},
        {CDlgFormulaEdit::kWizardButton, "Button", "参数精灵", kVisibleTab, 146, 40, 44, 14},
        {CDlgFormulaEdit::kInsertFunctionTree, "Button", "插入函数&U", kVisibleTab, 193, 40, 50, 14},
        {CDlgFormulaEdit::kInsertFormulaTree, "Button", "插入公式&E", kVisibleTab, 246, 40, 50, 14},
        {CDlgFormulaEdit::kRestoreDefaultButton, "Button", "恢复缺省", kVisibleTab, 299, 40, 44, 14},
        {CDlgFormulaEdit::kGridFrame, "Static", "", 0, 5, 58, 350, 62},
        {CDlgFormulaEdit::kSourceFrame, "Static", "", 0, 5, 124, 350, 110},
        {CDlgFormulaEdit::kResultTabs, "SysTabControl32", "", 0, 5, 236, 100, 14},
        {CDlgFormulaEdit::kMessageEdit, "Edit", "", ES_MULTILINE | ES_READONLY, 110, 236, 100, 14},
        {CDlgFormulaEdit::kTestButton, "Button", "语法检测", kVisibleTab, 5, 244, 50, 14},
        {CDlgFormulaEdit::kInsertFunctionButton, "Button", "插入函数", kVisibleTab, 60, 244, 50, 14},
        {CDlgFormulaEdit::kDescribeButton, "Button", "公式说明", kVisibleTab, 115, 244, 50, 14},
        {CDlgFormulaEdit::kOkButton, "Button", "确定", kVisibleTab, 250, 244, 50, 14},
        {CDlgFormulaEdit::kCancelButton, "Button", "取消", kVisibleTab, 305, 244, 50, 14},
    }));

CRect ItemRect(CWnd* dialog, int id) {
    CRect rect(0, 0, 0, 0);
    if (CWnd* item = dialog->GetDlgItem(id)) {
        item->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
    }
    return rect;
}

// The text the formula is edited as: its body, or its compiled source when it has no body.
CString EditedSource(CExpression* formula) {
    return formula->expressionText.IsEmpty() ? CString(formula->sourceText.GetString())
                                             : formula->expressionText;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgFormulaEdit, CFormulaEditDialogBase)

BEGIN_MESSAGE_MAP(CDlgFormulaEdit, CFormulaEditDialogBase)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_SIZING()
ON_MESSAGE(CDlgFormulaEdit::kOpenFormulaMessage, &CDlgFormulaEdit::OnOpenFormula)
ON_MESSAGE(CDlgFormulaEdit::kInsertMessage, &CDlgFormulaEdit::OnInsert)
ON_COMMAND(CDlgFormulaEdit::kPasswordCheck, &CDlgFormulaEdit::OnPasswordCheck)
ON_CONTROL(EN_KILLFOCUS, CFormulaEditDialogBase::kPasswordEdit, &CDlgFormulaEdit::OnPasswordKillFocus)
ON_COMMAND(CDlgFormulaEdit::kOverlayRadio, &CDlgFormulaEdit::OnPlacementOverlay)
ON_COMMAND(CDlgFormulaEdit::kSubChartRadio, &CDlgFormulaEdit::OnPlacementSubChart)
ON_COMMAND(CDlgFormulaEdit::kTestButton, &CDlgFormulaEdit::OnTest)
ON_COMMAND(CDlgFormulaEdit::kTestCommand, &CDlgFormulaEdit::OnTest)
ON_COMMAND(CDlgFormulaEdit::kOkButton, &CDlgFormulaEdit::OnOK)
ON_COMMAND(CDlgFormulaEdit::kCancelButton, &CDlgFormulaEdit::OnCancel)
ON_COMMAND(CDlgFormulaEdit::kSaveAndCloseCommand, &CDlgFormulaEdit::OnSaveAndClose)
ON_COMMAND(CDlgFormulaEdit::kForbiddenPeriodsButton, &CDlgFormulaEdit::OnForbiddenPeriods)
ON_COMMAND(CDlgFormulaEdit::kFunctionManagerButton, &CDlgFormulaEdit::OnFunctionManager)
ON_COMMAND(CDlgFormulaEdit::kFunctionManagerCommand, &CDlgFormulaEdit::OnFunctionManager)
ON_COMMAND(CDlgFormulaEdit::kInsertFunctionButton, &CDlgFormulaEdit::OnFunctionManager)
ON_COMMAND(CDlgFormulaEdit::kNotesButton, &CDlgFormulaEdit::OnNotes)
ON_COMMAND(CDlgFormulaEdit::kNotesCommand, &CDlgFormulaEdit::OnNotes)
ON_COMMAND(CDlgFormulaEdit::kWizardButton, &CDlgFormulaEdit::OnWizard)
ON_COMMAND(CDlgFormulaEdit::kWizardCommand, &CDlgFormulaEdit::OnWizard)
ON_COMMAND(CDlgFormulaEdit::kInsertFunctionTree, &CDlgFormulaEdit::OnInsertFunctions)
ON_COMMAND(CDlgFormulaEdit::kInsertFunctionCommand, &CDlgFormulaEdit::OnInsertFunctions)
ON_COMMAND(CDlgFormulaEdit::kInsertFormulaTree, &CDlgFormulaEdit::OnInsertFormulas)
ON_COMMAND(CDlgFormulaEdit::kInsertFormulaCommand, &CDlgFormulaEdit::OnInsertFormulas)
ON_COMMAND(CDlgFormulaEdit::kRestoreDefaultButton, &CDlgFormulaEdit::OnRestoreDefault)
ON_COMMAND(CDlgFormulaEdit::kRestoreDefaultCommand, &CDlgFormulaEdit::OnRestoreDefault)
ON_COMMAND(CDlgFormulaEdit::kShowErrorsCommand, &CDlgFormulaEdit::OnShowErrors)
ON_COMMAND(CDlgFormulaEdit::kFocusGridCommand, &CDlgFormulaEdit::OnFocusGrid)
ON_COMMAND(CDlgFormulaEdit::kFinancialOutputCommand, &CDlgFormulaEdit::OnFinancialOutput)
ON_COMMAND(CDlgFormulaEdit::kProtectedCommand, &CDlgFormulaEdit::OnProtected)
ON_NOTIFY(TCN_SELCHANGE, CDlgFormulaEdit::kResultTabs, &CDlgFormulaEdit::OnResultTabChanged)
END_MESSAGE_MAP()

CDlgFormulaEdit::CDlgFormulaEdit(CWnd* pParent, IFormulaEditManager* manager, HWND host)
    : CFormulaEditDialogBase(kTemplate, pParent), m_manager(manager), m_hostWindow(host) {
    Create(kTemplate, pParent);
}

CDlgFormulaEdit::~CDlgFormulaEdit() {
    Tidy();
    if (CurrentEditDialog() == this)
        CurrentEditDialog() = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CDlgFormulaEdit::OnInitDialog() {
    CFormulaEditDialogBase::OnInitDialog();
    CRect gridRect = ItemRect(this, kGridFrame);
    if (!GetDlgItem(kGridFrame))
        gridRect = CRect(0, 0, 0, kFallbackGridHeight);
    m_paramGrid = new CGridCtrl;
    m_paramGrid->Create(gridRect, this, kGridId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    SetupParameterTable(*m_paramGrid, kParameterRows);

    m_sourceView = new CScriptEditViewFormula;
    m_sourceView->Create(this, ItemRect(this, kSourceFrame), CCompileEditView::kSourceViewId);
    m_sourceView->m_formulaMap = GetGlobalTable(kFormulaTable);
    m_sourceView->m_secondMap = GetGlobalTable(kSecondTable);
    m_sourceView->m_symbols = GetGlobalTable(kFunctionTable);
    m_sourceView->LoadKeywordsFromSymbols();
    CurrentEditDialog() = this;

    m_wizardWindow = std::make_unique<CDlgNotesAndEidolon>(this, CDlgNotesAndEidolon::kModeWizard,
                                                           m_hostWindow, m_manager);
    m_notesWindow =
        std::make_unique<CDlgNotesAndEidolon>(this, CDlgNotesAndEidolon::kModeNotes, m_hostWindow, m_manager);
    m_errorList = std::make_unique<CDlgError>(this, m_sourceView);
    m_sourceView->m_errorList = &m_errorList->List();

    m_groupList.SubclassDlgItem(kGroupList, this);
    m_resultTabs.SubclassDlgItem(kResultTabs, this);
    m_resultTabs.InsertItem(0, kResultTabTitle);
    LayOut();
    return TRUE;
}

void CDlgFormulaEdit::LayOut() {
    CRect client;
    GetClientRect(&client);
    const CRect sourceFrame = ItemRect(this, kSourceFrame);
    if (m_sourceView && m_sourceView->GetSafeHwnd())
        m_sourceView->MoveWindow(0, sourceFrame.top, client.Width(),
                                 client.bottom - kSourceBottomMargin - sourceFrame.top);
    const CRect test = ItemRect(this, kTestButton);
    const CRect cancel = ItemRect(this, kCancelButton);
    const int w = test.Width();
    const int h = test.Height();
    const int top = client.bottom - kButtonBottomMargin - h;
    const struct {
        int id;
        int left;
    } row[] = {
        {kTestButton, kButtonGap},
        {kInsertFunctionButton, w + 2 * kButtonGap},
        {kDescribeButton, 2 * w + 3 * kButtonGap},
        {kCancelButton, client.right - kCancelRightMargin - w},
        {kOkButton, client.right - (cancel.Width() + 60) - w},
    };
    for (const auto& button : row) {
        if (CWnd* item = GetDlgItem(button.id))
            item->MoveWindow(button.left, top, w, h);
    }
}

void CDlgFormulaEdit::OnSize(UINT nType, int cx, int cy) {
    CFormulaEditDialogBase::OnSize(nType, cx, cy);
    if (cx != 0 && cy != 0)
        LayOut();
}

void CDlgFormulaEdit::OnDestroy() {
    // The child windows go with this one; the pointers to them must not outlive them.
    Tidy();
    CFormulaEditDialogBase::OnDestroy();
}

void CDlgFormulaEdit::OnSizing(UINT edge, LPRECT rect) {
    const bool fromLeft = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool fromTop = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    if (rect->right - rect->left < kMinimumWidth) {
        if (fromLeft)
            rect->left = rect->right - kMinimumWidth;
        else
            rect->right = rect->left + kMinimumWidth;
    }
    if (rect->bottom - rect->top < kMinimumHeight) {
        if (fromTop)
            rect->top = rect->bottom - kMinimumHeight;
        else
            rect->bottom = rect->top + kMinimumHeight;
    }
}

BOOL CDlgFormulaEdit::PreTranslateMessage(MSG* pMsg) {
    const bool keyboard = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    if (keyboard && m_sourceView && m_sourceView->ForwardEnterToCompletion(pMsg))
        return TRUE;
    // Enter belongs to the focused control: a line break in the source, never the dialog's OK.
    if (keyboard && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return FALSE;
    if (pMsg->message == WM_LBUTTONDOWN && m_sourceView)
        m_sourceView->HideCompletionOutside(FALSE, FALSE);
    return CFormulaEditDialogBase::PreTranslateMessage(pMsg);
}

CString CDlgFormulaEdit::GetNotesText() const {
    return m_notesWindow ? m_notesWindow->GetText() : CString();
}

CString CDlgFormulaEdit::GetWizardText() const {
    return m_wizardWindow ? m_wizardWindow->GetText() : CString();
}

void CDlgFormulaEdit::OnNotes() {
    if (m_notesWindow)
        m_notesWindow->ShowWindow(SW_SHOW);
}

void CDlgFormulaEdit::OnWizard() {
    if (m_wizardWindow)
        m_wizardWindow->ShowWindow(SW_SHOW);
}

bool CDlgFormulaEdit::HasKindTree() const {
    return m_manager && m_manager->FindTreeByKind(static_cast<BYTE>(m_kind));
}

void CDlgFormulaEdit::AddToKindTree(LPCSTR name, CExpValue* value) {
    if (CTreeCtrlFormula* tree = m_manager ? m_manager->FindTreeByKind(static_cast<BYTE>(m_kind)) : nullptr)
        tree->AddFormulaToCurrentGroup(name, value);
}

void CDlgFormulaEdit::SetPlacement(int placement, BOOL enable) {
    m_chartPlacement = placement;
    CheckDlgButton(kOverlayRadio, placement == kPlacementOverlay);
    CheckDlgButton(kSubChartRadio, placement == kPlacementSubChart);
    for (int id : {kOverlayRadio, kSubChartRadio}) {
        if (CWnd* radio = GetDlgItem(id))
            radio->EnableWindow(enable);
    }
}

void CDlgFormulaEdit::OnPlacementOverlay() {
    m_chartPlacement = kPlacementOverlay;
}

void CDlgFormulaEdit::OnPlacementSubChart() {
    m_chartPlacement = kPlacementSubChart;
}

void CDlgFormulaEdit::ShowPassword(const CString& password) {
    CWnd* edit = GetDlgItem(kPasswordEdit);
    if (!edit)
        return;
    edit->SetWindowText(password);
    edit->EnableWindow(!password.IsEmpty());
    CheckDlgButton(kPasswordCheck, !password.IsEmpty());
    m_confirmedPassword = password;
}

void CDlgFormulaEdit::ReplaceSource(const CString& text) {
    if (!m_sourceView)
        return;
    CRichEditCtrl& edit = m_sourceView->GetRichEditCtrl();
    edit.SetSel(0, -1);
    edit.ReplaceSel(text, TRUE);
}

CString CDlgFormulaEdit::SourceText() const {
    CString text;
    if (m_sourceView)
        m_sourceView->GetWindowText(text);
    return text;
}

LRESULT CDlgFormulaEdit::OnOpenFormula(WPARAM, LPARAM lParam) {
    auto* formula = reinterpret_cast<CExpression*>(lParam);
    if ((m_sourceView && !m_sourceView->m_formulaMap) || !formula)
        return 0;
    // Asked before anything changes, so that a cancelled prompt leaves the formula shown before.
    if (!formula->password.IsEmpty()) {
        CInputPassPwD prompt(this, "请输入公式密码", formula->name, CInputPassPwD::kPasswordEntry);
        prompt.m_formula = formula;
        if (prompt.DoModal() != IDOK)
            return 0;
    }
    m_kind = formula->kind;
    SetDlgItemText(kNameEdit, formula->name);
    m_openingName = formula->name;
    m_modeWord = kModeExisting;
    if (CWnd* name = GetDlgItem(kNameEdit))
        name->EnableWindow(FALSE);
    SetPlacement(formula->TestFlag(8) ? kPlacementOverlay : kPlacementSubChart,
                 m_kind == FormulaKindIndicator);
    m_optionWord = static_cast<int>(formula->GetFlags());
    ShowPassword(formula->password);
    SetDlgItemText(kDescriptionEdit, formula->description);
    if (m_notesWindow)
        m_notesWindow->ShowNotes(formula->notes, formula->name);
    if (m_wizardWindow)
        m_wizardWindow->ShowWizardText(formula->paramWizard, formula->name);
    if (m_paramGrid)
        FillParameters(*m_paramGrid, formula, FALSE);
    const CString source = EditedSource(formula);
    ReplaceSource(source);
    m_defaultKey = formula->GetFullName();
    m_defaultSource = source;
    if (m_sourceView)
        m_sourceView->SetFocus();
    SetCaption(m_kind, formula->name);
    if (m_manager) {
        m_manager->ShowTree(m_manager->FindTreeByKind(formula->kind), TRUE);
        m_manager->FillGroupList(this, formula);
    }
    SelectResultPage(0);
    if (m_errorList)
        m_errorList->ClearResults();
    return 1;
}

void CDlgFormulaEdit::OpenNew() {
    if (m_errorList)
        m_errorList->ClearResults();
    m_defaultKey.Empty();
    m_defaultSource.Empty();
    if (m_sourceView && !m_sourceView->m_formulaMap)
        return;
    m_modeWord = kModeNew;
    if (m_sourceView)
        m_sourceView->SetWindowText("");
    if (CWnd* name = GetDlgItem(kNameEdit)) {
        name->SetWindowText("");
        name->EnableWindow(TRUE);
        name->SetFocus();
    }
    SetPlacement(kPlacementSubChart, m_kind == FormulaKindIndicator);
    m_optionWord = 0;
    ShowPassword("");
    SetDlgItemText(kDescriptionEdit, "");
    for (CDlgNotesAndEidolon* window : {m_notesWindow.get(), m_wizardWindow.get()}) {
        if (window)
            window->ClearText();
    }
    if (m_paramGrid)
        FillParameters(*m_paramGrid, nullptr, FALSE);
    if (m_sourceView && m_sourceView->ForbiddenPeriods())
        m_sourceView->ForbiddenPeriods()->Reset();
}

void CDlgFormulaEdit::ShowOrHide(int showCommand) {
    for (CWnd* window : {static_cast<CWnd*>(m_notesWindow.get()), static_cast<CWnd*>(m_wizardWindow.get()),
                         static_cast<CWnd*>(m_functionBrowser)}) {
        if (window && window->GetSafeHwnd())
            window->ShowWindow(showCommand);
    }
    if (m_manager)
        m_manager->EnableEditing();
    ShowWindow(showCommand);
    if (showCommand == SW_HIDE && m_hostWindow)
        ::SendMessage(m_hostWindow, messages::CompileUpdateDataMessage(), kUpdateEditorHidden, 0);
}

void CDlgFormulaEdit::SelectResultPage(int page) {
    if (!m_resultTabs.GetSafeHwnd())
        return;
    const int current = m_resultTabs.GetCurSel();
    if (page == -1)
        page = current;
    if (page == current)
        return;
    m_resultTabs.SetCurSel(page);
    if (page != 1)
        return;
    if (CWnd* message = GetDlgItem(kMessageEdit))
        message->ShowWindow(SW_HIDE);
    if (m_errorList && m_errorList->GetSafeHwnd())
        m_errorList->ShowWindow(SW_HIDE);
    const CString result = m_errorList ? m_errorList->GetLastResultText() : CString();
    if (!result.IsEmpty())
        MessageBox(result, "提示", MB_ICONINFORMATION);
}

void CDlgFormulaEdit::OnResultTabChanged(NMHDR*, LRESULT* pResult) {
    SelectResultPage(-1);
    *pResult = 0;
}

void CDlgFormulaEdit::Tidy() {
    if (m_functionBrowser)
        m_functionBrowser->DestroyWindow();
    for (auto* window : {&m_notesWindow, &m_wizardWindow}) {
        if (*window && (*window)->GetSafeHwnd())
            (*window)->DestroyWindow();
        window->reset();
    }
    if (m_insertionTree) {
        if (m_insertionTree->GetSafeHwnd())
            m_insertionTree->DestroyWindow();
        m_insertionTree.reset();
    }
    if (m_paramGrid) {
        if (m_paramGrid->GetSafeHwnd())
            m_paramGrid->DestroyWindow();
        delete m_paramGrid;
        m_paramGrid = nullptr;
    }
    if (m_sourceView) {
        // The view deletes itself with its window.
        if (m_sourceView->GetSafeHwnd())
            m_sourceView->DestroyWindow();
        m_sourceView = nullptr;
    }
    m_errorList.reset();
}
