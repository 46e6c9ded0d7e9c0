#include "lmr/tools/data/maint_records.h"

#include "common/stock/data_head.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"

#include <cstring>

namespace {

// Payload fields, counted from the end of the request head.
constexpr size_t kHeadSize = sizeof(AskDataHead);
constexpr size_t kOperationAt = kHeadSize + 0;
constexpr size_t kDataTypeAt = kHeadSize + 2;
constexpr size_t kFromAt = kHeadSize + 6;
constexpr size_t kToAt = kHeadSize + 10;
constexpr size_t kPasswordAt = kHeadSize + 14;
constexpr size_t kFlagsAt = kHeadSize + 18;
constexpr size_t kMultiplierAt = kHeadSize + 20;
constexpr size_t kCodeCountAt = kHeadSize + 22;
constexpr size_t kCodesAt = kHeadSize + 26;
// The zero tail after the codes.
constexpr size_t kRequestTail = 16;
constexpr size_t kModifyLengthAt = kHeadSize + 284;
constexpr size_t kModifyBarsAt = kHeadSize + 288;
constexpr size_t kModifyRecordSize = 325;
constexpr SHORT kModifyCountWord = 298;

// Answer fields.
constexpr size_t kAnswerMultiplierAt = 4;
constexpr size_t kAnswerCodeAt = 8;
constexpr size_t kAnswerKindAt = 16;
constexpr size_t kAnswerDataTypeAt = 18;
constexpr size_t kAnswerLengthAt = 22;
constexpr size_t kAnswerDataAt = 26;
constexpr size_t kListEntrySize = 66;
constexpr size_t kListNameWidth = 64;
constexpr size_t kPromptLengthAt = 16;
constexpr size_t kPromptTextAt = 20;

WORD PacketTypeOf(const BYTE* packet, size_t size) {
    return packet != nullptr ? ReadFieldWithin<WORD>(packet, size, 0).value_or(0) : 0;
}

} // namespace

std::vector<BYTE> BuildMaintRequest(const MaintAskData& ask, DWORD requesterKey,
                                    const std::vector<CodeInfo>& codes) {
    const size_t count = codes.size();
    std::vector<BYTE> request(kCodesAt + count * sizeof(CodeInfo) + kRequestTail, 0);
    AskDataHead head{};
    head.type = kMaintDataType;
    head.key = requesterKey;
    head.count = static_cast<SHORT>((34 + 8 * count) / 8 + 1);
    std::memcpy(request.data(), &head, sizeof head);
    WriteField<WORD>(request.data(), kOperationAt, ask.operation);
    WriteField<DWORD>(request.data(), kDataTypeAt, ask.dataType);
    WriteField<DWORD>(request.data(), kFromAt, ask.from);
    WriteField<DWORD>(request.data(), kToAt, ask.to);
    WriteField<DWORD>(request.data(), kPasswordAt, ask.password);
    WriteField<BYTE>(request.data(), kFlagsAt, ask.flags);
    WriteField<WORD>(request.data(), kMultiplierAt, ask.multiplier);
    WriteField<DWORD>(request.data(), kCodeCountAt, static_cast<DWORD>(count));
    if (count > 0)
        std::memcpy(request.data() + kCodesAt, codes.data(), count * sizeof(CodeInfo));
    return request;
}

std::vector<BYTE> BuildMaintModifyRequest(const MaintAskData& ask, DWORD requesterKey, const CodeInfo& code,
                                          const StockDay* bars, int count) {
    const size_t n = count > 0 && bars != nullptr ? static_cast<size_t>(count) : 0;
    std::vector<BYTE> request(kModifyRecordSize + n * sizeof(StockDay), 0);
    AskDataHead head{};
    head.type = kMaintDataType;
    head.key = requesterKey;
    head.count = kModifyCountWord;
    std::memcpy(request.data(), &head, sizeof head);
    WriteField<WORD>(request.data(), kOperationAt, kMaintModify);
    WriteField<DWORD>(request.data(), kDataTypeAt, ask.dataType);
    WriteField<DWORD>(request.data(), kPasswordAt, ask.password);
    WriteField<WORD>(request.data(), kMultiplierAt, ask.multiplier);
    WriteField<DWORD>(request.data(), kCodeCountAt, 1);
    std::memcpy(request.data() + kCodesAt, &code, sizeof code);
    WriteField<DWORD>(request.data(), kModifyLengthAt, static_cast<DWORD>(n * sizeof(StockDay)));
    if (n > 0)
        std::memcpy(request.data() + kModifyBarsAt, bars, n * sizeof(StockDay));
    return request;
}

std::optional<MaintAnswer> ParseMaintAnswer(const BYTE* packet, size_t size) {
    if (PacketTypeOf(packet, size) != kMaintDataType || size < kAnswerDataAt)
        return std::nullopt;
    const BoundedBytes bytes(packet, size);
    MaintAnswer answer;
    std::memcpy(&answer.code, packet + kAnswerCodeAt, sizeof answer.code);
    answer.kind = bytes.Field<WORD>(kAnswerKindAt);
    answer.dataType = bytes.Field<WORD>(kAnswerDataTypeAt);
    answer.multiplier = bytes.Field<WORD>(kAnswerMultiplierAt);
    answer.length = bytes.Field<DWORD>(kAnswerLengthAt);
    const size_t available = size - kAnswerDataAt;
    const size_t dataLength =
        answer.kind == kMaintListAnswer ? available - available % kListEntrySize : answer.length;
    if (dataLength > available)
        return std::nullopt;
    answer.data = std::string_view(reinterpret_cast<const char*>(packet + kAnswerDataAt), dataLength);
    return answer;
}

std::vector<MaintMarketEntry> ParseMaintMarketList(const BYTE* packet, size_t size) {
    std::vector<MaintMarketEntry> entries;
    const std::optional<MaintAnswer> answer = ParseMaintAnswer(packet, size);
    if (!answer || answer->kind != kMaintListAnswer)
        return entries;
    const size_t whole = answer->data.size() / kListEntrySize;
    const size_t count = std::min<size_t>(whole, answer->length);
    for (size_t i = 0; i < count; ++i) {
        const char* entry = answer->data.data() + i * kListEntrySize;
        MaintMarketEntry market;
        market.market = BoundedBytes(entry, kListEntrySize).Field<WORD>(0);
        market.name = CString(entry + 2, static_cast<int>(strnlen(entry + 2, kListNameWidth)));
        entries.push_back(market);
    }
    return entries;
}

CString ParseMaintPrompt(const BYTE* packet, size_t size) {
    if (PacketTypeOf(packet, size) != kMaintPromptType)
        return CString();
    const std::optional<DWORD> length = ReadFieldWithin<DWORD>(packet, size, kPromptLengthAt);
    if (!length || *length == 0 || size < kPromptTextAt || *length > size - kPromptTextAt)
        return CString();
    const auto* text = reinterpret_cast<const char*>(packet + kPromptTextAt);
    return CString(text, static_cast<int>(strnlen(text, *length)));
}

DWORD MaintDayDate(const CTime& day) {
    return static_cast<DWORD>(day.GetYear()) * 10000u + static_cast<DWORD>(day.GetMonth()) * 100u +
           static_cast<DWORD>(day.GetDay());
}

DWORD MaintMinuteStamp(const CTime& day, bool endOfDay) {
    const DWORD start = static_cast<DWORD>(day.GetYear() - 1990) * 100000000u +
                        static_cast<DWORD>(day.GetMonth()) * 1000000u +
                        static_cast<DWORD>(day.GetDay()) * 10000u;
    return endOfDay ? start + 2400 : start;
}
