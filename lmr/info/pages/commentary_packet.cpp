#include "lmr/info/pages/commentary_packet.h"

#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"

#include <optional>

namespace {
constexpr size_t kKindOffset = 16;
constexpr size_t kCountOffset = 18;
constexpr size_t kItemsOffset = 20;
constexpr size_t kTitleOffset = 8;
constexpr size_t kTitleWidth = 64;
constexpr size_t kMoreOffset = 72;
constexpr size_t kLengthOffset = 74;
constexpr size_t kTextOffset = 76;

CString TextField(const BYTE* bytes, size_t width) {
    return FixedFieldText(reinterpret_cast<const char*>(bytes), width);
}
} // namespace

bool ReadCommentaryPacket(const BYTE* packet, size_t length, CommentaryPacket* out) {
    if (packet == nullptr || out == nullptr)
        return false;
    const std::optional<WORD> kind = ReadFieldWithin<WORD>(packet, length, kKindOffset);
    const std::optional<SHORT> count = ReadFieldWithin<SHORT>(packet, length, kCountOffset);
    if (!kind || !count)
        return false;
    *out = CommentaryPacket{};
    out->kind = *kind;
    out->count = *count;
    size_t at = kItemsOffset;
    for (SHORT i = 0; i < out->count; ++i) {
        const BYTE* item = packet + at;
        const size_t left = length - at;
        const std::optional<WORD> textLength = ReadFieldWithin<WORD>(item, left, kLengthOffset);
        if (!textLength)
            break;
        // An empty text still takes its one zero byte.
        const size_t stored = *textLength == 0 ? 1 : *textLength;
        if (left - kTextOffset < stored)
            break;
        CommentaryPacketItem entry;
        entry.date = ReadFieldWithin<int32_t>(item, left, 0).value_or(0);
        entry.time = ReadFieldWithin<int32_t>(item, left, 4).value_or(0);
        entry.title = TextField(item + kTitleOffset, kTitleWidth);
        entry.more = ReadFieldWithin<WORD>(item, left, kMoreOffset).value_or(0);
        entry.text = TextField(item + kTextOffset, stored);
        out->items.push_back(std::move(entry));
        at += kTextOffset + stored;
    }
    return true;
}
