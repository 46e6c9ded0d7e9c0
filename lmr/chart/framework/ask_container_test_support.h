#pragma once
// The packets inside a request container as the dispatcher sends it: the slot count at byte 16, one
// length word per slot after it, then the packets one after another.
#include "lmr/chart/framework/ask_records.h"

#include "platform/base/byte_fields.h"

#include <vector>

namespace pane_testing {

// The packets of one container, in slot order.
inline std::vector<AskPacket> ContainerPackets(const std::vector<BYTE>& container) {
    std::vector<AskPacket> packets;
    const auto count = ReadField<WORD>(container.data(), 16);
    size_t at = 18 + 2u * count;
    for (WORD i = 0; i < count; ++i) {
        const auto length = ReadField<WORD>(container.data(), 18 + 2u * i);
        packets.emplace_back(container.begin() + static_cast<long>(at),
                             container.begin() + static_cast<long>(at + length));
        at += length;
    }
    return packets;
}

} // namespace pane_testing
