#include "common/config/packed_download.h"
#include "common/config/packet_body_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PackedDownloadBuffer buffer;
    buffer.Inflate(data, size);
    ExpandPacketBody(data, size);
    return 0;
}
