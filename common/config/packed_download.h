#pragma once
// "DOWNLOAD_UO_MESSAGE" 1000: a record {32-bit value; 32-bit packed length; 32-bit plain length;
// the packed bytes} that the page frame inflates into a buffer it keeps until the next one.
#include "platform/base/win_types.h"

#include <cstddef>
#include <vector>

#pragma pack(push, 1)
struct PackedDownloadHead {
    DWORD value;
    LONG packedLength;
    LONG plainLength;
};
#pragma pack(pop)
static_assert(sizeof(PackedDownloadHead) == 12);

class PackedDownloadBuffer {
public:
    // Frees the buffer kept from the previous record, then inflates this one, of which `available`
    // bytes may be read. The address of the new buffer, or 0 (and no buffer) when the lengths do
    // not fit or the bytes do not inflate to exactly the plain length.
    LRESULT Inflate(const void* record, size_t available);
    // The message form: the record vouches for its own packed length, which is only bounded by what
    // a packet may carry.
    LRESULT InflateMessage(LPARAM record);
    bool HasBuffer() const { return !m_plain.empty(); }
    size_t Size() const { return m_plain.size(); }

private:
    std::vector<BYTE> m_plain;
};
