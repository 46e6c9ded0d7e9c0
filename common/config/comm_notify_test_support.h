#pragma once
// Test support: the notification record with which the connection manager hands a window a whole
// received packet, and its delivery as the "ZOV Comm Data" message.
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/window/wnd.h"

#include <cstddef>

// Received and whole lengths are the same for a whole packet; handle and server kind are 0, for
// a test to set where its receiver reads them.
inline CommNotifyRecord WholePacketRecord(const void* data, size_t size) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kCommDataWholePacket;
    record.dwDataLength = record.dwSecondLength = static_cast<DWORD>(size);
    record.pData = data;
    return record;
}

// Bytes: a std::string or a std::vector of bytes, which must outlive the record.
template <typename Bytes> CommNotifyRecord WholePacketRecord(const Bytes& packet) {
    return WholePacketRecord(packet.data(), packet.size());
}
template <typename Bytes> CommNotifyRecord WholePacketRecord(const Bytes&& packet) = delete;

inline LRESULT DeliverCommRecord(CWnd& window, const CommNotifyRecord& record) {
    return window.SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

template <typename Bytes> LRESULT DeliverWholePacket(CWnd& window, const Bytes& packet) {
    return DeliverCommRecord(window, WholePacketRecord(packet));
}
