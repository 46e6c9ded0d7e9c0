/*
 * Serves the chart's alert lines from the one list that AlarmStocks() returns, and passes notices
 * on to the alarm list window and the settings sheet. Lookup and removal by id both go through
 * FindFirst, so with duplicate ids they act on the earliest record. Append and RemoveFirst change
 * only the list; telling the window and refilling the sheet are separate calls left to the caller.
 */
#include "lmr/tools/alarms/price_alarm_service.h"

#include "lmr/tools/alarms/alarm_stocks.h"
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"
#include "lmr/tools/alarms/hq_alarm_set_sheet.h"

#include "common/messages/registered_messages.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

AlarmStockList::iterator FindFirst(LONGLONG id) {
    AlarmStockList& list = AlarmStocks();
    return std::find_if(list.begin(), list.end(), [id](const auto& record) { return record->alarmId == id; });
}

} // namespace

HqAlarmStockPriData* AlarmListService::FindById(LONGLONG id) {
    const auto found = FindFirst(id);
    // The list keeps ownership, so the pointer is good only until that record is removed.
    return found != AlarmStocks().end() ? found->get() : nullptr;
}

void AlarmListService::Append(const HqAlarmStockPriData& record) {
    AlarmStocks().push_back(std::make_unique<HqAlarmStockPriData>(record));
}

bool AlarmListService::RemoveFirst(LONGLONG id) {
    const auto found = FindFirst(id);
    if (found == AlarmStocks().end())
        return false;
    AlarmStocks().erase(found);
    return true;
}

bool AlarmListService::HasAlarmWindow() {
    return CDlgHQAlarmList::Instance() != nullptr;
}

void AlarmListService::NotifyAlarmWindow(WPARAM code, const char* path) {
    // SendMessage returns after the window has handled the notice, so path need only live through
    // this call; without a window the notice is dropped.
    if (CDlgHQAlarmList* list = CDlgHQAlarmList::Instance())
        list->SendMessage(messages::CompileDataMessage(), code, reinterpret_cast<LPARAM>(path));
}

void AlarmListService::RefreshSettingsSheet() {
    RefreshAlarmSettingsSheet();
}

bool AlarmListService::HasAlarmForCode(const char* code) {
    if (code == nullptr)
        return false;
    // strnlen stops at the field's size, so a code that fills its array without a closing zero is
    // still read within bounds. The match is on the whole code and case-sensitive: "CU25" does not
    // find "CU2501".
    const std::string_view wanted(code, strnlen(code, sizeof(CodeInfo::code)));
    return std::any_of(AlarmStocks().begin(), AlarmStocks().end(), [&](const auto& record) {
        return std::string_view(record->code.code, strnlen(record->code.code, sizeof record->code.code)) ==
               wanted;
    });
}
