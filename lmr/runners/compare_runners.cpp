/*
 * Opens the compare page in a frame of its own and hands it the instrument and list of the page
 * the command came from. Both are taken from the current page before the new frame opens.
 */
#include "lmr/runners/compare_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_compare.h"

#include "common/stock/stock_user_info.h"

namespace {} // namespace

void RegisterCompareRunners(CommandRunnerSet& runners) {
    runners.Add(kTwoChartsCommand, [](const CommandContext& context) {
        CViewCutPage* current = context.page;
        const StockUserInfo* stock = current != nullptr ? current->GetCurrentStock(0) : nullptr;
        const std::vector<StockUserInfo*> list =
            current != nullptr ? *current->GetStockList() : std::vector<StockUserInfo*>();
        CPageFrameBase* frame = OpenPageFrame(kTwoChartsCommand, 1, nullptr, 0);
        auto* compare = dynamic_cast<CViewCompare*>(frame != nullptr ? frame->GetCurrentPage() : nullptr);
        // The command counts as taken even with no compare page or no instrument, as the frame has
        // been asked for by then.
        if (compare == nullptr || stock == nullptr)
            return CommandResult::Taken;
        // Works on a copy of the page's record.
        StockLinkParam record = *compare->GetPageRecord();
        PrepareCompareRecord(&record, stock->code);
        compare->CUOView::GotoStock(&record, 1, 1, nullptr, 0);
        compare->SetPageRect(RECT{}, -1);
        compare->SetStockList(&record, &list, 0);
        return CommandResult::Taken;
    });
}
