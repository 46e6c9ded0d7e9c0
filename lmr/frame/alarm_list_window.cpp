#include "lmr/frame/alarm_list_window.h"

#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/wnd.h"

namespace {

constexpr WPARAM kAlarmWindowActiveQuery = 5;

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
    TheAlarmList() = {window, window != nullptr ? window->m_hWnd : nullptr};
}

CWnd* GetAlarmListWindow() {
    const AlarmListWindow& list = TheAlarmList();
    return list.window != nullptr && ::IsWindow(list.handle) &&
                   CWnd::FromHandlePermanent(list.handle) == list.window
               ? list.window
               : nullptr;
}

int IsAlarmWindowActive() {
    CWnd* list = GetAlarmListWindow();
    return list != nullptr &&
                   list->SendMessage(messages::CompileDataMessage(), kAlarmWindowActiveQuery, 0) == 1
               ? 1
               : 0;
}
