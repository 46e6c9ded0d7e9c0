#pragma once
// The seam behind CWnd::EnableToolTips: the tooltip control lives in the controls folder above this
// one, which installs the function that gives a window tips over its children.
#include "platform/base/win_types.h"

namespace platform {

// Gives hwnd's children tips (enable) or silences them; FALSE when none can be made.
using WindowTipsEnabler = BOOL (*)(HWND hwnd, BOOL enable);
void SetWindowTipsEnabler(WindowTipsEnabler enabler);

} // namespace platform
