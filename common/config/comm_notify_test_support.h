#pragma once
// Test support: the notification record with which the connection manager hands a window a whole
// received packet, and its delivery as the "ZOV Comm Data" message.
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/window/wnd.h"

#include <cstddef>
#include <string>
#include <vector>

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

// What a window was handed with "ZOV Comm Data": the record's words and a copy of its data, which is
// valid only during the call.
struct ReceivedCommRecord {
    CommNotifyRecord record;
    std::string data;
};
inline std::vector<ReceivedCommRecord> g_receivedCommRecords;

// A window procedure that keeps each record it is handed in g_receivedCommRecords.
inline LRESULT CALLBACK ReceivedCommRecordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CommDataMessage() || wParam != 0)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    const char* data = static_cast<const char*>(record->pData);
    g_receivedCommRecords.push_back(
        {*record, data ? std::string(data, record->dwDataLength) : std::string()});
    return 0;
}
