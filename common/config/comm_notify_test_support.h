#pragma once
// Test support: the notification record with which the connection manager hands a window a whole
// received packet.
#include "common/config/comm_notify_record.h"

#include <cstddef>

inline CommNotifyRecord WholePacketRecord(const void* data, size_t size) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwType = kCommNotifyData;
    record.dwDataKind = kCommDataWholePacket;
    record.dwDataLength = static_cast<DWORD>(size);
    record.pData = data;
    return record;
}
