/*
 * Edits one alarm: its name, its condition, the instruments or the block it watches, and its
 * options. The constructor and OnInitDialog copy the alarm into members and controls, the handlers
 * change those copies, and OnOK moves them back, so the condition and the instruments stay as they
 * were on cancel. Block names, block contents, typed keys and code lookups are requests sent to
 * the host window through the manager, some answered by a message back to this dialog. Selecting
 * in the tree and selecting a block both feed UpdateButtons, which decides when OK is possible.
 */
#include "formix/alarm/dlg_alarm_set.h"

#include "formix/alarm/alarm_row_texts.h"
#include "formix/alarm/dlg_alarm_man.h"
#include "formix/alarm/dlg_alarm_param_set.h"
#include "formix/alarm/saved_unions.h"
#include "formix/editor/dlg_stock_list.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/alarm_records.h"
#include "common/formula/condition_texts.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/stock_link_param.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "platform/base/coll_types.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kConditionFormulaKind = 2;
constexpr int kCombinedImage = 9;
constexpr BYTE kTradingSystemKind = 4;
// ChooseFormula pairs these with the formula kinds: kind 2 gets comparison 8 and kind 4 gets
// comparison 9.
constexpr BYTE kConditionCompare = 8;
constexpr BYTE kSystemCompare = 9;

// The position in this array becomes the combo index, and OnTreeChoice selects kDayPeriodItem by
// index, so adding or moving an entry has to go together with that constant.
const char* const kPeriodItems[] = {"分笔成交", "1分钟线", "5分钟线", "15分钟线", "30分钟线",
                                    "60分钟线", "日线",    "周线",    "月线",     "多日线"};

// The block combo starts disabled and is opened by SetBlockMode. The period combo, its label and
// the two radio buttons lack WS_VISIBLE and so are not shown.
const platform::DialogResource alarmSetTemplate(TerminalDialogTable(
    CDlgAlarmSet::kTemplate, "预警条件设定", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 330, 250,
    {
        {-1, "Static", "预警名称", WS_VISIBLE, 7, 9, 36, 10},
        {CDlgAlarmSet::kNameEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 46, 7,
         110, 13},
        {CDlgAlarmSet::kConditionTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 7, 25, 150, 140},
        {CDlgAlarmSet::kNotesArea, "Static", "", WS_VISIBLE, 7, 170, 150, 50},
        {CDlgAlarmSet::kNotesButton, "Button", "查看注释", WS_VISIBLE | WS_TABSTOP, 7, 228, 50, 14},
        {-1, "Static", "分析周期", 0, 62, 230, 36, 10},
        {CDlgAlarmSet::kPeriodCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 100, 228, 56, 80},
        {CDlgAlarmSet::kStockList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 165, 7, 158,
         110},
        {CDlgAlarmSet::kAddButton, "Button", "加入", WS_VISIBLE | WS_TABSTOP, 165, 121, 40, 14},
        {CDlgAlarmSet::kDeleteButton, "Button", "删除", WS_VISIBLE | WS_TABSTOP, 210, 121, 40, 14},
        {CDlgAlarmSet::kBlockBox, "Button", "监控板块", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 165, 141,
         50, 12},
        {CDlgAlarmSet::kBlockCombo, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | WS_DISABLED | CBS_DROPDOWNLIST | WS_VSCROLL, 220, 140, 103, 80},
        {CDlgAlarmSet::kSoundBox, "Button", "发出声音", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 165, 160,
         60, 12},
        {CDlgAlarmSet::kNoticeBox, "Button", "弹出预警框", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 230,
         160, 70, 12},
        {CDlgAlarmSet::kKeepBox, "Button", "预警后保持监控", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 165,
         176, 80, 12},
        {CDlgAlarmSet::kSellBox, "Button", "卖出预警T+0", WS_VISIBLE | WS_DISABLED | BS_AUTOCHECKBOX, 250,
         176, 70, 12},
        {1822, "Button", "荐股型预警", BS_AUTORADIOBUTTON, 165, 192, 60, 12},
        {1823, "Button", "提示型预警", BS_AUTORADIOBUTTON, 230, 192, 60, 12},
        {CDlgAlarmSet::kAdvancedButton, "Button", "高级", WS_VISIBLE | WS_TABSTOP, 165, 228, 45, 14},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 220, 228, 45, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 275, 228, 45, 14},
    }));

