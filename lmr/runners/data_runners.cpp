#include "lmr/runners/data_runners.h"

#include "lmr/account/property_page_login.h"
#include "lmr/account/web_login_state.h"
#include "lmr/frame/version_list_file.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/data_download.h"
#include "lmr/tools/data/day_data_update.h"
#include "lmr/tools/data/dlg_finance_data.h"
#include "lmr/tools/data/download_data_sheet.h"
#include "lmr/tools/data/user_tech_distribute.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_chat.h"
#include "lmr/views/view_cut_page.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/processes.h"

namespace {

// "用户登录": a new login; the frame then takes up what waited for it. A cancelled login before any
// login of this run succeeded ends the program, this process alone.
CommandResult UserLogin(const CommandContext& context) {
    CPropertyPageLogin page(CPropertyPageLogin::kModeLoginCommand);
    if (page.DoModal() == IDOK) {
        if (CViewChat* chat = GetMainChatPage())
            chat->Relogin();
        if (context.frame != nullptr) {
            const UINT message = messages::GetMainWindowMessage();
            context.frame->SendMessage(message, message + main_offset::PendingNotice, 1);
        }
        return CommandResult::Taken;
    }
    if (GetWebLoginState().loggedIn == 0)
        ::ExitProcess(0);
    return CommandResult::Cancelled;
}

} // namespace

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
    runners.Add(kDataMaintenanceCommand, [](const CommandContext& context) {
        RunDataMaintenanceSheet(context.frame);
        return CommandResult::Taken;
    });
    // "修改数据" of a K-line pane: the bar editor of the page's current pane.
    runners.Add(kEditBarDataCommand, OpenDayDataUpdate);
    // Made with no parent, as the maintenance side of the system opens it.
    runners.Add(kIndicatorDistributionCommand, [](const CommandContext&) {
        CUserTechDistribute dialog(nullptr);
        dialog.DoModal();
        return CommandResult::Taken;
    });
    runners.Add(kUserLoginCommand, UserLogin);
    runners.Add(kVersionListCommand, [](const CommandContext&) {
        CArray<ZovFileVersion*, ZovFileVersion*> versions;
        BuildVersionListFile(versions, TRUE);
        return CommandResult::Taken;
    });
}
