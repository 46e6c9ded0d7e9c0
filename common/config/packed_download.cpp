#include "common/config/packed_download.h"

#include "common/config/packet_body_codec.h"

#include <cstring>

LRESULT PackedDownloadBuffer::Inflate(const void* record, size_t available) {
    m_plain.clear();
    m_plain.shrink_to_fit();
    if (!record || available < sizeof(PackedDownloadHead))
        return 0;
    PackedDownloadHead head;
    std::memcpy(&head, record, sizeof head);
    if (head.packedLength <= 0 || static_cast<size_t>(head.packedLength) > available - sizeof head)
        return 0;
    auto plain = InflateExactly(static_cast<const BYTE*>(record) + sizeof head,
                                static_cast<size_t>(head.packedLength), head.plainLength);
    if (!plain)
        return 0;
    m_plain = std::move(*plain);
    return reinterpret_cast<LRESULT>(m_plain.data());
}

LRESULT PackedDownloadBuffer::InflateMessage(LPARAM record) {
    if (!record)
        return Inflate(nullptr, 0);
    PackedDownloadHead head;
    std::memcpy(&head, reinterpret_cast<const void*>(record), sizeof head);
    if (head.packedLength <= 0 || head.packedLength >= kPacketLengthLimit)
        return Inflate(nullptr, 0);
    return Inflate(reinterpret_cast<const void*>(record),
                   sizeof head + static_cast<size_t>(head.packedLength));
}