// Ties a check box to its bit in the alarm's flags. OnInitDialog and OnOK both walk the table, so
// a new entry is loaded and stored without further code.
struct FlagBox {
    int id;
    WORD bit;
};
constexpr FlagBox kFlagBoxes[] = {{CDlgAlarmSet::kBlockBox, kAlarmBlock},
                                  {CDlgAlarmSet::kSoundBox, kAlarmSound},
                                  {CDlgAlarmSet::kNoticeBox, kAlarmNotice},
                                  {CDlgAlarmSet::kKeepBox, kAlarmKeepMonitoring}};

// The formula a stored condition names, in the process's formula table.
CExpression* FindConditionFormula(const SingleSelCondition& condition) {
    // Null comes back both for a name the table does not hold and for an entry without an
    // expression, so callers need a single check.
    CValue* value = nullptr;
    if (!LookupFormula(GetGlobalTable(kFormulaTable), condition.formulaName,
                       static_cast<BYTE>(condition.type), value))
        return nullptr;
    return value ? value->GetExpression() : nullptr;
}

// Compares the full code array and leaves the market out.
bool SameCode(const StockUserInfo* a, const StockUserInfo* b) {
    return std::memcmp(a->code.code, b->code.code, sizeof(a->code.code)) == 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgAlarmSet, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAlarmSet, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgAlarmSet::OnCompileData)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgAlarmSet::OnPicked)
ON_MESSAGE(kTreeSelectionNotice, &CDlgAlarmSet::OnTreeChoice)
ON_COMMAND(CDlgAlarmSet::kAddButton, &CDlgAlarmSet::OnAdd)
ON_COMMAND(CDlgAlarmSet::kDeleteButton, &CDlgAlarmSet::OnDelete)
ON_COMMAND(CDlgAlarmSet::kBlockBox, &CDlgAlarmSet::OnBlockBox)
ON_COMMAND(CDlgAlarmSet::kAdvancedButton, &CDlgAlarmSet::OnAdvanced)
ON_COMMAND(CDlgAlarmSet::kNotesButton, &CDlgAlarmSet::OnShowNotes)
ON_CONTROL(CBN_SELCHANGE, CDlgAlarmSet::kBlockCombo, &CDlgAlarmSet::OnBlockChosen)
ON_CONTROL(CBN_SETFOCUS, CDlgAlarmSet::kBlockCombo, &CDlgAlarmSet::OnBlockFocus)
ON_CONTROL(EN_CHANGE, CDlgAlarmSet::kNameEdit, &CDlgAlarmSet::OnNameChanged)
ON_NOTIFY(NM_CLICK, CDlgAlarmSet::kStockList, &CDlgAlarmSet::OnStockClick)
END_MESSAGE_MAP()

CDlgAlarmSet::CDlgAlarmSet(CWnd* parent, CAdvancedAlarmData& alarm, StockUserInfo* first,
                           CDlgAlarmMan* manager)
    : CZovBaseDialog(kTemplate, parent), m_alarm(alarm), m_first(first), m_manager(manager),
      m_type(alarm.conditionType) {
    // Copies the condition so that the user can change it freely while the alarm keeps its own.
    // The type decides which kind is copied; an alarm without a condition leaves both pointers
    // null.
    if (m_type == kAlarmFormulaCondition && alarm.FormulaCondition()) {
        m_single = std::make_unique<SingleSelCondition>();
        m_single->CopyFrom(alarm.FormulaCondition());
    } else if (m_type != kAlarmFormulaCondition && alarm.UnionCondition()) {
        m_union = std::make_unique<UnionSelCondition>();
        m_union->CopyFrom(alarm.UnionCondition());
    }
}

CDlgAlarmSet::~CDlgAlarmSet() = default;

void CDlgAlarmSet::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kConditionTabs, m_tabs);
    DDX_Control(pDX, kStockList, m_stocks);
    DDX_Control(pDX, kBlockCombo, m_blocks);
    DDX_Control(pDX, kPeriodCombo, m_periods);
}

