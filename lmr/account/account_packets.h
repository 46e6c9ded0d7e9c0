#pragma once
// Account-service requests on their way to the server: the request text behind the 19-byte request
// record, framed for a direct account-service connection or wrapped for a quote connection (packet
// type 0x0C0A). Each builder fills a fresh buffer, leaves every byte it does not name zero, and
// answers the bytes now in the buffer (0 when there is nothing to wrap).
#include "common/store/store_services.h"
// AccountHeadChecksum, the check of a frame head, stored at 12 by writers and recomputed by readers.
#include "lmr/tables/account_service_records.h"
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

int BuildAccountRecord(const CString& text, short functionNo, DWORD requester, PacketBuffer& buffer);
// Takes the next number of the process-wide frame sequence (0 first).
int BuildFramedPacket(const BYTE* payload, int length, PacketBuffer& buffer);
int BuildQuoteChannelPacket(const BYTE* payload, int length, PacketBuffer& buffer, DWORD requester);
int BuildQuoteChannelText(const CString& text, PacketBuffer& buffer, DWORD requester);
// Stores mark, length and sequence in network order (as given when inNetworkOrder is set), then the
// check of the two stored words.
void SetFrameHeader(BYTE* header, DWORD mark, DWORD totalLength, DWORD sequence, bool inNetworkOrder);
