// The source view's creation, words, completion, insertion and password check.
#include "formix/editor/compile_edit_view.h"

#include <vector>

#include "formix/editor/dlg_estop_period.h"
#include "formix/editor/formula_edit_dialog_base.h"
#include "formix/editor/online_list.h"
#include "formix/editor/parameter_table.h"
#include "formix/editor/rich_edit_doc_ex.h"
#include "formix/editor/source_insert_request.h"
#include "formix/tree/input_pass_pwd.h"
#include "formix/tree/tree_group.h"

#include "common/controls/control_colors.h"
#include "common/controls/data_tip.h"
#include "common/formula/char_class.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

namespace {

// A twip is 1/1440 inch, so the stops lie 288 twips, a fifth of an inch, apart.
constexpr LONG kTabStopTwips = 1440 / 5;
constexpr LONG kSourceFontCharset = 134;
constexpr char kSourceFace[] = "宋体";
constexpr char kNoHelp[] = "没有帮助!";
// Tree items that sit in the recycle bin.
constexpr BYTE kRecycledItem = 0x10;

// The start of each character of a GBK text, and the text's length last.
std::vector<int> CharacterStarts(const CString& text) {
    // A GBK trail byte can have the value of an ASCII letter, so text cannot be judged byte by
    // byte from its end. The list of starts lets callers step back over whole characters.
    std::vector<int> starts;
    for (int i = 0; i < text.GetLength();) {
        starts.push_back(i);
        // A byte from 0x81 up takes the next byte with it. As the last byte of the text it counts
        // as one character, so no start lies past the end. A text of "A" and one double-byte
        // character gives 0, 1, 3.
        i += static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.GetLength() ? 2 : 1;
    }
    // Because of this closing entry the character count is size() - 1, and a word that runs to the
    // end needs no special case. Empty text gives the single entry 0.
    starts.push_back(text.GetLength());
    return starts;
}

// The position must be a character start taken from CharacterStarts. Dots count only when the
// caller asks for them.
bool IsWordCharacter(const CString& text, int at, bool dotCounts) {
    const char c = text[at];
    // A double-byte character is judged as a whole from its lead byte, which is why the text and
    // position go along with it.
    if (static_cast<unsigned char>(c) >= 0x80)
        return IsNameLetter(c, text, at) != 0;
    return IsLetter(c) || IsDigit(c) || (dotCounts && c == '.');
}

} // namespace

IMPLEMENT_DYNAMIC(CCompileEditView, CRichEditView)

BEGIN_MESSAGE_MAP(CCompileEditView, CRichEditView)
ON_WM_CREATE()
ON_COMMAND(CCompileEditView::kTestCommand, &CCompileEditView::OnTest)
ON_COMMAND(CCompileEditView::kForbiddenPeriodsCommand, &CCompileEditView::OnForbiddenPeriods)
ON_COMMAND(CCompileEditView::kCopyCommand, &CCompileEditView::OnCopy)
ON_COMMAND(CCompileEditView::kCutCommand, &CCompileEditView::OnCutCommand)
ON_COMMAND(CCompileEditView::kPasteCommand, &CCompileEditView::OnPasteCommand)
ON_COMMAND(CCompileEditView::kSelectAllCommand, &CCompileEditView::OnSelectAllCommand)
ON_MESSAGE(kInsertSourceMessage, &CCompileEditView::OnInsertSource)
ON_MESSAGE(CCompileEditView::kSelectedFormulaMessage, &CCompileEditView::OnSelectedFormula)
ON_MESSAGE(CCompileEditView::kPasswordCheckMessage, &CCompileEditView::OnPasswordCheck)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

CCompileEditView::CCompileEditView() = default;

// Either window may never have been made, hence the tests for object and handle. The windows are
// destroyed here, in the body, because the owning members free their objects only after it has
// run.
CCompileEditView::~CCompileEditView() {
    if (m_forbiddenPeriods && m_forbiddenPeriods->GetSafeHwnd())
        m_forbiddenPeriods->DestroyWindow();
    if (m_completion && m_completion->GetSafeHwnd())
        m_completion->DestroyWindow();
}

// ES_WANTRETURN lets Enter break the line inside a dialog instead of pressing its default button.
// The scroll styles keep long lines unwrapped.
BOOL CCompileEditView::Create(CWnd* pParent, const RECT& rect, UINT nID, DWORD dwStyle) {
    const DWORD style = dwStyle | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                        ES_AUTOHSCROLL | ES_WANTRETURN;
    return CWnd::Create(nullptr, nullptr, style, rect, pParent, nID, nullptr);
}

