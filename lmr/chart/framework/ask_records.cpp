/*
 * Builds and packs request packets, keeps the serials that tell current answers from old ones, and
 * finds instruments inside answers. On the way out, BuildSubscriptionAsk and PackAskContainer make
 * the bytes, and NoteAskSerialSent remembers the serial last sent for each requester. On the way
 * back, IsCurrentAskSerial compares an answer with that serial, and the search functions walk its
 * entries. Lengths in an answer are checked against the packet before the entry is used, so a bad
 * count ends the walk.
 */
#include "lmr/chart/framework/ask_records.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base.h"

#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>
#include <map>
#include <optional>

namespace {

// The last serial handed out in the process; as a byte it runs from 0 to 255 and starts over.
BYTE g_askSerial = 0;
// The serial last sent for each requester. One shared serial would make the answer to one window
// stale as soon as another window asked.
std::map<DWORD, BYTE> g_askSerialByRequester;

// The number of entries is an int at byte 16, and the entries follow it directly.
constexpr int kAskAnswerHeadSize = 16;
constexpr int kAskAnswerFirstEntry = 20;

// 0 when the packet has no whole head.
WORD AskTypeOf(const BYTE* packet, int length) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    return head ? head->Type() : 0;
}

// Walks the entries of an answer: each has an 8-byte code and a count at countOffset, and is
// headSize + count × itemSize bytes long.
int FindCodeInCountedEntries(const BYTE* answer, int length, const CodeInfo& code, int countOffset,
                             int headSize, int itemSize) {
    if (answer == nullptr || length < kAskAnswerFirstEntry)
        return -1;
    // The caller gives the layout. An offset from the first entry is returned, or -1 if the code
    // is missing or the walk hits an entry that does not fit.
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    const long long entries = bytes.Field<int>(kAskAnswerHeadSize);
    // Positions are kept in 64 bits: a count near the int limit times the record size would
    // overflow an int and could pass the length check.
    long long at = kAskAnswerFirstEntry;
    for (long long i = 0; i < entries; ++i) {
        // The entry's head must lie inside the packet before its count is read.
        if (at + headSize > length)
            return -1;
        const int count = bytes.Field<int>(static_cast<size_t>(at + countOffset));
        const long long next = at + headSize + static_cast<long long>(count) * itemSize;
        // An entry whose records overrun the packet is not trusted, not even its code.
        if (count < 0 || next > length)
            return -1;
        if (std::memcmp(answer + at, &code, sizeof(CodeInfo)) == 0)
            return static_cast<int>(at - kAskAnswerFirstEntry);
        at = next;
    }
    return -1;
}

// Calls found(index, entry) for each record of a record answer whose code is the code, until it
// answers false. A record of a market without a record size ends the walk; one that overruns the
// packet ends it too and makes the answer false.
template <typename Found>
bool ForEachCodeInRecordAnswer(const BYTE* answer, int length, const CodeInfo& code, Found found) {
    if (answer == nullptr || length < kAskAnswerFirstEntry)
        return false;
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    const long long entries = bytes.Field<int>(kAskAnswerHeadSize);
    // The callback returns true to go on. Entries with another code go on by themselves; for a
    // match, found decides.
    const RealTimeWalkEnd end = WalkRealTimeRecords(
        answer, length, kAskAnswerFirstEntry, entries, 0, nullptr, [&](int i, const BYTE* entry, int) {
            return !(bytes.Field<CodeInfo>(static_cast<size_t>(entry - answer)) == code) || found(i, entry);
        });
    // Being stopped by found is not a failure; an overrun or a negative number of entries is.
    return end != RealTimeWalkEnd::kOverrun && entries >= 0;
}

bool AskCodeTaken(const std::vector<CodeInfo>& taken, const CodeInfo& code) {
    for (const CodeInfo& c : taken)
        if (c == code)
            return true;
    return false;
}

} // namespace

// 0 is the id for no requester; no serial is noted under it.
DWORD AskRequesterId(const CUOBase* object) {
    return object == nullptr ? 0 : object->GetObjectID();
}

// The sum is cut to a byte, so 250 and a step of 10 give 4.
BYTE NextAskSerial(int n) {
    g_askSerial = static_cast<BYTE>(g_askSerial + n);
    return g_askSerial;
}

BYTE CurrentAskSerial() {
    return g_askSerial;
}

// Requests without a requester are not noted; their answers are measured against the process-wide
// serial.
void NoteAskSerialSent(DWORD key, BYTE serial) {
    if (key != 0)
        g_askSerialByRequester[key] = serial;
}

BOOL IsCurrentAskSerial(const BYTE* packet, int length) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head)
        return FALSE;
    // Pushed data is always current.
    if (IsPushType(packet, length))
        return TRUE;
    // A requester that has sent something is judged by its own last serial alone. One without an
    // entry, or with id 0, falls through to the last serial handed out.
    if (head->Requester() != 0) {
        const auto found = g_askSerialByRequester.find(head->Requester());
        if (found != g_askSerialByRequester.end())
            return head->Serial() == found->second;
    }
    return head->Serial() == g_askSerial;
}

// Type 0 stands for the quotes type.
BOOL IsAnswerType(const BYTE* packet, int length, WORD type) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    return head && head->Type() == (type == 0 ? kAskSubscribeQuotes : type);
}

BOOL IsAnswerType0A06or0B09(const BYTE* packet, int length) {
    const WORD type = AskTypeOf(packet, length);
    return type == 0x0A06 || type == 0x0B09;
}

// The high byte of the type decides, so 0x0A01 and 0x0A05 both count as pushed.
BOOL IsPushType(const BYTE* packet, int length) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    return head && (head->Type() >> 8) == 0x0A;
}

