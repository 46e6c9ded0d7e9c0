// The page frame's further command ranges, whose ids mostly stand for lists the pages generate:
// the frame picks the page that gets the command, carries out the few fixed ones and updates the
// items. The dialogs and bars some fixed commands open are not part of the program yet; those
// commands end without effect until they are.
#include "lmr/frame/frame_option_bits.h"
#include "lmr/frame/market_words.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page.h"

#include "common/config/block_file.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/program_utilities.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/cmd_ui.h"

#include <cstring>

namespace {
constexpr int kReportPageId = 26201;
constexpr UINT kSystemStockPoolCommand = 27290;
constexpr UINT kCommSettingsCommand = 27296;
// Hands the companion program Glossmark no file: it just comes up.
constexpr UINT kGlossmarkCommand = 27301;
constexpr DWORD kCommSettingsOption = 256;
constexpr UINT kReportSettingsCommand = 27320;
constexpr UINT kFirstReportPageCommand = 27321;
constexpr UINT kLastReportPageCommand = 27370;
constexpr UINT kFinanceChartCommand = 30648;
constexpr int kReportListKind = 15;
constexpr LONG kContractListLink = 272;
constexpr UINT kBrokerDetailCommand = 26233;

// The common blocks of the add-to-block menu: entry id - 26258 of the section "常用板块".
constexpr UINT kFirstCommonBlockCommand = 26257;
constexpr UINT kLastCommonBlockCommand = 26262;
constexpr UINT kCommonBlockBaseCommand = 26258;
constexpr char kCommonBlockSection[] = "常用板块";

// Adds the instruments selected on the active page to the common block the command names; an
// index beyond the blocks defined does nothing.
void AddSelectionToCommonBlock(UINT id) {
    CStringArray names;
    const CString folder = GetBlockFolder();
    GetPublicData()->ReadSettingSection(kCommonBlockSection, &names, folder + "block.def",
                                        folder + "UsrDefblock.def");
    const int index = static_cast<int>(id) - static_cast<int>(kCommonBlockBaseCommand);
    if (index < 0 || index >= static_cast<int>(names.GetSize()))
        return;
    GetPublicData()->UpdateBlock(names[index], AddStock, nullptr, CString(), FALSE);
}

// Fixed commands whose dialogs, bars or programs land with their own subsystems.
bool IsFixedCommandWaitingForItsWindow(UINT id) {
    return id == 26227 || id == 27289 || (id >= 27291 && id <= 27295) || (id >= 27297 && id <= 27300) ||
           id == 27431 || (id >= 26565 && id <= 26575);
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
        PageOpenParam pool;
        pool.Reset();
        pool.SetName("系统股票池");
        SendMessage(messages::CompileDragDataMessage(), CUOChildFrame::kOpenNamedPageDrag,
                    reinterpret_cast<LPARAM>(&pool));
        return;
    }
    if (id == kCommSettingsCommand) {
        if (CCommConnection* main = GetCommDataManager().GetConnection(1))
            main->SetCommOptions(kCommSettingsOption, nullptr, nullptr);
        return;
    }
    if (id == kGlossmarkCommand) {
        OpenInGlossmark("", nullptr);
        return;
    }
    if (id >= kFirstCommonBlockCommand && id <= kLastCommonBlockCommand) {
        AddSelectionToCommonBlock(id);
        return;
    }
    if (IsFixedCommandWaitingForItsWindow(id) || id == kReportSettingsCommand)
        return;
    if (page == nullptr || IsWindowOfClassNamed(page, "CViewInfo"))
        page = PageOfReportFrame();
    if (page == nullptr)
        return;
    if (id >= kFirstReportPageCommand && id <= kLastReportPageCommand)
        page = PageOfReportFrame();
    if (page != nullptr)
        page->SendMessage(WM_COMMAND, id, 0);
}

void CUOChildFrame::OnUpdatePageSwitchCommand(CCmdUI* pCmdUI) {
    CViewCutPage* page = GetCurrentPage();
    if (page == nullptr)
        return;
    const UINT id = pCmdUI->m_nID;
    const StockLinkParam* link = page->GetPageRecord();
    const LONG linkType = link != nullptr ? link->type : 0;
    if (page->GetPageKind() == kReportListKind && id >= 27918 && id <= 27968)
        pCmdUI->SetCheck(static_cast<int>(id) == m_nLastPageCommand ? 1 : 0);
    else if (id >= 27421 && id <= 27431 && linkType == kContractListLink)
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