// Returns 0 without a manager or when the host window is gone, the same value callers take for a
// refused request. The call is synchronous, so arguments may point to the caller's locals.
LRESULT CDlgAlarmSet::SendHost(WPARAM code, LPARAM argument) const {
    const HWND host = m_manager ? m_manager->Center().Host() : nullptr;
    return ::IsWindow(host) ? ::SendMessage(host, messages::CompileDataMessage(), code, argument) : 0;
}

void CDlgAlarmSet::FillConditionTree() {
    CTreeCtrlFormula* tree = m_tabs.GetTree();
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!tree)
        return;
    tree->ShowWithManager(manager);
    if (manager) {
        // The program's trees for the two kinds are copied into this one. A tree that is not found
        // is skipped, and without a manager just the saved combined conditions appear.
        for (BYTE kind : {kConditionFormulaKind, kTradingSystemKind})
            if (CTreeCtrlFormula* source = manager->FindTreeByTitle(TitleOfKind(kind)))
                tree->CopyFrom(source, CExpTabCtrl::CopyOptionsOf(0), 0);
    }
    HTREEITEM root = tree->InsertSpecialRoot(kKindCombinedCondition);
    // m_saved owns the conditions while the tree items hold raw pointers to them. Replacing or
    // shortening it without rebuilding the tree would leave those items dangling.
    m_saved = LoadSavedUnions(DefaultUnionFilePath());
    for (const auto& combined : m_saved) {
        HTREEITEM item = tree->InsertItem(combined->name, kCombinedImage, kCombinedImage, root);
        // The tree hands the item's data back with its choice notice.
        tree->SetItemData(item, reinterpret_cast<DWORD_PTR>(combined.get()));
    }
    // Sorted once after the inserts. The item data moves with its item, so the order of m_saved
    // does not matter.
    tree->SortChildren(root);
}

// The order matters here: the base call binds the controls, the tree must be filled before a
// formula can be selected in it, and the columns must exist before any call that fills rows.
BOOL CDlgAlarmSet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_images.Create(kAlarmImagesBitmap, kAlarmImageSide, kAlarmImagesGrow, kAlarmImagesMask);
    m_stocks.SetExtendedStyle(m_stocks.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    m_stocks.SetImageList(&m_images, LVSIL_SMALL);
    FillConditionTree();
    // The static control merely marks the place. Its screen rectangle is turned into client
    // coordinates because the notes window is created as a child of this dialog, with the next id.
    CRect notes;
    GetDlgItem(kNotesArea)->GetWindowRect(&notes);
    ScreenToClient(&notes);
    m_notes.Create(WS_CHILD | WS_VISIBLE, notes, this, kNotesArea + 1);
    // A child created by hand does not receive the dialog's font, so it is passed on explicitly.
    m_notes.SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    for (const char* item : kPeriodItems)
        m_periods.AddString(item);
    if (m_single && !m_single->formulaName.IsEmpty())
        if (CTreeCtrlFormula* tree = m_tabs.GetTree())
            if (CExpression* formula = FindConditionFormula(*m_single)) {
                // Selecting shows the stored formula in the tree; ChooseFormula then loads its
                // notes. That also writes a name made from the formula into the edit, which the
                // alarm's own name replaces further down.
                tree->SelectFormula(formula);
                ChooseFormula(*formula);
            }
    m_stocks.InsertColumn(0, "股票代码", LVCFMT_LEFT, 70);
    m_stocks.InsertColumn(1, "股票名称", LVCFMT_LEFT, 80);
    for (const FlagBox& box : kFlagBoxes)
        CheckDlgButton(box.id, m_alarm.flags & box.bit ? BST_CHECKED : BST_UNCHECKED);
    if (m_alarm.flags & kAlarmBlock)
        SetBlockMode(TRUE);
    // For an alarm with the block flag and a name this is the second call. It can now select the
    // name, and it asks the host for block names again only if the combo is still empty.
    if (!m_alarm.blockName.IsEmpty()) {
        m_blockName = m_alarm.blockName;
        m_blocks.EnableWindow(TRUE);
        SetBlockMode(TRUE);
    }
    // Comes after the block handling, which can load a block's instruments into m_list through the
    // focus notice; the alarm's stored list replaces them.
    m_alarm.CopyInstruments(&m_list);
    // A duplicate is refused and leaves m_firstRow alone. With two stored instruments and a new
    // one, the new one gets row 2.
    if (m_first && AddInstrument(m_first))
        m_firstRow = static_cast<int>(m_list.size()) - 1;
    SetDlgItemText(kNameEdit, m_alarm.name);
    // Needed even though AddInstrument fills the rows, since m_firstRow was not yet set then and
    // the new image would be missing.
    FillRows();
    UpdateButtons();
    return TRUE;
}

