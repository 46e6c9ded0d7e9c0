// The table of outstanding requests fed a stream of records as the frame sends and receives them:
// each record is an operation byte (note a sent request or batch, match an answer as the frame's
// dispatch does, take an information answer as the local store does), a 16-bit length and that
// many bytes. Every record is outside bytes: a name, a requester or a folder kind is read only
// inside it.
#include "common/store/outstanding_requests.h"

#include "platform/base/resting_state.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t operation = data[at];
        uint16_t length = 0;
        std::memcpy(&length, data + at + 1, sizeof length);
        at += 3;
        if (length > size - at)
            length = static_cast<uint16_t>(size - at);
        // A copy of exactly the record's bytes, so that a read past it is seen.
        const std::vector<BYTE> record(data + at, data + at + length);
        at += length;
        const BYTE* bytes = record.empty() ? nullptr : record.data();
        const int count = static_cast<int>(record.size());
        switch (operation % 3) {
        case 0:
            NoteSentRequests(bytes, count);
            break;
        case 1:
            MatchAnsweredRequest(bytes, count);
            break;
        default:
            TakeAnsweredInfoRequest(bytes, count);
            break;
        }
    }
    platform::BringStatesToRest();
    return 0;
}