// Formatting needs a live control, so the base class must have created it first. A failure there
// is passed on as -1, which stops the creation of the window.
int CCompileEditView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CRichEditView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_document = std::make_unique<CRichEditDocEx>(this);
    CRichEditCtrl& edit = GetRichEditCtrl();
    PARAFORMAT paragraph{};
    paragraph.cbSize = sizeof paragraph;
    paragraph.dwMask = PFM_TABSTOPS;
    paragraph.cTabCount = kTabStopCount;
    // The first stop is at 288 twips and the last of the 32 at 9216.
    for (int i = 0; i < kTabStopCount; ++i)
        paragraph.rgxTabs[i] = (i + 1) * kTabStopTwips;
    edit.SetParaFormat(paragraph);
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    // Read before the mask is set, so that the height stays the control's own. CFM_SIZE then
    // writes this same height back along with the new face.
    edit.GetDefaultCharFormat(format);
    format.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_PROTECTED | CFM_STRIKEOUT | CFM_UNDERLINE |
                    CFM_ITALIC | CFM_BOLD;
    // An effect named in the mask but absent here is switched off: strikeout, underline and italic
    // go, bold and protected come on.
    format.dwEffects = CFE_BOLD | CFE_PROTECTED;
    format.bCharSet = static_cast<BYTE>(kSourceFontCharset);
    std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", kSourceFace);
    // The selection format reaches text that is already there, the default format what is typed
    // later. Afterwards the caret returns to the start, so no selection is left behind.
    edit.SetSel(0, -1);
    edit.SetSelectionCharFormat(format);
    edit.SetDefaultCharFormat(format);
    edit.SetSel(0, 0);
    // The source carries the protected effect, so ENM_PROTECTED has the control announce an edit
    // of it with EN_PROTECTED.
    edit.SetEventMask(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
    edit.SetBackgroundColor(FALSE, GetControlColorTable().entries[1].crBack);
    return 0;
}

// Works only once m_symbols is set; before that it does nothing. Entries that are not functions
// fail the cast, and functions of category 0 are passed over.
void CCompileEditView::LoadKeywordsFromSymbols() {
    if (!m_symbols)
        return;
    CString keywords;
    for (INT_PTR i = 0; i < m_symbols->GetOrderCount(); ++i) {
        auto* function = dynamic_cast<CFunExpresion*>(m_symbols->GetOrderAt(i));
        if (function && function->category != 0)
            keywords += " " + function->name + " ";
    }
    AddKeywords(keywords);
}

// The answer is never empty, and word, start and end stay as the caller set them. Callers
// therefore have to give them values first.
CString CCompileEditView::GetTipText(CString&, int, int, int, int&, int&) {
    return kNoHelp;
}

CString CCompileEditView::GetSymbolDescription(LPCSTR name) {
    if (!m_symbols || !name)
        return CString();
    // The upper-casing is done on a copy, so "ma" and "MA" ask for the same entry and the caller's
    // text is untouched.
    CString key(name);
    key.MakeUpper();
    CValue* entry = nullptr;
    if (!m_symbols->Lookup(key, entry) || !entry)
        return CString();
    return entry->GetDescribe();
}

// Dots count forwards but not backwards. In "MACD.DIF" a split after "MA" yields "MA" and
// "CD.DIF", the whole reference, while a split after "MACD.D" yields "D" and "IF", the part after
// the dot alone.
CString CCompileEditView::TakeWordPart(const CString& text, BOOL backward) {
    const std::vector<int> starts = CharacterStarts(text);
    const int characters = static_cast<int>(starts.size()) - 1;
    if (backward) {
        // Starts behind the last character. If that one belongs to no name, the result is the
        // empty text from the end on.
        int first = characters;
        while (first > 0 && IsWordCharacter(text, starts[first - 1], false))
            --first;
        return text.Mid(starts[first]);
    }
    int last = 0;
    while (last < characters && IsWordCharacter(text, starts[last], true))
        ++last;
    return text.Left(starts[last]);
}

