/*
 * Keeps one process-wide handle to the local store and sends requests and received answers through
 * it. Both senders go through SendLocalRecord, which gets the handle from GetLocalDataHandle, so
 * the first send opens the connection and a later one reopens it if it was lost. The payload isn't
 * copied into the record, which carries a token for its address.
 */
#include "lmr/frame/local_data_connection.h"

#include "common/config/server_record.h"
#include "common/store/store_answer.h"
#include "common/store/uo_disk_communication.h"
#include "platform/base/pointer_token.h"
#include "platform/base/resting_state.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

#include <cstring>
#include <string>

namespace {
DWORD g_localDataHandle = 0;

#pragma pack(push, 1)
// Packed to 2 + 4 * 4 = 18 bytes; default alignment would pad after operation and break the size
// check below.
struct LocalStoreRecord {
    WORD operation;
    DWORD value;
    DWORD length;
    DWORD bytesToken;
    DWORD last;
};
#pragma pack(pop)
static_assert(sizeof(LocalStoreRecord) == kStoreRecordSize);

int SendLocalRecord(WORD operation, DWORD value, const BYTE* bytes, int length, DWORD last, HWND window) {
    const DWORD handle = GetLocalDataHandle(window);
    if (handle == 0 || bytes == nullptr || length <= 0)
        return 0;
    const DWORD token = platform::PointerToken(const_cast<BYTE*>(bytes));
    const LocalStoreRecord record{operation, value, static_cast<DWORD>(length), token, last};
    const int result = GetUODiskCommunication().SendData(handle, &record, 4);
    // The token lives only for this call, so the bytes must be resolved before SendData returns.
    platform::ReleasePointerToken(token);
    return result;
}
} // namespace

DWORD GetLocalDataHandle(HWND fallbackWindow) {
    if (g_localDataHandle != 0 && GetUODiskCommunication().IsConnect(g_localDataHandle))
        return g_localDataHandle;
    // Cleared before the early return below, so IsLocalDataHandle no longer matches a lost
    // connection.
    g_localDataHandle = 0;
    CWnd* main = AfxGetMainWnd();
    HWND window = main != nullptr && main->m_hWnd != nullptr ? main->m_hWnd : fallbackWindow;
    if (window == nullptr)
        return 0;
    ServerRecord record;
    ClearServerRecord(record);
    record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(window));
    // Connect reports the handle through the token. If it writes nothing, 0 is stored and the next
    // call tries again.
    DWORD handle = 0;
    const DWORD handleToken = platform::PointerToken(&handle);
    record.dwHandleAddress = handleToken;
    GetUODiskCommunication().Connect(&record);
    platform::ReleasePointerToken(handleToken);
    g_localDataHandle = handle;
    return g_localDataHandle;
}

BOOL IsLocalDataHandle(DWORD handle) {
    // Without the zero test, a handle of 0 would match while no connection is open.
    return handle != 0 && handle == g_localDataHandle;
}

int AskLocalStore(const BYTE* request, int length, int readLocal, HWND fallbackWindow) {
    return SendLocalRecord(kSendRequestWithFlag, 0, request, length, static_cast<DWORD>(readLocal),
                           fallbackWindow);
}

int FileAnswerInLocalStore(const BYTE* answer, int length, DWORD dateKey, HWND fallbackWindow) {
    // The date key travels in value, and the length is repeated in last.
    return SendLocalRecord(kSendStoreRecord, dateKey, answer, length, static_cast<DWORD>(length),
                           fallbackWindow);
}

void ResetLocalDataConnection() {
    if (g_localDataHandle != 0)
        GetUODiskCommunication().ReleaseConnection(g_localDataHandle);
    g_localDataHandle = 0;
}

namespace {

// The program opens the connection once, for its main window, and keeps it.
const platform::RestingState kLocalDataConnectionState(
    "local data connection", [] { return g_localDataHandle != 0 ? std::string("open") : std::string(); },
    ResetLocalDataConnection);

} // namespace
