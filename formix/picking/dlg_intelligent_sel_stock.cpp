/*
 * Drives a batch run of formula conditions and then lets the user browse its picks, talking to the
 * program through one registered message whose WPARAM selects the action. OnInitDialog loads the
 * groups, lends the program a control for its result grid and sends this window StartBatch; the
 * window stays hidden until BatchEnded arrives or the program declines the request. From then on a
 * chosen tab fills the list, and the item change this causes leads through OnItemChanged to
 * ChooseCondition, which sends the picked instruments to the program. The request points at
 * m_batch, so the dialog has to outlive the program's use of it.
 */
#include "formix/picking/dlg_intelligent_sel_stock.h"

#include "formix/picking/picking_codes.h"
#include "formix/picking/picking_settings.h"
#include "formix/picking/profile_names.h"

#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"

#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr UINT kListSmallImages = 2;
constexpr int kNameColumnWidth = 128;
constexpr int kCodeKeyLength = 6;
// Serves both as the type of the batch conditions and as the kind ChooseCondition looks up, so the
// notes shown belong to the same sort of formula that was run.
constexpr BYTE kConditionFormulaKind = 2;
constexpr BYTE kConditionItself = 8;

const platform::DialogResource intelligentTemplate(TerminalDialogTable(
    CDlgIntelligentSelStock::kTemplate, "智能选股", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 400,
    240,
    {
        {CDlgIntelligentSelStock::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 120, 14},
        {CDlgIntelligentSelStock::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 20, 120,
         195},
        {CDlgIntelligentSelStock::kCountText, "Static", "", WS_VISIBLE, 130, 5, 150, 10},
        {CDlgIntelligentSelStock::kReportHost, "Static", "", WS_VISIBLE, 130, 20, 265, 195},
        {CDlgIntelligentSelStock::kNotes, "Edit", "", WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY,
         130, 20, 60, 20},
        {CDlgIntelligentSelStock::kNotesButton, "Button", "注释...", WS_VISIBLE | WS_TABSTOP, 205, 220, 60,
         14},
        {CDlgIntelligentSelStock::kToBlockButton, "Button", "加入到板块...", WS_VISIBLE | WS_TABSTOP, 270,
         220, 60, 14},
        {IDCANCEL, "Button", "关闭", WS_VISIBLE | WS_TABSTOP, 335, 220, 60, 14},
    }));

// Users copy these files; one that is missing is made empty, as the program's readers expect.
void MakeEmptyWhenMissing(const CString& path) {
    // This test protects the user's groups: modeCreate below would cut an existing file to zero
    // length. A failed Open is passed over, and the file is then simply still missing.
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        return;
    CFile file;
    if (file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        file.Close();
}

} // namespace

// The base class sees every notification first, then LVN_ITEMCHANGED is reported as not handled.
// That lets the framework carry it on to the dialog's ON_NOTIFY entry; with TRUE, OnItemChanged
// would not run and choosing a condition would have no effect. The header is read only for
// WM_NOTIFY, because lParam need not be a pointer for other messages.
BOOL CIntelligentConditionList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const BOOL handled = CZovListCtrlBase::OnChildNotify(message, wParam, lParam, pResult);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return message == WM_NOTIFY && header && header->code == static_cast<UINT>(LVN_ITEMCHANGED) ? FALSE
                                                                                                : handled;
}

IMPLEMENT_DYNAMIC(CDlgIntelligentSelStock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgIntelligentSelStock, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgIntelligentSelStock::OnCompileData)
ON_NOTIFY(TCN_SELCHANGE, CDlgIntelligentSelStock::kTabs, &CDlgIntelligentSelStock::OnTabChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgIntelligentSelStock::kList, &CDlgIntelligentSelStock::OnItemChanged)
ON_COMMAND(CDlgIntelligentSelStock::kNotesButton, &CDlgIntelligentSelStock::OnToggleNotes)
ON_COMMAND(CDlgIntelligentSelStock::kToBlockButton, &CDlgIntelligentSelStock::OnToBlock)
END_MESSAGE_MAP()

CDlgIntelligentSelStock::CDlgIntelligentSelStock(CWnd* pParent, HWND host)
    : CZovBaseDialog(kTemplate, pParent), m_host(host) {}

