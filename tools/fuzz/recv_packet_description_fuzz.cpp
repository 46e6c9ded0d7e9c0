// Describes an arbitrary packet as the connection status window does, sent (first byte odd) or
// received, with inflating allowed.
#include "recv/packet_description.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // A copy of exactly the packet's bytes, so any read past it is caught; a received test packet
    // gets a tick written into it.
    std::vector<BYTE> packet(data + 1, data + size);
    DescribePacket(packet.empty() ? nullptr : packet.data(), packet.size(), TRUE, (data[0] & 1) != 0);
    return 0;
}
