#include "lmr/runners/split_page_runners.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

void RegisterSplitPageRunners(CommandRunnerSet& runners) {
    runners.Add(kNewSplitPageCommand, [](const CommandContext&) {
        // A line tool picked on the page in front was meant for that page's chart: it is put down
        // before the new page takes the front.
        if (CPageFrameBase* active = GetActiveChildFrame())
            if (CViewCutPage* page = active->GetCurrentPage())
                page->CancelDrawingTool();
        OpenPageFrame(kSplitPageId, 1, nullptr, kNewSplitPageCommand);
        return CommandResult::Taken;
    });
}
