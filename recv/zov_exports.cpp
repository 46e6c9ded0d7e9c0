// The exports of the library, the only names it shows to its host.
#include "common/controls/control_colors.h"
#include "recv/closed_record_sink.h"
#include "recv/delphi_requests.h"
#include "recv/uo_communication.h"

#define ZOV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// When the library unloads, every thread's sessions go with it, and nothing of ours may be left
// for a message loop to call into.
struct LibraryShutdown {
    // Touching the library-wide state here builds it first, so it is destroyed after this object.
    LibraryShutdown() {
        DestroyThreadCommunications();
        ReleaseClosedRecords();
    }
    ~LibraryShutdown() {
        DestroyThreadCommunications();
        ReleaseClosedRecords();
    }
} g_libraryShutdown;

} // namespace

ZOV_EXPORT int ZovCommInit(LPCSTR lpszSettingsPath, ConnectRecord* pRecord) {
    return GetThreadCommunication()->CommInit(lpszSettingsPath, pRecord);
}

ZOV_EXPORT int ZovConnect(ConnectRecord* pRecord) {
    return GetThreadCommunication()->Connect(pRecord);
}

ZOV_EXPORT int ZovIsConnect(DWORD dwHandle) {
    return GetThreadCommunication()->IsConnect(dwHandle);
}

ZOV_EXPORT int ZovDisconnect(DWORD dwHandle) {
    return GetThreadCommunication()->Disconnect(dwHandle);
}

ZOV_EXPORT int ZovSendData(DWORD dwHandle, SendDescriptor* pSend, int nLength) {
    if (pSend && pSend->dwSize != kSendDescriptorSize)
        return 0;
    return pSend
               ? GetThreadCommunication()->SendData(dwHandle, pSend->pData, static_cast<int>(pSend->dwLength))
               : GetThreadCommunication()->SendData(dwHandle, nullptr, nLength);
}

ZOV_EXPORT int ZovSendFile(DWORD dwHandle, int nValue) {
    return GetThreadCommunication()->SendFile(dwHandle, nValue);
}

ZOV_EXPORT int ZovGetLastError(int nValue1, int nValue2) {
    return GetThreadCommunication()->GetLastError(nValue1, nValue2);
}

ZOV_EXPORT int ZovGetConnectStatus(DWORD dwHandle, int nValue) {
    return GetThreadCommunication()->GetConnectStatus(dwHandle, nValue);
}

// The dialog branches answer 0 until the dialogs exist; the trace-level branch checks its handle.
ZOV_EXPORT int ZovSetCommOptions(HWND hParent, ConnectRecord* pRecord, HWND hWnd, DWORD dwFlags,
                                 ConnectRecord* pRecord2) {
    if (dwFlags & 0x300)
        return 0;
    if (!hParent && !pRecord && !pRecord2 && dwFlags != 5 && hWnd) {
        const auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(hWnd));
        return GetThreadCommunication()->Holds(handle) ? 1 : 0;
    }
    return 0;
}

ZOV_EXPORT int ZovDelphiConnect(DelphiRequest* pRequest) {
    return DelphiConnect(GetThreadCommunication(), pRequest);
}

ZOV_EXPORT void ZovSetControlColor(int nKind, ControlColorTable* pTable) {
    SetControlColorTable(nKind, pTable);
}

// The server speed test has no dialog yet; like the dialog branches above it answers 0.
ZOV_EXPORT int ZovSrvTest(LPCSTR /*serverFile*/, DWORD /*options*/, void* /*holder*/, int /*marketKind*/) {
    return 0;
}
