/*
 * Fills a sorted pop-up list with names that complete the typed word and sends the chosen one to
 * the source view. Fill picks the kind of rows from the word and keeps the word's range;
 * InsertSelected later uses that range to select the word before the insert message. A row's item
 * data is its symbol entry, and output rows have none, which decides whether the word is replaced.
 * Keys the list does not use go on to the view, which takes the focus back, and losing the focus
 * hides the list.
 */
#include "formix/editor/online_list.h"

#include "formix/editor/source_insert_request.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/message_map.h"

namespace {

constexpr int kOnlineColumnWidth = 10000;
// Starts with the "-" at which RowName cuts, so "DIF-绘图" inserts "DIF".
const char* const kOutputSuffix = "-绘图";

// Rows whose entry is a function or a formula replace the typed word; other rows go in at the caret.
bool ReplacesTypedWord(const CValue* entry) {
    // Output rows carry no entry, so they come here as null and go in at the caret.
    return entry && (entry->flags & (ValueIsFunction | ValueIsExpValue));
}

// The name a row stands for: its text without leading blanks, cut before the first "-".
CString RowName(CString text) {
    text.TrimLeft();
    const int dash = text.Find('-');
    return dash >= 0 ? text.Left(dash) : text;
}

} // namespace

IMPLEMENT_DYNAMIC(COnlineList, CListCtrl)

BEGIN_MESSAGE_MAP(COnlineList, CListCtrl)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDBLCLK()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

BOOL COnlineList::CreatePopup(CWnd* pOwnerView) {
    // No WS_VISIBLE, so the list stays hidden until it is shown by the caller.
    const DWORD style =
        WS_POPUP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_NOSORTHEADER;
    if (!CreateEx(WS_EX_DLGMODALFRAME, style, CRect(0, 0, kWidth, kHeight), pOwnerView, 0))
        return FALSE;
    m_ownerView = pOwnerView;
    InsertColumn(0, "请您选择", LVCFMT_CENTER, kOnlineColumnWidth);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    return TRUE;
}

// An empty word lists all symbols, or nothing when wordGiven is set. A word with a dot lists
// outputs, any other word matching functions.
int COnlineList::Fill(LPCSTR word, BOOL wordGiven, int start, int end) {
    m_start = start;
    m_end = end;
    DeleteAllItems();
    CString typed(word ? word : "");
    if (typed.IsEmpty()) {
        if (!wordGiven)
            AddAllSymbolRows();
    } else {
        // AddOutputRows compares the formula's name exactly, so lower-case typing has to be raised
        // first.
        typed.MakeUpper();
        // The last dot counts, and what follows it does not filter: "macd.d" looks up "MACD" and
        // lists all its outputs, while "MACD.X." looks up "MACD.X".
        const int dot = typed.ReverseFind('.');
        if (dot >= 0)
            AddOutputRows(typed.Left(dot));
        else
            AddFunctionRows(typed);
    }
    return GetItemCount();
}

void COnlineList::AddAllSymbolRows() {
    CMapVariabile* symbols = GetGlobalTable(kFunctionTable);
    for (INT_PTR i = 0; symbols && i < symbols->GetOrderCount(); ++i) {
        CValue* entry = symbols->GetOrderAt(i);
        if (!entry)
            continue;
        const CString description = entry->GetDescribe();
        const int row =
            InsertItem(GetItemCount(), description.IsEmpty() ? entry->name : entry->name + "-" + description);
        // The list sorts as it inserts, so the row is the index InsertItem returned and not the
        // count passed to it.
        SetItemData(row, reinterpret_cast<DWORD_PTR>(entry));
    }
}

void COnlineList::AddFunctionRows(LPCSTR word) {
    CMapVariabile* symbols = GetGlobalTable(kFunctionTable);
    for (INT_PTR i = 0; symbols && i < symbols->GetOrderCount(); ++i) {
        CValue* entry = symbols->GetOrderAt(i);
        CString text;
        // The text set by the match becomes the row's text.
        if (entry && entry->IsMatch(word, text, MatchName)) {
            const int row = InsertItem(GetItemCount(), text);
            SetItemData(row, reinterpret_cast<DWORD_PTR>(entry));
        }
    }
}

void COnlineList::AddOutputRows(const CString& formulaName) {
    CValue* found = nullptr;
    if (!LookupFormula(GetGlobalTable(kFormulaTable), formulaName, FormulaKindIndicator, found) || !found)
        return;
    CExpression* formula = found->GetCompiledExpression();
    // The compiled formula must carry exactly the name asked for, and have a variable map to list
    // from.
    if (!formula || formula->name != formulaName || !formula->varMap)
        return;
    for (INT_PTR i = 0; i < formula->varMap->GetOrderCount(); ++i)
        if (CValue* output = formula->varMap->GetOrderAt(i))
            InsertItem(GetItemCount(), output->name + kOutputSuffix);
}

// Sends the name in a request that lives until the view has handled it: SendMessage returns after
// that, and then the name is deleted. The list is hidden and the focus goes back to the view.
void COnlineList::InsertSelected() {
    CWnd* owner = m_ownerView;
    if (!owner || GetItemCount() == 0)
        return;
    int row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        row = 0;
        // Enter with nothing selected takes the first row.
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    auto* name = new CString(RowName(GetItemText(row, 0)));
    SourceInsertRequest request{static_cast<short>(name->GetLength()), name};
    // Selecting the word first makes the insertion replace it; without this the view's own
    // selection stands.
    if (ReplacesTypedWord(reinterpret_cast<CValue*>(GetItemData(row))))
        owner->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_start), static_cast<LPARAM>(m_end));
    owner->SendMessage(kInsertSourceMessage, 0, reinterpret_cast<LPARAM>(&request));
    delete name;
    ShowWindow(SW_HIDE);
    owner->SetFocus();
}

void COnlineList::PassToOwner(UINT message, UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd* owner = m_ownerView;
    if (!owner)
        return;
    // Moving the focus makes this list lose it, and OnKillFocus hides the list.
    owner->SetFocus();
    // Puts the message's lParam together again, repeat count in the low word and flags in the high
    // word.
    owner->SendMessage(message, nChar, static_cast<LPARAM>(nRepCnt | (nFlags << 16)));
}

// Movement up and down stays in the list; Left, Right and Escape close it, and a key without a
// case belongs to the view.
void COnlineList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_RETURN:
        return InsertSelected();
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
        ShowWindow(SW_HIDE);
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        return CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    default:
        return PassToOwner(WM_KEYDOWN, nChar, nRepCnt, nFlags);
    }
}

void COnlineList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A typed letter's WM_CHAR is posted to the window that got the key, so it still arrives here
    // after the focus has moved to the view.
    PassToOwner(WM_CHAR, nChar, nRepCnt, nFlags);
}

void COnlineList::OnKillFocus(CWnd* pNewWnd) {
    CListCtrl::OnKillFocus(pNewWnd);
    ShowWindow(SW_HIDE);
}

void COnlineList::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CListCtrl::OnLButtonDblClk(nFlags, point);
    InsertSelected();
}

UINT COnlineList::OnGetDlgCode() {
    // In a dialog this brings Enter, Escape and the arrows to OnKeyDown.
    return DLGC_WANTALLKEYS;
}
