#include "recv/login_answer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kShortestLoginAnswer = 25;
constexpr WORD kRefusedAnswer = 0x0104;
constexpr WORD kCompressedAnswer = 0x8001;
constexpr WORD kKeepAliveCheckBit = 0x100;
constexpr size_t kStatusAt = 16;
constexpr size_t kFlagsAt = 10;
// A refusal's text, or the length of another failure's text that follows it.
constexpr size_t kReasonAt = 20;
// In an accepted answer: where the part that holds the address starts; the address lies kIpOffset
// bytes into it.
constexpr size_t kAddressPartAt = 20;
constexpr size_t kFailureTextAt = 24;
constexpr size_t kIpOffset = 72;
constexpr size_t kLongestIp = 30;
// The bytes from the address's offset on that an answer must hold for the address to count.
constexpr size_t kAddressPartSize = 103;

// A zero-terminated text inside the bytes, at most `width` long.
std::string textAt(const BoundedBytes& bytes, size_t offset, size_t width) {
    if (offset >= bytes.Size())
        return {};
    const auto* start = reinterpret_cast<const char*>(bytes.Data() + offset);
    return std::string(start, strnlen(start, std::min(width, bytes.Size() - offset)));
}

} // namespace

std::optional<LoginAnswerVerdict> JudgeLoginAnswer(const BoundedBytes& answer) {
    if (answer.Size() < kShortestLoginAnswer)
        return std::nullopt;
    LoginAnswerVerdict verdict;
    const WORD first = answer.Field<WORD>(0);
    if (first == kRefusedAnswer || (first != kCompressedAnswer && answer.Field<WORD>(kStatusAt) != 0)) {
        verdict.refused = true;
        if (first == kRefusedAnswer)
            verdict.failureText = textAt(answer, kReasonAt, answer.Size());
        else if (answer.Field<LONG>(kReasonAt) > 0)
            verdict.failureText = textAt(answer, kFailureTextAt, answer.Size());
        return verdict;
    }
    // Only a place inside the answer counts, and nothing that could start a new line is kept.
    const LONG offset = answer.Field<LONG>(kAddressPartAt);
    if (offset >= 0 && answer.Holds(static_cast<size_t>(offset), kAddressPartSize)) {
        std::string ip = textAt(answer, kIpOffset + static_cast<size_t>(offset), kLongestIp);
        ip.erase(
            std::remove_if(ip.begin(), ip.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
            ip.end());
        verdict.seenAddress = std::move(ip);
    }
    verdict.checkKeepAlive = (answer.Field<WORD>(kFlagsAt) & kKeepAliveCheckBit) != 0;
    return verdict;
}
