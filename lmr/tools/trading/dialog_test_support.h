#pragma once
// What the dialog tests of the trading tools read from and do to a dialog's items.
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <string>

namespace trading_testing {

inline std::string ItemText(HWND dialog, UINT id) {
    return platform::testing::DialogItemText(dialog, static_cast<int>(id));
}

inline void TypeInto(HWND dialog, UINT id, const char* text) {
    ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(id)), text);
}

// A click in the middle of the item, as a user's.
inline void ClickItem(HWND dialog, UINT id) {
    HWND item = ::GetDlgItem(dialog, static_cast<int>(id));
    RECT size{};
    ::GetClientRect(item, &size);
    platform::testing::Click(item, {size.right / 2, size.bottom / 2});
}

} // namespace trading_testing
