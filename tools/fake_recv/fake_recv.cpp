// The fake communication library. Its behaviour is scripted through FakeRecvSet, and every call is
// written to a log that FakeRecvCalls returns, so a test sees exactly what reached the library.
#include "common/config/api_communication.h"
#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "platform/base/byte_fields.h"
#include "platform/base/pointer_token.h"
#include "platform/window/message_api.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>

// C linkage keeps each exported name unmangled, so it can be looked up by its plain name, and
// default visibility exports it even from a module built with hidden symbols.
#define FAKE_RECV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Offsets in the connect record that a connect reads.
constexpr size_t kUserOffset = 193;
constexpr size_t kPortOffset = 338;
// The three DWORD fields at 342, 346 and 354 do not lie on multiples of four, so they are read by
// offset through ReadField, not through a DWORD pointer into the record.
constexpr size_t kNotifyWindowOffset = 342;
constexpr size_t kHandleSlotOffset = 346;
constexpr size_t kKindOffset = 354;
constexpr size_t kAddressOffset = 834;
constexpr size_t kTextWidth = 64;
constexpr size_t kAddressWidth = 128;

constexpr char kPacket[] = "fake packet";

// Shared by all exports and guarded by its mutex, which is not recursive: logCall, scripted and
// holds each lock it themselves, so none of them may be called while it is held.
struct FakeState {
    std::mutex mutex;
    std::map<std::string, int> script{{"init", 1}, {"connect", 1}, {"send", 1}, {"probe", 1}, {"status", 0}};
    // A disconnected handle stays here as false; one that is absent was never given out or was
    // erased by ZovSendFile.
    std::map<DWORD, bool> connections; // handle -> connected
    // Handles are logged in decimal: the first connection, 0x101, shows as 257 and the next as
    // 258. A refused connect uses up no number.
    DWORD nextHandle = 0x101;
    std::string calls;
};

// An object rather than a leaked allocation: the tests unload the module, and its state goes with it.
FakeState& state() {
    static FakeState fake;
    return fake;
}

