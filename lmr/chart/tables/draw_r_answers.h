#pragma once
// What the right-hand panels read of an answer: the event a pane hands them, and the lookup of an
// instrument's item in a real-time list answer, read strictly within the packet.
#include "common/config/comm_notify_record.h"
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

// An answer as the page delivers it to a chart object: the connection's notice record, whose data
// is the whole packet.
struct ChartAnswerEvent : CommNotifyRecord {
    static constexpr int kPacket = static_cast<int>(kCommDataWholePacket);
    ChartAnswerEvent(int kind, const BYTE* packet, int length) : CommNotifyRecord{} {
        dwSize = sizeof(CommNotifyRecord);
        dwDataKind = static_cast<DWORD>(kind);
        dwDataLength = length > 0 ? static_cast<DWORD>(length) : 0;
        pData = packet;
    }
};

// The index of the code's item in a 0x0A01 list (32-bit count at 16, items from 20: a 32-byte
// prefix holding the code, then the quote of its market class), with the item's address; -1 when
// absent. An item whose quote would reach past the packet ends the walk.
int FindQuoteItem(const BYTE* packet, int length, const CodeInfo& code, const BYTE** item);
