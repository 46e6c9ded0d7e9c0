#include "lmr/frame/account_record_windows.h"

#include "platform/base/resting_state.h"

#include <string>

namespace {

AccountRecordWindows* g_accountWindows = nullptr;

const platform::RestingState kAccountWindowsState(
    "account record windows",
    [] { return g_accountWindows != nullptr ? std::string("account windows are in place") : std::string(); },
    [] { g_accountWindows = nullptr; });

} // namespace

void SetAccountRecordWindows(AccountRecordWindows* windows) {
    g_accountWindows = windows;
}

AccountRecordWindows* GetAccountRecordWindows() {
    return g_accountWindows;
}
