/*
 * Decodes a login answer from raw packet bytes and holds the values kept between answers.
 * ReadLoginAnswer reads the fixed head, then the text, and for a login answer goes on to
 * ReadOptionalBlocks, which needs the flags, status and text length already read. LoginAnswerDelay
 * works on the decoded result alone.
 */
#include "lmr/frame/login_answer_options.h"

#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr size_t kDelayFigureOffset = 3;
constexpr size_t kServerIdOffset = 4;
constexpr size_t kKindOffset = 8;
constexpr size_t kFlagsOffset = 10;
constexpr size_t kStatusOffset = 16;
constexpr size_t kTextLengthOffset = 20;
constexpr size_t kTextOffset = 24;
// The optional blocks behind the text, each taken only when more bytes than it holds remain.
constexpr WORD kLongBlockFlag = 0x0200;
constexpr WORD kShortBlockFlag = 0x0800;
constexpr WORD kLoginBlockFlag = 0x8000;
constexpr long long kLongBlockSize = 78;
constexpr long long kShortBlockSize = 24;
constexpr int kDelayTenths = 10;

// The packet's last byte is its terminator: the blocks end before it.
void ReadOptionalBlocks(const BYTE* answer, size_t length, LoginAnswer* read) {
    // Computed in 64 bits, because a claimed text length near the LONG maximum plus 24 would
    // overflow 32 bits.
    long long offset = static_cast<long long>(kTextOffset) + read->textLength;
    auto remaining = [&] { return static_cast<long long>(length) - 1 - offset; };
    if (read->status != 0)
        return;
    // At most one of the two blocks is skipped, the long one first. With flags 0x8200 and a
    // 10-byte text, the offset goes from 34 to 112, and the login block is copied only if the
    // packet has at least 127 bytes.
    if ((read->flags & kLongBlockFlag) && remaining() > kLongBlockSize - 1)
        offset += kLongBlockSize;
    else if ((read->flags & kShortBlockFlag) && remaining() > kShortBlockSize - 1)
        offset += kShortBlockSize;
    if ((read->flags & kLoginBlockFlag) && remaining() > static_cast<long long>(kLoginBlockSize) - 1)
        std::memcpy(read->loginBlock, answer + offset, kLoginBlockSize);
}

KeptLoginAnswers g_kept;

const platform::RestingState kKeptLoginAnswersState(
    "kept login answers",
    [] {
        return g_kept.serverValue != 0 || g_kept.delay != 0 ? std::string("a login answer's values kept")
                                                            : std::string();
    },
    [] { g_kept = {}; });

} // namespace

KeptLoginAnswers& KeptLoginAnswer() {
    return g_kept;
}

bool ReadLoginAnswer(const BYTE* answer, size_t length, LoginAnswer* read) {
    // A refused packet leaves the caller's structure untouched.
    if (answer == nullptr || read == nullptr || length < kTextOffset)
        return false;
    const BoundedBytes bytes(answer, length);
    *read = LoginAnswer{};
    read->type = bytes.Field<WORD>(0);
    read->delayFigure = bytes.Field<signed char>(kDelayFigureOffset);
    read->serverId = bytes.Field<DWORD>(kServerIdOffset);
    read->kind = bytes.Field<WORD>(kKindOffset);
    read->flags = bytes.Field<WORD>(kFlagsOffset);
    read->status = bytes.Field<SHORT>(kStatusOffset);
    read->textLength = bytes.Field<LONG>(kTextLengthOffset);
    if (read->textLength > 0) {
        // The claimed length is capped to the packet, and the text ends at its first zero. A
        // 40-byte packet claiming 100 yields at most 16 characters; textLength stays 100, which
        // puts the optional blocks out of reach.
        const size_t held = std::min(static_cast<size_t>(read->textLength), length - kTextOffset);
        const auto* text = reinterpret_cast<const char*>(answer + kTextOffset);
        read->text = CString(text, static_cast<int>(strnlen(text, held)));
    }
    // A negative text length would place the blocks before the text, so they are not read.
    if (read->kind == kLoginAnswerKind && read->textLength >= 0)
        ReadOptionalBlocks(answer, length, read);
    return true;
}

int LoginAnswerDelay(const LoginAnswer& answer) {
    if (!(answer.flags & kLoginDelayPresent))
        return 0;
    // The figure is signed: -3 and 0 give 1, 1 gives 10 and 12 gives 120.
    return answer.delayFigure < 1 ? 1 : answer.delayFigure * kDelayTenths;
}
