#include "common/config/api_communication.h"

#include "common/config/force_exit.h"
#include "platform/base/kept_for_process.h"
#include "platform/base/modules.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"

#include <mutex>

namespace {

constexpr int kMaxSettingLength = MAX_PATH - 1;

// Shared by every instance: one module, one set of addresses, the host's choice of folder and name.
struct CommLibrary {
    std::mutex mutex;
    HMODULE hModule = nullptr;
    CString folder;
    CString name;
    CString currentName;
    const CommLibraryExports* inProcess = nullptr;
    // The addresses the calls go through: the library's exports, or the in-process ones.
    CommLibraryExports procs{};
};

platform::KeptForProcess<CommLibrary> sharedLibrary;

CommLibrary& library() { return sharedLibrary.Get(); }

// The binding and the host's choices hold for the life of the program.
const platform::RestingState kCommLibraryState(
    "communication library",
    [] {
        if (!sharedLibrary.IfMade())
            return std::string();
        CommLibrary& lib = library();
        std::lock_guard lock(lib.mutex);
        return lib.hModule || lib.inProcess || !lib.folder.IsEmpty() || !lib.name.IsEmpty() ||
                       (!lib.currentName.IsEmpty() && GetModuleHandle(lib.currentName))
                   ? std::string("bound, or its folder or name chosen")
                   : std::string();
    },
    [] {
        if (!sharedLibrary.IfMade())
            return;
        CommLibrary& lib = library();
        std::lock_guard lock(lib.mutex);
        // Every instance loaded the library and only the first to go released it: release the rest.
        if (!lib.currentName.IsEmpty())
            while (HMODULE module = GetModuleHandle(lib.currentName))
                FreeLibrary(module);
        lib.hModule = nullptr;
        lib.folder.Empty();
        lib.name.Empty();
        lib.currentName.Empty();
        lib.inProcess = nullptr;
        lib.procs = {};
    });

template <typename Proc> void bind(HMODULE module, LPCSTR name, Proc& address) {
    address = reinterpret_cast<Proc>(GetProcAddress(module, name));
}

// The full path of the library: always a path, so the loader never searches for it.
CString libraryPath(const CString& folder, const CString& name) {
    if (folder.IsEmpty())
        return name;
    CString path = folder;
    if (path.Right(1) != "\\" && path.Right(1) != "/")
        path += "\\";
    return path + name;
}

} // namespace

CApiCommunication::CApiCommunication() {
    CommLibrary& lib = library();
    std::unique_lock lock(lib.mutex);
    lib.currentName = lib.name.IsEmpty() ? CString("Recv.dll") : lib.name;
    if (const CommLibraryExports* own = lib.inProcess) {
        lib.procs = *own;
        return;
    }
    HMODULE module = LoadLibrary(libraryPath(lib.folder, lib.currentName));
    if (!module) {
        lock.unlock();
        ForceExitProcess();
        return;
    }
    lib.hModule = module;
    bind(module, "ZovCommInit", lib.procs.commInit);
    bind(module, "ZovConnect", lib.procs.connect);
    bind(module, "ZovIsConnect", lib.procs.isConnect);
    bind(module, "ZovDisconnect", lib.procs.disconnect);
    bind(module, "ZovSendData", lib.procs.sendData);
    bind(module, "ZovSendFile", lib.procs.sendFile);
    bind(module, "ZovGetLastError", lib.procs.getLastError);
    bind(module, "ZovSetCommOptions", lib.procs.setCommOptions);
    bind(module, "ZovSetControlColor", lib.procs.setControlColor);
    bind(module, "ZovGetConnectStatus", lib.procs.getConnectStatus);
}

CApiCommunication::~CApiCommunication() {
    CommLibrary& lib = library();
    std::lock_guard lock(lib.mutex);
    if (lib.hModule) {
        FreeLibrary(lib.hModule);
        lib.hModule = nullptr;
    }
}

int CApiCommunication::ZovCommInit(LPCSTR lpszSettingsPath, ServerRecord* pServer) {
    auto proc = library().procs.commInit;
    return proc ? proc(lpszSettingsPath, pServer) : 0;
}

int CApiCommunication::ZovConnect(ServerRecord* pServer) {
    auto proc = library().procs.connect;
    return proc ? proc(pServer) : 0;
}

int CApiCommunication::ZovIsConnect(DWORD dwHandle) {
    auto proc = library().procs.isConnect;
    return proc ? proc(dwHandle) : 0;
}

int CApiCommunication::ZovDisconnect(DWORD dwHandle) {
    auto proc = library().procs.disconnect;
    return proc ? proc(dwHandle) : 0;
}

int CApiCommunication::ZovSendData(DWORD dwHandle, SendDescriptor* pSend, int nLength) {
    auto proc = library().procs.sendData;
    return proc ? proc(dwHandle, pSend, nLength) : 0;
}

int CApiCommunication::ZovSendFile(DWORD dwHandle, int nValue) {
    auto proc = library().procs.sendFile;
    return proc ? proc(dwHandle, nValue) : 0;
}

int CApiCommunication::ZovGetLastError(int nValue1, int nValue2) {
    auto proc = library().procs.getLastError;
    return proc ? proc(nValue1, nValue2) : 0;
}

int CApiCommunication::ZovSetCommOptions(HWND hParent, ServerRecord* pServer, HWND hWnd, DWORD dwFlags,
                                         ServerRecord* pServer2) {
    auto proc = library().procs.setCommOptions;
    return proc ? proc(hParent, pServer, hWnd, dwFlags, pServer2) : 0;
}

void CApiCommunication::ZovSetControlColor(int nValue, void* pColourTable) {
    if (auto proc = library().procs.setControlColor)
        proc(nValue, pColourTable);
}

int CApiCommunication::ZovGetConnectStatus(DWORD dwHandle, int nValue) {
    auto proc = library().procs.getConnectStatus;
    return proc ? proc(dwHandle, nValue) : -1;
}

void SetInProcessCommLibrary(const CommLibraryExports* pExports) {
    std::lock_guard lock(library().mutex);
    library().inProcess = pExports;
}

void SetCommLibraryFolder(LPCTSTR lpszFolder) {
    std::lock_guard lock(library().mutex);
    library().folder = CString(lpszFolder).Left(kMaxSettingLength);
}

void SetCommLibraryName(LPCTSTR lpszName) {
    std::lock_guard lock(library().mutex);
    library().name = CString(lpszName).Left(kMaxSettingLength);
}

CString GetCommLibraryName() {
    std::lock_guard lock(library().mutex);
    return library().currentName;
}
