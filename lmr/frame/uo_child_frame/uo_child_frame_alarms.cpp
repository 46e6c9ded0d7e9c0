// The page frame's share of the price alarms: the alarm list and its settings sheet live above the
// frame and are made by the runners of their commands; the frame asks for the quotes of the alarms
// that are on, in one request of their own, which the alarm list hears as they are pushed.
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

namespace {

constexpr WPARAM kListRequestQuotes = 3;
constexpr WPARAM kListRequestQuotesToo = 4;
constexpr LPARAM kShowList = 1;
// The status bar's alarm display lights up.
constexpr WPARAM kStatusAlarmFired = 0;

} // namespace

LRESULT CUOChildFrame::OnAlarmWindowData(WPARAM kind, LPARAM data) {
    const auto ensureList = [this] {
        RunCommandRunner({kAlarmListCommand, this, GetCurrentPage(), CommandSource{}});
        return GetAlarmListWindow();
    };
    switch (kind) {
    case compile_code::AlarmListCommand:
        if (CWnd* list = ensureList())
            list->SendMessage(messages::CompileDataMessage(),
                              data == 0 ? kListRequestQuotesToo : kListRequestQuotes, 0);
        if (data != 0)
            TellStatusWindow(kStatusAlarmFired);
        return 0;
    case compile_code::AlarmList: {
        CWnd* list = ensureList();
        if (data != kShowList)
            TellStatusWindow(kStatusAlarmFired);
        else if (list != nullptr)
            list->ShowWindow(SW_SHOW);
        return 0;
    }
    case compile_code::AlarmSettings:
        RunCommandRunner({kAlarmSettingsCommand, this, GetCurrentPage(), CommandSource{}});
        return 0;
    default:
        RequestAlarmQuotes();
        return 1;
    }
}

// One request for the instruments of the alarms that are on; with none it is empty, which ends the
// pushes of the alarms that fired.
void CUOChildFrame::RequestAlarmQuotes() {
    if (GetAlarmListWindow() == nullptr)
        return;
    std::vector<AskPacket> packets{
        BuildSubscriptionAsk(kAlarmQuotesAsk, 0, kAlarmQuotesChannel, ListKnownAlarmCodes())};
    SendAskBatch(0, packets, {}, kAskNoSubscriptions);
}