void logCall(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats before taking the lock. A line longer than 511 characters is cut, yet still ends with
// its newline, so the log keeps one entry per line as long as the arguments hold no newline.
void logCall(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    std::lock_guard lock(state().mutex);
    state().calls += line;
    state().calls += '\n';
}

// A key nobody has set reads as 0, since the map's operator[] inserts it with that value.
int scripted(const char* key) {
    std::lock_guard lock(state().mutex);
    return state().script[key];
}

// Reads at most width bytes, so a field filled to its end without a terminator does not run into
// the next one.
std::string textAt(const ServerRecord* record, size_t offset, size_t width) {
    const char* text = reinterpret_cast<const char*>(record) + offset;
    return std::string(text, strnlen(text, width));
}

// The record lives on this stack frame. SendMessage returns only once the window has handled it,
// so the receiver must copy what it wants to keep.
void notify(HWND window, DWORD handle, DWORD type, DWORD kind, const void* data, DWORD length) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwHandle = handle;
    record.dwType = type;
    record.dwServerKind = kind;
    record.dwDataKind = data ? kCommDataWholePacket : 0;
    record.dwDataLength = length;
    record.pData = data;
    SendMessage(window, messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

// Tells an unknown handle (false) from a known but disconnected one (true, with connected set to
// false). For an unknown handle the output is left untouched, so callers initialise it.
bool holds(DWORD handle, bool* connected = nullptr) {
    std::lock_guard lock(state().mutex);
    auto it = state().connections.find(handle);
    if (it == state().connections.end())
        return false;
    if (connected)
        *connected = it->second;
    return true;
}

} // namespace

FAKE_RECV_EXPORT void FakeRecvSet(const char* key, int value) {
    std::lock_guard lock(state().mutex);
    state().script[key] = value;
}

// Valid until the next call into the module.
FAKE_RECV_EXPORT const char* FakeRecvCalls() {
    std::lock_guard lock(state().mutex);
    return state().calls.c_str();
}

// The result is only reported: ZovConnect does not ask whether init succeeded.
FAKE_RECV_EXPORT int ZovCommInit(LPCSTR lpszSettingsPath, ServerRecord* pServer) {
    logCall("ZovCommInit %s %p", lpszSettingsPath ? lpszSettingsPath : "(null)", static_cast<void*>(pServer));
    return scripted("init");
}

// Stores 0 in the caller's handle slot, then the new handle, and reports the connection and one
// packet to the record's window.
FAKE_RECV_EXPORT int ZovConnect(ServerRecord* pServer) {
    // A null record returns before anything is logged.
    if (!pServer)
        return 0;
    auto* slot =
        static_cast<DWORD*>(platform::PointerFromToken(ReadField<DWORD>(pServer, kHandleSlotOffset)));
    std::string address = textAt(pServer, kAddressOffset, kAddressWidth);
    WORD port = ReadField<WORD>(pServer, kPortOffset);
    logCall("ZovConnect %s:%u %s", address.c_str(), port, textAt(pServer, kUserOffset, kTextWidth).c_str());
    // Cleared ahead of the refusals below, so a failed connect leaves 0 in the slot and not an
    // earlier handle.
    if (slot)
        *slot = 0;
    if (address.empty() || port == 0 || !scripted("connect"))
        return 0;
    DWORD handle;
    {
        // The lock ends with this block, before the notifications: a window procedure that calls
        // back into these exports from its handler would otherwise deadlock.
        std::lock_guard lock(state().mutex);
        handle = state().nextHandle++;
        state().connections[handle] = true;
    }
    // Filled before the window is told, so its handler already finds the handle in the slot.
    if (slot)
        *slot = handle;
    auto window =
        reinterpret_cast<HWND>(static_cast<uintptr_t>(ReadField<DWORD>(pServer, kNotifyWindowOffset)));
    if (window) {
        DWORD kind = ReadField<DWORD>(pServer, kKindOffset);
        notify(window, handle, kCommNotifyConnected, kind, nullptr, 0);
        // The length counts the terminating zero: 12 bytes for the 11 characters.
        notify(window, handle, kCommNotifyData, kind, kPacket, sizeof(kPacket));
    }
    return 1;
}

FAKE_RECV_EXPORT int ZovIsConnect(DWORD dwHandle) {
    logCall("ZovIsConnect %u", dwHandle);
    bool connected = false;
    return holds(dwHandle, &connected) && connected ? 1 : 0;
}

FAKE_RECV_EXPORT int ZovDisconnect(DWORD dwHandle) {
    logCall("ZovDisconnect %u", dwHandle);
    std::lock_guard lock(state().mutex);
    auto it = state().connections.find(dwHandle);
    if (it == state().connections.end())
        return 0;
    // The entry is kept, so a second disconnect also answers 1 and the handle still counts as
    // known to ZovSendData and ZovGetConnectStatus.
    it->second = false;
    return 1;
}

// Checks the send record's size field; a record without data and length -1 is a probe.
FAKE_RECV_EXPORT int ZovSendData(DWORD dwHandle, SendDescriptor* pSend, int nLength) {
    bool connected = false;
    // The size is checked before any other field of the record is read. A known but disconnected
    // handle passes here and is logged like a live one; only the result is 0.
    if (!pSend || pSend->dwSize != kSendDescriptorSize || !holds(dwHandle, &connected)) {
        logCall("ZovSendData %u refused", dwHandle);
        return 0;
    }
    if (!pSend->pData && pSend->dwLength == static_cast<DWORD>(-1)) {
        logCall("ZovSendData %u probe", dwHandle);
        return connected && scripted("probe") ? 1 : 0;
    }
    std::string bytes(static_cast<const char*>(pSend->pData), pSend->pData ? pSend->dwLength : 0);
    // The text is logged up to its first zero byte, and the number after it is the caller's
    // nLength, not the record's dwLength.
    logCall("ZovSendData %u %s %d", dwHandle, bytes.c_str(), nLength);
    return connected && scripted("send") ? 1 : 0;
}

FAKE_RECV_EXPORT int ZovSendFile(DWORD dwHandle, int nValue) {
    logCall("ZovSendFile %u %d", dwHandle, nValue);
    std::lock_guard lock(state().mutex);
    // Forgets the handle altogether, connected or not: afterwards ZovDisconnect answers 0,
    // ZovSendData refuses it and a second ZovSendFile answers 0.
    return state().connections.erase(dwHandle) ? 1 : 0;
}

FAKE_RECV_EXPORT int ZovGetLastError(int nValue1, int nValue2) {
    logCall("ZovGetLastError %d %d", nValue1, nValue2);
    return 1;
}

FAKE_RECV_EXPORT int ZovSetCommOptions(HWND hParent, ServerRecord* pServer, HWND hWnd, DWORD dwFlags,
                                       ServerRecord* pServer2) {
    logCall("ZovSetCommOptions %p %p %p %u %p", static_cast<void*>(hParent), static_cast<void*>(pServer),
            static_cast<void*>(hWnd), dwFlags, static_cast<void*>(pServer2));
    return 1;
}

FAKE_RECV_EXPORT void ZovSetControlColor(int nValue, void* pColourTable) {
    logCall("ZovSetControlColor %d %p", nValue, pColourTable);
}

#ifndef FAKE_RECV_WITHOUT_CONNECT_STATUS
// Unknown handles give -1, whatever the script says; known ones, even disconnected, give the
// scripted value, 0 unless set. Defining FAKE_RECV_WITHOUT_CONNECT_STATUS builds a module in which
// a lookup of this name fails.
FAKE_RECV_EXPORT int ZovGetConnectStatus(DWORD dwHandle, int nValue) {
    logCall("ZovGetConnectStatus %u %d", dwHandle, nValue);
    return holds(dwHandle) ? scripted("status") : -1;
}
#endif

// The exports must keep the signatures the binding calls them with.
static_assert(std::is_same_v<decltype(&ZovCommInit), ZovCommInitProc>);
static_assert(std::is_same_v<decltype(&ZovConnect), ZovConnectProc>);
static_assert(std::is_same_v<decltype(&ZovIsConnect), ZovIsConnectProc>);
static_assert(std::is_same_v<decltype(&ZovDisconnect), ZovDisconnectProc>);
static_assert(std::is_same_v<decltype(&ZovSendData), ZovSendDataProc>);
static_assert(std::is_same_v<decltype(&ZovSendFile), ZovSendFileProc>);
static_assert(std::is_same_v<decltype(&ZovGetLastError), ZovGetLastErrorProc>);
static_assert(std::is_same_v<decltype(&ZovSetCommOptions), ZovSetCommOptionsProc>);
static_assert(std::is_same_v<decltype(&ZovSetControlColor), ZovSetControlColorProc>);
