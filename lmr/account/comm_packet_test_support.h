#pragma once
// A whole answer handed to a window the way its connection hands one over.
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/window/wnd.h"

#include <string>

inline LRESULT DeliverWholePacket(CWnd& window, const std::string& packet) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kCommDataWholePacket;
    record.dwDataLength = record.dwSecondLength = static_cast<DWORD>(packet.size());
    record.pData = packet.data();
    return window.SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}
