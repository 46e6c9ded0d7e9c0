#include "lmr/info/pages/commentary_packet.h"

#include <cstring>

namespace {
constexpr size_t kKindOffset = 16;
constexpr size_t kCountOffset = 18;
constexpr size_t kItemsOffset = 20;
constexpr size_t kTitleOffset = 8;
constexpr size_t kTitleWidth = 64;
constexpr size_t kMoreOffset = 72;
constexpr size_t kLengthOffset = 74;
constexpr size_t kTextOffset = 76;

template <typename T> T FieldAt(const BYTE* bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

// The text up to its first zero, within width bytes.
CString BoundedText(const BYTE* bytes, size_t width) {
    const char* text = reinterpret_cast<const char*>(bytes);
    return CString(text, static_cast<int>(strnlen(text, width)));
}
} // namespace

bool ReadCommentaryPacket(const BYTE* packet, size_t length, CommentaryPacket* out) {
    if (packet == nullptr || out == nullptr || length < kItemsOffset)
        return false;
    *out = CommentaryPacket{};
    out->kind = FieldAt<WORD>(packet, kKindOffset);
    out->count = FieldAt<SHORT>(packet, kCountOffset);
    size_t at = kItemsOffset;
    for (SHORT i = 0; i < out->count; ++i) {
        if (length - at < kTextOffset)
            break;
        const BYTE* item = packet + at;
        const WORD textLength = FieldAt<WORD>(item, kLengthOffset);
        // An empty text still takes its one zero byte.
        const size_t stored = textLength == 0 ? 1 : textLength;
        if (length - at - kTextOffset < stored)
            break;
        CommentaryPacketItem entry;
        entry.date = FieldAt<int32_t>(item, 0);
        entry.time = FieldAt<int32_t>(item, 4);
        entry.title = BoundedText(item + kTitleOffset, kTitleWidth);
        entry.more = FieldAt<WORD>(item, kMoreOffset);
        entry.text = BoundedText(item + kTextOffset, stored);
        out->items.push_back(std::move(entry));
        at += kTextOffset + stored;
    }
    return true;
}
