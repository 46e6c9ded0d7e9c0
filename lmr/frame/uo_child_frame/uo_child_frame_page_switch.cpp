// The page frame's further command ranges, whose ids mostly stand for lists the pages generate:
// the frame picks the page that gets the command, carries out the few fixed ones and updates the
// items. The fixed commands whose dialogs and pages belong to higher folders are run by the runners
// the program registers; without one they end there and show greyed.
#include "common/stock/market_words.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/block_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/control_bar.h"
#include "platform/window/menu.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {
constexpr DWORD kCommSettingsOption = 256;
constexpr int kReportListKind = 15;
constexpr LONG kContractListLink = 272;

// The common blocks of the add-to-block menu: entry id - 26258 of the section "常用板块".
constexpr char kCommonBlockSection[] = "常用板块";

void AddSelectionToBlock(const CString& block) {
    GetPublicData()->UpdateBlock(block, AddStock, nullptr, CString(), FALSE);
}

// Adds the instruments selected on the active page to the common block the command names; an
// index beyond the blocks defined does nothing.
void AddSelectionToCommonBlock(UINT id) {
    CStringArray names;
    const CString folder = GetBlockFolder();
    GetPublicData()->ReadSettingSection(kCommonBlockSection, &names, folder + "block.def",
                                        folder + "UsrDefblock.def");
    const int index = static_cast<int>(id) - static_cast<int>(kFirstUserBlockCommandInList);
    if (index < 0 || index >= static_cast<int>(names.GetSize()))
        return;
    AddSelectionToBlock(names[index]);
}

// The system blocks of the add-to-block menu: the id names a block of "block.def", which takes the
// instruments selected on the active page; an id that names none does nothing.
constexpr char kSystemBlockList[] = "block.def";

void AddSelectionToSystemBlock(UINT id) {
    StockLinkParam chosen{};
    BuildBlockMenu(&chosen, nullptr, id, nullptr, kBlockMenuGroupBlocks, "", 1, "", kSystemBlockList);
    const CString block = chosen.GetName();
    if (!block.IsEmpty())
        AddSelectionToBlock(block);
}

// Fills the pop-up that holds the placeholder with the blocks of the list file, from firstId on; the
// pop-up keeps the group menus. The update loop goes on behind the new items. Whether any came.
bool FillBlockPopup(CCmdUI* ui, UINT firstId, const char* listFile) {
    const UINT before = ui->m_pMenu->GetMenuItemCount();
    std::vector<std::unique_ptr<CMenu>> groups;
    BuildBlockMenu(nullptr, ui->m_pMenu, firstId, &groups, kBlockMenuUserBlocks, "", 1, "", listFile);
    for (std::unique_ptr<CMenu>& group : groups)
        group->Detach();
    const UINT after = ui->m_pMenu->GetMenuItemCount();
    if (after == before)
        return false;
    ui->m_pMenu->DeleteMenu(ui->m_nID, MF_BYCOMMAND);
    ui->m_nIndexMax = ui->m_pMenu->GetMenuItemCount();
    ui->m_nIndex = ui->m_nIndexMax - 1;
    return true;
}

constexpr UINT kAddToBlockPlaceholder = 26263;

// The report grid of the page's table host shows its large font.
bool PageGridHasLargeFont(CViewCutPage* page) {
    auto* host = dynamic_cast<ReportTableHost*>(page->m_pTableWnd);
    CWnd* grid = host != nullptr ? host->GetContentGrid() : nullptr;
    return grid != nullptr && CUOChildFrame::GridLargeFontTest && CUOChildFrame::GridLargeFontTest(grid);
}

// Fixed commands that open a window of a higher folder (the server condition list, the screen
// capture, the label, right-tab and indicator-distribution settings, the trading bar, the report
// settings and the contract selection's ranking list): the registry's runners carry them out.
bool IsFixedWindowCommand(UINT id) {
    return id == kServerConditionsCommand ||
           (id >= kScreenCaptureCommand && id <= kIndicatorDistributionCommand) || id == kTradingBarCommand ||
           id == kReportSettingsCommand || id == kContractSelectionCommand;
}

// Fixed commands that do nothing.
bool IsFixedCommandWithoutEffect(UINT id) {
    return id == kRankingPageCommand || id == kProgramTradingCommand || id == kIdleToolCommand;
}

CViewCutPage* PageOfReportFrame() {
    CUOChildFrame* frame = OpenPageFrame(kReportPageId, 1);
    return frame != nullptr ? frame->GetCurrentPage() : nullptr;
}
} // namespace

