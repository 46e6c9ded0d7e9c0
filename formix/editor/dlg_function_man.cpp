/*
 * Lists the functions found in the symbol table and puts a chosen one into the edit dialog's
 * source. A category selection refills the function list through ShowCategory, and a function
 * selection writes its help text. The insert button and the list's row message both end in
 * InsertFunction, which sends a call template to the source view. Function rows carry plain
 * pointers to the table's values, so these values must live as long as the rows do.
 */
#include "formix/editor/dlg_function_man.h"

#include "formix/editor/dlg_formula_edit.h"
#include "formix/editor/script_edit_view_formula.h"
#include "formix/editor/source_insert_request.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/category_names.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// Function ids from here on (the newer functions share 65535) are not offered.
constexpr int kFirstUnlistedId = 0x8000;
constexpr int kCategoryColumnWidth = 110;

const platform::DialogResource functionManTemplate(TerminalDialogTable(
    CDlgFunctionMan::kTemplate, "函数管理", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 220,
    {
        {-1, "Static", "函数类型", WS_VISIBLE, 5, 5, 80, 10},
        {CDlgFunctionMan::kCategoryList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
             LVS_SHOWSELALWAYS,
         5, 16, 80, 140},
        {-1, "Static", "函数名称", WS_VISIBLE, 90, 5, 80, 10},
        {CDlgFunctionMan::kFunctionList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 90, 16, 205,
         140},
        {CDlgFunctionMan::kHelpEdit, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 5, 160, 290, 36},
        {CDlgFunctionMan::kInsertButton, "Button", "插入", WS_VISIBLE | WS_TABSTOP, 185, 200, 50, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 245, 200, 50, 14},
    }));

// A changed row that now has a state it lacked, as the lists report a new selection.
bool GainedState(NMHDR* header) {
    // Valid for LVN_ITEMCHANGED only, whose header is an NMLISTVIEW. Moving the selection from row
    // 2 to row 5 reports both rows: row 2 lost LVIS_SELECTED and gives false, row 5 gained it and
    // gives true, so the handlers act once.
    auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    return change->iItem >= 0 && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
           !(change->uOldState & LVIS_SELECTED);
}

// Null and values without the function flag give null, which lets callers pass table entries and
// row data unchecked. The pointer must still refer to a live value, as its flags are read.
CFunExpresion* AsFunction(CValue* value) {
    return value && (value->flags & ValueIsFunction) ? dynamic_cast<CFunExpresion*>(value) : nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgFunctionMan, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgFunctionMan, CZovBaseDialog)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgFunctionMan::kCategoryList, &CDlgFunctionMan::OnCategoryChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgFunctionMan::kFunctionList, &CDlgFunctionMan::OnFunctionChanged)
ON_COMMAND(CDlgFunctionMan::kInsertButton, &CDlgFunctionMan::OnInsert)
ON_MESSAGE(CBaseListCtrl::kRowChosenMessage, &CDlgFunctionMan::OnRowChosen)
END_MESSAGE_MAP()

CDlgFunctionMan::CDlgFunctionMan(CDlgFormulaEdit* owner, CMapVariabile* symbols, CZovBaseDialog** ownerSlot)
    : CZovBaseDialog(kTemplate, owner), m_symbols(symbols), m_owner(owner) {
    SetExtraData(ownerSlot);
    // Create runs OnInitDialog before it returns, and that fills the list from m_symbols, so the
    // members have to be set by then.
    Create(kTemplate, owner);
}

void CDlgFunctionMan::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kCategoryList, m_categories);
    DDX_Control(pDX, kFunctionList, m_functions);
}

BOOL CDlgFunctionMan::OnInitDialog() {
    // The base call comes first because it runs DoDataExchange, which binds both list members to
    // their controls.
    CZovBaseDialog::OnInitDialog();
    m_categories.SetupList();
    m_functions.SetupList();
    m_categories.InsertColumn(0, "", LVCFMT_LEFT, kCategoryColumnWidth);
    // The row index equals the category number. OnCategoryChanged relies on this when it passes
    // iItem to ShowCategory, so sorting or leaving out rows would show the wrong functions.
    for (int category = 0; category < FunctionCategoryCount; ++category)
        m_categories.InsertItem(category, FunctionCategoryListText(category), category);
    m_functions.InsertColumn(0, "请选择函数：", LVCFMT_LEFT, kFunctionColumnWidth);
    ShowCategory(0);
    return TRUE;
}

