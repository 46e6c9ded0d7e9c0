#pragma once
// The dial-up functions as the library calls them, with the records they exchange. The functions
// are bound at run time (common/config dial_library); while they are not, every call here answers
// "not bound" and dial-up is off.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

constexpr int kMaxDialRecords = 10;
// The dial-event message with which the dial function reports progress.
constexpr UINT kDialEventMessage = 0xCCCD;
constexpr DWORD kDialStateConnected = 0x2000;
constexpr DWORD kDialStateDisconnected = 0x2001;
// The result of a call while the functions are not bound.
constexpr DWORD kDialNotBound = 0xFFFFFFFF;

// A phone-book entry: size, name, flags, phone-book path.
struct DialEntryName {
    DWORD dwSize;
    char szEntryName[257];
    DWORD dwFlags;
    char szPhonebook[261];
};
static_assert(sizeof(DialEntryName) == 532);

// An active dial-up connection.
struct DialConnection {
    DWORD dwSize;
    DWORD hConnection;
    char szEntryName[257];
    char szDeviceType[17];
    char szDeviceName[129];
    char szPhonebook[261];
    DWORD dwSubEntry;
    BYTE reserved[44];
};
static_assert(sizeof(DialConnection) == 720);

struct DialConnectStatus {
    DWORD dwSize;
    DWORD dwState;
    DWORD dwError;
    char szDeviceType[17];
    char szDeviceName[129];
    char szPhoneNumber[129];
    BYTE reserved[45];
};
static_assert(sizeof(DialConnectStatus) == 332);

struct DialParams {
    DWORD dwSize;
    char szEntryName[257];
    char szPhoneNumber[129];
    char szCallbackNumber[129];
    char szUserName[257];
    char szPassword[257];
    char szDomain[16];
    BYTE reserved[15];
};
static_assert(sizeof(DialParams) == 1064);

// The notification function of a dial: the dial-event message, the connection state, the error.
using DialNotifier = void (*)(UINT message, DWORD state, DWORD error);

using DialEnumEntriesFunction = DWORD (*)(LPCSTR reserved, LPCSTR phonebook, DialEntryName* entries, DWORD* bytes,
                                          DWORD* count);
using DialGetEntryParamsFunction = DWORD (*)(LPCSTR phonebook, DialParams* params, BOOL* passwordStored);
using DialSetEntryParamsFunction = DWORD (*)(LPCSTR phonebook, DialParams* params, BOOL removePassword);
using DialFunctionType = DWORD (*)(void* extensions, LPCSTR phonebook, DialParams* params, DWORD notifierType,
                                   DialNotifier notifier, DWORD* connection);
using DialHangUpFunction = DWORD (*)(DWORD connection);
using DialErrorStringFunction = DWORD (*)(UINT error, LPSTR text, DWORD size);
using DialEnumConnectionsFunction = DWORD (*)(DialConnection* connections, DWORD* bytes, DWORD* count);
using DialConnectStatusFunction = DWORD (*)(DWORD connection, DialConnectStatus* status);

bool DialFunctionsBound();
// The entries of the default phone book (at most kMaxDialRecords); the count read.
DWORD EnumDialEntries(DialEntryName (&entries)[kMaxDialRecords]);
DWORD EnumDialConnections(DialConnection (&connections)[kMaxDialRecords]);
DWORD GetDialConnectStatus(DWORD connection, DialConnectStatus& status);
DWORD GetDialEntryParams(DialParams& params, BOOL& passwordStored);
DWORD SetDialEntryParams(DialParams& params, BOOL removePassword);
DWORD StartDial(DialParams& params, DialNotifier notifier, DWORD* connection);
DWORD HangUpDial(DWORD connection);
// The platform's text for a dial error; empty when it has none.
CString DialErrorText(UINT error);
