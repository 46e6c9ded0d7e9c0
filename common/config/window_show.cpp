#include "common/config/window_show.h"

#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

int ShowWindowIfChanged(CWnd* window, int command) {
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()))
        return 0;
    const BOOL visible = window->IsWindowVisible();
    if ((command == SW_HIDE && !visible) || (command == SW_SHOW && visible))
        return command;
    return window->ShowWindow(command);
}
