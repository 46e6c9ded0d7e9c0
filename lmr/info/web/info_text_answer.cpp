#include "lmr/info/web/info_text_answer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kSerialOffset = 2;
constexpr int kKeyOffset = 4;
constexpr int kCountOffset = 416;
constexpr int kTextOffset = 420;

template <typename T> T FieldAt(const BYTE* packet, int offset) {
    T value;
    std::memcpy(&value, packet + offset, sizeof value);
    return value;
}
} // namespace

bool ReadInfoTextAnswer(const BYTE* packet, int length, InfoTextAnswer* answer) {
    if (packet == nullptr || length < kTextOffset)
        return false;
    answer->type = FieldAt<WORD>(packet, 0);
    answer->serial = packet[kSerialOffset];
    answer->key = FieldAt<DWORD>(packet, kKeyOffset);
    const DWORD count = FieldAt<DWORD>(packet, kCountOffset);
    const int taken = static_cast<int>(std::min<DWORD>(count, static_cast<DWORD>(length - kTextOffset)));
    const char* text = reinterpret_cast<const char*>(packet + kTextOffset);
    // The text ends at its count or at a terminator within it, whichever comes first.
    answer->text = CString(text, static_cast<int>(std::find(text, text + taken, '\0') - text));
    return true;
}
