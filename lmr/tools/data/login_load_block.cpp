#include "lmr/tools/data/login_load_block.h"

#include <cstring>

namespace {

constexpr size_t kAnswerFlagsOffset = 10;
constexpr size_t kAnswerResultOffset = 16;
constexpr size_t kAnswerLengthOffset = 20;
constexpr size_t kAnswerVariableOffset = 24;
constexpr WORD kAnswerHasLoad = 0x800;
constexpr WORD kAnswerHasExtra = 0x200;
constexpr size_t kAnswerExtraSize = 78;

template <typename T> bool ReadAnswerField(const BYTE* answer, size_t length, size_t offset, T& value) {
    if (!answer || offset > length || length - offset < sizeof(T))
        return false;
    std::memcpy(&value, answer + offset, sizeof(T));
    return true;
}

} // namespace

bool ReadLoginLoadBlock(const BYTE* answer, size_t length, LONG (&load)[kLoginLoadValues]) {
    WORD result = 1, flags = 0;
    LONG variable = -1;
    if (!ReadAnswerField(answer, length, kAnswerResultOffset, result) || result != 0 ||
        !ReadAnswerField(answer, length, kAnswerLengthOffset, variable) || variable < 0 ||
        !ReadAnswerField(answer, length, kAnswerFlagsOffset, flags) || !(flags & kAnswerHasLoad))
        return false;
    size_t at = kAnswerVariableOffset + static_cast<size_t>(variable);
    if (flags & kAnswerHasExtra)
        at += kAnswerExtraSize;
    if (at > length || length - at < sizeof load)
        return false;
    std::memcpy(load, answer + at, sizeof load);
    return true;
}
