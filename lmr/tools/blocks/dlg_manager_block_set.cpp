/*
 * Lists the tabs of the self-select section of the report tab file and lets the user move, rename
 * or delete them. m_lines holds one "name=value" line per row in the same order, and each
 * operation has to keep the list, m_lines and the file in step. Moving and renaming take all the
 * tab keys out and write them back, because the order of keys in the file is the order of the
 * tabs. Each change is written at once, so OK has nothing left to save.
 */
#include "lmr/tools/blocks/dlg_manager_block_set.h"

#include "lmr/tools/blocks/block_name_rules.h"
#include "lmr/tools/blocks/dialog_items.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/tools/blocks/list_rows.h"

#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/controls/shell_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr DWORD kTabButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr int kNameWidth = 150;
constexpr int kKindWidth = 80;
constexpr int kFontHeight = 14;
// The tabs of the program's own blocks; every other tab is a block of the user's.
const char* const kSystemTabs[] = {"自选商品", "热门商品", "自选一", "自选二", "自选三"};

// The cancel button and the list are created without WS_VISIBLE. The list is shown in
// OnInitDialog; the button stays hidden, as changes are already in the file when they appear in
// the list.
const platform::DialogResource managerBlockSetTemplate(ShellDialogTable(
    CDlgManagerBlockSet::kTemplateId, "板块管理", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240,
    170,
    {
        {CDlgManagerBlockSet::kTabList, "SysListView32", "",
         WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 6, 6, 170, 158},
        {CDlgManagerBlockSet::kRenameBlock, "Button", "板块改名", kTabButtonStyle, 182, 6, 52, 14},
        {CDlgManagerBlockSet::kDeleteBlock, "Button", "删除板块", kTabButtonStyle, 182, 24, 52, 14},
        {CDlgManagerBlockSet::kMoveUp, "Button", "上移", kTabButtonStyle, 182, 48, 52, 14},
        {CDlgManagerBlockSet::kMoveDown, "Button", "下移", kTabButtonStyle, 182, 66, 52, 14},
        {IDOK, "Button", "确定", kTabButtonStyle | BS_DEFPUSHBUTTON, 182, 150, 52, 14},
        {IDCANCEL, "Button", "取消", WS_TABSTOP | BS_PUSHBUTTON, 182, 132, 52, 14},
    }));

// Decides by the exact name alone: "自选一" gives "系统板块", while "银行" gives "自建板块". The result points
// to a literal, so the caller frees nothing.
const char* KindOf(const CString& name) {
    const bool system = std::any_of(std::begin(kSystemTabs), std::end(kSystemTabs),
                                    [&](const char* tab) { return name == tab; });
    return system ? "系统板块" : "自建板块";
}

// The key and the value of a "name=value" line.
std::pair<CString, CString> SplitLine(const CString& line) {
    // Only the first equals sign splits, so "a=b=c" gives "a" and "b=c" and a value may contain
    // the sign. A line without one is all key with an empty value.
    const int equals = line.Find('=');
    return equals < 0 ? std::pair{line, CString()} : std::pair{line.Left(equals), line.Mid(equals + 1)};
}

// The names that make the rename work on "block.def": the sections of that file but the user blocks'.
BOOL IsSystemDefinitionName(const CString& name) {
    // This section is in the file too, but it lists the user's blocks, so it is ruled out before
    // the search.
    if (name == kUserBlockSection)
        return FALSE;
    CStringArray sections;
    // A null section name asks for the names of the sections instead of the keys of one.
    GetPublicData()->ReadSettingSection(nullptr, &sections, GetBlockFolder() + "block.def", CString());
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        if (sections[i] == name)
            return TRUE;
    return FALSE;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgManagerBlockSet, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgManagerBlockSet, CZovBaseDialog)
ON_COMMAND(CDlgManagerBlockSet::kMoveUp, &CDlgManagerBlockSet::OnMoveUp)
ON_COMMAND(CDlgManagerBlockSet::kMoveDown, &CDlgManagerBlockSet::OnMoveDown)
ON_COMMAND(CDlgManagerBlockSet::kRenameBlock, &CDlgManagerBlockSet::OnRenameBlock)
ON_COMMAND(CDlgManagerBlockSet::kDeleteBlock, &CDlgManagerBlockSet::OnDeleteBlock)
END_MESSAGE_MAP()

CDlgManagerBlockSet::CDlgManagerBlockSet(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CDlgManagerBlockSet::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabList, m_list);
}

BOOL CDlgManagerBlockSet::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // WM_SETFONT does not hand the font over to the control, so it is kept in a member that lives
    // as long as the dialog.
    m_font.CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.ShowWindow(SW_SHOW);
    m_list.InsertColumn(0, "名称", LVCFMT_CENTER, kNameWidth);
    m_list.InsertColumn(1, "分类", LVCFMT_CENTER, kKindWidth);
    // The columns have to exist by now, since InsertRow writes the kind into column 1.
    LoadTabs();
    return TRUE;
}

// Fills the rows and m_lines together, so that index i means the same tab in both. It appends
// without clearing and is therefore meant to run once, on an empty list.
void CDlgManagerBlockSet::LoadTabs() {
    const CString file = ReportTabFile();
    CStringArray keys;
    GetPublicData()->ReadSettingSection(kSelfSelectSection, &keys, file, CString());
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString value;
        // A key for which no value is read gets neither a row nor a line; skipping only one of
        // them would shift the indices. RemoveTabKeys works from m_lines, so it leaves such a key
        // in the file.
        if (GetPublicData()->ReadSetting(kSelfSelectSection, keys[i], &value, file, CString()) == 0)
            continue;
        m_lines.push_back(keys[i] + "=" + value);
        InsertRow(m_list.GetItemCount(), keys[i]);
    }
}

