#pragma once
// The wire form of a packet: a four-character tag, a little-endian 32-bit body length and the
// body, which may be the compressed form (marker 0x8001, packed and plain lengths, the zlib
// stream and one pad byte).
#include "platform/base/win_types.h"
#include "recv/packet_tag.h"

#include <cstddef>
#include <optional>
#include <vector>

// Body lengths a receiver accepts: at least 0 and below this.
constexpr LONG kPacketLengthLimit = 104857600;
// Bodies up to this length go out as they are.
constexpr size_t kLongestUncompressedBody = 148;

std::vector<BYTE> FramePacket(const PacketTag& tag, const BYTE* body, size_t length);

// The compressed form of a body, when compression applies (50 bytes or more) and the zlib stream
// is no longer than the body itself; else no value and the body goes as it is.
std::optional<std::vector<BYTE>> CompressPacketBody(const BYTE* body, size_t length);
// The plain body of a compressed one; no value when the body is not compressed, its lengths are
// out of range, or the stream does not expand to exactly the plain length.
std::optional<std::vector<BYTE>> ExpandPacketBody(const BYTE* body, size_t length);
