#include "lmr/runners/block_runners.h"

#include "lmr/analysis/grid_block_report.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/block_import.h"
#include "lmr/frame/library_dialogs.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/view_suspension_page.h"
#include "lmr/info/pages/view_muti_info.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/block_batch.h"
#include "lmr/tools/blocks/block_cal_dlg.h"
#include "lmr/tools/blocks/block_include_dlg.h"
#include "lmr/tools/blocks/block_sub_type_select.h"
#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/dlg_block_manager.h"
#include "lmr/tools/blocks/dlg_inclued_stock.h"
#include "lmr/tools/blocks/dlg_manager_block_set.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "lmr/ui/view_user_def_index.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/messages/registered_messages.h"
#include "platform/base/profile.h"

namespace {

// What the page frame hears after a block was made through its command.
constexpr UINT kBlockCreatedFeature = 134;

// The block the floating watch board's contract window lists.
constexpr char kFloatWatchBlock[] = "悬浮看盘板块";

CommandResult Ran(INT_PTR result) {
    return result == IDOK ? CommandResult::Taken : CommandResult::Cancelled;
}

// The name a new block gets from the user, trimmed; empty when the user cancelled, gave blanks or a
// name whose block file is there already.
CString AskNewBlockName(CWnd* owner) {
    CDlgNewBlock dialog(owner);
    if (dialog.DoModal() != IDOK || !CheckNewBlockName(owner, dialog.m_name))
        return CString();
    CString name = dialog.m_name;
    name.Trim();
    return name;
}

void WriteBlockTab(const CString& name) {
    ::WritePrivateProfileString(kSelfSelectSection, name, kSelfSelectEntry, ReportTabFile());
}

ReportTableHost* TableHostOf(CViewCutPage* page) {
    return page != nullptr ? dynamic_cast<ReportTableHost*>(page->m_pTableWnd) : nullptr;
}

// The page's report shows the user's own blocks with the new one among them.
void ShowNewBlock(CViewCutPage* page, const CString& name) {
    if (ReportTableHost* host = TableHostOf(page))
        host->ShowNewBlockTab(name);
}

// The mini window lists the user's own blocks: it reads them again, and with kAskQuotesAgain also
// asks for their quotes.
constexpr int kReadBlocksAgain = 1;
constexpr int kAskQuotesAgain = 2;

void RefreshMiniWindow(int kind) {
    if (const auto& refresh = GetTreeDisplayHooks().refreshMiniWindow)
        refresh(kind, 0);
}

void TellBlockCreated(const CString& name) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    const UINT message = messages::GetMainWindowMessage();
    CString text;
    text.Format("%s&0", static_cast<LPCSTR>(name));
    frame->SendMessage(message, message + kBlockCreatedFeature,
                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
}

CommandResult CreateBlock(const CommandContext& context) {
    const CString name = AskNewBlockName(context.frame);
    if (name.IsEmpty())
        return CommandResult::Cancelled;
    WriteBlockTab(name);
    GetPublicData()->UpdateBlock(name, Recreate, nullptr, kUserBlockSection, FALSE);
    ShowNewBlock(context.page, name);
    RefreshMiniWindow(kAskQuotesAgain);
    TellBlockCreated(name);
    return CommandResult::Taken;
}

// The page's report table made a new user block with its instruments.
CommandResult SaveAsBlock(const CommandContext& context) {
    const CString name = AskNewBlockName(context.frame);
    if (name.IsEmpty())
        return CommandResult::Cancelled;
    CUOGridTable* table = PageReportTable(context.page);
    if (table == nullptr)
        return CommandResult::Taken;
    CArray<StockUserInfo*, StockUserInfo*> stocks;
    table->CollectAllStocks(stocks);
    GetPublicData()->UpdateBlock(name, Recreate, nullptr, kUserBlockSection, FALSE);
    GetPublicData()->UpdateBlock(name, AddStocks, &stocks, CString(), FALSE);
    WriteBlockTab(name);
    ShowNewBlock(context.page, name);
    RefreshMiniWindow(kAskQuotesAgain);
    return CommandResult::Taken;
}

// The wizard looks the block up as a group of its own first: a system block that its definitions
// list under its own name opens on itself, any other falls to the user's own blocks.
bool RunBlockWizard(CWnd* owner, const CString& block) {
    WEPBlockWIZDlg wizard(owner);
    wizard.m_groupName = block;
    wizard.m_blockName = block;
    return wizard.DoModal() == IDOK;
}

// The block that the page's report or tree shows, maintained in the block wizard.
CommandResult MaintainPageBlock(const CommandContext& context) {
    if (CUOGridTable* table = PageReportTable(context.page)) {
        StockLinkParam shown = table->GetTableParam();
        if (!shown.GetName().IsEmpty() && RunBlockWizard(context.frame, shown.GetName())) {
            if (ReportTableHost* host = TableHostOf(context.page))
                host->ShowRecord(&shown);
            RefreshMiniWindow(kReadBlocksAgain);
        }
    }
    // The watch list of the comprehensive page the command came from, whichever of its columns
    // was current: its group is maintained, and the page is laid out again around the new tree.
    CViewCutPage* owner = CViewCutPage::FindOwnerCutPage(context.page);
    if (CGridTableTreeDisplay* tree = CGridTableTreeDisplay::OfPage(owner))
        if (RunBlockWizard(context.frame, tree->GetGroupName())) {
            tree->RefreshTree(CString());
            if (CPageFrameBase* frame = owner->GetPageChildFrame())
                frame->RecalcLayout();
            RefreshMiniWindow(kReadBlocksAgain);
        }
    return CommandResult::Taken;
}

CommandResult ManageBlockTabs(const CommandContext& context) {
    CDlgManagerBlockSet dialog(nullptr);
    const INT_PTR result = dialog.DoModal();
    if (result != IDOK)
        return Ran(result);
    if (ReportTableHost* host = TableHostOf(context.page))
        host->RebuildReportTabs();
    RefreshMiniWindow(kAskQuotesAgain);
    if (auto* tree = dynamic_cast<CGridTableTreeDisplay*>(context.page)) {
        tree->RefreshTree(CString());
        tree->Invalidate(FALSE);
    }
    return Ran(result);
}

// The import fills the block of the report's current tab: whatever came of it, the report reads its
// current tab again and the mini window its blocks.
CommandResult ImportBlock(const CommandContext& context) {
    if (auto* frame = dynamic_cast<CUOChildFrame*>(context.frame))
        frame->ImportBlockFromText(nullptr);
    if (CUOGridTable* table = PageReportTable(context.page); table != nullptr && table->GetParent() != nullptr)
        table->GetParent()->SendMessage(messages::ActiveTabChangedMessage(), 1, 0);
    RefreshMiniWindow(kReadBlocksAgain);
    return CommandResult::Taken;
}

CommandResult ShowBlocksOfInstrument(const CommandContext& context) {
    if (context.page != nullptr)
        CBlockIncludeDlg::ShowFor(context.page->GetCurrentStock(0), context.frame);
    return CommandResult::Taken;
}

CommandResult EditFavouriteBlocks(const CommandContext& context) {
    CDlgIncluedStock dialog(context.frame);
    dialog.m_mode = CDlgIncluedStock::kFavouritesMode;
    return Ran(dialog.DoModal());
}

// The page's instrument joins the self-selected block, or leaves it when it is there already; the
// grids' marks of self-selected codes follow.
CommandResult ToggleSelfSelected(const CommandContext& context) {
    StockUserInfo* stock = context.page != nullptr ? context.page->GetStock() : nullptr;
    if (stock == nullptr)
        return CommandResult::Taken;
    CPublicData& settings = *GetPublicData();
    const CString block = settings.GetSelfBlockName();
    StockInfoArray one;
    one.Add(stock);
    settings.UpdateBlockStocks(block, &one, settings.BlockHasStock(block, stock) == 0);
    CUOGridCtrl::ReloadSelfSelectedSet();
    return CommandResult::Taken;
}

// The block manager as the formula library opens it: picking blocks, no settings.
constexpr DWORD kLibraryManagerMode = 64;
// The block manager over a selection result: picking, and a double click on a block is OK.
constexpr DWORD kSelectionResultMode = 0xF300F3;

CWnd* ParentOf(LPARAM window) {
    return window != 0 ? CWnd::FromHandle(reinterpret_cast<HWND>(window)) : nullptr;
}

// The library's instrument goes into the block the user chooses; an unknown code adds nothing.
void AddToChosenBlock(LPARAM code) {
    CDlgBlockManager dialog(kLibraryManagerMode, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    StockUserInfo* stock = GetStockByCodeInfo(reinterpret_cast<const CodeInfo*>(code), FALSE);
    if (stock != nullptr && !dialog.GetChosenBlock().IsEmpty())
        GetPublicData()->UpdateBlock(dialog.GetChosenBlock(), AddStock, stock, CString(), FALSE);
}

// The block manager behind a page's block list: the block chosen with OK is the answer.
CommandResult PickBlock(const CommandContext& context, DWORD mode) {
    CDlgBlockManager dialog(mode, context.frame);
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    if (context.answer != nullptr)
        *context.answer = dialog.GetChosenBlock();
    return CommandResult::Taken;
}

void RegisterLibraryDialogs(CommandRunnerSet& runners) {
    runners.Fill(LibraryDialogSlot(LibraryDialog::BlockManager), [](LPARAM parent) {
        CDlgBlockManager dialog(kLibraryManagerMode, ParentOf(parent));
        dialog.DoModal();
    });
    runners.Fill(LibraryDialogSlot(LibraryDialog::IncludeStock), [](LPARAM parent) {
        CDlgIncluedStock dialog(ParentOf(parent));
        dialog.DoModal();
    });
    runners.Fill(LibraryDialogSlot(LibraryDialog::AddToChosenBlock), &AddToChosenBlock);
    // The selection result hears of the block chosen with OK and adds its instruments to it.
    runners.Fill(LibraryDialogSlot(LibraryDialog::SelectionToBlock), [](LPARAM grid) {
        CDlgBlockManager dialog(kSelectionResultMode, ParentOf(grid));
        dialog.DoModal();
    });
}

// An instrument added to the floating-watch block from a board shows in the board's contract
// window at once.
CommandResult AddToBlock(const CommandContext& context) {
    // The dialog adds the instrument of the active frame's current page. A comprehensive page keeps
    // the instrument it opened with while its chart follows the user's choices: the chart becomes
    // the current page first, so that its instrument is the one added.
    if (CPageFrameBase* active = GetActiveChildFrame())
        if (CViewCutPage* current = active->GetCurrentPage();
            current != nullptr && current->m_pMainView != nullptr)
            active->ActivatePage(current->m_pMainView);
    CDlgAddBlock dialog(CBlockChoiceDialog::kAddCurrentMode, nullptr);
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    auto* board = dynamic_cast<CViewSuspensionPage*>(CViewCutPage::FindOwnerCutPage(context.page));
    if (board != nullptr && dialog.GetPickedName().CompareNoCase(kFloatWatchBlock) == 0) {
        RefreshMutiInfoUserDef(board);
        board->Invalidate();
    }
    return CommandResult::Taken;
}

} // namespace

void RefreshMutiInfoUserDef(CViewSuspensionPage* board) {
    auto* info = board != nullptr ? dynamic_cast<CViewMutiInfo*>(board->m_pSubPage1) : nullptr;
    auto* contracts = info != nullptr
                          ? dynamic_cast<CViewUserDefIndex*>(info->PanelWindow(CViewMutiInfo::kWatchList))
                          : nullptr;
    if (contracts == nullptr || contracts->m_hWnd == nullptr)
        return;
    contracts->ReloadItems();
    contracts->LayoutCells();
}

void RegisterBlockRunners(CommandRunnerSet& runners) {
    RegisterLibraryDialogs(runners);
    // The block choices go to no window: the page frame takes "Compile Data" 2 for another request.
    runners.Add(kSelfSelectedStocksCommand, [](const CommandContext&) {
        CDlgBlockManager dialog(CDlgBlockManager::kSettingsMode, nullptr);
        return Ran(dialog.DoModal());
    });
    runners.Add(kBlockManagerCommand, [](const CommandContext& context) {
        return PickBlock(context, CDlgBlockManager::kSettingsMode);
    });
    runners.Add(kSortedBlockManagerCommand, [](const CommandContext& context) {
        return PickBlock(context, CDlgBlockManager::kSortedBit);
    });
    runners.Add(kAddToBlockCommand, &AddToBlock);
    runners.Add(kBatchAddToBlockCommand, [](const CommandContext& context) {
        CBlockBatch dialog(context.frame);
        return Ran(dialog.DoModal());
    });
    runners.Add(kBlockCombinationCommand, [](const CommandContext& context) {
        CBlockCalDlg dialog(context.frame);
        dialog.DoModal();
        return CommandResult::Taken;
    });
    runners.Add(kCreateBlockCommand, &CreateBlock);
    runners.Add(kSaveAsBlockCommand, &SaveAsBlock);
    runners.Add(kManageBlocksCommand, &ManageBlockTabs);
    runners.Add(kBlockWizardCommand, &MaintainPageBlock);
    runners.Add(kImportBlockCommand, &ImportBlock);
    runners.Add(kBlockMembershipCommand, &ShowBlocksOfInstrument);
    runners.Add(kBlocksOfInstrumentCommand, &EditFavouriteBlocks);
    runners.Add(kToggleSelfSelectedCommand, &ToggleSelfSelected);

    // The tree page's new group is named in the new-block dialog.
    runners.Fill(GetTreeDisplayHooks().askNewBlockName, [](CWnd* parent, CString* name) {
        CDlgNewBlock dialog(parent);
        if (dialog.DoModal() != IDOK)
            return false;
        *name = dialog.m_name;
        return true;
    });
    // The block report's category is chosen among the sections of the block definitions, which the
    // report's own groups were read from.
    runners.Fill(CGridBlockReport::GroupChooser, [](const CStringArray&, CString& chosen) {
        CBlockSubTypeSelect dialog(GetActiveChildFrame(), nullptr);
        if (dialog.DoModal() != IDOK)
            return false;
        chosen = dialog.m_result;
        return true;
    });
}
