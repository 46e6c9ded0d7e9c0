/*
 * Looks for a keyword in the formula table on a worker thread and lists the hits in a modeless
 * window, from which a hit can be sent to another window. A search copies the formulas on the
 * window's thread and gives the copies to the worker, which leaves its finds in m_news and
 * m_looking under m_newsLock and posts a message; the window's thread then moves them into the
 * list. m_running asks the worker to stop and m_finished says that it is done. The worker uses
 * members of the dialog, so it has to be joined before the window and the object go.
 */
#include "formix/picking/dlg_formula_find.h"

#include "formix/tree/library_host_window.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/condition_texts.h"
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

// The worker tells the window that it found rows or moved on.
constexpr UINT kSearchNews = WM_APP + 21;

// BS_CHECKBOX does not toggle itself on a click. The state lives in m_boxes, and OnBox sets the
// check marks from it.
constexpr DWORD kBoxStyle = WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX;

const platform::DialogResource formulaFindTemplate(TerminalDialogTable(
    CDlgFormulaFind::kTemplate, "公式查找", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 220,
    {
        {-1, "Static", "关键字:", WS_VISIBLE, 5, 7, 30, 10},
        {CDlgFormulaFind::kKeyword, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL,
         38, 5, 150, 100},
        {CDlgFormulaFind::kSearch, "Button", "搜索", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 195, 5, 45,
         14},
        {CDlgFormulaFind::kStop, "Button", "停止", WS_VISIBLE | WS_TABSTOP, 245, 5, 45, 14},
        {CDlgFormulaFind::kNameBox, "Button", "公式名称", kBoxStyle, 5, 24, 55, 10},
        {CDlgFormulaFind::kDescriptionBox, "Button", "公式描述", kBoxStyle, 62, 24, 55, 10},
        {CDlgFormulaFind::kNotesBox, "Button", "公式注释", kBoxStyle, 119, 24, 55, 10},
        {CDlgFormulaFind::kWizardBox, "Button", "参数精灵", kBoxStyle, 176, 24, 55, 10},
        {CDlgFormulaFind::kTextBox, "Button", "公式内容", kBoxStyle, 5, 36, 55, 10},
        {CDlgFormulaFind::kAllBox, "Button", "以上全部", kBoxStyle, 62, 36, 55, 10},
        {CDlgFormulaFind::kResults, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 50, 290,
         145},
        {CDlgFormulaFind::kStatus, "Static", "", WS_VISIBLE, 5, 202, 200, 10},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 245, 200, 45, 14},
    }));

// The boxes in the order of their flags, and the scope each gives.
struct ScopeBox {
    int id;
    WORD scope;
};
// A position here is also the index into m_boxes, so the order and kAllBoxIndex have to change
// together. The last scope is the other five combined: 0x0200, 0x0400, 0x0800, 0x1000 and 0x2000
// give 0x3E00.
constexpr ScopeBox kScopeBoxes[] = {
    {CDlgFormulaFind::kNameBox, 0x0200},  {CDlgFormulaFind::kDescriptionBox, 0x0400},
    {CDlgFormulaFind::kNotesBox, 0x0800}, {CDlgFormulaFind::kWizardBox, 0x1000},
    {CDlgFormulaFind::kTextBox, 0x2000},  {CDlgFormulaFind::kAllBox, 0x3E00},
};
constexpr int kAllBoxIndex = 5;

// The worker cuts a hit's description out of the match text between these two labels.
constexpr char kFullNameMark[] = "公式全名";
constexpr char kDescriptionMark[] = "公式描述";

// Upper case for the ASCII letters only: the second byte of a two-byte character stays as it is.
CString UpperKeyword(const CString& text) {
    CString upper = text;
    for (int i = 0; i < upper.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        // The second byte of a two-byte character can lie in the range of a to z, and changing it
        // would make another character. For the bytes B0 61 62 the first one skips 61, and only 62
        // becomes 42.
        if (c >= 0x80)
            ++i;
        else if (c >= 'a' && c <= 'z')
            upper.SetAt(i, static_cast<char>(c - 'a' + 'A'));
    }
    return upper;
}

} // namespace

// A formula as it was when the search started.
struct CDlgFormulaFind::Candidate {
    CExpValue value;
};

