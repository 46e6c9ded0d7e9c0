#pragma once
// Test support of the grid folder and those above it: fields of the request and answer packets the
// tests hold, read at byte offsets.
#include "platform/base/byte_fields.h"
#include "platform/base/win_types.h"

#include <vector>

// The field at offset, or zero when the packet ends before the field does (a short request fails the
// test's comparison instead of reading past the end).
template <typename T> T PacketField(const std::vector<BYTE>& packet, size_t offset) {
    return ReadFieldWithin<T>(packet.data(), packet.size(), offset).value_or(T{});
}
