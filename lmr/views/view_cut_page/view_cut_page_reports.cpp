// The page-switch commands a page frame hands its current page: market reports, futures reports,
// market overviews, own, special and custom blocks. Each builds a link record from the page's own
// (its extra list cleared) and opens it in the report page; a page of the information kind keeps
// it and refreshes itself.
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/market_group_lists.h"
#include "lmr/views/block_menu.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/futures_market_list.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr LONG kReportType = 130;
constexpr LONG kBlockReportType = 131;
constexpr LONG kKeptReportType = 153;
constexpr LONG kDetailType = 104;
constexpr LONG kOverviewType = 272;
constexpr LONG kInformationType = 114;
constexpr LONG kMarketReportFlags = 0x8100;
constexpr LONG kOwnBlockFlags = 0x8300;
constexpr LONG kMissingBlockFlags = 0x8200;
constexpr LONG kOverviewFlags = 320;
constexpr LONG kMarketOverviewChartFlags = 0x804A;
constexpr WORD kAllMarkets = 0xFFFF;
constexpr WORD kAllForexMarkets = 0x800;
constexpr WORD kAllFuturesMarkets = 0x418;
constexpr UINT kRankingOptionsFirst = 27371;
constexpr UINT kRankingOptionsLast = 27391;
constexpr LONG kContractListFlags = 0x40;
constexpr LONG kContractListMark = 0x100;
constexpr char kSpecialBlockSection[] = "@股票特别分类@";

// The fixed reports: the market reports of Shanghai (26202-26207) and Shenzhen (26211-26216)
// and their market overviews.
constexpr struct {
    UINT id;
    LONG type;
    LONG flags;
    WORD market;
} kFixedReports[] = {{kShanghaiIndexReportCommand, kReportType, kMarketReportFlags, 0x1100},
                     {kShanghaiAReportCommand, kReportType, kMarketReportFlags, 0x1101},
                     {kShanghaiBReportCommand, kReportType, kMarketReportFlags, 0x1102},
                     {kShanghaiMarket1104ReportCommand, kReportType, kMarketReportFlags, 0x1104},
                     {kShanghaiMarket1105ReportCommand, kReportType, kMarketReportFlags, 0x1105},
                     {kShanghaiBondReportCommand, kReportType, kMarketReportFlags, 0x1103},
                     {kShenzhenIndexReportCommand, kReportType, kMarketReportFlags, 0x1200},
                     {kShenzhenAReportCommand, kReportType, kMarketReportFlags, 0x1201},
                     {kShenzhenBReportCommand, kReportType, kMarketReportFlags, 0x1202},
                     {kShenzhenMarket1204ReportCommand, kReportType, kMarketReportFlags, 0x1204},
                     {kShenzhenMarket1205ReportCommand, kReportType, kMarketReportFlags, 0x1205},
                     {kShenzhenBondReportCommand, kReportType, kMarketReportFlags, 0x1203},
                     {27393, kOverviewType, kOverviewFlags, 0x1101},
                     {27394, kOverviewType, kOverviewFlags, 0x1102},
                     {27395, kOverviewType, kOverviewFlags, 0x1103},
                     {27402, kOverviewType, kOverviewFlags, 0x1201},
                     {27403, kOverviewType, kOverviewFlags, 0x1202},
                     {27404, kOverviewType, kOverviewFlags, 0x1203}};
// The alternate numbering of the menus that list blocks and markets twice: each range and the id
// that its first stands for.
constexpr struct {
    CommandRange alternate;
    UINT first;
} kAlternateRanges[] = {{kAlternateBlockManagerCommands, kBlockManagerCommand},
                        {kAlternateSortedBlockCommands, kSortedBlockManagerCommand},
                        {kAlternateFuturesReportCommands, kFuturesMarketReportCommands.first},
                        {kReportListCommands, kMarketReportCommands.first}};

bool InRange(UINT id, UINT first, UINT last) {
    return id >= first && id <= last;
}

void SetReportType(StockLinkParam* record) {
    if (record->type != kKeptReportType)
        record->type = kReportType;
}

// A block named by its list: its own flags when its file is there, the missing-block ones else.
void NameBlock(StockLinkParam* record, const CString& name) {
    record->SetName(name);
    record->flags = GetPublicData()->BlockExists(name) ? kOwnBlockFlags : kMissingBlockFlags;
}