// Rebuilds the list from m_list so that row number and vector index are the same, which m_row and
// OnDelete depend on. The rebuild drops the selection, so callers that want one set it afterwards.
void CDlgAlarmSet::FillRows() {
    m_stocks.DeleteAllItems();
    for (size_t i = 0; i < m_list.size(); ++i) {
        const int image = static_cast<int>(i) == m_firstRow ? kAlarmHitNewImage : kAlarmHitSeenImage;
        const int row = m_stocks.InsertItem(static_cast<int>(i), CodeInfoToText(&m_list[i]->code), image);
        m_stocks.SetItemText(row, 1, AlarmStockShortName(*m_list[i]));
    }
}

void CDlgAlarmSet::UpdateButtons() {
    CString name;
    GetDlgItemText(kNameEdit, name);
    // OK needs a name and something to watch. A block name alone is enough, even while its
    // instruments could not be read.
    GetDlgItem(IDOK)->EnableWindow(!name.IsEmpty() && (!m_list.empty() || !m_blockName.IsEmpty()));
    // The add button doubles as the sign of the mode: SetBlockMode disables it for a block, and
    // then no row may be deleted. With three instruments, m_row 2 allows deletion and -1 does not.
    const BOOL canAdd = GetDlgItem(kAddButton)->IsWindowEnabled();
    GetDlgItem(kDeleteButton)->EnableWindow(canAdd && m_row >= 0 && m_row < static_cast<int>(m_list.size()));
}

void CDlgAlarmSet::OnNameChanged() {
    UpdateButtons();
}

void CDlgAlarmSet::ChooseFormula(CExpression& formula) {
    // An existing condition is reused, so whatever is not assigned below keeps its value. m_union
    // is left alone too; m_type says which of the two counts.
    if (!m_single)
        m_single = std::make_unique<SingleSelCondition>();
    m_single->type = formula.GetType();
    m_single->formulaName = formula.GetName();
    if (formula.GetType() == kConditionFormulaKind)
        m_single->compare.kind = kConditionCompare;
    else if (formula.GetType() == kTradingSystemKind)
        m_single->compare.kind = kSystemCompare;
    m_type = kAlarmFormulaCondition;
    CString notes = formula.GetDescribe();
    // A formula without a description shows its source instead, but only if that has a line break;
    // for a one-line source the notes stay empty.
    if (notes.IsEmpty()) {
        CString source = formula.GetExpressionText();
        if (source.Find('\n') >= 0)
            notes = source;
    }
    m_notes.SetText(notes, nullptr, FALSE);
    // Replaces whatever name stands in the edit: a formula called 突破 gives 突破系统. The change notice
    // from the edit then leads to UpdateButtons.
    SetDlgItemText(kNameEdit, formula.GetName() + "系统");
}

void CDlgAlarmSet::ChooseCombined(const UnionSelCondition& combined) {
    if (!m_union)
        m_union = std::make_unique<UnionSelCondition>();
    // A copy is needed because the original belongs to m_saved, while this one is later handed
    // over to the alarm.
    m_union->CopyFrom(&combined);
    m_type = kAlarmCombinedCondition;
    m_notes.SetText(DescribeUnionCondition(m_union.get()), nullptr, FALSE);
    SetDlgItemText(kNameEdit, combined.name + "系统");
}

