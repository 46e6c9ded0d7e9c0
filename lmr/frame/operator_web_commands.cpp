// The operator's web pages behind the title bar's tool buttons, opened in the desktop's browser, and
// the simulated-trading page, which wants the trading account signed in first.
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/operator_addresses.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"

namespace {

// What the usage report hears of the pages opened here.
constexpr UINT kWebPageFeature = 125;

// The tool bar's home page opens as the desktop opens any address, in a normal window.
CommandResult OpenOperatorHome(const CommandContext& context) {
    OpenOperatorAddress(AfxGetMainWnd(), OperatorAddress(context.id), nullptr, SW_SHOWNORMAL);
    return CommandResult::Taken;
}

CommandResult OpenFixedPage(const CommandContext& context) {
    OpenOperatorAddress(AfxGetMainWnd(), OperatorAddress(context.id), "open", SW_SHOWNA);
    return CommandResult::Taken;
}

// The home page the servers name wins over the installation's own.
CommandResult OpenHomePage(const CommandContext& context) {
    CString address = GetPublicData() != nullptr ? GetPublicData()->GetUrl("toppage", "quilla") : CString();
    if (address.IsEmpty())
        address = OperatorAddress(context.id);
    OpenOperatorAddress(AfxGetMainWnd(), address, "open", SW_SHOWNA);
    ReportFeatureUse(kWebPageFeature, "10&0");
    return CommandResult::Taken;
}

CommandResult OpenPartnerPage(const CommandContext& context) {
    OpenOperatorAddress(AfxGetMainWnd(), OperatorAddress(context.id), "open", SW_SHOWNA);
    ReportFeatureUse(kWebPageFeature, "12&0");
    return CommandResult::Taken;
}

// The simulated-trading program's account, as its login wrote it.
bool HasTradingAccount() {
    const CString file = GetAppPath() + "Rorovozi\\Setting\\Config.ini";
    return !ReadIniText("ServerInfo0", "Register", "", file).IsEmpty() ||
           !ReadIniText("ServerInfo0", "Mobile", "", file).IsEmpty();
}

CommandResult OpenSimulatedTrading(const CommandContext& context) {
    CWnd* frame = context.frame;
    if (frame == nullptr)
        return CommandResult::NotMine;
    if (!HasTradingAccount()) {
        if (::MessageBox(frame->m_hWnd, "您还未登录账号,是否先行登录", "提示", MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return CommandResult::Cancelled;
        frame->SendMessage(WM_COMMAND, kUserLoginCommand, 0);
        if (!HasTradingAccount())
            return CommandResult::Cancelled;
    }
    if (OpenPageFrame(kChatPageId, 1) != nullptr)
        ReportFeatureUse(kWebPageFeature, "4&0");
    return CommandResult::Taken;
}

constexpr FrameCommand kOperatorWebCommands[] = {
    {kOperatorHomeCommand, kOperatorHomeCommand, &OpenOperatorHome},
    {kOperatorPageOneCommand, kOperatorPageTwoCommand, &OpenFixedPage},
    {kHomePageCommand, kHomePageCommand, &OpenHomePage},
    {kOperatorPageThreeCommand, kOperatorPageThreeCommand, &OpenFixedPage},
    {kOperatorPageFourCommand, kOperatorPageFourCommand, &OpenFixedPage},
    {kPartnerPageCommand, kPartnerPageCommand, &OpenPartnerPage},
    {kSimulatedTradingCommand, kSimulatedTradingCommand, &OpenSimulatedTrading},
};

} // namespace

std::span<const FrameCommand> OperatorWebCommands() {
    return kOperatorWebCommands;
}
