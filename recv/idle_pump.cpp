#include "recv/idle_pump.h"

#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"

int PumpOneMessage(LONG& idleCount) {
    MSG msg;
    CWinThread* app = AfxGetThread();
    while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!app || !app->OnIdle(idleCount++))
            break;
    }
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return 0;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    idleCount = 0;
    return 1;
}