void CUOChildFrame::OnPageSwitchCommand(UINT id) {
    CViewCutPage* page = GetCurrentPage();
    m_nLastPageCommand = static_cast<int>(id);
    if (id == kSystemStockPoolCommand) {
        // The runner asks the server for the pool's stocks, whose answer rewrites the pool's block.
        RunCommandRunner({id, this, page, CommandSource{}});
        PageOpenParam pool;
        pool.Reset();
        pool.SetName(kSystemStockPoolName);
        SendMessage(messages::CompileDragDataMessage(), CUOChildFrame::kOpenNamedPageDrag,
                    reinterpret_cast<LPARAM>(&pool));
        return;
    }
    if (id == kCommOptionsCommand) {
        if (CCommConnection* main = GetCommDataManager().GetConnection(1))
            main->SetCommOptions(kCommSettingsOption, nullptr, nullptr);
        return;
    }
    // The companion program Glossmark gets no file: it just comes up.
    if (id == kGlossmarkCommand) {
        OpenInGlossmark("", nullptr);
        return;
    }
    if (IsFixedWindowCommand(id)) {
        RunCommandRunner({id, this, page, CommandSource{}});
        return;
    }
    if (IsFixedCommandWithoutEffect(id))
        return;
    // The other commands need a page: an information page hands them to the report pages' frame.
    if (page == nullptr || IsWindowOfClassNamed(page, "CViewInfo"))
        page = PageOfReportFrame();
    if (page == nullptr)
        return;
    if (id >= kCommonBlockMenuCommands.first && id <= kCommonBlockMenuCommands.last) {
        AddSelectionToCommonBlock(id);
        return;
    }
    if (id >= kSystemBlockMenuCommands.first && id <= kSystemBlockMenuCommands.last) {
        AddSelectionToSystemBlock(id);
        return;
    }
    if (id >= kRankingMenuCommands.first && id <= kRankingMenuCommands.last)
        page = PageOfReportFrame();
    if (page != nullptr)
        page->SendMessage(WM_COMMAND, id, 0);
}

BOOL CUOChildFrame::CanRunPageSwitchCommand(UINT id) {
    return !IsFixedWindowCommand(id) || HasCommandRunner(id);
}

void CUOChildFrame::OnUpdatePageSwitchCommand(CCmdUI* pCmdUI) {
    const UINT id = pCmdUI->m_nID;
    if (!CanRunPageSwitchCommand(id)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (id == kStockRankingListPlaceholder) {
        FillStockMarketMenu(pCmdUI);
        return;
    }
    if (id == kHongKongRankingListPlaceholder) {
        FillHongKongMarketMenu(pCmdUI);
        return;
    }
    if (id == kFuturesListPlaceholder) {
        FillFuturesMenu(pCmdUI);
        return;
    }
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    const StockLinkParam* link = page->GetPageRecord();
    const LONG linkType = link != nullptr ? link->type : 0;
    if (id == kAddToBlockPlaceholder) {
        // The placeholder goes even when no block came: the blocks are all there is to offer.
        if (pCmdUI->m_pMenu != nullptr && !FillBlockPopup(pCmdUI, kFirstGroupBlockCommand, kSystemBlockList))
            pCmdUI->m_pMenu->DeleteMenu(id, MF_BYCOMMAND);
    } else if (id == kLargeFontCommand) {
        // Only a page's own report grid changes its font: elsewhere the item would do nothing.
        pCmdUI->Enable(dynamic_cast<ReportTableHost*>(page->m_pTableWnd) != nullptr);
        pCmdUI->SetCheck(PageGridHasLargeFont(page) ? 1 : 0);
    } else if (page->GetPageKind() == kReportListKind && kReportListCommands.Contains(id))
        pCmdUI->SetCheck(static_cast<int>(id) == m_nLastPageCommand ? 1 : 0);
    else if (kContractListCommands.Contains(id) && linkType == kContractListLink)
        pCmdUI->SetRadio(static_cast<LONG>(id) == link->flags);
    else if (id == kBrokerDetailCommand && linkType == kHotBlockReportLink)
        pCmdUI->Enable(FALSE);
}

void CUOChildFrame::OnIndexPageCommand(UINT id) {
    if (CViewCutPage* page = GetCurrentPage())
        page->SendMessage(WM_COMMAND, id, 0);
}

void CUOChildFrame::OnFinanceChartCommand(UINT id) {
    if (CViewCutPage* page = GetCurrentPage(); page != nullptr && id == kFinanceChartCommand)
        page->SendMessage(WM_COMMAND, id, 0);
}

void CUOChildFrame::OnUpdateFinanceChartCommand(CCmdUI* pCmdUI) {
    if (pCmdUI->m_nID != kFinanceChartCommand)
        return;
    CViewCutPage* page = GetCurrentPage();
    const StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
    const WORD market = stock != nullptr ? stock->code.market : 0;
    pCmdUI->Enable(MarketClassOf(market) == 0x1000 && !IsRorovoziStockKind(market));
}

void CUOChildFrame::OnUpdateBlockFileCommand(CCmdUI* pCmdUI) {
    static const char* const kBlockFiles[] = {"block.1", "block.2", "block.3"};
    const UINT id = pCmdUI->m_nID;
    if (pCmdUI->m_pMenu == nullptr || id < kFirstBlockFileCommand ||
        id - kFirstBlockFileCommand >= std::size(kBlockFiles))
        return;
    FillBlockPopup(pCmdUI, id, kBlockFiles[id - kFirstBlockFileCommand]);
}
