#include "lmr/runners/tool_runners.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/runners/ownerless_dialog.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/dialogs/catch_screen_dlg.h"
#include "lmr/tools/dialogs/dlg_change_password.h"
#include "lmr/tools/dialogs/dlg_label_setting.h"
#include "lmr/tools/dialogs/dlg_tech_label_setting.h"
#include "lmr/tools/dialogs/express_style_page.h"
#include "lmr/tools/dialogs/gbq_qz_report_dlg.h"
#include "lmr/tools/dialogs/gbq_yk_calc_dlg.h"
#include "lmr/tools/unite/unite_analysis_window.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kAccountServer = 1;

// "修改密码": the dialog starts with the site's user, as the configuration holds it now; the record
// the user filled goes to the server from the page frame.
CommandResult ChangePassword(const CommandContext& context) {
    auto* frame = dynamic_cast<CUOChildFrame*>(context.frame);
    CDlgChangePassword dialog(context.frame);
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase().ReadSitePublicInfo(site, GetCommIniPath());
    static_assert(sizeof site.szUser == sizeof dialog.record.userName);
    std::memcpy(dialog.record.userName, site.szUser, sizeof dialog.record.userName);
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    if (frame != nullptr) {
        const auto requester = static_cast<DWORD>(reinterpret_cast<uintptr_t>(frame));
        const std::vector<BYTE> request = dialog.BuildRequest(NextAskSerial(1), requester);
        frame->SendServerRequest(request.data(), static_cast<int>(request.size()), 0, kAccountServer);
    }
    return CommandResult::Taken;
}

// The line styles of the indicator the K-line pane was right-clicked on; nothing when the pane has
// none to offer.
CommandResult IndicatorLineStyles(const CommandContext& context) {
    auto* pane =
        context.page != nullptr ? dynamic_cast<CCutTechAnalysis*>(context.page->GetCurrentCut()) : nullptr;
    CTechAnalysisObj* indicator = nullptr;
    if (pane == nullptr || !pane->OnMenu(kMenuIndicatorQueryCommand, &indicator) || indicator == nullptr)
        return CommandResult::NotMine;
    CExpressStylePage page(context.frame);
    page.m_indicator = indicator;
    page.m_chart = context.page;
    page.DoModal();
    return CommandResult::Taken;
}

// At most one option report: the command brings an open one forward, else makes it, centred on
// the page frame.
CommandResult OptionReport(const CommandContext& context) {
    static CGbqQZReportDlg* open = nullptr;
    if (open == nullptr) {
        open = new CGbqQZReportDlg(&open);
        if (open->m_hWnd == nullptr) {
            delete open;
            open = nullptr;
            return CommandResult::Cancelled;
        }
        open->CenterWindow(context.frame);
        open->ShowWindow(SW_SHOW);
    }
    open->SetFocus();
    return CommandResult::Taken;
}

} // namespace

void RegisterToolRunners(CommandRunnerSet& runners) {
    runners.Add(kProfitCalculatorCommand, RunOwnerlessDialog<CGbqYKCalcDlg>);
    runners.Add(kChangePasswordCommand, ChangePassword);
    runners.Add(kMenuIndicatorQueryCommand, IndicatorLineStyles);
    runners.Add(kOptionReportCommand, OptionReport);
    // "联动分析": one window for the process, hidden when closed and shown again by the command; the
    // program's end frees it.
    runners.Add(kJointAnalysisCommand, [](const CommandContext& context) {
        ShowUniteAnalysis(context.frame);
        return CommandResult::Taken;
    });
    runners.Keep(&CloseUniteAnalysis);
    // The screen is frozen as the command comes, so the capture shows what the user saw.
    runners.Add(kScreenCaptureCommand, [](const CommandContext& context) {
        CCatchScreenDlg dialog(context.frame);
        dialog.DoModal();
        return CommandResult::Taken;
    });
    runners.Add(kLabelSettingsCommand, [](const CommandContext& context) {
        CDlgLabelSetting dialog(context.frame);
        dialog.DoModal();
        return CommandResult::Taken;
    });
    runners.Add(kTechLabelSettingsCommand, [](const CommandContext& context) {
        CDlgTechLabelSetting dialog(context.frame);
        dialog.DoModal();
        return CommandResult::Taken;
    });
}
