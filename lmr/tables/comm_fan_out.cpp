#include "lmr/tables/comm_fan_out.h"

#include <cstring>

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr WORD kFirstReceiverOnlyPacket = 257;
constexpr WORD kFilePacket = 1286; // stored by the main window itself

bool IsConnectionEvent(DWORD kind) {
    return kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 256;
}

bool TakesNotices(HWND window, HWND mainWindow) {
    return window && window != mainWindow && IsWindow(window) && IsWindowEnabled(window);
}

} // namespace

void FanOutCommNotice(const std::vector<HWND>& subscribers, HWND mainWindow, WPARAM connection,
                      const CommNotifyRecord* record) {
    if (!record)
        return;
    const LPARAM lParam = reinterpret_cast<LPARAM>(record);
    if (IsConnectionEvent(record->dwType)) {
        for (HWND window : subscribers) {
            if (TakesNotices(window, mainWindow)) {
                SendMessage(window, messages::CommDataMessage(), connection, lParam);
                return;
            }
        }
        return;
    }
    if (record->dwType != kCommNotifyData)
        return;
    WORD firstWord = 0;
    if (record->pData && record->dwDataLength >= sizeof firstWord)
        std::memcpy(&firstWord, record->pData, sizeof firstWord);
    if (firstWord == kFilePacket)
        return;
    for (HWND window : subscribers) {
        if (!TakesNotices(window, mainWindow))
            continue;
        SendMessage(window, messages::CommDataMessage(), connection, lParam);
        if (firstWord == kFirstReceiverOnlyPacket)
            return;
    }
}
