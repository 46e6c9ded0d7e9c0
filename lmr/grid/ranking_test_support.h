#pragma once
// Test support of the ranking pages: reading request fields and making the server's ranking answers.
#include "common/config/comm_notify_test_support.h"
#include "common/stock/code_info.h"
#include "lmr/grid/packet_field_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <algorithm>
#include <vector>

// A ranking answer of the type for the requester: the kinds answered and that many entries of the
// instrument, each rising 12.34 % to 101.00.
inline std::vector<BYTE> RankingAnswer(WORD type, WORD kind, SHORT entries, DWORD requester,
                                       const CodeInfo& code) {
    std::vector<BYTE> packet(28 + 16 * std::max<int>(entries, 0), 0);
    WriteField(packet.data(), 0, type);
    WriteField(packet.data(), 4, requester);
    WriteField(packet.data(), 16, kind);
    WriteField(packet.data(), 18, entries);
    WriteField(packet.data(), 20, static_cast<WORD>(entries));
    for (int i = 0; i < entries; ++i) {
        WriteField(packet.data(), 28 + 16 * i, code);
        WriteField(packet.data(), 28 + 16 * i + 8, static_cast<LONG>(10100));
        WriteField(packet.data(), 28 + 16 * i + 12, static_cast<LONG>(12340));
    }
    return packet;
}

// The packet as the page frame hands a server's answer to a page.
inline void DeliverAnswer(CViewCutPage* page, const std::vector<BYTE>& packet) {
    CommNotifyRecord record = WholePacketRecord(packet);
    page->OnAcceptData(0, &record);
}
