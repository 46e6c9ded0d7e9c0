/*
 * Lets the user pick one block and applies the choice on OK. Opening sets the lists up and then
 * sends the dialog a category notice, so the blocks arrive by the same handler that serves a
 * category chosen in a list. OK lets the base class confirm the block, reloads the grid's
 * own-selection set, and stores the choice for the combined page unless the floating board's block
 * was picked.
 */
#include "lmr/tools/blocks/dlg_add_block.h"

#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/grid/tree_display_files.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kAddBlockListStyle =
    WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
constexpr char kCombinedSection[] = "综合选中";
// The floating watch board keeps its own block and choice.
constexpr char kFloatingBlock[] = "悬浮看盘板块";

const platform::DialogResource addBlockTemplate(TerminalDialogTable(
    CDlgAddBlock::kTemplateId, "加入到板块", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 180, 216,
    {
        {CBlockChoiceDialog::kTitle, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 4, 4,
         172, 12},
        {CBlockChoiceDialog::kBlockList, "SysListView32", "", kAddBlockListStyle, 4, 20, 172, 86},
        {CBlockChoiceDialog::kContractList, "SysListView32", "", kAddBlockListStyle, 4, 110, 172, 80},
        {CDlgAddBlock::kBlockSettings, "Button", "板块设置", WS_TABSTOP | BS_PUSHBUTTON, 4, 196, 50, 14},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 72, 196, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 126, 196, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CDlgAddBlock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAddBlock, CBlockChoiceDialog)
ON_COMMAND(CDlgAddBlock::kBlockSettings, &CDlgAddBlock::OnBlockSettings)
END_MESSAGE_MAP()

CDlgAddBlock::CDlgAddBlock(DWORD mode, CWnd* parent) : CBlockChoiceDialog(kTemplateId, mode, parent) {}

BOOL CDlgAddBlock::OnInitDialog() {
    CBlockChoiceDialog::OnInitDialog();
    SetUpLists();
    m_contracts.SetListKind(kContractKind);
    // The sort styles come off before ShowUserBlocks adds rows; a list that still sorted would
    // place them by text and lose the order they are added in.
    m_blocks.ModifyStyle(LVS_SORTASCENDING | LVS_SORTDESCENDING, 0);
    if (m_mode == kChooseOperandMode)
        SetWindowText("选择到板块");
    m_blocks.ModifyStyle(0, LVS_EDITLABELS);
    m_blocks.SetListKind(kBlockKind);
    ShowUserBlocks();
    return TRUE;
}

void CDlgAddBlock::ShowUserBlocks() {
    CString category = kUserCategory;
    // SendMessage returns after the notice has been handled, so the address of the local string
    // stays good for the whole call. A posted message would outlive it.
    SendMessage(kZovListNotify, kCategoryKind, reinterpret_cast<LPARAM>(&category));
}

void CDlgAddBlock::OnBlockSettings() {
    CDlgBlockManager manager(CDlgBlockManager::kSettingsMode, nullptr);
    if (manager.DoModal() == IDOK)
        ShowUserBlocks();
}

void CDlgAddBlock::OnOK() {
    // The name is taken while the list still holds its mark, and before the two steps that depend
    // on it. An empty name also differs from the floating block's, so OK without a block still
    // goes on to RememberCombinedChoice.
    m_pickedName = ConfirmChosenBlock();
    CUOGridCtrl::ReloadSelfSelectedSet();
    if (m_pickedName.CompareNoCase(kFloatingBlock) != 0)
        RememberCombinedChoice();
    CZovBaseDialog::OnOK();
}

void CDlgAddBlock::RememberCombinedChoice() {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    // Without an instrument the two stored keys stay as they were, yet the page is still asked for
    // its own-selection tab. Without a page neither happens.
    if (const StockUserInfo* stock = page->GetCurrentStock(0)) {
        const CString file = MultiSettingsFile();
        ::WritePrivateProfileString(kCombinedSection, "1", m_pickedName, file);
        ::WritePrivateProfileString(kCombinedSection, "2", stock->GetName(), file);
    }
    page->SendMessage(CViewCutPage::kRefreshWatchTreeMessage, 0, reinterpret_cast<LPARAM>("自选"));
}
