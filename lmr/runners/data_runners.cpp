#include "lmr/runners/data_runners.h"

#include "lmr/frame/version_list_file.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/data_download.h"
#include "lmr/tools/data/dlg_finance_data.h"
#include "lmr/views/view_cut_page.h"

void RegisterDataRunners(CommandRunnerSet& runners) {
    runners.Add(kDataDownloadCommand, [](const CommandContext&) {
        StartDataDownloadThread();
        return CommandResult::Taken;
    });
    // The ex-rights events of the page's instrument, with the list of the exchange stocks.
    runners.Add(kFinanceDataCommand, [](const CommandContext& context) {
        CDlgFinanceData dialog(context.frame, 1);
        dialog.SetStock(context.page != nullptr ? context.page->GetCurrentStock(0) : nullptr);
        dialog.DoModal();
        return CommandResult::Taken;
    });
    runners.Add(kVersionListCommand, [](const CommandContext&) {
        CArray<ZovFileVersion*, ZovFileVersion*> versions;
        BuildVersionListFile(versions, TRUE);
        return CommandResult::Taken;
    });
}
