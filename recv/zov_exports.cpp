// The exports of the library, the only names it shows to its host.
#include "common/config/api_communication.h"
#include "common/controls/control_colors.h"
#include "recv/closed_record_sink.h"
#include "recv/delphi_requests.h"
#include "recv/in_process_binding.h"
#include "recv/srv_test_dialog.h"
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

ZOV_EXPORT int ZovSetCommOptions(HWND hRequest, ConnectRecord* pTitle, HWND hThird, DWORD dwFlags,
                                 ConnectRecord* pRecord) {
    return GetThreadCommunication()->SetCommOptions(hRequest, reinterpret_cast<LPCSTR>(pTitle), hThird, dwFlags,
                                                    pRecord);
}

ZOV_EXPORT int ZovDelphiConnect(DelphiRequest* pRequest) {
    return DelphiConnect(GetThreadCommunication(), pRequest);
}

ZOV_EXPORT void ZovSetControlColor(int nKind, ControlColorTable* pTable) {
    SetControlColorTable(nKind, pTable);
}

ZOV_EXPORT int ZovSrvTest(LPCSTR lpszServerFile, DWORD dwOptions, HWND* pHolder, int nMarketKind) {
    return RunServerSpeedTest(nullptr, lpszServerFile, static_cast<int>(dwOptions), pHolder, nMarketKind);
}

void UseOwnExportsForChannels() {
    static const CommLibraryExports own{
        ZovCommInit,
        ZovConnect,
        ZovIsConnect,
        ZovDisconnect,
        ZovSendData,
        ZovSendFile,
        ZovGetLastError,
        ZovSetCommOptions,
        [](int nKind, void* pTable) { ZovSetControlColor(nKind, static_cast<ControlColorTable*>(pTable)); },
        ZovGetConnectStatus,
    };
    SetInProcessCommLibrary(&own);
}
