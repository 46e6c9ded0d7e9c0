#include "common/config/packet_body_codec.h"

#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr size_t kCompressedHead = 12;
constexpr size_t kShortestCompressible = 50;

} // namespace

std::optional<std::vector<BYTE>> CompressPacketBody(const BYTE* body, size_t length) {
    if (length < kShortestCompressible)
        return std::nullopt;
    // The zlib stream may take no more room than the body had.
    std::vector<BYTE> packed(length);
    uLongf packedLength = static_cast<uLongf>(length);
    if (compress(packed.data(), &packedLength, body, static_cast<uLong>(length)) != Z_OK)
        return std::nullopt;
    std::vector<BYTE> out(kCompressedHead + packedLength + 1, 0);
    WriteField(out.data(), 0, kCompressedBodyMarker);
    WriteField(out.data(), 4, static_cast<LONG>(packedLength));
    WriteField(out.data(), 8, static_cast<LONG>(length));
    std::memcpy(out.data() + kCompressedHead, packed.data(), packedLength);
    return out;
}

bool IsCompressedPacketBody(const BYTE* body, size_t length) {
    return body && length > kCompressedHead &&
           BoundedBytes(body, length).Field<WORD>(0) == kCompressedBodyMarker;
}

std::optional<std::vector<BYTE>> ExpandPacketBody(const BYTE* body, size_t length) {
    if (!IsCompressedPacketBody(body, length))
        return std::nullopt;
    const BoundedBytes head(body, kCompressedHead);
    const LONG packedLength = head.Field<LONG>(4);
    if (packedLength <= 0 || static_cast<size_t>(packedLength) > length - kCompressedHead)
        return std::nullopt;
    return InflateExactly(body + kCompressedHead, static_cast<size_t>(packedLength), head.Field<LONG>(8));
}

std::optional<std::vector<BYTE>> InflateExactly(const BYTE* packed, size_t packedLength, LONG plainLength) {
    // A plain length beyond what a packet may carry is a damaged or hostile header, not a body.
    if (!packed || packedLength == 0 || plainLength <= 0 || plainLength >= kPacketLengthLimit)
        return std::nullopt;
    std::vector<BYTE> plain(static_cast<size_t>(plainLength));
    uLongf plainSize = static_cast<uLongf>(plainLength);
    if (uncompress(plain.data(), &plainSize, packed, static_cast<uLong>(packedLength)) != Z_OK ||
        plainSize != static_cast<uLongf>(plainLength))
        return std::nullopt;
    return plain;
}
