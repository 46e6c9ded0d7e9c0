#pragma once
// An answer as its receivers read it. Where an answer arrives its head (type, serial, channel,
// requester, code) is read once, and the receivers are handed the view: the head's fields and the
// packet's bounds, which every further read keeps to, so that no receiver reads past what came.
#include "common/stock/code_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <optional>

struct CommNotifyRecord;

class AnswerView {
public:
    // The bytes every answer begins with.
    static constexpr size_t kHeadSize = 16;

    // The view of the whole packet a notify record carries; none for any other record (a connection
    // event, a part of a packet) and for a packet shorter than a head.
    static std::optional<AnswerView> OfRecord(const void* record);
    // The view of the bytes; none when they are fewer than a head.
    static std::optional<AnswerView> OfBytes(const BYTE* packet, size_t length);

    WORD Type() const { return m_type; }
    BYTE Serial() const { return m_serial; }
    BYTE Channel() const { return m_channel; }
    // The requester id the request carried (some local-store answers carry a kind or a window here).
    DWORD Requester() const { return m_requester; }
    const CodeInfo& Code() const { return m_code; }

    // The whole packet, head first.
    const BYTE* Data() const { return m_data; }
    int Length() const { return static_cast<int>(m_length); }
    size_t BodySize() const { return m_length - kHeadSize; }
    // The notify record the answer came in, for the readers that take the record itself; null for a
    // view of bare bytes.
    const CommNotifyRecord* Record() const { return m_record; }

    // The whole packet with its end, and the record of size bytes at the offset, cut where the packet
    // ends.
    BoundedBytes Bytes() const { return BoundedBytes(m_data, m_length); }
    BoundedBytes Part(size_t offset, size_t size) const { return Bytes().Part(offset, size); }
    // The field at the byte offset from the packet's start; none when it would pass the end.
    template <typename T> std::optional<T> Read(size_t offset) const {
        return ReadFieldWithin<T>(m_data, m_length, offset);
    }
    // Whether count records of size bytes each, from the byte offset on, lie within the packet; a
    // negative count never does.
    bool Holds(size_t offset, long long count, size_t size) const;
    // Hands each the body (what follows the code) of every entry for the code in a list of count
    // entries of entrySize bytes from the byte offset, until an entry the packet cuts short or each
    // answers false.
    template <typename Each>
    void ForEachEntryOfCode(size_t offset, long long count, size_t entrySize, const CodeInfo& code,
                            Each each) const {
        for (long long i = 0; i < count; ++i) {
            const BoundedBytes entry = Part(offset + static_cast<size_t>(i) * entrySize, entrySize);
            if (!entry.Holds(0, entrySize))
                return;
            if (entry.Field<CodeInfo>(0) == code &&
                !each(entry.Part(sizeof(CodeInfo), entrySize - sizeof(CodeInfo))))
                return;
        }
    }

private:
    AnswerView(const BYTE* data, size_t length);

    const CommNotifyRecord* m_record = nullptr;
    const BYTE* m_data;
    size_t m_length;
    WORD m_type;
    BYTE m_serial;
    BYTE m_channel;
    DWORD m_requester;
    CodeInfo m_code;
};