IMPLEMENT_DYNAMIC(CDlgFormulaFind, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgFormulaFind, CZovBaseDialog)
ON_COMMAND(CDlgFormulaFind::kSearch, &CDlgFormulaFind::OnSearch)
ON_COMMAND(CDlgFormulaFind::kStop, &CDlgFormulaFind::OnStop)
ON_COMMAND_RANGE(CDlgFormulaFind::kDescriptionBox, CDlgFormulaFind::kAllBox, &CDlgFormulaFind::OnBox)
ON_COMMAND_RANGE(CDlgFormulaFind::kNameBox, CDlgFormulaFind::kNameBox, &CDlgFormulaFind::OnBox)
ON_NOTIFY(NM_DBLCLK, CDlgFormulaFind::kResults, &CDlgFormulaFind::OnActivate)
ON_NOTIFY(LVN_ITEMACTIVATE, CDlgFormulaFind::kResults, &CDlgFormulaFind::OnActivate)
ON_MESSAGE(kSearchNews, &CDlgFormulaFind::OnSearchNews)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgFormulaFind::CDlgFormulaFind(CWnd* pParent, int kinds, HWND notify)
    : CZovBaseDialog(kTemplate, pParent), m_kinds(kinds), m_notify(notify ? notify : LibraryHostWindow()) {}

// Destroying a std::thread that is still joinable terminates the program. After a normal close
// OnDestroy has joined already and this does nothing.
CDlgFormulaFind::~CDlgFormulaFind() {
    StopAndJoin();
}

void CDlgFormulaFind::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kKeyword, m_keyword);
    DDX_Control(pDX, kResults, m_results);
}

BOOL CDlgFormulaFind::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CenterWindow();
    m_results.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_UNDERLINEHOT |
                               LVS_EX_TWOCLICKACTIVATE);
    m_results.InsertColumn(0, "序", LVCFMT_CENTER, 25);
    m_results.InsertColumn(1, "名称", LVCFMT_CENTER, 65);
    m_results.InsertColumn(2, "描述", LVCFMT_CENTER, 130);
    m_results.InsertColumn(3, "位置", LVCFMT_CENTER, 60);
    SetDlgItemText(kStatus, "０个对象");
    GetDlgItem(kSearch)->EnableWindow(TRUE);
    GetDlgItem(kStop)->EnableWindow(FALSE);
    // The box for everything excludes the other five, so it is the only one set at the start.
    m_boxes[kAllBoxIndex] = TRUE;
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kScopeBoxes[i].id, m_boxes[i] ? BST_CHECKED : BST_UNCHECKED);
    m_keyword.SetFocus();
    // FALSE keeps the focus just given to the keyword; with TRUE the dialog manager would set its
    // own.
    return FALSE;
}

void CDlgFormulaFind::OnBox(UINT id) {
    int index = 0;
    while (index < 6 && kScopeBoxes[index].id != static_cast<int>(id))
        ++index;
    if (index == 6)
        return;
    // Switching a box off clears no other box, so all six can end up off; OnSearch refuses that
    // state.
    m_boxes[index] = !m_boxes[index];
    if (m_boxes[index]) {
        for (int i = 0; i < 6; ++i)
            if ((index == kAllBoxIndex) != (i == kAllBoxIndex))
                m_boxes[i] = FALSE;
    }
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kScopeBoxes[i].id, m_boxes[i] ? BST_CHECKED : BST_UNCHECKED);
}

// Name and notes together give 0x0200 | 0x0800 = 0x0A00; no box at all gives 0.
WORD CDlgFormulaFind::ScopeFlags() const {
    WORD scope = 0;
    for (int i = 0; i < 6; ++i)
        if (m_boxes[i])
            scope |= kScopeBoxes[i].scope;
    return scope;
}

// The base handler would end the dialog; here IDOK starts a search and the window stays open.
void CDlgFormulaFind::OnOK() {
    OnSearch();
}

