// The block manager's work on blocks: new, emptied, renamed and deleted blocks, the field group of a
// block's report tab, and the block wizard.
#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/tools/blocks/block_name_rules.h"
#include "lmr/tools/blocks/dialog_items.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/tools/blocks/list_rows.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"

#include "platform/controls/commctrl.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"

namespace {

constexpr char kQuestionCaption[] = "提示：";
// The categories that gather all user or all system blocks; a block belongs to neither.
constexpr char kAllUserBlocks[] = "全部自定板块";
constexpr char kAllSystemBlocks[] = "全部系统板块";
constexpr char kSelfPrefix[] = "自选";

bool AskYes(CWnd* owner, LPCSTR question) {
    return ::MessageBox(owner->m_hWnd, question, kQuestionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// Asks for the name, puts the overwrite question if needed, adds the row, then writes the block
// and its default field group. Cancelling the dialog, a blank name or a refused question ends it
// before anything has changed.
void CDlgBlockManager::OnNewBlock() {
    CDlgNewBlock dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    CString name = dialog.m_name;
    name.Trim();
    if (name.IsEmpty())
        return;
    // The search covers the block files, not the rows on show, so a block that sits in another
    // category also brings up the question.
    if (GetPublicData()->EnumBlocks(BlockFiles, nullptr, nullptr, name) == 1) {
        CString question;
        question.Format(" \"%s\" 已经存在，请确认是否覆盖？", static_cast<LPCSTR>(name));
        if (!AskYes(this, question))
            return;
    }
    // A block named like the own selection goes among the user blocks, any other among the system
    // blocks, when the list shows one of the two gathering categories.
    CString category = CategoryAtMark();
    // Find gives the position of the match, and only 0 means that the name starts with the prefix:
    // "自选商品" counts as own selection, "我的自选" does not.
    const bool self = name.Find(kSelfPrefix) == 0;
    const char* other = !self && category == kAllUserBlocks    ? kAllSystemBlocks
                        : self && category == kAllSystemBlocks ? kAllUserBlocks
                                                               : nullptr;
    bool listed = true;
    if (other != nullptr) {
        const int row = FindListRow(m_categories, other);
        listed = row >= 0;
        SelectListRow(m_categories, row);
    }
    // When the other gathering category has no row, the block is still created below, only without
    // a row of its own here.
    if (listed) {
        // The index InsertItem returns is used, because a sorted list may put the row elsewhere
        // than at the end that was asked for.
        SelectListRow(m_blocks, m_blocks.InsertItem(m_blocks.GetItemCount(), name, kBlockImage));
        m_blocks.SetFocus();
    }
    if (category == kAllUserBlocks || category == kAllSystemBlocks)
        category.Empty();
    GetPublicData()->UpdateBlock(name, Recreate, nullptr, category, FALSE);
    NotifyBlocksChanged();
    for (UINT id :
         {static_cast<UINT>(kEmptyBlocks), static_cast<UINT>(kDeleteBlocks), static_cast<UINT>(IDOK)})
        GetDlgItem(id)->EnableWindow(TRUE);
    // SetCurSel sends no CBN_SELCHANGE, so OnFieldGroupChanged does not run and the group has to
    // be stored explicitly.
    m_fieldGroups.SetCurSel(0);
    StoreFieldGroup(name, kDefaultFieldGroup);
}

// All or nothing: one refused name drops those gathered before it. With rows A, B and C selected
// and B protected, the result is empty, not A. An empty selection gives an empty result too.
std::vector<CString> CDlgBlockManager::ChangeableSelectedBlocks(BlockChange change) {
    std::vector<CString> names;
    for (int row : SelectedListRows(m_blocks)) {
        const CString name = m_blocks.GetItemText(row, 0);
        if (!CheckChangeableBlock(this, name, change))
            return {};
        names.push_back(name);
    }
    return names;
}

void CDlgBlockManager::OnEmptyBlocks() {
    if (m_blocks.GetSelectedCount() == 0 || !AskYes(this, "请确认是否清空 ？"))
        return;
    for (const CString& name : ChangeableSelectedBlocks(BlockChange::Emptying))
        GetPublicData()->UpdateBlock(name, Recreate, nullptr, CString(), FALSE);
    ShowTitle(ContractTitle("%s 股票数:%4d只", BlockAtMark(), 0));
    m_contracts.DeleteAllItems();
}

void CDlgBlockManager::OnDeleteBlocks() {
    if (m_blocks.GetSelectedCount() == 0 || !AskYes(this, "请确认是否删除？"))
        return;
    // Every selected block is checked before any goes: a protected one keeps them all.
    const std::vector<int> rows = SelectedListRows(m_blocks);
    const std::vector<CString> names = ChangeableSelectedBlocks(BlockChange::Deleting);
    if (names.empty())
        return;
    for (const CString& name : names)
        GetPublicData()->UpdateBlock(name, Delete, nullptr, CString(), FALSE);
    // Rows go from the last up, because each deletion moves the rows below it. With rows 1 and 3
    // selected, deleting 1 first would leave the second block at row 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_blocks.DeleteItem(*row);
    ShowTitle(CString());
    m_contracts.DeleteAllItems();
    SelectListRow(m_blocks, 0);
    UpdateButtons();
    NotifyBlocksChanged();
}

// Only starts the edit; OnEndBlockEdit deals with the new name. EditLabel needs the focus in the
// list, hence SetFocus first, and the mark is -1 when no row has been marked.
void CDlgBlockManager::OnRenameBlock() {
    m_blocks.SetFocus();
    const int mark = m_blocks.GetSelectionMark();
    if (mark < 0 || mark >= m_blocks.GetItemCount())
        return;
    if (CheckChangeableBlock(this, m_blocks.GetItemText(mark, 0), BlockChange::Renaming))
        m_blocks.EditLabel(mark);
}

// TRUE in the result refuses the edit, here without a message, unlike OnRenameBlock. The old name
// is kept now because the rename needs it once the edit has ended.
void CDlgBlockManager::OnBeginBlockEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    m_oldName = m_blocks.GetItemText(info->item.iItem, 0);
    *result = IsProtectedBlockName(m_oldName) || GetBlockFilePath(m_oldName).IsEmpty() ? TRUE : FALSE;
}

void CDlgBlockManager::OnEndBlockEdit(NMHDR* header, LRESULT* result) {
    // The row takes a new name only from the rename itself.
    *result = FALSE;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    // The text is null when the user gave the edit up, with Escape for instance.
    if (info->item.pszText == nullptr)
        return;
    std::vector<CString> others = ListRowTexts(m_blocks);
    // The edited row still shows the old name and is taken out, so that the new one is compared
    // with the other rows only.
    others.erase(others.begin() + info->item.iItem);
    CString newName = info->item.pszText;
    if (CheckBlockRename(this, m_oldName, newName, others) == BlockRenameCheck::Accepted)
        RenameBlock(info->item.iItem, newName);
}

bool CDlgBlockManager::RenameBlock(int row, const CString& newName) {
    const CString category = CategoryAtMark();
    // The user category is excluded by name, so that a section called the same in "block.def" does
    // not make it a system one.
    const BOOL system = category != kUserCategory && IsSystemCategory(category);
    // A block whose file cannot be moved keeps its name everywhere, its row included.
    if (!GetPublicData()->RenameBlock(m_oldName, newName, system)) {
        ReportFileError(GetBlockFilePath(m_oldName));
        return false;
    }
    // OnEndBlockEdit answers FALSE, so the list itself discards the typed text and the row changes
    // only here.
    m_blocks.SetItemText(row, 0, newName);
    NotifyBlocksChanged();
    return true;
}

void CDlgBlockManager::FillContractList(const CString& block) {
    CBlockChoiceDialog::FillContractList(block);
    const CString name = block.IsEmpty() ? BlockAtMark() : block;
    CWinApp* app = AfxGetApp();
    if (name.IsEmpty() || app == nullptr)
        return;
    // Searched from entry 1 on, so a block without a group of its own shows entry 1 and "缺省" last.
    m_fieldGroups.SelectString(0, app->GetProfileString(kFieldGroupSection, name, ""));
}

// Without a block nothing is written; OnFieldGroupChanged relies on this when no block is marked.
void CDlgBlockManager::StoreFieldGroup(const CString& block, const CString& group) {
    if (CWinApp* app = AfxGetApp(); app != nullptr && !block.IsEmpty())
        app->WriteProfileString(kFieldGroupSection, block, group);
}

void CDlgBlockManager::OnFieldGroupChanged() {
    const int chosen = m_fieldGroups.GetCurSel();
    if (chosen < 0)
        return;
    CString group;
    m_fieldGroups.GetLBText(chosen, group);
    if (!group.IsEmpty())
        StoreFieldGroup(BlockAtMark(), group);
}

void CDlgBlockManager::OnBlockWizard() {
    WEPBlockWIZDlg wizard(this);
    wizard.m_groupName = CategoryAtMark();
    wizard.m_blockName = BlockAtMark();
    if (wizard.DoModal() == IDOK)
        FillCategoryList();
}

void CDlgBlockManager::OnReportFields() {
    RunCommandRunner({kTableSettingsCommand, GetActiveChildFrame(), nullptr, {}});
}
