/*
 * Registers the handlers of four chart commands, which all end in one layout step. A handler first
 * takes a record from the page the command came from, then the multi-stock frame is opened and its
 * page builds the grid from a cell class, a command number and that record. The record is a copy
 * made before the frame opens, so it still describes the source page.
 */
#include "lmr/runners/multi_chart_runners.h"

#include "lmr/grid/view_multi.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"

namespace {

// The record of the page the command came from, naming the instrument it shows.
StockLinkParam SourceRecord(const CommandContext& context) {
    StockLinkParam record{};
    if (context.page == nullptr)
        return record;
    record = *context.page->GetPageRecord();
    // The page's current stock overrides the code in its record; without a stock the record's own
    // code stays.
    if (const StockUserInfo* stock = context.page->GetStock())
        record.code = stock->code;
    return record;
}

// The self-selected block's charts: a block record of that name.
constexpr LONG kBlockRecordType = 0x300;
constexpr const char* kSelfSelectedBlock = "自选板块";

// The frame is opened by the multi-stock number for every command; the command itself only reaches
// the layout call. The result is Taken even when no page is found.
CommandResult LayOutMultiChart(int command, const StockLinkParam& record, CRuntimeClass* cellClass) {
    CPageFrameBase* frame = OpenPageFrame(static_cast<int>(kMultiStockCommand), 1, nullptr, 0);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    // The frame's current page may be one of the grid's cells: the grid is laid out afresh.
    if (auto* multi = dynamic_cast<CViewMulti*>(page); multi != nullptr && multi->GetGridPage() != nullptr)
        page = multi->GetGridPage();
    if (page != nullptr)
        page->BuildMultiChartLayout(cellClass, command, &record);
    return CommandResult::Taken;
}

CommandResult LayOutMultiChart(const CommandContext& context, CRuntimeClass* cellClass) {
    return LayOutMultiChart(static_cast<int>(context.id), SourceRecord(context), cellClass);
}
} // namespace

void RegisterMultiChartRunners(CommandRunnerSet& runners) {
    // One handler serves both commands, since context.id carries the difference into the layout.
    const auto charts = [](const CommandContext& context) {
        return LayOutMultiChart(context, RUNTIME_CLASS(CViewMulti));
    };
    runners.Add(kMultiStockCommand, charts);
    runners.Add(kMultiPeriodCommand, charts);
    runners.Add(kSelfSelectedChartsCommand, [](const CommandContext& context) {
        // Unlike the other commands, this one declines without a page and opens no frame.
        if (context.page == nullptr)
            return CommandResult::NotMine;
        StockLinkParam record = SourceRecord(context);
        // Only type and name are replaced: a record of type 105 goes on as 768 with the block's
        // name, its other fields kept.
        record.type = kBlockRecordType;
        record.SetName(kSelfSelectedBlock);
        return LayOutMultiChart(static_cast<int>(kMultiStockCommand), record, RUNTIME_CLASS(CViewMulti));
    });
    runners.Add(kContractSelectionCommand, [](const CommandContext& context) {
        return LayOutMultiChart(context, RUNTIME_CLASS(CZovGridTableSpe));
    });
}