CString CDlgIntelligentSelStock::GroupFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "IntelligentGroup.ini";
}

CString CDlgIntelligentSelStock::SelectFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "IntelligentSelect.ini";
}

void CDlgIntelligentSelStock::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
    DDX_Control(pDX, kList, m_list);
    DDX_Control(pDX, kNotes, m_notes);
}

BOOL CDlgIntelligentSelStock::OnInitDialog() {
    // The base call runs the data exchange that attaches m_tabs, m_list and m_notes to their
    // controls, so they cannot be used before it.
    CZovBaseDialog::OnInitDialog();
    ShowWindow(SW_HIDE);
    m_list.SetListKind(kListSmallImages);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_UNDERLINEHOT | LVS_EX_TWOCLICKACTIVATE);
    m_list.InsertColumn(0, "名称", LVCFMT_LEFT, kNameColumnWidth);
    MakeEmptyWhenMissing(GroupFilePath());
    ReadProfileSectionNames(GroupFilePath(), m_groups);
    // A tab's index equals its group's index in m_groups; ShowGroup relies on this to turn a tab
    // into a section name.
    for (INT_PTR i = 0; i < m_groups.GetSize(); ++i)
        m_tabs.InsertItem(static_cast<int>(i), m_groups[i]);
    // The notes box is laid exactly over the report, its size in the template being only a
    // placeholder. GetWindowRect gives screen coordinates, while MoveWindow on a child needs them
    // relative to the dialog.
    CRect area;
    GetDlgItem(kReportHost)->GetWindowRect(&area);
    ScreenToClient(&area);
    m_notes.MoveWindow(&area);
    m_notes.ShowWindow(SW_HIDE);
    m_tabs.SetCurSel(0);
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::SelectionGrid,
                  reinterpret_cast<LPARAM>(GetDlgItem(kReportHost)));
    // Comes after SelectionGrid, so the program has its grid control before it is asked to run
    // anything.
    SendMessage(messages::CompileDataMessage(), pick_code::StartBatch, 0);
    return TRUE;
}

LRESULT CDlgIntelligentSelStock::OnCompileData(WPARAM code, LPARAM) {
    if (code == pick_code::StartBatch) {
        StartBatch();
    } else if (code == pick_code::BatchEnded) {
        // Setting the tab from code raises no TCN_SELCHANGE, hence the direct call of ShowGroup.
        // The list is filled before the window appears.
        m_tabs.SetCurSel(0);
        ShowGroup(0);
        ShowDialogWindow(SW_SHOW);
    }
    return 0;
}

void CDlgIntelligentSelStock::StartBatch() {
    ShowWindow(SW_HIDE);
    auto group = std::make_unique<UnionSelConditionSub>();
    group->name = "批量选股";
    group->byte1 = 0;
    // Conditions of all groups go into the one sub in file order, and repeated names are kept:
    // groups (A, B) and (A) give A, B, A.
    for (INT_PTR g = 0; g < m_groups.GetSize(); ++g) {
        CStringArray keys;
        ReadProfileKeyNames(GroupFilePath(), m_groups[g], keys);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
            CString name = keys[k];
            name.Trim();
            if (name.IsEmpty())
                continue;
            auto* condition = new SingleSelCondition;
            condition->formulaName = name;
            condition->type = kConditionFormulaKind;
            condition->compare.kind = kConditionItself;
            group->conditions.Add(condition);
        }
    }
    // Clears the previous batch first, so a second StartBatch does not run the old conditions
    // again. The release() below hands the new sub over to m_batch.
    m_batch.DeleteSubs();
    m_batch.subs.Add(group.release());
    // Starting from an empty request resets the fields not set here, such as the start date and
    // the range.
    m_request = StockPickRequest{};
    m_request.options = PickBatch;
    m_request.combined = &m_batch;
    m_request.endDate = TodayAsNumber();
    // A program that does not run the batch never reports its end: the window shows at once.
    if (!::SendMessage(m_host, messages::CompileDataMessage(), pick_code::IntelligentBatch,
                       reinterpret_cast<LPARAM>(&m_request)))
        ShowDialogWindow(SW_SHOW);
}

void CDlgIntelligentSelStock::OnTabChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    ShowGroup(m_tabs.GetCurSel());
}

