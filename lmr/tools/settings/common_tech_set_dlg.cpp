/*
 * Lets the user pick and order the common indicators by moving rows between a list of all
 * indicator formulas and a list of chosen ones. Both lists hold raw pointers to records owned by
 * m_records, and a trailing '*' in the full list marks a row as already chosen. Moving, removing
 * and swapping change only the rows and their records. OnOK is the step that carries the result
 * over: it rewrites the formula flags, reports the changes, saves the names and refreshes the
 * chart.
 */
#include "lmr/tools/settings/common_tech_set_dlg.h"

#include "lmr/frame/api_compile.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/tech_union_dlg.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/named_pointer_record.h"
#include "common/config/record_sort.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/express_request.h"
#include "common/formula/formula_definition.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>

// Named: the folder is compiled in unity batches, where file-local names meet.
namespace common_tech_layout {

// The flag of a formula that is a common indicator.
constexpr DWORD kCommonFlag = 1;
constexpr BYTE kIndicatorFormula = 1;
// The "Compile Drag Data" code that tells the formula library a formula's flags changed.
constexpr WPARAM kFormulaFlagsChanged = 4108;
constexpr int kRefreshCommonIndicators = 0x2000;
constexpr char kMarker = '*';
// The arbitrage analysis's own formula, which is no common indicator.
constexpr char kArbitrageFormula[] = "TLFX";
constexpr char kHiddenFile[] = "FilterDefTech.cfg";
constexpr char kHiddenSection[] = "常用指标";
constexpr char kListFile[] = "DefTechAnalysis.ini";
constexpr char kListSection[] = "日线分析";
constexpr char kListKey[] = "底部技术指标列表";
constexpr int kUserSettingsFolder = 50;
constexpr int kSettingsFolder = 4;

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// There is no LBS_SORT, so rows stay where they are inserted, which the user's own order depends
// on. LBS_HASSTRINGS keeps the text in the owner-drawn list, so it can be read back from a row.
constexpr DWORD kDragList = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                            WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

// The add-all, OK and cancel buttons lack WS_VISIBLE: the template creates them as controls but
// does not show them.
const platform::DialogResource kCommonTechPage(TerminalDialogTable(
    CCommonTechSetDlg::kTemplateId, "定义常用指标", WS_CHILD | WS_CAPTION, 269, 205,
    {
        {10182, "Static", "所有指标：", SS_LEFT | WS_VISIBLE, 6, 6, 80, 10},
        {CCommonTechSetDlg::kSearchEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 6,
         18, 98, 13},
        {CCommonTechSetDlg::kAllList, "ListBox", "", kDragList, 6, 34, 98, 166},
        {CCommonTechSetDlg::kAddButton, "Button", "添加(&A) ->", kButton, 108, 44, 58, 14},
        {CCommonTechSetDlg::kAddAllButton, "Button", "全部添加(&B)->", BS_PUSHBUTTON | WS_TABSTOP, 112, 62,
         50, 14},
        {CCommonTechSetDlg::kRemoveButton, "Button", "<- 删除(&R)", kButton, 108, 80, 58, 14},
        {CCommonTechSetDlg::kRemoveAllButton, "Button", "<- 全部删除(&S)", kButton, 108, 98, 58, 14},
        {10181, "Static", "所选择的指标：", SS_LEFT | WS_VISIBLE, 168, 6, 80, 10},
        {CCommonTechSetDlg::kChosenList, "ListBox", "", kDragList, 170, 18, 93, 150},
        {CCommonTechSetDlg::kUpButton, "Button", "上移(&U)", kButton, 168, 172, 44, 14},
        {CCommonTechSetDlg::kDownButton, "Button", "下移(&D)", kButton, 219, 172, 44, 14},
        {IDOK, "Button", "确认", BS_PUSHBUTTON, 168, 188, 44, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON, 219, 188, 44, 14},
    }));

// Letter case is ignored, but the whole text has to match: a hidden "ma" hides "MA" and not
// "MACD".
bool IsHidden(const CStringArray& hidden, const CString& text) {
    for (INT_PTR i = 0; i < hidden.GetSize(); ++i)
        if (hidden[i].CompareNoCase(text) == 0)
            return true;
    return false;
}

// Fills the caller's array and returns its address, so that a call can be used directly as an
// argument, as OnSearchChange does.
CStringArray* ReadHiddenNames(CStringArray& names) {
    // A missing file hides nothing.
    ReadIniKeyNames(kHiddenSection, names, GetUserPath(kSettingsFolder, 0) + kHiddenFile);
    return &names;
}

CString ListText(const CListBox& list, int index) {
    CString text;
    list.GetText(index, text);
    return text;
}

void TellFormulaLibrary(CExpression* formula) {
    GetApiCompile().OnMessage(messages::CompileDragDataMessage(), kFormulaFlagsChanged,
                              reinterpret_cast<LPARAM>(formula));
}

} // namespace common_tech_layout