// The kind tells what the pointer is, so the casts are valid only in their own branch: an
// expression for a formula, or the item data set in FillConditionTree for a combined condition. A
// null object leaves the condition as it was.
LRESULT CDlgAlarmSet::OnTreeChoice(WPARAM kind, LPARAM object) {
    if (kind == kSelectionOther)
        return 0;
    if (kind == kSelectionConditionFormula && object)
        ChooseFormula(*reinterpret_cast<CExpression*>(object));
    else if (kind == kSelectionCombinedCondition && object)
        ChooseCombined(*reinterpret_cast<const UnionSelCondition*>(object));
    m_periods.SetCurSel(kDayPeriodItem);
    UpdateButtons();
    return 0;
}

// Switches between watching a block and watching single instruments. Leaving block mode forgets
// the block name and redraws m_list, which the caller may have cleared before.
void CDlgAlarmSet::SetBlockMode(BOOL block) {
    if (!block) {
        m_blockName.Empty();
        m_blocks.SetWindowText("");
        m_blocks.SetCurSel(-1);
        GetDlgItem(kAddButton)->EnableWindow(TRUE);
        m_blocks.EnableWindow(FALSE);
        FillRows();
        return;
    }
    GetDlgItem(kAddButton)->EnableWindow(FALSE);
    GetDlgItem(kDeleteButton)->EnableWindow(FALSE);
    m_blocks.EnableWindow(TRUE);
    // The names arrive through OnCompileData while this request is still being sent. The lookup on
    // the next statement counts on the combo being filled by then.
    if (m_blocks.GetCount() == 0)
        SendHost(compile_code::SystemBlockNames, reinterpret_cast<LPARAM>(this));
    m_blocks.SetCurSel(m_blocks.FindStringExact(-1, m_blockName));
    // Taking the focus raises CBN_SETFOCUS, so OnBlockFocus can run inside this call and change
    // m_blockName, m_list and the rows before it returns.
    m_blocks.SetFocus();
}

LRESULT CDlgAlarmSet::OnCompileData(WPARAM code, LPARAM argument) {
    // The program answers the request for block names with the names.
    if (code != 0 || !argument)
        return 0;
    const auto* names = reinterpret_cast<const CStringArray*>(argument);
    // The old names are dropped first, so a repeated answer does not list blocks twice. The array
    // stays the sender's and is only read.
    m_blocks.ResetContent();
    for (INT_PTR i = 0; i < names->GetSize(); ++i)
        m_blocks.AddString(names->GetAt(i));
    return 0;
}

// Works in two requests: the first asks for the size, the second lets the host fill vectors
// already sized to it. If the second fails, m_list keeps its former content and the user is told
// to choose another block.
void CDlgAlarmSet::LoadBlockInstruments(const CString& name) {
    const LRESULT count = SendHost(compile_code::BlockSize, reinterpret_cast<LPARAM>(name.GetString()));
    BlockStocksRequest request;
    request.blockName = name;
    if (count > 0) {
        request.instruments.resize(static_cast<size_t>(count));
        request.codes.resize(static_cast<size_t>(count));
    }
    if (SendHost(compile_code::ReadBlock, reinterpret_cast<LPARAM>(&request)) != 0) {
        // Entries the host left null are removed, since rows and comparisons dereference the
        // pointers: a block of 3 with one unresolved gives a list of 2. From here on the positions
        // no longer match request.codes.
        request.instruments.erase(
            std::remove(request.instruments.begin(), request.instruments.end(), nullptr),
            request.instruments.end());
        m_list = request.instruments;
        return;
    }
    MessageBox("由于未知的原因,不能得到此板块股票信息,请另选!^_^", "提示...", MB_ICONINFORMATION);
}

void CDlgAlarmSet::OnBlockBox() {
    // Switching in either direction discards the instruments, because a block's list and a
    // hand-picked one are not mixed.
    m_list.clear();
    m_row = -1;
    if (IsDlgButtonChecked(kBlockBox) == BST_CHECKED) {
        m_blocks.GetWindowText(m_blockName);
        SetBlockMode(TRUE);
        if (!m_blockName.IsEmpty())
            LoadBlockInstruments(m_blockName);
        // Also runs when no block is chosen, to empty the rows; the other branch needs no such
        // call because SetBlockMode(FALSE) fills them.
        FillRows();
    } else {
        SetBlockMode(FALSE);
    }
    UpdateButtons();
}