// "所有品种" of the foreign-exchange and of the futures menus: one report over every market of the
// class, listed in the record, under a market word of its own; 0 for another command.
WORD ClassReportMarket(UINT id) {
    if (static_cast<int>(id) == GetReportPageIdOfMarket(0x8000))
        return kAllForexMarkets;
    if (static_cast<int>(id) == GetReportPageIdOfMarket(0x4000))
        return kAllFuturesMarkets;
    return 0;
}

} // namespace

UINT CViewCutPage::UnshiftPageSwitchId(UINT id) {
    for (const auto& range : kAlternateRanges)
        if (range.alternate.Contains(id))
            return id - range.alternate.first + range.first;
    return id;
}

CViewCutPage::SwitchStep CViewCutPage::BuildSwitchRecord(UINT id, StockLinkParam* record) {
    if (id == kBlockManagerCommand || id == kSortedBlockManagerCommand)
        return PickBlockRecord(id, record);
    for (const auto& report : kFixedReports)
        if (report.id == id) {
            record->type = report.type;
            record->flags = report.flags;
            record->code.market = report.market;
            return SwitchStep::Open;
        }
    if (kAllMarketsReportCommands.Contains(id)) {
        record->type = kReportType;
        record->flags = kMarketReportFlags;
        record->code.market = kAllMarkets;
        return SwitchStep::Open;
    }
    if (kBlockClassReportCommands.Contains(id)) {
        record->type = kBlockReportType;
        record->code.market = 0x1101;
        record->flags = 0x8A00 + static_cast<LONG>(id - kBlockClassReportCommands.first) * 0x100;
        return SwitchStep::Open;
    }
    if (id == kOpenReportStepCommand || id == kOpenReportStepOtherCommand)
        return SwitchStep::Open;
    if (kShanghaiIdleReportCommands.Contains(id) || kShenzhenIdleReportCommands.Contains(id) ||
        id == kRankingPageCommand || id == kRankingPageOtherCommand || kIdleOverviewCommands.Contains(id))
        return SwitchStep::Nothing;
    if (kUserBlockReportCommands.Contains(id)) {
        BuildBlockMenu(record, nullptr, id, nullptr, kBlockMenuUserBlocks, "", 1, "", "");
        record->flags = kOwnBlockFlags;
        SetReportType(record);
        return SwitchStep::Open;
    }
    if (const WORD allMarkets = ClassReportMarket(id); allMarkets != 0) {
        SetReportType(record);
        record->flags = kMarketReportFlags;
        record->code.market = allMarkets;
        FillClassMarketList(record, static_cast<int>(id));
        return SwitchStep::Open;
    }
    if (kMarketReportCommands.Contains(id) || kFuturesMarketReportCommands.Contains(id)) {
        SetReportType(record);
        record->flags = kMarketReportFlags;
        record->code.market = static_cast<WORD>(GetPublicData()->GetMarketOfCommand(static_cast<int>(id)));
        if (kFuturesMarketReportCommands.Contains(id))
            InitFuturesMarketList(record);
        return SwitchStep::Open;
    }
    if (kSpecialBlockReportCommands.Contains(id)) {
        CStringArray names;
        const CString folder = GetBlockFolder();
        GetPublicData()->ReadSettingSection(kSpecialBlockSection, &names, folder + "UsrDefblock.def",
                                            CString());
        const INT_PTR index = static_cast<INT_PTR>(id - kSpecialBlockReportCommands.first);
        if (index >= names.GetSize())
            return SwitchStep::Nothing;
        NameBlock(record, names[index]);
        return SwitchStep::Open;
    }
    if (kMarketOverviewChartCommands.Contains(id)) {
        if (record->type != kKeptReportType)
            record->type = kOverviewType;
        record->flags = kMarketOverviewChartFlags;
        record->code.market =
            static_cast<WORD>(GetPublicData()->GetMarketOfCommand(static_cast<int>(id) - 471));
        return SwitchStep::MultiChart;
    }
    if (kBlockKindReportCommands.Contains(id)) {
        const CUOBourseInfo* blocks = GetBourseInfo(kBlockMarket);
        const int kind = static_cast<int>(id - kBlockKindReportCommands.first);
        if (blocks == nullptr || kind >= blocks->kindCount || kind >= kMaxMarketKinds)
            return SwitchStep::Nothing;
        record->type = kReportType;
        record->flags = kMarketReportFlags;
        record->code.market = blocks->kinds[kind].market;
        return SwitchStep::Open;
    }
    // The custom blocks of the block groups.
    BuildBlockMenu(record, nullptr, id, nullptr, kBlockMenuGroupBlocks, "", 1, "", "");
    record->flags = kMissingBlockFlags;
    SetReportType(record);
    return SwitchStep::Open;
}

