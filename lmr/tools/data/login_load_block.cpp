#include "lmr/tools/data/login_load_block.h"

#include "platform/base/byte_fields.h"

#include <cstring>
#include <optional>

namespace {

constexpr size_t kAnswerFlagsOffset = 10;
constexpr size_t kAnswerResultOffset = 16;
constexpr size_t kAnswerLengthOffset = 20;
constexpr size_t kAnswerVariableOffset = 24;
constexpr WORD kAnswerHasLoad = 0x800;
constexpr WORD kAnswerHasExtra = 0x200;
constexpr size_t kAnswerExtraSize = 78;

} // namespace

bool ReadLoginLoadBlock(const BYTE* answer, size_t length, LONG (&load)[kLoginLoadValues]) {
    if (!answer)
        return false;
    const std::optional<WORD> result = ReadFieldWithin<WORD>(answer, length, kAnswerResultOffset);
    const std::optional<LONG> variable = ReadFieldWithin<LONG>(answer, length, kAnswerLengthOffset);
    const std::optional<WORD> flags = ReadFieldWithin<WORD>(answer, length, kAnswerFlagsOffset);
    if (!result || *result != 0 || !variable || *variable < 0 || !flags || !(*flags & kAnswerHasLoad))
        return false;
    size_t at = kAnswerVariableOffset + static_cast<size_t>(*variable);
    if (*flags & kAnswerHasExtra)
        at += kAnswerExtraSize;
    if (at > length || length - at < sizeof load)
        return false;
    std::memcpy(load, answer + at, sizeof load);
    return true;
}
