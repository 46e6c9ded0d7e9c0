/*
 * Reads an information answer from raw packet bytes, checking the length before the fixed offsets
 * are used and limiting the text to the bytes present.
 */
#include "lmr/info/web/info_text_answer.h"

#include "common/stock/fixed_text.h"
#include "platform/base/byte_fields.h"

#include <algorithm>

namespace {
constexpr int kSerialOffset = 2;
constexpr int kKeyOffset = 4;
constexpr int kCountOffset = 416;
constexpr int kTextOffset = 420;
} // namespace

bool ReadInfoTextAnswer(const BYTE* packet, int length, InfoTextAnswer* answer) {
    // On failure the answer is left untouched. Exactly 420 bytes pass and give an empty text.
    if (packet == nullptr || length < kTextOffset)
        return false;
    const auto size = static_cast<size_t>(length);
    answer->type = ReadFieldWithin<WORD>(packet, size, 0).value_or(0);
    answer->serial = packet[kSerialOffset];
    answer->key = ReadFieldWithin<DWORD>(packet, size, kKeyOffset).value_or(0);
    const DWORD count = ReadFieldWithin<DWORD>(packet, size, kCountOffset).value_or(0);
    // Compared unsigned, so a huge count cannot turn negative: 0xFFFFFFFF in a 500-byte packet
    // takes 80.
    const int taken = static_cast<int>(std::min<DWORD>(count, static_cast<DWORD>(length - kTextOffset)));
    // The text ends at its count or at a terminator within it, whichever comes first.
    answer->text =
        FixedFieldText(reinterpret_cast<const char*>(packet + kTextOffset), static_cast<size_t>(taken));
    return true;
}
