#pragma once
// The control styles the futures calculator's two dialogs lay out their fields with.
#include "platform/window/control_messages.h"
#include "platform/window/window_api.h"

namespace futures_dialog {

inline constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
inline constexpr DWORD kValue = WS_VISIBLE | SS_RIGHT | SS_SUNKEN;
inline constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

} // namespace futures_dialog