BEGIN_MESSAGE_MAP(CCommonTechSetDlg, CUOPropertyPageBase)
ON_COMMAND(CCommonTechSetDlg::kAddButton, &CCommonTechSetDlg::OnAdd)
ON_COMMAND(CCommonTechSetDlg::kRemoveButton, &CCommonTechSetDlg::OnRemove)
ON_COMMAND(CCommonTechSetDlg::kAddAllButton, &CCommonTechSetDlg::OnAddAll)
ON_COMMAND(CCommonTechSetDlg::kRemoveAllButton, &CCommonTechSetDlg::OnRemoveAll)
ON_COMMAND(CCommonTechSetDlg::kUpButton, &CCommonTechSetDlg::OnUp)
ON_COMMAND(CCommonTechSetDlg::kDownButton, &CCommonTechSetDlg::OnDown)
ON_CONTROL(LBN_SELCHANGE, CCommonTechSetDlg::kChosenList, &CCommonTechSetDlg::OnChosenSelChange)
ON_CONTROL(LBN_SELCHANGE, CCommonTechSetDlg::kAllList, &CCommonTechSetDlg::OnAllSelChange)
ON_CONTROL(EN_CHANGE, CCommonTechSetDlg::kSearchEdit, &CCommonTechSetDlg::OnSearchChange)
END_MESSAGE_MAP()

CCommonTechSetDlg::CCommonTechSetDlg(CWnd* owner) : CUOPropertyPageBase(kTemplateId, owner) {
    (void)common_tech_layout::kCommonTechPage;
}

CExpression* CCommonTechSetDlg::FormulaOf(CValue* entry) {
    return entry != nullptr ? entry->GetExpression() : nullptr;
}

BOOL CCommonTechSetDlg::OnInitDialog() {
    CUOPropertyPageBase::OnInitDialog();
    // Both list members must be attached to their controls before FillIndicatorLists, which works
    // through them.
    m_all.SubclassDlgItem(kAllList, this);
    m_chosen.SubclassDlgItem(kChosenList, this);
    m_all.SetMode(CUODragListBox::kIndicatorLists);
    m_chosen.SetMode(CUODragListBox::kIndicatorLists);
    FillIndicatorLists();
    // EM_SETCUEBANNER takes UTF-16 text, unlike the byte strings used elsewhere in this page.
    static constexpr char16_t kSearchCue[] = u"指标搜索";
    SendDlgItemMessage(kSearchEdit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(kSearchCue));
    return TRUE;
}

