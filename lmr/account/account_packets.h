#pragma once
// Account-service requests on their way to the server: the request text behind the 19-byte request
// record, framed for a direct account-service connection or wrapped for a quote connection (packet
// type 0x0C0A). Each builder fills a fresh buffer, leaves every byte it does not name zero, and
// answers the bytes now in the buffer (0 when there is nothing to wrap).
#include "common/store/store_services.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstdint>

namespace account_packet {
inline constexpr size_t kRecordHeadSize = 19;
inline constexpr size_t kFrameHeadSize = 16;
inline constexpr DWORD kFrameMark = 0xAF822574;
inline constexpr WORD kQuoteChannelType = 0x0C0A;
inline constexpr size_t kQuoteChannelHeadSize = 24;
inline constexpr size_t kQuoteChannelTextHeadSize = 30;
inline constexpr WORD kTextWrapperMark = 1974;
} // namespace account_packet

// The check of a frame head: the words at 4 and 8 as they lie in memory, the first rotated left by
// 19 bits, the second by 25, joined by exclusive or. Writers store it at 12; readers recompute it.
uint32_t AccountHeadChecksum(uint32_t word4, uint32_t word8);

int BuildAccountRecord(const CString& text, short functionNo, DWORD requester, PacketBuffer& buffer);
// Takes the next number of the process-wide frame sequence (0 first).
int BuildFramedPacket(const BYTE* payload, int length, PacketBuffer& buffer);
int BuildQuoteChannelPacket(const BYTE* payload, int length, PacketBuffer& buffer, DWORD requester);
int BuildQuoteChannelText(const CString& text, PacketBuffer& buffer, DWORD requester);
// Stores mark, length and sequence in network order (as given when inNetworkOrder is set), then the
// check of the two stored words.
void SetFrameHeader(BYTE* header, DWORD mark, DWORD totalLength, DWORD sequence, bool inNetworkOrder);
