#include "lmr/runners/alarm_runners.h"

#include "lmr/tools/alarms/alarm_stocks.h"
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"
#include "lmr/tools/alarms/dlg_hq_alarm_param.h"
#include "lmr/tools/alarms/hq_alarm_set_sheet.h"
#include "lmr/tools/alarms/price_alarm_service.h"

#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include <cmath>

namespace {

constexpr double kPriceBand = 0.05;
// The usage report of the new alarm system.
constexpr UINT kNewAlarmSystemUse = 121;
constexpr char kNewAlarmSystemUseText[] = "300&300";
// What the status bar is told when the alarm switch finds the list not watching.
constexpr WPARAM kStatusAlarmSwitchedOff = 0;

AlarmListService g_alarmService;

// The user's own command shows the list; code that only needs it running (the frame's start) gets
// it hidden.
CommandResult OpenAlarmList(const CommandContext& context) {
    CDlgHQAlarmList* list = EnsureAlarmList(context.frame);
    if (list == nullptr)
        return CommandResult::NotMine;
    if (context.source.kind != CommandSource::Kind::Code)
        list->ShowDialogWindow(SW_SHOW);
    return CommandResult::Taken;
}

// Asks for the quotes of the armed alarms again. A list that did not watch yet (it is made here)
// also calls the user to the status bar's alarm icon.
CommandResult SwitchAlarms(const CommandContext& context) {
    const bool watching = IsAlarmWindowActive() == 1;
    CDlgHQAlarmList* list = EnsureAlarmList(context.frame);
    if (list == nullptr)
        return CommandResult::NotMine;
    list->SendMessage(messages::CompileDataMessage(),
                      watching ? CDlgHQAlarmList::kRequestQuotesToo : CDlgHQAlarmList::kRequestQuotes, 0);
    if (!watching)
        TellStatusWindow(kStatusAlarmSwitchedOff);
    return CommandResult::Taken;
}

void ShowSheetOnTop(CHQAlarmSetSheet* sheet) {
    CHQAlarmSetSheet::AllowShowing(true);
    sheet->ShowWindow(SW_SHOW);
    sheet->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The settings sheet, a child of the alarm list, which stays hidden when it is made for it.
CommandResult OpenAlarmSettings(const CommandContext& context) {
    const bool made = CDlgHQAlarmList::Instance() == nullptr;
    CDlgHQAlarmList* list = EnsureAlarmList(context.frame);
    if (list == nullptr)
        return CommandResult::NotMine;
    if (made)
        list->ShowWindow(SW_HIDE);
    CHQAlarmSetSheet* sheet = EnsureAlarmSettingsSheet(list);
    if (sheet == nullptr)
        return CommandResult::NotMine;
    ShowSheetOnTop(sheet);
    return CommandResult::Taken;
}

CommandResult OpenNewAlarmSystem(const CommandContext& context) {
    if (EnsureAlarmList(context.frame) == nullptr)
        return CommandResult::NotMine;
    CHQAlarmSetSheet* sheet = EnsureAlarmSettingsSheet(context.frame);
    if (sheet == nullptr)
        return CommandResult::NotMine;
    ShowSheetOnTop(sheet);
    ReportFeatureUse(kNewAlarmSystemUse, kNewAlarmSystemUseText);
    return CommandResult::Taken;
}

// An alarm ±5 % around the previous close of the page's instrument, set by the user before it is
// kept. A price that is not a number makes no alarm.
CommandResult AlarmForInstrument(const CommandContext& context) {
    CDlgHQAlarmList* list = EnsureAlarmList(context.frame);
    CHQAlarmSetSheet* sheet = list != nullptr ? EnsureAlarmSettingsSheet(list) : nullptr;
    if (sheet == nullptr || context.page == nullptr)
        return CommandResult::Taken;
    const StockUserInfo* stock = context.page->GetCurrentStock(0);
    if (stock == nullptr)
        return CommandResult::Taken;
    const double price = GetPrevClosePrice(&stock->code, true);
    if (!std::isfinite(price) || price < 0)
        return CommandResult::Taken;
    HqAlarmStockPriData record{};
    MakePriceBandAlarm(&record, stock->code, -1, price, kPriceBand);
    record.secondSpare = -1;
    CDlgHQAlarmParam dialog(context.frame, &record);
    const bool kept = dialog.DoModal() == IDOK;
    if (kept)
        sheet->StockPage().AppendAlarmRecord(record);
    RefreshCurrentPageChart();
    return kept ? CommandResult::Taken : CommandResult::Cancelled;
}

} // namespace

void RegisterAlarmRunners(CommandRunnerSet& runners) {
    runners.Fill(PriceAlarms, g_alarmService);
    runners.Add(kAlarmListCommand, OpenAlarmList);
    runners.Add(kAlarmSwitchCommand, SwitchAlarms);
    runners.Add(kAlarmSettingsCommand, OpenAlarmSettings);
    runners.Add(kNewAlarmSystemCommand, OpenNewAlarmSystem);
    runners.Add(kPriceAlarmCommand, AlarmForInstrument);
}