void CDlgFormulaFind::OnSearch() {
    if (Searching())
        return;
    CString keyword;
    m_keyword.GetWindowText(keyword);
    if (keyword.IsEmpty()) {
        MessageBox("请输入要查找的关键字，谢谢！", "提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const WORD scope = ScopeFlags();
    if (scope == 0) {
        MessageBox("请选择搜索范围，谢谢！", "提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The list keeps earlier keywords, newest first. FindStringExact ignores case, so "macd" is
    // not added when "MACD" is there.
    if (m_keyword.FindStringExact(-1, keyword) < 0)
        m_keyword.InsertString(0, keyword);
    // The shared table belongs to this thread: the worker gets copies of its formulas.
    std::vector<std::unique_ptr<Candidate>> candidates;
    // Without a table the worker still starts, with no candidates, and the search ends normally
    // with a count of 0.
    if (CMapVariabile* table = GetGlobalTable(kFormulaTable)) {
        for (INT_PTR i = 0; i < table->GetOrderCount(); ++i) {
            CValue* value = table->GetOrderAt(i);
            CExpression* formula =
                value && (value->flags & ValueIsExpValue) ? value->GetExpression() : nullptr;
            if (!formula)
                continue;
            auto candidate = std::make_unique<Candidate>();
            candidate->value.CopyFrom(formula);
            candidates.push_back(std::move(candidate));
        }
    }
    // Assigning a new thread to a joinable one terminates the program, so an old worker is joined
    // first. After that nobody else touches m_news, which is why it can be cleared below without
    // the lock.
    StopAndJoin();
    m_results.DeleteAllItems();
    m_rows.clear();
    m_news.clear();
    GetDlgItem(kSearch)->EnableWindow(FALSE);
    GetDlgItem(kStop)->EnableWindow(TRUE);
    // Both flags are set before the thread starts. Set later, the worker could see m_running false
    // and quit at once, or its m_finished could be overwritten and the end never noticed.
    m_running = true;
    m_finished = false;
    m_worker = std::thread(&CDlgFormulaFind::Search, this, m_hWnd, std::move(candidates),
                           UpperKeyword(keyword), scope);
}

// Runs on the worker thread and reaches the window only by PostMessage. A SendMessage would wait
// for the window's thread, which may itself be waiting in StopAndJoin for this function to return.
void CDlgFormulaFind::Search(HWND window, std::vector<std::unique_ptr<Candidate>> candidates, CString keyword,
                             WORD scope) {
    constexpr int markLength = sizeof(kFullNameMark) - 1;
    for (auto& candidate : candidates) {
        // A stop takes effect between two formulas; the one being matched is finished first.
        if (!m_running)
            break;
        CExpression* formula = candidate->value.GetExpression();
        CString text;
        // The matching is done outside the lock, so the window's thread is not held up by it.
        const bool match = candidate->value.IsMatch(keyword, text, scope) != 0;
        {
            std::lock_guard lock(m_newsLock);
            m_looking = formula->GetName();
            const int at = text.Find(kFullNameMark);
            const int description = text.Find(kDescriptionMark);
            // The type's low four bits have to share a bit with m_kinds: type 2 passes for 3 but
            // not for 1. The name label has to stand after the start of the text. With that label
            // at 4, markLength 8 and the second label at 20, the description is the 8 bytes from
            // 12; if the second label is missing or follows directly, it stays empty.
            if (match && (formula->GetType() & 0x0F & m_kinds) && at > 0)
                m_news.push_back({formula->GetName(), formula->GetType(),
                                  description > at + markLength
                                      ? text.Mid(at + markLength, description - at - markLength)
                                      : CString()});
        }
        ::PostMessage(window, kSearchNews, 0, 0);
    }
    // Set after a stop as well, and before the last post, so the message that follows finds the
    // search finished.
    m_finished = true;
    ::PostMessage(window, kSearchNews, 0, 0);
}

LRESULT CDlgFormulaFind::OnSearchNews(WPARAM, LPARAM) {
    TakeNews();
    return 0;
}

void CDlgFormulaFind::TakeNews() {
    // Read before the news are taken: the worker sets it after its last news, so a run seen finished
    // here has nothing left behind once they are taken.
    const bool finished = m_finished;
    std::vector<Found> found;
    CString looking;
    {
        std::lock_guard lock(m_newsLock);
        // Swapping empties m_news in one step, so the lock is free again before the slow filling
        // of the list.
        found.swap(m_news);
        looking = m_looking;
    }
    for (Found& row : found) {
        // The next list row gets the same index as its entry in m_rows; OnActivate relies on that
        // to find the formula of a row.
        const int index = static_cast<int>(m_rows.size());
        CString number;
        number.Format("%d", index + 1);
        m_results.InsertItem(index, number);
        m_results.SetItemText(index, 1, row.name);
        if (!row.description.IsEmpty())
            m_results.SetItemText(index, 2, row.description);
        const LPCSTR kindName = ConditionKindName(row.kind & 0x0F);
        m_results.SetItemText(index, 3, kindName ? kindName : "");
        if (index % 2 == 1)
            m_results.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
        m_rows.push_back(std::move(row));
    }
    // The worker posts news for every formula, so some may still be queued when an earlier one found
    // the search ended; by then the count found stands.
    if (!m_worker.joinable())
        return;
    if (!finished) {
        if (!looking.IsEmpty())
            SetDlgItemText(kStatus, "正在查找 --" + looking);
        return;
    }
    // The worker has at most its last post left, so the wait is short. Afterwards m_worker is no
    // longer joinable, which makes news still in the queue return above. After a stop the count
    // covers the hits so far.
    m_worker.join();
    CString status;
    status.Format("找到 %d 个对象", static_cast<int>(m_rows.size()));
    SetDlgItemText(kStatus, status);
    GetDlgItem(kSearch)->EnableWindow(TRUE);
    GetDlgItem(kStop)->EnableWindow(FALSE);
}

// Only asks for the stop. The buttons and the status change when the worker's last message reaches
// TakeNews, and the rows found stay.
void CDlgFormulaFind::OnStop() {
    m_running = false;
}

// Blocks until the worker has returned and may be called repeatedly, also when no search was ever
// started. It leaves the buttons alone.
void CDlgFormulaFind::StopAndJoin() {
    m_running = false;
    if (m_worker.joinable())
        m_worker.join();
}

void CDlgFormulaFind::OnActivate(NMHDR*, LRESULT* result) {
    *result = 0;
    // Gives -1 when no row is selected, as after a double click on the empty part of the list.
    const int row = m_results.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // The formula may have gone from the table since the search.
    CValue* value = nullptr;
    CMapVariabile* table = GetGlobalTable(kFormulaTable);
    if (!table ||
        !LookupFormula(table, m_rows[static_cast<size_t>(row)].name, m_rows[static_cast<size_t>(row)].kind,
                       value) ||
        !value || !value->GetExpression())
        return;
    ::SendMessage(m_notify, messages::CompileDragDataMessage(), kDragApplyFormula,
                  reinterpret_cast<LPARAM>(value->GetExpression()));
    // A maximised or minimised window has no useful edge to stand beside, so this one stays where
    // it is.
    if (!m_notify || ::IsZoomed(m_notify) || ::IsIconic(m_notify))
        return;
    CRect target;
    CRect own;
    ::GetWindowRect(m_notify, &target);
    GetWindowRect(&own);
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Moves this window to the right edge of the target. With that edge at 1200 and a desktop of
    // 1920, a width of 450 fits and left is 1200; a width of 800 would reach 2000, so left becomes
    // 1120 and the windows overlap.
    int left = target.right;
    if (left + own.Width() > desktop.right)
        left = desktop.right - own.Width();
    SetWindowPos(nullptr, left, own.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The base handler calls EndDialog, which is meant for modal dialogs; a modeless one has to be
// destroyed.
void CDlgFormulaFind::OnCancel() {
    DestroyWindow();
}

void CDlgFormulaFind::OnDestroy() {
    // Joined while the window handle still exists, because the worker posts to it until it
    // returns.
    StopAndJoin();
    CZovBaseDialog::OnDestroy();
}

// A filled slot means that the caller's search window is already open, and the call does nothing.
// The new window is given the address of slot, so that variable has to outlive it.
void OpenFormulaSearch(CWnd* window, int kinds, CZovBaseDialog*& slot) {
    if (slot || !window)
        return;
    auto* find = new CDlgFormulaFind(window, kinds, window->GetSafeHwnd());
    find->SetExtraData(&slot);
    if (!find->Create(CDlgFormulaFind::kTemplate, window)) {
        delete find;
        return;
    }
    // Filled only after Create has succeeded; a failed attempt leaves it null, and a later call
    // can try again.
    slot = find;
    find->ShowWindow(SW_SHOW);
}