void CDlgFunctionMan::ShowCategory(int category) {
    // A missing table or a category out of range leaves the present rows as they are.
    if (!m_symbols || category < 0 || category >= FunctionCategoryCount)
        return;
    m_functions.DeleteAllItems();
    for (INT_PTR i = 0; i < m_symbols->GetOrderCount(); ++i) {
        CFunExpresion* function = AsFunction(m_symbols->GetOrderAt(i));
        // An id of 65535 is above 0x8000 (32768) and is skipped. With category 3, a function of
        // category 4 is skipped as well, while category 0 lets both through.
        if (!function || function->id >= kFirstUnlistedId ||
            (category != 0 && function->category != category))
            continue;
        const CString note = function->GetNoteText();
        const CString name = function->GetFunName();
        CString row = name;
        // A name "ABC" with the note "xyz" becomes "ABC-xyz"; without a note the name stands
        // alone.
        if (!note.IsEmpty())
            row.Format("%s-%s", name.GetString(), note.GetString());
        const int at = m_functions.InsertItem(m_functions.GetItemCount(), row, category);
        m_functions.SetItemData(at, reinterpret_cast<DWORD_PTR>(function));
    }
}

void CDlgFunctionMan::OnCategoryChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    if (GainedState(pNMHDR))
        ShowCategory(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem);
    *pResult = 0;
}

void CDlgFunctionMan::OnFunctionChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // The row that loses the selection ends here, so the help text stays until another row gains
    // it.
    if (!GainedState(pNMHDR))
        return;
    const int row = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem;
    if (CFunExpresion* function = AsFunction(reinterpret_cast<CValue*>(m_functions.GetItemData(row))))
        SetDlgItemText(kHelpEdit, function->GetDescribe());
}

void CDlgFunctionMan::OnInsert() {
    // The selection mark is -1 when no row has been marked, and nothing is inserted then.
    const int row = m_functions.GetSelectionMark();
    if (row >= 0)
        InsertFunction(reinterpret_cast<CValue*>(m_functions.GetItemData(row)));
}

LRESULT CDlgFunctionMan::OnRowChosen(WPARAM, LPARAM lParam) {
    InsertFunction(reinterpret_cast<CValue*>(lParam));
    return 0;
}

void CDlgFunctionMan::InsertFunction(CValue* value) {
    CFunExpresion* function = AsFunction(value);
    CScriptEditViewFormula* view = m_owner ? m_owner->SourceView() : nullptr;
    if (!function || !view)
        return;
    CString call;
    const int caret = function->BuildCallTemplate(call);
    // The request points to the local string, so it has to be sent, not posted: SendMessage
    // returns only after the view has handled it.
    SourceInsertRequest request{static_cast<short>(caret), &call};
    view->SendMessage(kInsertSourceMessage, 0, reinterpret_cast<LPARAM>(&request));
}

BOOL CDlgFunctionMan::PreTranslateMessage(MSG* pMsg) {
    // A right click on the help with nothing selected selects all of it.
    CWnd* help = GetDlgItem(kHelpEdit);
    if (pMsg->message == WM_RBUTTONDOWN && help && pMsg->hwnd == help->GetSafeHwnd()) {
        // EM_GETSEL packs the start into the low word and the end into the high word. A bare caret
        // at 12 gives 12 and 12 and leads to selecting everything; a selection from 3 to 9 is left
        // alone.
        const LRESULT selection = help->SendMessage(EM_GETSEL);
        if (LOWORD(selection) == HIWORD(selection)) {
            help->SendMessage(EM_SETSEL, 0, -1);
            help->SendMessage(EM_SCROLLCARET);
        }
    }
    // The click still goes on to the edit control, which then handles it with the new selection.
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}
