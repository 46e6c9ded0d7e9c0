#pragma once
// The record with which the communication library hands a connection event or a received packet
// to the window named in the connection's server record: lParam of the notify message, wParam 0.
// The record and the bytes it points to are valid only during that call.
#include "platform/base/win_types.h"

#include <cstddef>

// Notification types. A failed connection or login carries its show flag in dwDataKind and its
// text, when there is one, in pData.
constexpr DWORD kCommNotifyFailed = 2;
constexpr DWORD kCommNotifyConnected = 4;
constexpr DWORD kCommNotifyClosed = 8; // with a non-zero dwDataKind: remove the library's connection
constexpr DWORD kCommNotifyData = 32;
// The progress of a send, in the same data kinds as a received packet.
constexpr DWORD kCommNotifySent = 64;

// Data kinds: a packet begun, a part of it, the whole packet.
constexpr DWORD kCommDataStarted = 1;
constexpr DWORD kCommDataPartial = 2;
constexpr DWORD kCommDataWholePacket = 4;

// The value of dwSize. The record lives only in memory and carries a native pointer, so it is 40
// bytes here; the size field keeps the 36 its users check.
constexpr DWORD kCommNotifyRecordSize = 36;

struct CommNotifyRecord {
    DWORD dwSize;
    DWORD dwHandle;     // connection handle
    DWORD dwType;       // kCommNotify*
    DWORD dwServerKind; // or the channel number for a channel manager in worker mode
    DWORD dwDataKind;   // kCommDataWholePacket for a whole packet
    DWORD dwSubKind;
    DWORD dwDataLength;
    DWORD dwSecondLength;
    const void* pData;
};
static_assert(offsetof(CommNotifyRecord, dwHandle) == 4 && offsetof(CommNotifyRecord, dwType) == 8 &&
              offsetof(CommNotifyRecord, dwServerKind) == 12 &&
              offsetof(CommNotifyRecord, dwDataKind) == 16 && offsetof(CommNotifyRecord, dwSubKind) == 20 &&
              offsetof(CommNotifyRecord, dwDataLength) == 24 &&
              offsetof(CommNotifyRecord, dwSecondLength) == 28 && offsetof(CommNotifyRecord, pData) == 32);

// The bytes of a whole packet the record carries, its length in *length; null for any other record.
inline const BYTE* WholePacketOf(const void* event, int* length) {
    const auto* record = static_cast<const CommNotifyRecord*>(event);
    if (record == nullptr || record->dwDataKind != kCommDataWholePacket || record->pData == nullptr)
        return nullptr;
    *length = static_cast<int>(record->dwDataLength);
    return static_cast<const BYTE*>(record->pData);
}
