#pragma once
// What the tool dialogs' tests share: a received packet handed to a dialog as the page frame's data
// notification hands it.
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/window/message_api.h"

#include <vector>

namespace dialogs_testing {

inline LRESULT DeliverPacket(HWND window, const std::vector<BYTE>& packet,
                             DWORD kind = kCommDataWholePacket) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kind;
    record.dwDataLength = static_cast<DWORD>(packet.size());
    record.pData = packet.data();
    return ::SendMessage(window, messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

} // namespace dialogs_testing
