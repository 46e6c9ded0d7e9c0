#include "common/config/process_finder.h"

#include "platform/base/cstring.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace {

struct MainWindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK checkMainWindow(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<MainWindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->processId && IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

DWORD CProcessFinder::FindProcessByFile(LPCSTR lpszFileName, int) {
    if (!lpszFileName || !*lpszFileName)
        return 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
        if (CString(entry.szExeFile).CompareNoCase(lpszFileName) == 0)
            found = entry.th32ProcessID;
    CloseHandle(snapshot);
    return found;
}

HWND CProcessFinder::FindProcessMainWindow(DWORD dwProcessId, int, void*) {
    MainWindowSearch search{dwProcessId, nullptr};
    EnumWindows(checkMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
