#pragma once
// The account service's text records (packet type 0x0C0A). Requests and answers carry one text
// table (fields separated by the byte 0x01: column count, row count, the column names, then the
// values row by row) behind a 19-byte packet head; an answer also carries a 16-byte transport head
// whose check word must hold, and may start with "2003" and the length of the rest. The codec holds
// no state.
#include "common/store/store_services.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstdint>
#include <map>
#include <vector>

constexpr size_t ACCOUNT_TCP_HEAD_SIZE = 16;
constexpr size_t ACCOUNT_PACKET_HEAD_SIZE = 19;
// Where the text of a verification answer starts, counted from its packet head.
constexpr size_t ACCOUNT_VERIFY_HEAD_SIZE = 547;

constexpr WORD kAccountServiceRecordType = 0x0C0A;
constexpr short kAccountVerifyFunction = -30000;
// The size of the request record's head in front of the packet.
constexpr size_t kAccountAskHeadSize = 24;

#pragma pack(push, 1)
struct AccountPacketHead {
    BYTE lead;
    BYTE direction;
    WORD fixedWord;
    short function;
    DWORD fixedLong;
    BYTE reserved;
    DWORD textLength;
    LONG errorNumber;
};
static_assert(sizeof(AccountPacketHead) == ACCOUNT_PACKET_HEAD_SIZE);

struct AccountTcpHead {
    DWORD unexamined;
    DWORD packetLength; // network byte order
    DWORD checkWord;
    DWORD checksum;
    DWORD GetPacketLength() const;
};
static_assert(sizeof(AccountTcpHead) == ACCOUNT_TCP_HEAD_SIZE);
#pragma pack(pop)

// The check of a transport head: the words at 4 and 8 as they lie in memory, the first rotated left
// by 19 bits, the second by 25, joined by exclusive or.
uint32_t AccountHeadChecksum(uint32_t word4, uint32_t word8);

// Each column name of a decoded table and its values, one per row in row order.
using AccountFieldMap = std::map<CString, std::vector<CString>>;

// The request record of a template ("," between fields, "\r\n" for the reader only, %s %d %c where
// the values go) and its values, in a buffer sized to it; the record's length, or 0 (nothing built)
// when there are no values or fewer conversions than values.
int BuildAccountRequest(const CStringArray& values, const CString& strTemplate, PacketBuffer& buffer,
                        DWORD requester, short function);

// Checks and decodes the account data of an answer (length bytes, all of them received): 0, a
// negative code with strError set as the failure says, or the service's own error number with its
// "error_info" as the text. The map may be partly filled on failure; free it either way.
int ParseAccountReply(AccountFieldMap& fields, const BYTE* data, DWORD length, CString& strError);
// Decodes one text table into the map: 0, -1 or -99.
int ParseAccountTable(AccountFieldMap& fields, const CString& strText, CString& strError);
void FreeAccountFields(AccountFieldMap& fields);