void CDlgIntelligentSelStock::ShowGroup(int tab) {
    m_list.DeleteAllItems();
    // GetCurSel gives -1 when no tab is chosen, and tab 0 has no group when the file holds no
    // sections; both end here with the list already emptied.
    if (tab < 0 || tab >= m_groups.GetSize())
        return;
    CStringArray keys;
    ReadProfileKeyNames(GroupFilePath(), m_groups[tab], keys);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k)
        m_list.InsertItem(m_list.GetItemCount(), keys[k]);
    if (m_list.GetItemCount() > 0) {
        m_list.SetFocus();
        // Selecting and focusing in one call raises the item change that OnItemChanged accepts, so
        // the first condition shows its picks without a click.
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CDlgIntelligentSelStock::OnItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const UINT chosen = LVIS_SELECTED | LVIS_FOCUSED;
    // Reacts once, when the item becomes both selected and focused. If a click arrives as two
    // changes, none to focused and then focused to focused plus selected, the first is ignored and
    // the second passes. Deselecting the old item is ignored too, so ChooseCondition does not run
    // for it.
    if (change->iItem < 0 || (change->uNewState & chosen) != chosen || (change->uOldState & chosen) == chosen)
        return;
    ChooseCondition(m_list.GetItemText(change->iItem, 0));
}

void CDlgIntelligentSelStock::ChooseCondition(const CString& name) {
    CValue* value = nullptr;
    CMapVariabile* formulas = GetGlobalTable(kFormulaTable);
    if (formulas && LookupFormula(formulas, name, kConditionFormulaKind, value) && value)
        if (CExpression* formula = value->GetExpression())
            m_notes.SetWindowText(formula->notes);
    CStringArray codes;
    // The section named after the condition holds one code per key. With no codes read, the
    // program still receives an empty list, which replaces the former picks, and the count shows
    // 0.
    ReadProfileKeyNames(SelectFilePath(), name, codes);
    CArray<StockUserInfo*, StockUserInfo*> picked;
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
        // Market word 0: the program looks the code up in every market.
        BYTE lookup[sizeof(CodeInfo) + 1] = {};
        const CString& key = codes[i];
        // Keeps the last six characters, so a key with a market prefix works as well: "SH60000C"
        // has length 8, the copy starts at 2 and yields "60000C". A shorter key is copied whole
        // and the zeroed buffer ends it.
        const int length = std::min(key.GetLength(), kCodeKeyLength);
        std::memcpy(lookup + sizeof(WORD), key.GetString() + key.GetLength() - length,
                    static_cast<size_t>(length));
        auto* stock = reinterpret_cast<StockUserInfo*>(::SendMessage(m_host, messages::CompileDataMessage(),
                                                                     pick_code::StockOfCode,
                                                                     reinterpret_cast<LPARAM>(lookup)));
        // A null answer is left out of both report and count. The array is local, which suffices
        // because SendMessage returns only after the program has handled ShowStocks.
        if (stock)
            picked.Add(stock);
    }
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::ShowStocks,
                  reinterpret_cast<LPARAM>(&picked));
    CString count;
    count.Format("共选中%d支股票！", static_cast<int>(picked.GetSize()));
    SetDlgItemText(kCountText, count);
}

void CDlgIntelligentSelStock::OnToggleNotes() {
    CString caption;
    GetDlgItemText(kNotesButton, caption);
    caption.Trim();
    // The button's caption is the only record of which view is showing. It must therefore match
    // the template's caption and the one set below: the first press finds "注释...", shows the notes
    // and hides the report, and the next press reverses that.
    const bool showNotes = caption == "注释...";
    m_notes.ShowWindow(showNotes ? SW_SHOW : SW_HIDE);
    GetDlgItem(kReportHost)->ShowWindow(showNotes ? SW_HIDE : SW_SHOW);
    SetDlgItemText(kNotesButton, showNotes ? "选出股票..." : "注释...");
}

void CDlgIntelligentSelStock::OnToBlock() {
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::AddToBlock,
                  reinterpret_cast<LPARAM>(this));
}

// PickerClosed is the last message this window sends, ending the exchange that SelectionGrid began
// in OnInitDialog.
void CDlgIntelligentSelStock::OnAfterDestroy() {
    ::SendMessage(m_host, messages::CompileDataMessage(), pick_code::PickerClosed, 0);
}
