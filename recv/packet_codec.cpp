/*
 * Copies header and body into one contiguous buffer.
 */
#include "recv/packet_codec.h"

#include "platform/base/byte_fields.h"

#include <cstring>

std::vector<BYTE> FramePacket(const PacketTag& tag, const BYTE* body, size_t length) {
    std::vector<BYTE> frame(8 + length);
    std::memcpy(frame.data(), tag.text, 4);
    WriteField(frame.data(), 4, static_cast<LONG>(length));
    // memcpy must not get a null body, even for zero bytes.
    if (length)
        std::memcpy(frame.data() + 8, body, length);
    return frame;
}