void CDlgManagerBlockSet::InsertRow(int row, const CString& name) {
    m_list.InsertItem(row, name);
    m_list.SetItemText(row, 1, KindOf(name));
}

// The list is single-selection, so the first selected row is the only one; -1 stands for none.
int CDlgManagerBlockSet::SelectedRow() const {
    const std::vector<int> rows = SelectedListRows(m_list);
    return rows.empty() ? -1 : rows.front();
}

// Returns -1 both when nothing is selected and when the block may not be changed, so callers need
// one test. The check is not made without a selection.
int CDlgManagerBlockSet::ChangeableSelectedRow(BlockChange change) {
    const int row = SelectedRow();
    return row >= 0 && CheckChangeableBlock(this, m_list.GetItemText(row, 0), change) ? row : -1;
}

// A null value deletes the key. The names come from m_lines, so this must run while m_lines still
// holds the names that are in the file.
void CDlgManagerBlockSet::RemoveTabKeys() {
    const CString file = ReportTabFile();
    for (const CString& line : m_lines)
        GetPublicData()->WriteSetting(kSelfSelectSection, SplitLine(line).first, nullptr, file, CString());
}

// A key written anew goes last, so once every key was taken out the section holds the tabs in the
// rows' order, each with its own value.
void CDlgManagerBlockSet::WriteTabLines() {
    const CString file = ReportTabFile();
    for (const CString& line : m_lines) {
        const auto [key, value] = SplitLine(line);
        GetPublicData()->WriteSetting(kSelfSelectSection, key, value, file, CString());
    }
}

void CDlgManagerBlockSet::MoveSelected(int step) {
    const int row = SelectedRow();
    const int target = row + step;
    // The row is tested by itself because with no selection row is -1, and a step of 1 would give
    // the valid-looking target 0. In a list of three, moving row 2 down gives target 3 and does
    // nothing.
    if (row < 0 || target < 0 || target >= m_list.GetItemCount())
        return;
    const CString name = m_list.GetItemText(row, 0);
    // The target needs no correction after the deletion. Moving B down in A, B, C leaves A, C, and
    // inserting at 2 gives A, C, B.
    m_list.DeleteItem(row);
    InsertRow(target, name);
    // Deleting the row dropped its selection, so it is selected again and a further click moves
    // the same tab on.
    SelectListRow(m_list, target);
    m_list.SetFocus();
    // A swap matches the move in the list only because step is 1 or -1; a longer step would need
    // the lines between shifted too.
    std::swap(m_lines[static_cast<size_t>(row)], m_lines[static_cast<size_t>(target)]);
    RemoveTabKeys();
    WriteTabLines();
}

void CDlgManagerBlockSet::OnMoveUp() {
    MoveSelected(-1);
}

void CDlgManagerBlockSet::OnMoveDown() {
    MoveSelected(1);
}

void CDlgManagerBlockSet::OnRenameBlock() {
    const int row = ChangeableSelectedRow(BlockChange::Renaming);
    if (row < 0)
        return;
    const CString oldName = m_list.GetItemText(row, 0);
    CDlgNewBlockNameSet dialog(this);
    if (dialog.DoModal() != IDOK || dialog.m_name.IsEmpty())
        return;
    CString newName = dialog.m_name;
    std::vector<CString> others = ListRowTexts(m_list);
    // The row's own name is taken out, so the new name is checked against the other tabs only.
    others.erase(others.begin() + row);
    if (CheckBlockRename(this, oldName, newName, others) != BlockRenameCheck::Accepted)
        return;
    // A block whose file cannot be moved keeps its name everywhere, its row included.
    if (!GetPublicData()->RenameBlock(oldName, newName, IsSystemDefinitionName(newName))) {
        ReportFileError(GetBlockFilePath(oldName));
        return;
    }
    m_list.SetItemText(row, 0, newName);
    // The old keys go while m_lines still has the old name. If the line were changed first, the
    // old key would stay in the file beside the new one.
    RemoveTabKeys();
    CString& line = m_lines[static_cast<size_t>(row)];
    // The tab keeps its value and its place in m_lines. Writing all the lines again keeps its
    // place in the file as well, where a lone new key would land at the end.
    line = newName + "=" + SplitLine(line).second;
    WriteTabLines();
}

void CDlgManagerBlockSet::OnDeleteBlock() {
    if (::MessageBox(m_hWnd, "请确认是否删除？", "提示：", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Checked after the user has confirmed, so a refused block or a missing selection ends here
    // with nothing changed.
    const int row = ChangeableSelectedRow(BlockChange::Deleting);
    if (row < 0)
        return;
    const CString name = m_list.GetItemText(row, 0);
    m_list.DeleteItem(row);
    // The line is found by its key, the same text as the row's name, so the rows and lines that
    // remain still correspond.
    std::erase_if(m_lines, [&](const CString& line) { return SplitLine(line).first == name; });
    // Removing one key does not disturb the order of the others, so the section need not be
    // rewritten. The block itself is deleted last, after its tab is gone from the list and the
    // file.
    GetPublicData()->WriteSetting(kSelfSelectSection, name, nullptr, ReportTabFile(), CString());
    GetPublicData()->UpdateBlock(name, Delete, nullptr, CString(), FALSE);
}
