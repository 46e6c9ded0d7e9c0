#pragma once
// The connect record with which a host opens a session. It is the 962-byte server record that the
// main program keeps per channel; the library reads the fields that the stored form keeps inside
// its reserved bytes through the accessors below.
#include "common/config/server_record.h"
#include "platform/base/win_types.h"

#include <string>

using ConnectRecord = ServerRecord;

// Byte offsets of the fields the library reads beyond the named members of ServerRecord.
constexpr size_t kConnectLoginDataLengthOffset = 490;
constexpr size_t kConnectLoginDataOffset = 492;
constexpr size_t kConnectServerKindOffset = 496;
constexpr size_t kConnectTagNumberOffset = 498;
constexpr size_t kConnectFlagsAllOffset = 502;

// The user name with which a connect test stays connected.
constexpr char kConnectTestKeepUser[] = "&&&NODISCONNECT&&&";

// Connect flags the library acts on.
constexpr DWORD kConnectReportUpAtOnce = 0x2;
constexpr DWORD kConnectNoHostNotify = 0x4;
constexpr DWORD kConnectTextMode = 0x10;
constexpr DWORD kConnectAccountRecord = 0x1;
constexpr DWORD kConnectQueryMode = 0x200;
constexpr DWORD kConnectTest = 0x400; // connect, report and close again
constexpr DWORD kConnectOwnAccount = 0x800;
constexpr DWORD kConnectNeverCompress = 0x2000;
constexpr DWORD kConnectExpandPackets = 0x4000;
constexpr DWORD kConnectBareSessionMessage = 0x8000;
constexpr DWORD kConnectTagNumber = 0x10000;
constexpr DWORD kConnectRawReceive = 0x20000;

// The window the host wants the session's notices in; the record keeps its handle in 32 bits.
HWND ConnectNotifyWindow(const ConnectRecord& record);
short ConnectLoginDataLength(const ConnectRecord& record);
// The caller's login data: the field holds a pointer token.
const BYTE* ConnectLoginData(const ConnectRecord& record);
short ConnectServerKindPart(const ConnectRecord& record);
LONG ConnectTagNumber(const ConnectRecord& record);
DWORD ConnectFlagsAll(const ConnectRecord& record);

// The session flags: flagsLow as the low half, the high half of flagsAll as the high half.
DWORD ConnectFlags(const ConnectRecord& record);
// The session's server kind: the signed 16-bit part widened, OR the kind in the high field.
DWORD ConnectServerKind(const ConnectRecord& record);
// The kind as notifications carry it: bits 4 to 7 cleared.
DWORD NotifiedServerKind(DWORD kind);
// The text of a fixed-width character field: up to its first zero byte or its width.
std::string FieldText(const char* field, size_t width);
// The server address as a text of at most its width.
std::string ConnectAddress(const ConnectRecord& record);