// The record is allocated on its own, so the pointer kept in a list row stays valid when m_records
// grows. Deleting a row does not free its record.
CCommonTechSetDlg::ListData* CCommonTechSetDlg::NewRecord(CValue* entry, const CString& text) {
    auto record = std::make_unique<ListData>();
    record->entry = entry;
    record->name = text;
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

int CCommonTechSetDlg::AddRow(CListBox& list, ListData* record) {
    const int index = list.AddString(record->name);
    list.SetItemDataPtr(index, record);
    return index;
}

// A list box cannot change the text of a row in place, so the row is deleted and inserted again at
// the same index. That drops its data pointer, which is set again, and its selection, which is
// left to the caller. The record's name follows the text because SwapChosen reads it later.
void CCommonTechSetDlg::ReplaceRow(CListBox& list, int index, const CString& text, ListData* record) {
    record->name = text;
    list.DeleteString(static_cast<UINT>(index));
    list.InsertString(index, text);
    list.SetItemDataPtr(index, record);
}

CCommonTechSetDlg::ListData* CCommonTechSetDlg::RecordAt(const CListBox& list, int index) const {
    // The range check also takes the -1 that GetCurSel gives when nothing is selected, so callers
    // pass that result on unchecked and test for null.
    if (index < 0 || index >= list.GetCount())
        return nullptr;
    return static_cast<ListData*>(list.GetItemDataPtr(index));
}

void CCommonTechSetDlg::FillIndicatorLists() {
    CStringArray hidden;
    common_tech_layout::ReadHiddenNames(hidden);
    m_all.ResetContent();
    m_chosen.ResetContent();
    // Rows are appended in the order of the ordered values, so the chosen list opens in the stored
    // order.
    if (const auto* common = GetPublicData()->GetGlobalVariables()->GetOrderedValues())
        for (INT_PTR i = 0; i < common->GetSize(); ++i) {
            CValue* entry = (*common)[i];
            const CExpression* formula = FormulaOf(entry);
            if (formula == nullptr)
                continue;
            const CString text = CTechUnionDlg::RowText(*formula);
            if (!common_tech_layout::IsHidden(hidden, text))
                AddRow(m_chosen, NewRecord(entry, text));
        }
    if (m_chosen.GetCount() > 0)
        m_chosen.SetCurSel(0);
    FillAllList(hidden, "");
}

void CCommonTechSetDlg::FillAllList(const CStringArray& hidden, const CString& filter) {
    m_all.ResetContent();
    CMapVariabile* formulas = GetPublicData()->m_formulaTable;
    if (formulas == nullptr)
        return;
    // The walk through the table promises no useful order, so the entries are first collected as
    // fixed-size records that can be sorted by their text.
    std::vector<NamedPointerRecord> work;
    for (POSITION at = formulas->GetStartPosition(); at != nullptr;) {
        CString key;
        CValue* entry = nullptr;
        formulas->GetNextAssoc(at, key, entry);
        const CExpression* formula = FormulaOf(entry);
        if (formula == nullptr || !formula->IsType(common_tech_layout::kIndicatorFormula))
            continue;
        CString text = CTechUnionDlg::RowText(*formula);
        // The marker is taken from the formula's flag, which this page changes only in OnOK, and
        // not from the rows of the chosen list.
        if (formula->GetFlags() & common_tech_layout::kCommonFlag)
            text += common_tech_layout::kMarker;
        NamedPointerRecord record;
        record.pointer = entry;
        record.SetText(text);
        work.push_back(record);
    }
    // Returning here keeps the sort's last index from becoming -1.
    if (work.empty())
        return;
    // The bounds are inclusive: five records are sorted from 0 to 4. The descriptor points into
    // the vector's storage, so nothing may be added to it before the sort is done.
    const SortDescriptor sort{work.data(),
                              static_cast<SHORT>(sizeof(NamedPointerRecord)),
                              kNamedPointerTextOffset,
                              NamedPointerRecord::kTextSize,
                              0,
                              static_cast<LONG>(work.size()) - 1};
    QuickSortAscending(&sort);
    // The filter matches anywhere in the name and in any letter case: "ma" keeps both "MACD" and
    // "AMA". An empty filter keeps every row that is not hidden.
    CString wanted = filter;
    wanted.MakeUpper();
    for (const NamedPointerRecord& record : work) {
        const CString text = record.text;
        CString upper = text;
        upper.MakeUpper();
        if (common_tech_layout::IsHidden(hidden, text) || upper == common_tech_layout::kArbitrageFormula)
            continue;
        if (!wanted.IsEmpty() && upper.Find(wanted) < 0)
            continue;
        AddRow(m_all, NewRecord(static_cast<CValue*>(record.pointer), text));
    }
}

// Moves the selected row of the given list to the other side. Returns 1 when a row was handled,
// and 0 when nothing is selected or the list is neither of the two.
int CCommonTechSetDlg::MoveIndicatorRow(CListBox* list) {
    if (list == &m_all) {
        const int index = m_all.GetCurSel();
        ListData* record = RecordAt(m_all, index);
        if (record == nullptr)
            return 0;
        CString text = common_tech_layout::ListText(m_all, index);
        // An old marker is cut off before a new one is added, so "MA*" becomes "MA" and then "MA*"
        // again, never "MA**". The bare text is also what the chosen list shows.
        if (text.Find(common_tech_layout::kMarker) >= 0)
            text = text.Left(text.GetLength() - 1);
        ReplaceRow(m_all, index, text + common_tech_layout::kMarker, record);
        // Moving on to the next row lets the user add several indicators by pressing the button
        // repeatedly.
        if (index + 1 < m_all.GetCount())
            m_all.SetCurSel(index + 1);
        int chosen = -1;
        // The same text exactly: the list's own search ignores letter case.
        for (int i = 0; i < m_chosen.GetCount() && chosen < 0; ++i)
            if (common_tech_layout::ListText(m_chosen, i) == text)
                chosen = i;
        // A text that is already chosen is only selected, not added twice. A new row gets its own
        // record, because the two rows differ in name: "MA*" on one side and "MA" on the other.
        if (chosen < 0)
            chosen = AddRow(m_chosen, NewRecord(record->entry, text));
        m_chosen.SetCurSel(chosen);
        // SetCurSel sends no LBN_SELCHANGE, so the button states are brought up to date by calling
        // the handlers directly.
        OnChosenSelChange();
        OnAllSelChange();
        return 1;
    }
    if (list == &m_chosen) {
        const int index = m_chosen.GetCurSel();
        ListData* record = RecordAt(m_chosen, index);
        if (record == nullptr)
            return 0;
        const CString text = common_tech_layout::ListText(m_chosen, index);
        m_chosen.DeleteString(static_cast<UINT>(index));
        // The selection stays at the same position, or goes to the new last row: removing row 4 of
        // five rows selects row 3, while removing row 1 selects row 1 again.
        if (m_chosen.GetCount() > 0)
            m_chosen.SetCurSel(std::min(index, m_chosen.GetCount() - 1));
        const int holding = FindAllRowOf(text);
        // The full list may not show the formula while a search narrows it; the removal from the
        // chosen list stands all the same. Otherwise the row loses its marker and takes over the
        // removed row's record, which is still alive in m_records.
        if (holding >= 0) {
            ReplaceRow(m_all, holding, text, record);
            m_all.SetCurSel(holding);
        }
        OnChosenSelChange();
        OnAllSelChange();
        return 1;
    }
    return 0;
}

int CCommonTechSetDlg::FindAllRowOf(const CString& text) const {
    // The row's own text, marked or not: a row that merely holds the text is another formula's
    // (the removed "MA" is inside "AMA").
    const CString marked = text + common_tech_layout::kMarker;
    for (int i = 0; i < m_all.GetCount(); ++i) {
        const CString row = common_tech_layout::ListText(m_all, i);
        if (row == marked || row == text)
            return i;
    }
    return -1;
}

void CCommonTechSetDlg::OnAddAll() {
    const int count = m_all.GetCount();
    if (count == 0)
        return;
    const int remembered = std::max(m_all.GetCurSel(), 0);
    // The count taken beforehand stays right because marking a row replaces it in place. Each row
    // is selected first, since MoveIndicatorRow works on the selection and moves it on.
    for (int i = 0; i < count; ++i) {
        m_all.SetCurSel(i);
        if (common_tech_layout::ListText(m_all, i).Find(common_tech_layout::kMarker) < 0)
            MoveIndicatorRow(&m_all);
    }
    m_all.SetCurSel(remembered);
}

void CCommonTechSetDlg::OnRemoveAll() {
    if (m_chosen.GetCount() == 0)
        return;
    // The markers are taken off while the chosen rows still exist, because their texts are what
    // finds the matching rows. Each row of the full list keeps its own record here.
    for (int i = 0; i < m_chosen.GetCount(); ++i) {
        const CString text = common_tech_layout::ListText(m_chosen, i);
        const int holding = FindAllRowOf(text);
        if (holding >= 0)
            ReplaceRow(m_all, holding, text, RecordAt(m_all, holding));
    }
    m_chosen.ResetContent();
    OnChosenSelChange();
}

void CCommonTechSetDlg::SwapChosen(int step) {
    const int index = m_chosen.GetCurSel();
    const int other = index + step;
    // The index needs its own check: with nothing selected it is -1, and a step of 1 would give 0,
    // which looks like a valid row.
    if (index < 0 || other < 0 || other >= m_chosen.GetCount())
        return;
    // Both records are fetched before any row is replaced, since replacing the first row
    // overwrites the data pointer of the other one.
    ListData* moving = RecordAt(m_chosen, index);
    ListData* staying = RecordAt(m_chosen, other);
    ReplaceRow(m_chosen, other, moving->name, moving);
    ReplaceRow(m_chosen, index, staying->name, staying);
    m_chosen.SetCurSel(other);
    OnChosenSelChange();
}

void CCommonTechSetDlg::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

// With three rows and the first selected, down and remove are enabled and up is not. With no
// selection the index is -1 and all three are disabled.
void CCommonTechSetDlg::OnChosenSelChange() {
    const int index = m_chosen.GetCurSel();
    const int count = m_chosen.GetCount();
    EnableItem(kDownButton, index >= 0 && index < count - 1);
    EnableItem(kUpButton, index > 0);
    EnableItem(kRemoveButton, index >= 0);
}

// A marked row is already chosen, so it cannot be added again.
void CCommonTechSetDlg::OnAllSelChange() {
    const int index = m_all.GetCurSel();
    EnableItem(kAddButton,
               index >= 0 &&
                   common_tech_layout::ListText(m_all, index).Find(common_tech_layout::kMarker) < 0);
}

void CCommonTechSetDlg::OnSearchChange() {
    CString filter;
    GetDlgItemText(kSearchEdit, filter);
    CStringArray hidden;
    // Only the full list is rebuilt, so what the user has chosen so far survives a search. The
    // hidden names are read from the file again each time.
    FillAllList(*common_tech_layout::ReadHiddenNames(hidden), filter);
}

void CCommonTechSetDlg::OnOK() {
    CMapVariabile* common = GetPublicData()->GetGlobalVariables();
    // The flag is first cleared on the current common indicators and then set on the chosen ones,
    // so a removed indicator ends up without it. The formula library is told after each change.
    if (const auto* values = common->GetOrderedValues())
        for (INT_PTR i = 0; i < values->GetSize(); ++i)
            if (CExpression* formula = FormulaOf((*values)[i]);
                formula != nullptr && formula->IsType(common_tech_layout::kIndicatorFormula)) {
                formula->ClearFlag(common_tech_layout::kCommonFlag);
                common_tech_layout::TellFormulaLibrary(formula);
            }
    // This event goes out once, ahead of the '+' events, which then follow in the order of the
    // chosen rows.
    FormulaEventHandler(nullptr, nullptr, nullptr, 'd');
    CString names;
    for (int i = 0; i < m_chosen.GetCount(); ++i) {
        ListData* record = RecordAt(m_chosen, i);
        CExpression* formula = record != nullptr ? FormulaOf(record->entry) : nullptr;
        if (formula == nullptr)
            continue;
        formula->SetFlag(common_tech_layout::kCommonFlag);
        common_tech_layout::TellFormulaLibrary(formula);
        FormulaEventHandler(record->entry, nullptr, nullptr, '+');
        // Every name is followed by ';', including the last: two rows give "MA;KDJ;". An empty
        // list writes an empty value.
        names += formula->GetName() + ";";
    }
    WriteIniString(common_tech_layout::kListSection, common_tech_layout::kListKey, names,
                   GetUserPath(common_tech_layout::kUserSettingsFolder, 0) + common_tech_layout::kListFile);
    ExpressRequest request;
    request.Init(common_tech_layout::kRefreshCommonIndicators);
    CallFormulaExpress(0, &request);
    ShowListOnCurrentKLine();
    CUOPropertyPageBase::OnOK();
}

void CCommonTechSetDlg::ShowListOnCurrentKLine() {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    // Without an active frame, a current page or a K-line view there is no chart to refresh, and
    // the saved choice is unaffected.
    if (page == nullptr || !page->IsViewType(CUOView::kViewTypeKLine))
        return;
    page->FillKLineBottomList(nullptr, TRUE, page->GetStock());
    page->RelayoutPanes();
    if (CZovCoolTab* bar = page->GetAnalysisBar())
        bar->Invalidate();
}
