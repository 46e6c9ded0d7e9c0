/*
 * Registers a runner that opens the data-search page's frame when asked from a page, and activates
 * that frame if it has a current page. It answers Taken even when nothing opens.
 */
#include "lmr/runners/search_page_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

void RegisterSearchPageRunners(CommandRunnerSet& runners) {
    // Asked from a page; the search page takes nothing of it.
    runners.Add(kSearchReportCommand, [](const CommandContext& context) {
        if (context.page == nullptr)
            return CommandResult::Taken;
        CPageFrameBase* frame = OpenPageFrame(static_cast<int>(kDataSearchPageId), 1, nullptr, 0);
        if (frame != nullptr && frame->GetCurrentPage() != nullptr)
            frame->ActivateFrame(-1);
        return CommandResult::Taken;
    });
}
