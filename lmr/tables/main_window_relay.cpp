#include "lmr/tables/main_window_relay.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

LRESULT RelayToActiveFrame(HWND activeFrame, HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!activeFrame || activeFrame == mainWindow || !IsWindow(activeFrame))
        return 0;
    return SendMessage(activeFrame, message, wParam, lParam);
}