CViewCutPage::SwitchStep CViewCutPage::PickBlockRecord(UINT id, StockLinkParam* record) {
    CString chosen;
    CommandContext context{id, GetPageChildFrame(), this, CommandSource{}};
    context.answer = &chosen;
    if (RunCommandRunner(context) != CommandResult::Taken)
        return SwitchStep::Nothing;
    // The block's file is asked of the settings' block operations: no path is made of the name here.
    record->SetName(!chosen.IsEmpty() && GetPublicData()->BlockExists(chosen) ? chosen : CString());
    record->flags = kOwnBlockFlags;
    SetReportType(record);
    return SwitchStep::Open;
}

void CViewCutPage::OpenContractList(UINT id) {
    // The contract lists show the report table's own record as a market overview of that kind.
    auto* table = dynamic_cast<CPageLinkedWnd*>(m_pTableWnd);
    const StockLinkParam* shown = table != nullptr ? table->GetLinkRecord() : nullptr;
    if (shown == nullptr)
        return;
    StockLinkParam record = *shown;
    record.type = kOverviewType;
    record.flags =
        (kContractListFlags + static_cast<LONG>(id - kContractListCommands.first)) | kContractListMark;
    SetPageRecord(&record);
    GotoStock(&record, 1, 1, nullptr, 0);
    RelayoutPanes();
    SendRequests();
}

void CViewCutPage::OnPageSwitchCommand(UINT id) {
    id = UnshiftPageSwitchId(id);
    // The table's own menu items come first: the historical order book's day commands share their
    // ids with report switches that do nothing, and a ranking item belongs to the table alone.
    auto* table = dynamic_cast<CPageLinkedWnd*>(m_pTableWnd);
    if (table != nullptr && ::IsWindow(table->m_hWnd) && table->RunTableCommand(id))
        return;
    if (kRankingMenuCommands.Contains(id))
        return;
    // The list options belong to the instrument list that shows them: the page's own or its list
    // page's.
    if (InRange(id, kRankingOptionsFirst, kRankingOptionsLast)) {
        if (!RunListCommand(id) && m_pWatchView != nullptr)
            m_pWatchView->RunListCommand(id);
        return;
    }
    if (kContractListCommands.Contains(id)) {
        OpenContractList(id);
        return;
    }
    if (id == kLargeFontCommand) {
        // Only the font of the page's own report grid changes; no report is opened.
        if (auto* host = dynamic_cast<ReportTableHost*>(m_pTableWnd))
            host->ToggleLargeFont();
        return;
    }
    StockLinkParam record = *GetPageRecord();
    std::fill(std::begin(record.extra), std::end(record.extra), 0);
    if (id == kBrokerDetailCommand) {
        record.type = kDetailType;
        OpenRecordInPage(&record, kDetailPageId, 1);
        return;
    }
    const SwitchStep step = BuildSwitchRecord(id, &record);
    if (step == SwitchStep::Nothing)
        return;
    if (step == SwitchStep::MultiChart) {
        OpenRecordInMultiChart(&record);
        return;
    }
    if (GetPageRecord()->type == kInformationType) {
        // An information page keeps its kind and takes only a market report's market.
        if (kMarketReportCommands.Contains(id)) {
            const WORD market = record.code.market;
            record = *GetPageRecord();
            record.code.market = market;
        }
        SetPageRecord(&record);
        SendMessage(WM_COMMAND, kStarFieldCommand, 0);
        return;
    }
    CViewCutPage* opener = m_pWatchView != nullptr ? m_pWatchView : this;
    opener->OpenRecordInPage(&record, kReportPageId, 1);
}
