#pragma once
// Test support of the ranking pages: reading request fields and making the server's ranking answers.
#include "common/config/comm_notify_test_support.h"
#include "common/stock/code_info.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <algorithm>
#include <cstring>
#include <vector>

template <typename T> T Field(const std::vector<BYTE>& packet, size_t offset) {
    T value{};
    std::memcpy(&value, packet.data() + offset, sizeof value);
    return value;
}

// A ranking answer of the type for the requester: the kinds answered and that many entries of the
// instrument, each rising 12.34 % to 101.00.
inline std::vector<BYTE> RankingAnswer(WORD type, WORD kind, SHORT entries, DWORD requester,
                                       const CodeInfo& code) {
    std::vector<BYTE> packet(28 + 16 * std::max<int>(entries, 0), 0);
    const auto put = [&packet](size_t at, auto value) {
        std::memcpy(packet.data() + at, &value, sizeof value);
    };
    put(0, type);
    put(4, requester);
    put(16, kind);
    put(18, entries);
    put(20, static_cast<WORD>(entries));
    for (int i = 0; i < entries; ++i) {
        put(28 + 16 * i, code);
        put(28 + 16 * i + 8, static_cast<LONG>(10100));
        put(28 + 16 * i + 12, static_cast<LONG>(12340));
    }
    return packet;
}

// The packet as the page frame hands a server's answer to a page.
inline void DeliverAnswer(CViewCutPage* page, const std::vector<BYTE>& packet) {
    CommNotifyRecord record = WholePacketRecord(packet);
    page->OnAcceptData(0, &record);
}