void CDlgAlarmSet::OnBlockChosen() {
    const int item = m_blocks.GetCurSel();
    // Reads the text of the selected item and not of the window, because at CBN_SELCHANGE the
    // combo may still show the former choice.
    if (item >= 0)
        m_blocks.GetLBText(item, m_blockName);
    if (!m_blockName.IsEmpty())
        LoadBlockInstruments(m_blockName);
    FillRows();
    UpdateButtons();
}

void CDlgAlarmSet::OnBlockFocus() {
    if (!m_blocks.IsWindowEnabled())
        return;
    m_blocks.GetWindowText(m_blockName);
    // With nothing chosen yet, stops at the first entry that has a name, so focusing the combo
    // picks a block by itself.
    for (int item = 0; m_blockName.IsEmpty() && item < m_blocks.GetCount(); ++item)
        m_blocks.GetLBText(item, m_blockName);
    if (m_blockName.IsEmpty())
        return;
    LoadBlockInstruments(m_blockName);
    FillRows();
    UpdateButtons();
}

BOOL CDlgAlarmSet::OfferKey(MSG* message) {
    // The offer lives on the stack and is valid during the send alone. A nonzero reply means the
    // host has taken the key.
    HostKeyOffer offer{message, m_hWnd};
    return SendHost(compile_code::KeyTyped, reinterpret_cast<LPARAM>(&offer)) != 0;
}

