/*
 * Holds the one alarm list window and puts questions to it by sent messages. Both queries go
 * through GetAlarmListWindow, so a list that is gone counts as no list.
 */
#include "lmr/frame/alarm_list_window.h"

#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/wnd.h"

namespace {

constexpr WPARAM kAlarmWindowActiveQuery = 5;
constexpr WPARAM kListArmedCodes = 7;

struct AlarmListWindow {
    CWnd* window = nullptr;
    HWND handle = nullptr;
};

AlarmListWindow& TheAlarmList() {
    static AlarmListWindow list;
    return list;
}

const platform::RestingState kAlarmListState(
    "price-alarm list window",
    [] { return TheAlarmList().window != nullptr ? std::string("a list window is held") : std::string(); },
    [] { TheAlarmList() = {}; });

} // namespace

void SetAlarmListWindow(CWnd* window) {
    // The handle is copied now, so the window must already be created.
    TheAlarmList() = {window, window != nullptr ? window->m_hWnd : nullptr};
}

CWnd* GetAlarmListWindow() {
    const AlarmListWindow& list = TheAlarmList();
    // Windows can give an old handle to a new window, so the handle must still map to the same
    // object. The stored pointer is only compared, never followed.
    return list.window != nullptr && ::IsWindow(list.handle) &&
                   CWnd::FromHandlePermanent(list.handle) == list.window
               ? list.window
               : nullptr;
}

AlarmCodeList ListKnownAlarmCodes() {
    CWnd* list = GetAlarmListWindow();
    AlarmCodeList known;
    if (list == nullptr)
        return known;
    AlarmCodeList armed;
    // SendMessage returns only after the list has answered, so a local vector can be filled
    // through its address.
    list->SendMessage(messages::CompileDataMessage(), kListArmedCodes, reinterpret_cast<LPARAM>(&armed));
    for (const CodeInfo& code : armed)
        if (GetStockByCodeInfo(&code, FALSE) != nullptr)
            known.push_back(code);
    return known;
}

int IsAlarmWindowActive() {
    CWnd* list = GetAlarmListWindow();
    return list != nullptr &&
                   list->SendMessage(messages::CompileDataMessage(), kAlarmWindowActiveQuery, 0) == 1
               ? 1
               : 0;
}
