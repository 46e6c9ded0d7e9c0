/*
 * Hands the record to the store and stops if that returns 0; otherwise the keyboard order is
 * reloaded here or through a posted message.
 */
#include "lmr/frame/market_init_apply.h"

#include "lmr/frame/keyboard_order.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/store/market_init.h"
#include "platform/base/threads.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

int ApplyMarketInitPacket(CNI_ReceiveData* record, void*) {
    if (ProcessInitPacket(record) == 0)
        return 0;
    CWnd* main = AfxGetMainWnd();
    const HWND mainWindow = main != nullptr ? main->m_hWnd : nullptr;
    // Without a main window there is nobody to ask, so the order is loaded on the calling thread.
    if (mainWindow == nullptr || ::GetWindowThreadProcessId(mainWindow, nullptr) == ::GetCurrentThreadId()) {
        LoadKeyboardOrder();
        return 0;
    }
    const UINT message = messages::GetMainWindowMessage();
    ::PostMessage(mainWindow, message, message + main_offset::RequestPage, 0);
    return 0;
}
