#pragma once
// The compressed form of a packet body (marker 0x8001, packed and plain lengths, the zlib stream
// and one pad byte), shared by the communication library that sends and receives it and the main
// window that may find it in a notice. Inflating never makes a buffer larger than a packet may be.
#include "platform/base/win_types.h"

#include <cstddef>
#include <optional>
#include <vector>

// Body lengths a receiver accepts: at least 0 and below this.
constexpr LONG kPacketLengthLimit = 104857600;
constexpr WORD kCompressedBodyMarker = 0x8001;

// The compressed form of a body, when compression applies (50 bytes or more) and the zlib stream
// is no longer than the body itself; else no value and the body goes as it is.
std::optional<std::vector<BYTE>> CompressPacketBody(const BYTE* body, size_t length);
// True when the body starts with the compressed form's marker.
bool IsCompressedPacketBody(const BYTE* body, size_t length);
// The plain body of a compressed one; no value when the body is not compressed, its lengths are
// out of range, or the stream does not expand to exactly the plain length.
std::optional<std::vector<BYTE>> ExpandPacketBody(const BYTE* body, size_t length);
// The zlib stream of packedLength bytes expanded to exactly plainLength bytes; no value when a
// length is not positive, the plain length reaches kPacketLengthLimit or the stream does not fit.
std::optional<std::vector<BYTE>> InflateExactly(const BYTE* packed, size_t packedLength, LONG plainLength);
