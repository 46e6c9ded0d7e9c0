#pragma once
// The command records exchanged with the trading container window through "Kwemtor". A record is
// sent with wParam equal to its length in bytes; the sender owns it for the length of the call. An
// address carried in the 32-bit argument is a pointer token (platform/base/pointer_token.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct KwemtorRecordHeader {
    DWORD command;
    DWORD argument; // a value, a length or a pointer token
};
static_assert(sizeof(KwemtorRecordHeader) == 8);

struct KwemtorServerEntry {
    char name[128];
    char address[128];
    DWORD port;
    BYTE flag;
};
static_assert(sizeof(KwemtorServerEntry) == 261);

struct KwemtorProxyEntry {
    char name[128];
    BYTE flag;
    char address[128];
    DWORD port;
    char userName[64];
    char password[64];
    BYTE secondPrefix; // 1 for a proxy named "代理1-", 0 for "代理0-"
};
static_assert(sizeof(KwemtorProxyEntry) == 390);

// Commands 36 and 48 (51 reads only the argument). The texts are zero-padded and need not end in 0.
struct KwemtorLoginRecord {
    KwemtorRecordHeader header;
    char text[10];
    char account[20];
    char accountSecond[20];
};
static_assert(sizeof(KwemtorLoginRecord) == 58);
#pragma pack(pop)

inline constexpr DWORD kKwemtorAskServerList = 32;
inline constexpr DWORD kKwemtorSendServerList = 33;
inline constexpr DWORD kKwemtorSavedServerList = 49;

// The server list of commands 32, 33 and 49, unpacked.
struct KwemtorServerList {
    std::vector<KwemtorServerEntry> servers;
    int selectedServer = 0;
    std::vector<KwemtorProxyEntry> proxies;
    int proxyInUse = -1; // -1: none
};

// A header followed by a zero-terminated text: 9 bytes for an empty text.
std::vector<BYTE> MakeKwemtorTextRecord(DWORD command, DWORD argument, std::string_view text);
// A header followed by a block of bytes; the argument is the block's length.
std::vector<BYTE> MakeKwemtorBlockRecord(DWORD command, const void* data, size_t length);
std::vector<BYTE> MakeKwemtorServerList(DWORD command, const KwemtorServerList& list);
// The names the login manager keeps the entries under: a trading server's name after "交易-", a
// proxy's after "代理1-" or "代理0-" by its prefix byte.
std::string KwemtorStoredServerName(const KwemtorServerEntry& entry);
std::string KwemtorStoredProxyName(const KwemtorProxyEntry& entry);
// The entry's name field from a kept name without its prefix (a proxy's prefix also sets its prefix
// byte), zero-terminated and cut at a character boundary when it is too long.
void SetKwemtorServerName(KwemtorServerEntry& entry, std::string_view storedName);
void SetKwemtorProxyName(KwemtorProxyEntry& entry, std::string_view storedName);

// The server list of a record that arrived with wParam as its length; nothing when the counts or the
// indexes do not fit within it.
std::optional<KwemtorServerList> ReadKwemtorServerList(const void* record, size_t length);
// Command 35 from a whole account-service packet (type 3332) that reached the page frame: the body
// (its length in the packet's 32-bit field at 16, the bytes from 20) after a header whose argument
// is the body's length plus 8, the record's length. Nothing when the body runs past the packet.
std::optional<std::vector<BYTE>> MakeKwemtorAccountRecords(const void* packet, size_t length);

// Commands 39 and 40 from the container: {command; count; count entries of 8 bytes}, the
// instrument code in an entry's bytes 2 to 7. Nothing when the count does not fit within length.
std::optional<std::vector<std::string>> ReadKwemtorHoldings(const void* record, size_t length);

struct KwemtorLogin {
    DWORD command = 0;
    DWORD argument = 0; // for command 51 a window handle
    std::string text;
    std::string account;
    std::string accountSecond;
};
// A login record (commands 36, 48 and 51); the texts read within their widths. Nothing when the
// record is shorter than its header; a record too short for the texts (51 uses only the argument)
// gives empty texts.
std::optional<KwemtorLogin> ReadKwemtorLogin(const void* record, size_t length);

// The text of a fixed-width field: up to its first zero, never past its width.
std::string KwemtorFieldText(const char* field, size_t width);
