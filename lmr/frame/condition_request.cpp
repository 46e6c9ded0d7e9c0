/*
 * Packs a condition text into one zero-padded record for sending and cuts the text out of the
 * answer packet. Both directions check lengths before touching bytes, and a refused input gives
 * null or an empty string.
 */
#include "lmr/frame/condition_request.h"

#include "common/stock/data_head.h"

#include <cstring>

namespace {
constexpr size_t kUnit = 8;
// The body's own head: the condition key and the text's length.
constexpr size_t kBodyHead = 2 * sizeof(DWORD);
// The longest body a record's 16-bit length and count can state.
constexpr size_t kMostBody = 0x7FF0;
} // namespace

std::unique_ptr<BYTE[]> BuildConditionRequest(const CString& condition, BYTE serial, WORD* length,
                                              DWORD conditionKey) {
    if (length != nullptr)
        *length = 0;
    const size_t textLength = static_cast<size_t>(condition.GetLength());
    // The limit is itself a multiple of 8, so rounding up cannot push the body past it.
    if (textLength == 0 || kBodyHead + textLength > kMostBody)
        return nullptr;
    // A text of 10 bytes gives 8 + 10 = 18, rounded up to 24; with the 20-byte head the record has
    // 44 bytes and the count is -24.
    const size_t body = (kBodyHead + textLength + kUnit - 1) / kUnit * kUnit;
    const size_t total = sizeof(AskDataHead) + body;
    auto record = std::make_unique<BYTE[]>(total);
    std::memset(record.get(), 0, total);
    AskDataHead head{};
    head.type = kConditionRequest;
    head.serial = serial;
    head.count = static_cast<SHORT>(-static_cast<int>(body));
    std::memcpy(record.get(), &head, sizeof(head));
    // The stated length is the text's own, without padding, so the receiver can tell the two
    // apart.
    const DWORD stated = static_cast<DWORD>(textLength);
    std::memcpy(record.get() + sizeof(head), &conditionKey, sizeof(conditionKey));
    std::memcpy(record.get() + sizeof(head) + sizeof(DWORD), &stated, sizeof(stated));
    std::memcpy(record.get() + sizeof(head) + kBodyHead, condition.GetString(), textLength);
    if (length != nullptr)
        *length = static_cast<WORD>(total);
    return record;
}

CString ConditionAnswerText(const BYTE* packet, int length) {
    if (packet == nullptr || length <= static_cast<int>(kConditionAnswerTextOffset))
        return CString();
    const char* text = reinterpret_cast<const char*>(packet) + kConditionAnswerTextOffset;
    // The search for a zero byte stops at the packet's end, so an unterminated text is not read
    // beyond it.
    const size_t most = static_cast<size_t>(length) - kConditionAnswerTextOffset;
    return CString(text, static_cast<int>(strnlen(text, most)));
}
