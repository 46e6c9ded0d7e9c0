#include "lmr/info/pages/commentary_packet.h"

#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"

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
    if (packet == nullptr || out == nullptr || length < kItemsOffset)
        return false;
    *out = CommentaryPacket{};
    out->kind = ReadField<WORD>(packet, kKindOffset);
    out->count = ReadField<SHORT>(packet, kCountOffset);
    size_t at = kItemsOffset;
    for (SHORT i = 0; i < out->count; ++i) {
        if (length - at < kTextOffset)
            break;
        const BYTE* item = packet + at;
        const WORD textLength = ReadField<WORD>(item, kLengthOffset);
        // An empty text still takes its one zero byte.
        const size_t stored = textLength == 0 ? 1 : textLength;
        if (length - at - kTextOffset < stored)
            break;
        CommentaryPacketItem entry;
        entry.date = ReadField<int32_t>(item, 0);
        entry.time = ReadField<int32_t>(item, 4);
        entry.title = TextField(item + kTitleOffset, kTitleWidth);
        entry.more = ReadField<WORD>(item, kMoreOffset);
        entry.text = TextField(item + kTextOffset, stored);
        out->items.push_back(std::move(entry));
        at += kTextOffset + stored;
    }
    return true;
}
