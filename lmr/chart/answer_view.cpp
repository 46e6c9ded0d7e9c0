/*
 * Wraps a received packet, given as bytes or inside a notify record, in a view that keeps a
 * pointer to the bytes, so the packet must outlive the view.
 */
#include "lmr/chart/answer_view.h"

#include "common/config/comm_notify_record.h"

#include <climits>
#include <cstring>

// Reads the head without checking the length, so OfBytes must have checked it first.
AnswerView::AnswerView(const BYTE* data, size_t length)
    : m_data(data), m_length(length), m_type(ReadField<WORD>(data, 0)), m_serial(data[2]), m_channel(data[3]),
      m_requester(ReadField<DWORD>(data, 4)), m_code(ReadField<CodeInfo>(data, 8)) {}

std::optional<AnswerView> AnswerView::OfBytes(const BYTE* packet, size_t length) {
    if (packet == nullptr || length < kHeadSize || length > static_cast<size_t>(INT_MAX))
        return std::nullopt;
    return AnswerView(packet, length);
}

std::optional<AnswerView> AnswerView::OfRecord(const void* record) {
    const auto* notify = static_cast<const CommNotifyRecord*>(record);
    if (notify == nullptr || notify->dwDataKind != kCommDataWholePacket)
        return std::nullopt;
    std::optional<AnswerView> view = OfBytes(static_cast<const BYTE*>(notify->pData), notify->dwDataLength);
    if (view)
        view->m_record = notify;
    return view;
}

bool AnswerView::Holds(size_t offset, long long count, size_t size) const {
    if (count < 0 || offset > m_length)
        return false;
    // Dividing the remaining bytes avoids an overflowing product: with 100 bytes, offset 20 and
    // size 8, up to 10 elements fit.
    return size == 0 || static_cast<unsigned long long>(count) <= (m_length - offset) / size;
}