// Entries have a 12-byte head with the count at byte 8 and items of 24 bytes, so one with two
// items takes 60 bytes.
int FindStockInItemAnswer(const BYTE* answer, int length, const CodeInfo& code) {
    return FindCodeInCountedEntries(answer, length, code, 8, 12, 24);
}

// Entries have a 20-byte head with the count at byte 16 and records of 8 bytes, so one with two
// records takes 36 bytes.
int FindStockInCodeListAnswer(const BYTE* answer, int length, const CodeInfo& code) {
    return FindCodeInCountedEntries(answer, length, code, 16, 20, 8);
}

// Returns the index of the first match and leaves *entry untouched when there is none.
int FindCodeInRecordAnswer(const BYTE* answer, int length, const BYTE** entry, const CodeInfo& code) {
    int index = -1;
    ForEachCodeInRecordAnswer(answer, length, code, [&](int i, const BYTE* record) {
        index = i;
        if (entry != nullptr)
            *entry = record;
        // Ends the walk at the first match.
        return false;
    });
    return index;
}

BOOL RecordAnswerIsWhole(const BYTE* answer, int length) {
    // The code passed in has no effect: the callback goes on after a match just as the walk does
    // after a mismatch, so only the walk's end decides.
    return ForEachCodeInRecordAnswer(answer, length, CodeInfo{}, [](int, const BYTE*) { return true; })
               ? TRUE
               : FALSE;
}

// Appends to the list and returns its whole size, so the caller passes an empty list to get the
// number of matches. The pointers lead into the answer and are valid as long as its bytes are.
int FindAllCodesInRecordAnswer(const BYTE* answer, int length, const CodeInfo& code,
                               std::vector<const BYTE*>* records) {
    ForEachCodeInRecordAnswer(answer, length, code, [&](int, const BYTE* record) {
        records->push_back(record);
        return true;
    });
    return static_cast<int>(records->size());
}

// Null stocks are skipped; the rest are reduced to their codes for the overload below.
AskPacket BuildSubscriptionAsk(WORD type, BYTE serial, int channel,
                               const std::vector<StockUserInfo*>& stocks) {
    std::vector<CodeInfo> codes;
    for (const StockUserInfo* stock : stocks)
        if (stock != nullptr)
            codes.push_back(stock->code);
    return BuildSubscriptionAsk(type, serial, channel, codes);
}

AskPacket BuildSubscriptionAsk(WORD type, BYTE serial, int channel, const std::vector<CodeInfo>& stocks) {
    std::vector<CodeInfo> codes;
    for (const CodeInfo& code : stocks) {
        // Duplicates are dropped and the first occurrence keeps its place.
        if (AskCodeTaken(codes, code))
            continue;
        // The foreign request takes only the groups 0x4900 and 0x5900; other types take every
        // code.
        if (type == kAskSubscribeForeign) {
            const WORD group = GetMarketGroup(code.market);
            if (group != 0x4900 && group != 0x5900)
                continue;
        }
        codes.push_back(code);
    }
    // Head, codes and 8 closing zero bytes: 28 bytes without a code, 36 with one.
    AskPacket packet(sizeof(AskDataHead) + codes.size() * sizeof(CodeInfo) + 8, 0);
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    // The channel goes in the upper six bits, so channel 1 is written as 4, and the two
    // pass-through bits stay 0.
    head.channel = static_cast<BYTE>((channel & 0x3F) << 2);
    head.count = static_cast<SHORT>(codes.size());
    std::memcpy(packet.data(), &head, sizeof(head));
    if (!codes.empty())
        std::memcpy(packet.data() + sizeof(head), codes.data(), codes.size() * sizeof(CodeInfo));
    return packet;
}

AskPacket PackAskContainer(const std::vector<AskPacket>& packets, BYTE containerFlag, bool timingWrapper,
                           DWORD tickCount) {
    if (packets.empty())
        return {};
    const size_t count = packets.size();
    // Every packet gets a length word, even an empty one, but only the others add bytes of their
    // own.
    size_t total = kAskContainerHeadSize + 2 * count;
    for (const AskPacket& p : packets)
        if (!p.empty())
            total += p.size() + (timingWrapper ? kAskTimingWrapperSize : 0);
    // Filled with zeros, so the length word of an empty packet, skipped below, reads 0 and the
    // slots keep their numbers.
    AskPacket container(total, 0);
    BYTE* out = container.data();
    const WORD type = kAskContainerType;
    const WORD count16 = static_cast<WORD>(count);
    std::memcpy(out, &type, 2);
    out[3] = timingWrapper ? 0 : containerFlag;
    std::memcpy(out + 16, &count16, 2);
    // The packets start after the last length word, at 22 for two packets.
    size_t at = kAskContainerHeadSize + 2 * count;
    for (size_t i = 0; i < count; ++i) {
        const AskPacket& p = packets[i];
        if (p.empty())
            continue;
        // The slot's length includes the wrapper, while the wrapper itself holds the bare
        // packet's: 44 and 28 for a 28-byte packet.
        const WORD slot = static_cast<WORD>(p.size() + (timingWrapper ? kAskTimingWrapperSize : 0));
        std::memcpy(out + kAskContainerHeadSize + 2 * i, &slot, 2);
        if (timingWrapper) {
            const WORD wrapperType = kAskTimingWrapperType;
            const int packetLength = static_cast<int>(p.size());
            std::memcpy(out + at, &wrapperType, 2);
            std::memcpy(out + at + 4, &packetLength, 4);
            std::memcpy(out + at + 8, &tickCount, 4);
            at += kAskTimingWrapperSize;
        }
        std::memcpy(out + at, p.data(), p.size());
        at += p.size();
    }
    return container;
}
