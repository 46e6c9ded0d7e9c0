#include "lmr/runners/data_runners.h"

#include "lmr/account/dlg_login.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/signed_in_again.h"
#include "lmr/account/web_login_state.h"
#include "lmr/frame/his_frame_wnd.h"
#include "lmr/frame/his_main_wnd.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/update/version_list_file.h"
#include "lmr/runners/ownerless_dialog.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/data_download.h"
#include "lmr/tools/data/data_download_templ.h"
#include "lmr/tools/data/day_data_update.h"
#include "lmr/tools/data/dlg_finance_data.h"
#include "lmr/tools/data/download_data_sheet.h"
#include "lmr/tools/data/user_tech_distribute.h"
#include "lmr/tools/dialogs/dlg_his_buy_sell_set_date.h"
#include "lmr/views/history_day_opener.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/shared_ex_rights_dialog.h"
#include "lmr/views/view_chat.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/store/temporary_data_folders.h"
#include "platform/base/processes.h"

#include <cstring>

namespace {

// "用户登录": a new login; the frame then takes up what waited for it. A cancelled login before any
// login of this run succeeded ends the program, this process alone, unless the user chose at
// start-up to work without an account.
CommandResult UserLogin(const CommandContext& context) {
    CPropertyPageLogin page(CPropertyPageLogin::kModeLoginCommand);
    if (page.DoModal() == IDOK) {
        if (CViewChat* chat = GetMainChatPage())
            chat->Relogin();
        NotifySignedInAgain();
        if (context.frame != nullptr) {
            const UINT message = messages::GetMainWindowMessage();
            context.frame->SendMessage(message, message + main_offset::PendingNotice, 1);
        }
        return CommandResult::Taken;
    }
    if (const WebLoginState& state = GetWebLoginState();
        state.loggedIn == 0 && state.startedWithoutAccount == 0)
        ::ExitProcess(0);
    return CommandResult::Cancelled;
}

// The page's ex-rights events of its instrument: mode 1 with the list of the exchange stocks, mode 0
// for the events alone ("高级复权").
CommandResult ShowFinanceData(const CommandContext& context, int mode) {
    CDlgFinanceData dialog(context.frame, mode);
    dialog.SetStock(context.page != nullptr ? context.page->GetCurrentStock(0) : nullptr);
    dialog.DoModal();
    return CommandResult::Taken;
}

// "高级复权": one window for every page, made once and shown again with the page's instrument.
CommandResult ShowSharedExRights(const CommandContext& context) {
    std::unique_ptr<CWnd>& shared = SharedExRightsDialog();
    auto* dialog = dynamic_cast<CDlgFinanceData*>(shared.get());
    if (dialog == nullptr || !::IsWindow(dialog->m_hWnd)) {
        CWnd* owner = AfxGetMainWnd();
        auto made = std::make_unique<CDlgFinanceData>(owner, 0);
        if (!made->Create(CDlgFinanceData::kTemplateId, owner))
            return CommandResult::Taken;
        made->SetWindowText("高级复权");
        dialog = made.get();
        shared = std::move(made);
    }
    dialog->ShowStock(context.page != nullptr ? context.page->GetCurrentStock(0) : nullptr);
    dialog->ShowWindow(SW_SHOWNORMAL);
    return CommandResult::Taken;
}

// The frame starts over as after a login: its connections, then its main page.
void PostAfterLogin(CWnd* frame) {
    const UINT message = messages::GetMainWindowMessage();
    frame->PostMessage(message, message + main_offset::AfterLogin, 0);
}

// "重新初始化数据": the temporary data go, a new quotes connection of the frame's own initialises the
// markets again (replacing the one a previous command left), and the frame starts over as after a
// login.
CommandResult ReinitialiseData(const CommandContext& context) {
    auto* frame = dynamic_cast<CUOChildFrame*>(context.frame);
    if (frame == nullptr)
        return CommandResult::NotMine;
    ClearTemporaryDataFolders();
    frame->ReplaceDataInitDialog(nullptr);
    auto dialog = std::make_unique<CDataDownloadTempl>(frame, 0, 1, 0);
    if (dialog->CreateHidden())
        frame->ReplaceDataInitDialog(std::move(dialog));
    PostAfterLogin(frame);
    return CommandResult::Taken;
}

// The site's public information as the configuration holds it now.
SiteRecord ReadCurrentSite() {
    SiteRecord site{};
    CUOConfigBase().ReadSitePublicInfo(site, GetCommIniPath());
    return site;
}

// "通讯设置...": the connection's settings; only a confirmed change of site connects anew, with
// the temporary data cleared and a new login, after which the frame starts over.
CommandResult ReLogin(const CommandContext&) {
    CCommConnection* main = GetCommDataManager().GetConnection(CUOConfigBase().GetDefaultChannel());
    if (main == nullptr)
        return CommandResult::Taken;
    const SiteRecord before = ReadCurrentSite();
    const int confirmed = main->SetCommOptions(2, nullptr, nullptr);
    const SiteRecord after = ReadCurrentSite();
    CMainFrame* mainFrame = GetMainFrameObject();
    if (confirmed == 0 || std::memcmp(&before, &after, sizeof before) == 0 || mainFrame == nullptr)
        return CommandResult::Taken;
    mainFrame->SendMessage(WM_COMMAND, kConnectCommand, 0);
    ClearTemporaryDataFolders();
    CDlgLogin login;
    if (login.DoModal() != IDOK)
        return CommandResult::Cancelled;
    if (CPageFrameBase* active = GetActiveChildFrame())
        PostAfterLogin(active);
    return CommandResult::Taken;
}

} // namespace

void RegisterDataRunners(CommandRunnerSet& runners) {
    runners.Add(kDataDownloadCommand, [](const CommandContext&) {
        StartDataDownloadThread();
        return CommandResult::Taken;
    });
    runners.Add(kFinanceDataCommand,
                [](const CommandContext& context) { return ShowFinanceData(context, 1); });
    runners.Add(kAdvancedAdjustCommand, ShowSharedExRights);
    runners.Add(kReinitDataCommand, ReinitialiseData);
    runners.Add(kCommSettingsCommand, ReLogin);
    // The tool bar's login: the login dialog again.
    runners.Add(kLoginAgainCommand, RunOwnerlessDialog<CDlgLogin>);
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
    // Space on a day bar opens that day in the history-day window.
    runners.Fill(HistoryDayOpener, [](const MinuteChartRequest& request) {
        if (CHisFrameWnd* frame = OpenHistoryWindow(1))
            frame->ShowHistoryDay(kMinuteChartCommand, &request);
    });
    runners.Fill(HistoryDayPicker, &PickHisBuySellDay);
}
