#pragma once
// The wire form of a packet: a four-character tag, a little-endian 32-bit body length and the
// body, which may be the compressed form (common/config/packet_body_codec.h).
#include "common/config/packet_body_codec.h"
#include "platform/base/win_types.h"
#include "recv/packet_tag.h"

#include <cstddef>
#include <vector>

// Bodies up to this length go out as they are.
constexpr size_t kLongestUncompressedBody = 148;

std::vector<BYTE> FramePacket(const PacketTag& tag, const BYTE* body, size_t length);
