#include "platform/window/window_tips.h"

#include "platform/window/wnd.h"

namespace {
// Constant-initialised, so an installer running during static start-up always finds it ready.
platform::WindowTipsEnabler gWindowTipsEnabler = nullptr;
} // namespace

void platform::SetWindowTipsEnabler(WindowTipsEnabler enabler) {
    gWindowTipsEnabler = enabler;
}

BOOL CWnd::EnableToolTips(BOOL bEnable) {
    if (!m_hWnd || !gWindowTipsEnabler)
        return FALSE;
    return gWindowTipsEnabler(m_hWnd, bEnable);
}
