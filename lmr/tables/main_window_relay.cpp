#include "lmr/tables/main_window_relay.h"

#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

LRESULT RelayToActiveFrame(HWND activeFrame, HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!activeFrame || activeFrame == mainWindow || !IsWindow(activeFrame))
        return 0;
    return SendMessage(activeFrame, message, wParam, lParam);
}

LRESULT RelayRegisteredMessage(HWND activeFrame, HWND mainWindow, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    const LRESULT answer = RelayToActiveFrame(activeFrame, mainWindow, message, wParam, lParam);
    if (message == messages::WindowDataRorovoziMessage() || message == messages::DownloadDataOtherMessage() ||
        message == messages::ZiXunDataRequestMessage())
        return 0;
    return answer;
}
