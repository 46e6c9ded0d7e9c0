#include "common/config/process_list.h"

#include "platform/base/cstring.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/modules.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr DWORD kIdleProcessId = 0;
constexpr DWORD kSystemProcessId = 8;

std::mutex& bindingMutex() {
    static std::mutex m;
    return m;
}

PsapiBinding& binding() {
    static PsapiBinding psapi{};
    return psapi;
}

// The process-status functions of this program itself, for the lookups that need no binding.
const PsapiBinding kLinkedPsapi = {nullptr, &EnumProcesses, &EnumProcessModules, &GetModuleFileNameEx};

// The ids of the running processes; the buffer starts at 1024 bytes and doubles while the list
// fills it, since then more may not have fitted.
bool processIds(EnumProcessesProc enumProcesses, std::vector<DWORD>& ids) {
    for (DWORD bytes = 1024;; bytes *= 2) {
        ids.assign(bytes / sizeof(DWORD), 0);
        DWORD needed = 0;
        if (!enumProcesses(ids.data(), bytes, &needed))
            return false;
        if (needed < bytes) {
            ids.resize(needed / sizeof(DWORD));
            return true;
        }
    }
}

// The path of the process's main module, empty when it cannot be read.
CString modulePath(const PsapiBinding& psapi, DWORD processId) {
    CString path;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return path;
    HMODULE module = nullptr;
    DWORD needed = 0;
    if (psapi.pfnEnumProcessModules(process, &module, sizeof(module), &needed)) {
        char buffer[MAX_PATH];
        DWORD length = psapi.pfnGetModuleFileNameEx(process, module, buffer, sizeof(buffer));
        path = CString(buffer, static_cast<int>(length));
    }
    CloseHandle(process);
    return path;
}

void copyText(char (&field)[MAX_PATH], const CString& text) {
    strncpy(field, text, MAX_PATH - 1);
    field[MAX_PATH - 1] = '\0';
}

void fillRecord(const PsapiBinding& psapi, DWORD processId, ProcessRecord& record) {
    memset(&record, 0, sizeof(record));
    record.dwProcessId = processId;
    if (processId == kIdleProcessId) {
        copyText(record.szFileName, "System Idle Process");
        return;
    }
    if (processId == kSystemProcessId) {
        copyText(record.szFileName, "System");
        return;
    }
    CString path = modulePath(psapi, processId);
    copyText(record.szModulePath, path);
    size_t separator = platform::LastPathSeparator(path.str());
    copyText(record.szFileName,
             separator == std::string::npos ? path : path.Mid(static_cast<int>(separator) + 1));
}

} // namespace

int InitPSAPI() {
    std::lock_guard lock(bindingMutex());
    PsapiBinding& psapi = binding();
    if (!psapi.hLibrary)
        psapi.hLibrary = LoadLibrary("PSAPI.DLL");
    if (!psapi.hLibrary)
        return 0;
    psapi.pfnEnumProcesses =
        reinterpret_cast<EnumProcessesProc>(GetProcAddress(psapi.hLibrary, "EnumProcesses"));
    psapi.pfnEnumProcessModules =
        reinterpret_cast<EnumProcessModulesProc>(GetProcAddress(psapi.hLibrary, "EnumProcessModules"));
    psapi.pfnGetModuleFileNameEx =
        reinterpret_cast<GetModuleFileNameExProc>(GetProcAddress(psapi.hLibrary, "GetModuleFileNameExA"));
    return psapi.pfnEnumProcesses && psapi.pfnEnumProcessModules && psapi.pfnGetModuleFileNameEx ? 1 : 0;
}

void FreePSAPI() {
    std::lock_guard lock(bindingMutex());
    PsapiBinding& psapi = binding();
    if (psapi.hLibrary)
        FreeLibrary(psapi.hLibrary);
    psapi = PsapiBinding{};
}

const PsapiBinding& GetPsapiBinding() {
    return binding();
}

int ListProcesses(const PsapiBinding& psapi, ProcessRecord* pRecords, int nCapacity, int* pnCount) {
    if (!psapi.pfnEnumProcesses || !psapi.pfnEnumProcessModules || !psapi.pfnGetModuleFileNameEx || !pnCount)
        return 0;
    std::vector<DWORD> ids;
    if (!processIds(psapi.pfnEnumProcesses, ids))
        return 0;
    if (!pRecords) {
        *pnCount = static_cast<int>(ids.size());
        return 1;
    }
    int filled = 0;
    for (size_t i = 0; i < ids.size() && filled < nCapacity; ++i)
        fillRecord(psapi, ids[i], pRecords[filled++]);
    *pnCount = filled;
    return 1;
}

DWORD FindOtherInstance(LPCTSTR lpszPath) {
    std::vector<DWORD> ids;
    if (!lpszPath || !processIds(kLinkedPsapi.pfnEnumProcesses, ids))
        return 0;
    const DWORD self = GetCurrentProcessId();
    for (DWORD id : ids) {
        if (id != self && modulePath(kLinkedPsapi, id).CompareNoCase(lpszPath) == 0)
            return id;
    }
    return 0;
}

int TerminateProcessById(DWORD dwProcessId) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, dwProcessId);
    if (!process)
        return 0;
    BOOL ended = TerminateProcess(process, 0);
    CloseHandle(process);
    return ended ? 1 : 0;
}