// The offset is a byte index and must fall between two characters, since the line is cut there
// before either half is split into characters. When it is negative or beyond the limit, or the
// line is empty, the result is empty and the offset keeps its value.
CString CCompileEditView::ExtractWordAt(const CString& lineText, int& offset, int limit) {
    if (lineText.IsEmpty() || offset > limit || offset < 0)
        return CString();
    // The limit may be larger than the line is long, so the cut is held to the text's end.
    const int at = std::min(offset, lineText.GetLength());
    const CString before = lineText.Left(at);
    const CString after = lineText.Mid(at);
    const CString left = before.IsEmpty() ? CString() : TakeWordPart(before, TRUE);
    const CString right = after.IsEmpty() ? CString() : TakeWordPart(after, FALSE);
    // Only the left half moves the offset. In "A:=MA(CLOSE,5);" offset 5 has "MA" on its left and
    // "(" on its right, so it becomes 3.
    offset -= left.GetLength();
    return left + right;
}

// Measured anew on each call with the font the control reports. Both sizes are zero when no device
// context can be had.
CSize CCompileEditView::LetterSize() {
    SIZE letter{};
    if (HDC dc = ::GetDC(m_hWnd)) {
        platform::ScopedSelect font(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        ::GetTextExtentPoint32(dc, "A", 1, &letter);
        ::ReleaseDC(m_hWnd, dc);
    }
    return CSize(letter.cx, letter.cy);
}

void CCompileEditView::ShowCompletionAt(int start, int end, LPCSTR word, BOOL wordGiven) {
    long selStart = 0;
    long selEnd = 0;
    GetRichEditCtrl().GetSel(selStart, selEnd);
    CPoint caret = GetRichEditCtrl().GetCharPos(selEnd);
    // One letter height down, so that the list opens under the caret's line and does not cover it.
    caret.y += LetterSize().cy;
    // Built on first use and then reused. After a failed creation the object is dropped, so the
    // next call tries again and IsCompletionVisible never meets a list without a window.
    if (!m_completion) {
        m_completion = std::make_unique<COnlineList>();
        if (!m_completion->CreatePopup(this)) {
            m_completion.reset();
            return;
        }
    }
    CString asked(word ? word : "");
    // Without a given word, GetTipText supplies it for the caret's position, and the range passed
    // in is replaced by the one it reports.
    if (!wordGiven) {
        int wordStart = 0;
        int wordEnd = 0;
        asked = GetTipText(asked, 2, caret.x, caret.y, wordStart, wordEnd);
        start = wordStart;
        end = wordEnd;
    }
    // Fill also receives the range of the word, which is what a chosen entry replaces. A count of
    // zero hides a list left over from an earlier word.
    if (m_completion->Fill(asked, wordGiven, start, end) > 0) {
        ClientToScreen(&caret);
        // The list must not be activated here or below: the user is still typing in the view, and
        // the focus has to stay there.
        m_completion->SetWindowPos(nullptr, caret.x, caret.y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!m_completion->IsWindowVisible())
            m_completion->ShowWindow(SW_SHOWNOACTIVATE);
    } else if (m_completion->IsWindowVisible()) {
        m_completion->ShowWindow(SW_HIDE);
    }
}

BOOL CCompileEditView::IsCompletionVisible() const {
    return m_completion && m_completion->GetSafeHwnd() && m_completion->IsWindowVisible();
}

void CCompileEditView::HideCompletion() {
    if (IsCompletionVisible())
        m_completion->ShowWindow(SW_HIDE);
}

// TRUE tells the caller that the key is used up. A null message, another key or a hidden list
// gives FALSE, and the caller goes on with its own handling.
BOOL CCompileEditView::ForwardEnterToCompletion(MSG* pMsg) {
    if (!pMsg || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || !IsCompletionVisible())
        return FALSE;
    m_completion->SetFocus();
    m_completion->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

// With force set, show decides, and neither the mouse nor m_completionPending matters. Without it
// show is ignored, and the list goes only if the mouse is outside it.
void CCompileEditView::HideCompletionOutside(BOOL show, BOOL force) {
    if (force) {
        if (m_completion && m_completion->GetSafeHwnd())
            m_completion->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        return;
    }
    if (!IsCompletionVisible())
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect list;
    m_completion->GetWindowRect(&list);
    // Cursor and rectangle are both in screen coordinates, so no conversion is needed. Hiding the
    // list also cancels a pending completion.
    if (!list.PtInRect(cursor)) {
        m_completion->ShowWindow(SW_HIDE);
        m_completionPending = 0;
    }
}

void CCompileEditView::HideTip() {
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->HideTip();
}

void CCompileEditView::OnTest() {
    CompileAndTest(CurrentEditDialog(), 0);
}

// The dialog object is kept after use because StoreTested reads the forbidden and default periods
// from it. Reset runs at each opening, before the window is shown.
void CCompileEditView::OnForbiddenPeriods() {
    if (!m_forbiddenPeriods)
        m_forbiddenPeriods = std::make_unique<CDlgEstopPeriod>(this);
    m_forbiddenPeriods->Reset();
    m_forbiddenPeriods->ShowWindow(SW_SHOW);
}

void CCompileEditView::OnCopy() {
    SendMessage(WM_COPY);
}

// The context menu's and the edit dialog's edit commands act as the control's own keys would.
void CCompileEditView::OnCutCommand() {
    GetRichEditCtrl().Cut();
}

void CCompileEditView::OnPasteCommand() {
    GetRichEditCtrl().Paste();
}

void CCompileEditView::OnSelectAllCommand() {
    GetRichEditCtrl().SetSel(0, -1);
}

// The body goes to the end of the source wherever the caret is, between two marker lines that
// carry the formula's name. The formula's parameters are then put into the dialog's grid, if there
// is one.
void CCompileEditView::InsertFormulaBody(CExpression* formula) {
    CString body;
    body.Format("\n\n{ 插入%s公式体开始 }\n\n %s \n\n{ 插入%s公式体结束 }\n", formula->name.GetString(),
                formula->sourceText.GetString(), formula->name.GetString());
    CRichEditCtrl& edit = GetRichEditCtrl();
    const long end = edit.GetTextLength();
    edit.SetSel(end, end);
    // TRUE makes the insertion undoable in one step; InsertText passes FALSE.
    edit.ReplaceSel(body, TRUE);
    if (CFormulaEditDialogBase* dialog = CurrentEditDialog(); dialog && dialog->m_paramGrid)
        FillParameters(*dialog->m_paramGrid, formula, TRUE);
}

void CCompileEditView::InsertText(const CString& text, short caretOffset) {
    CRichEditCtrl& edit = GetRichEditCtrl();
    long start = 0;
    long end = 0;
    edit.GetSel(start, end);
    edit.ReplaceSel(text, FALSE);
    // The offset counts from where the inserted text begins. "MA(,)" put in at 3 with offset 3
    // leaves the caret at 6, just behind the bracket.
    const long caret = start + caretOffset;
    edit.SetSel(caret, caret);
}

LRESULT CCompileEditView::OnInsertSource(WPARAM wParam, LPARAM lParam) {
    auto* request = reinterpret_cast<SourceInsertRequest*>(lParam);
    if (request && request->payload) {
        // The code in wParam alone tells what the payload points to: a CExpression for
        // kInsertFormulaBody, a CString for any other value. A sender must keep the two in step.
        if (wParam == kInsertFormulaBody) {
            auto* formula = static_cast<CExpression*>(request->payload);
            request->payload = nullptr;
            InsertFormulaBody(formula);
        } else {
            InsertText(*static_cast<CString*>(request->payload), request->caretOffset);
        }
    }
    SetFocus();
    return 0;
}

LRESULT CCompileEditView::OnSelectedFormula(WPARAM, LPARAM) {
    return 0;
}

// Only kPasswordCancelled is a refusal. Zero covers a correct password, a formula without one, and
// an item with nothing to check, such as a recycled one. A nonzero wParam also asks for the
// formula's removal.
LRESULT CCompileEditView::OnPasswordCheck(WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<CTreeGroup*>(lParam);
    if (!item || (item->kind & kRecycledItem) || !item->value)
        return 0;
    CExpression* formula = item->value->GetExpression();
    if (!formula)
        return 0;
    CValue* mapped = nullptr;
    if (!m_formulaMap)
        return 0;
    // The entry found must be the item's own value. Another formula under the same key would
    // otherwise be removed in its place.
    CString key = MakeFormulaKey(formula->name, formula->kind);
    // A formula saved from the recycle bin took that root's kind while its entry kept its key.
    if (!m_formulaMap->Lookup(key, mapped) || mapped != item->value) {
        key = item->value->name;
        if (!m_formulaMap->Lookup(key, mapped) || mapped != item->value)
            return 0;
    }
    if (!formula->password.IsEmpty()) {
        CInputPassPwD prompt(this, "请输入公式密码", formula->name, CInputPassPwD::kPasswordEntry);
        prompt.m_formula = formula;
        if (prompt.DoModal() != IDOK)
            return kPasswordCancelled;
    }
    // By now key is the one that truly leads to this value. The key goes before the value, so the
    // map never points to freed memory. The caller must not use item->value after a removal.
    if (wParam) {
        m_formulaMap->RemoveKey(key);
        delete mapped;
    }
    return 0;
}
