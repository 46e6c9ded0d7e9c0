#include "recv/packet_codec.h"

#include "recv/byte_fields.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr WORD kCompressedMarker = 0x8001;
constexpr size_t kCompressedHead = 12;
constexpr size_t kShortestCompressible = 50;

} // namespace

std::vector<BYTE> FramePacket(const PacketTag& tag, const BYTE* body, size_t length) {
    std::vector<BYTE> frame(8 + length);
    std::memcpy(frame.data(), tag.text, 4);
    WriteField(frame.data(), 4, static_cast<LONG>(length));
    if (length)
        std::memcpy(frame.data() + 8, body, length);
    return frame;
}

std::optional<std::vector<BYTE>> CompressPacketBody(const BYTE* body, size_t length) {
    if (length < kShortestCompressible)
        return std::nullopt;
    // The zlib stream may take no more room than the body had.
    std::vector<BYTE> packed(length);
    uLongf packedLength = static_cast<uLongf>(length);
    if (compress(packed.data(), &packedLength, body, static_cast<uLong>(length)) != Z_OK)
        return std::nullopt;
    std::vector<BYTE> out(kCompressedHead + packedLength + 1, 0);
    WriteField(out.data(), 0, kCompressedMarker);
    WriteField(out.data(), 4, static_cast<LONG>(packedLength));
    WriteField(out.data(), 8, static_cast<LONG>(length));
    std::memcpy(out.data() + kCompressedHead, packed.data(), packedLength);
    return out;
}

std::optional<std::vector<BYTE>> ExpandPacketBody(const BYTE* body, size_t length) {
    if (length <= kCompressedHead || ReadField<WORD>(body, 0) != kCompressedMarker)
        return std::nullopt;
    const LONG packedLength = ReadField<LONG>(body, 4);
    const LONG plainLength = ReadField<LONG>(body, 8);
    // A plain length beyond what a packet may carry is a damaged or hostile header, not a body.
    if (packedLength <= 0 || plainLength <= 0 || plainLength >= kPacketLengthLimit ||
        static_cast<size_t>(packedLength) > length - kCompressedHead)
        return std::nullopt;
    std::vector<BYTE> plain(static_cast<size_t>(plainLength));
    uLongf plainSize = static_cast<uLongf>(plainLength);
    if (uncompress(plain.data(), &plainSize, body + kCompressedHead, static_cast<uLong>(packedLength)) != Z_OK ||
        plainSize != static_cast<uLongf>(plainLength))
        return std::nullopt;
    return plain;
}