// Keys typed outside the text fields go to the host, so a stock code can be entered with any other
// control focused. They are offered before the base class sees them, Enter and Tab included, and a
// key the host takes goes no further.
BOOL CDlgAlarmSet::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) {
        const HWND focus = ::GetFocus();
        // The name edit and the notes window with its children keep their keys. The handle is
        // tested because messages can pass through before the notes window exists.
        const bool typing = focus == GetDlgItem(kNameEdit)->GetSafeHwnd() ||
                            (m_notes.GetSafeHwnd() &&
                             (focus == m_notes.GetSafeHwnd() || ::IsChild(m_notes.GetSafeHwnd(), focus)));
        // With the block box checked nothing is offered, as single instruments cannot be added
        // then.
        if (!typing && IsDlgButtonChecked(kBlockBox) != BST_CHECKED && OfferKey(pMsg))
            return TRUE;
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDlgAlarmSet::OnAdd() {
    // A character message without a character opens the keyboard sprite empty.
    MSG opening{};
    opening.hwnd = m_hWnd;
    opening.message = WM_CHAR;
    OfferKey(&opening);
}

// Receives the pick as a drag record and asks the host for the stock behind its code. It answers
// -1 for a foreign record or an unknown code and 0 otherwise, also when the stock was already in
// the list.
LRESULT CDlgAlarmSet::OnPicked(WPARAM, LPARAM argument) {
    const auto* picked = messages::DragRecordOf(argument);
    if (!picked)
        return -1;
    CodeInfo code = picked->code;
    auto* stock = reinterpret_cast<StockUserInfo*>(
        SendHost(compile_code::StockOfCode, reinterpret_cast<LPARAM>(&code)));
    if (!stock)
        return -1;
    AddInstrument(stock);
    return 0;
}

// Returns 1 when the stock was added and 0 for a duplicate, after telling the user. The list keeps
// the pointer, not a copy, so the stock must outlive it.
int CDlgAlarmSet::AddInstrument(StockUserInfo* stock) {
    // The same code in another market counts as the same instrument.
    if (std::any_of(m_list.begin(), m_list.end(),
                    [&](const StockUserInfo* s) { return SameCode(s, stock); })) {
        MessageBox("已包含股票" + CodeInfoToText(&stock->code) + ".", "提示...", MB_ICONINFORMATION);
        return 0;
    }
    m_list.push_back(stock);
    // Without a list window there is nothing to draw, and the stock is simply kept in the vector.
    if (!m_stocks.GetSafeHwnd())
        return 1;
    FillRows();
    // The new stock is last in the vector, so it has the last row. It is selected after the
    // refill, which would have removed the selection.
    m_row = static_cast<int>(m_list.size()) - 1;
    m_stocks.SetFocus();
    m_stocks.SetItemState(m_row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    GetDlgItem(kDeleteButton)->EnableWindow(TRUE);
    UpdateButtons();
    return 1;
}

void CDlgAlarmSet::OnStockClick(NMHDR* header, LRESULT* result) {
    // A click beside the rows gives -1, which makes UpdateButtons disable the delete button.
    m_row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    UpdateButtons();
    *result = 0;
}

void CDlgAlarmSet::OnDelete() {
    if (m_row < 0 || m_row >= static_cast<int>(m_list.size()))
        return;
    m_list.erase(m_list.begin() + m_row);
    FillRows();
    if (m_list.empty()) {
        m_row = -1;
    } else {
        // Keeps the selection near the deleted place: removing row 2 of three selects row 1, while
        // removing row 0 leaves row 0 selected, now the next stock.
        m_row = std::min(m_row, static_cast<int>(m_list.size()) - 1);
        m_stocks.SetFocus();
        m_stocks.SetItemState(m_row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    UpdateButtons();
}

// The chosen formula's notes, or the chosen combined condition as text, in the manager's notes window.
void CDlgAlarmSet::OnShowNotes() {
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!manager)
        return;
    // Both conditions can exist after the user tried one kind and then the other, so the type is
    // asked and not the pointers.
    if (m_type == kAlarmFormulaCondition) {
        if (CExpression* formula = m_single ? FindConditionFormula(*m_single) : nullptr)
            manager->ShowNotesText(formula->notes, formula->name);
    } else if (m_union) {
        manager->ShowNotesText(DescribeUnionCondition(m_union.get()), m_union->name);
    }
}

void CDlgAlarmSet::OnAdvanced() {
    if (!m_manager)
        return;
    // The settings dialog writes to this local by reference, and the center gets it after OK
    // alone. The sound goes directly into m_alarm at that point, not when this dialog is
    // confirmed.
    LONG period = m_manager->Center().SharedPeriod();
    CDlgAlarmParamSet dialog(m_alarm, period, this);
    if (dialog.DoModal() == IDOK)
        m_manager->Center().SetSharedPeriod(period);
}

void CDlgAlarmSet::OnOK() {
    CString name;
    GetDlgItemText(kNameEdit, name);
    // The name is checked only for a new alarm, because an existing one would find itself. On a
    // duplicate the dialog stays open with the name selected for retyping, and the alarm has not
    // been touched yet.
    if (m_newMode && m_manager &&
        m_manager->SendMessage(messages::CompileDataMessage(), kAlarmNoticeNameExists,
                               reinterpret_cast<LPARAM>(name.GetString())) == 1) {
        MessageBox("预警名重复,请从新输入!", "提示...", MB_ICONINFORMATION);
        CWnd* edit = GetDlgItem(kNameEdit);
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SetFocus();
        return;
    }
    m_alarm.name = name;
    // Sets or clears just the bits in the table, so other flags, such as the one that enables the
    // alarm, survive the edit.
    for (const FlagBox& box : kFlagBoxes) {
        if (IsDlgButtonChecked(box.id) == BST_CHECKED)
            m_alarm.flags |= box.bit;
        else
            m_alarm.flags &= static_cast<WORD>(~box.bit);
    }
    m_alarm.conditionType = m_type;
    if (m_type == kAlarmFormulaCondition) {
        // release gives the condition to the alarm and leaves m_single null, so it is not deleted
        // here as well. The condition of the other kind is dropped.
        m_alarm.SetFormulaCondition(m_single.release());
        m_union.reset();
    } else {
        m_alarm.SetUnionCondition(m_union.release());
        m_single.reset();
    }
    m_alarm.blockName = m_blockName;
    // The alarm takes the instruments from m_list, which for a block holds what the last
    // successful read returned, or the list stored before.
    m_alarm.SetInstruments(&m_list);
    CZovBaseDialog::OnOK();
}

// Throws away the working copies. Name, flags, condition and instruments were never written to the
// alarm, so nothing has to be undone for them.
void CDlgAlarmSet::OnCancel() {
    m_single.reset();
    m_union.reset();
    m_list.clear();
    CZovBaseDialog::OnCancel();
}
