// The received stream of a session: framed packets and verification replies, split into two reads
// at a point the input chooses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recv/packet_cutter.h"

namespace {

class IgnoreEvents : public PacketCutter::Events {
public:
    void PacketStarted(LONG) override {}
    bool PacketComplete(std::vector<BYTE>&) override { return true; }
    void PacketPartial(LONG, LONG) override {}
    void VerificationReply(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    PacketTag tag;
    PacketCutter cutter(tag);
    cutter.SetVerificationMode(data[0] & 1);
    size_t split = size > 2 ? data[1] % (size - 2) : 0;
    IgnoreEvents events;
    const BYTE* stream = data + 2;
    if (cutter.Feed(stream, split, events))
        cutter.Feed(stream + split, size - 2 - split, events);
    return 0;
}
