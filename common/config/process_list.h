#pragma once
// The running processes as the application shell sees them: the single-instance check, the list
// the program-launch functions show, and ending a process the caller names by id. The list comes
// from the process-status functions of "PSAPI.DLL", bound by name.
#include "platform/base/win_types.h"

struct ProcessRecord {
    DWORD dwProcessId;
    char szModulePath[MAX_PATH]; // empty when the process's module cannot be read
    char szFileName[MAX_PATH];   // file name with extension
};

typedef BOOL (*EnumProcessesProc)(DWORD* lpidProcess, DWORD cb, LPDWORD lpcbNeeded);
typedef BOOL (*EnumProcessModulesProc)(HANDLE hProcess, HMODULE* lphModule, DWORD cb, LPDWORD lpcbNeeded);
typedef DWORD (*GetModuleFileNameExProc)(HANDLE hProcess, HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// The bound process-status functions.
struct PsapiBinding {
    HMODULE hLibrary;
    EnumProcessesProc pfnEnumProcesses;
    EnumProcessModulesProc pfnEnumProcessModules;
    GetModuleFileNameExProc pfnGetModuleFileNameEx;
};

// Loads "PSAPI.DLL" into the process-wide binding; 1 when the library and its three functions are
// there, else 0.
int InitPSAPI();
// Unloads the library and clears the binding.
void FreePSAPI();
const PsapiBinding& GetPsapiBinding();

// Lists the running processes through the binding. With a null array (capacity 0) only *pnCount
// is set; otherwise at most nCapacity records are filled and *pnCount is the number filled.
// Process 0 is named "System Idle Process" and process 8 "System". 0 on failure, else 1.
int ListProcesses(const PsapiBinding& binding, ProcessRecord* pRecords, int nCapacity, int* pnCount);

// The id of another process whose executable is lpszPath (letter case ignored), 0 when none is.
DWORD FindOtherInstance(LPCTSTR lpszPath);

// Ends the process with exit code 0; 1 when it could be opened for that and ended, else 0.
int TerminateProcessById(DWORD dwProcessId);
