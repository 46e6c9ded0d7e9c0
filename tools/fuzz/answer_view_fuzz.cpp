// An answer's view over arbitrary bytes: the head, and reads and record runs at offsets and counts
// the bytes themselves give, as a receiver takes them from an answer, never pass the packet's end.
#include "lmr/chart/framework/answer_view.h"

#include "common/config/comm_notify_test_support.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<uint8_t> packet(data, data + size);
    const CommNotifyRecord notify = WholePacketRecord(packet.empty() ? nullptr : packet.data(), size);
    const std::optional<AnswerView> answer = AnswerView::OfRecord(&notify);
    if (!answer)
        return 0;
    volatile BYTE sink = static_cast<BYTE>(answer->Type() ^ answer->Requester() ^ answer->Code().market);
    for (size_t at = 0; at + 8 <= size; at += 8) {
        uint32_t offset = 0;
        int32_t count = 0;
        std::memcpy(&offset, packet.data() + at, sizeof offset);
        std::memcpy(&count, packet.data() + at + 4, sizeof count);
        const size_t recordSize = 1 + packet[at] % 64;
        if (answer->Holds(offset, count, recordSize) && count > 0)
            sink = static_cast<BYTE>(sink ^
                                     answer->Data()[offset + static_cast<size_t>(count) * recordSize - 1]);
        if (const std::optional<uint32_t> field = answer->Read<uint32_t>(offset))
            sink = static_cast<BYTE>(sink ^ *field);
    }
    (void)sink;
    return 0;
}
