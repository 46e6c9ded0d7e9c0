#include "lmr/chart/framework/answer_view.h"

#include "common/config/comm_notify_record.h"

#include <climits>
#include <cstring>

AnswerView::AnswerView(const BYTE* data, size_t length)
    : m_data(data), m_length(length), m_type(ReadFieldWithin<WORD>(data, length, 0).value_or(0)),
      m_serial(ReadFieldWithin<BYTE>(data, length, 2).value_or(0)),
      m_channel(ReadFieldWithin<BYTE>(data, length, 3).value_or(0)),
      m_requester(ReadFieldWithin<DWORD>(data, length, 4).value_or(0)),
      m_code(ReadFieldWithin<CodeInfo>(data, length, 8).value_or(CodeInfo{})) {}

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
    return size == 0 || static_cast<unsigned long long>(count) <= (m_length - offset) / size;
}
