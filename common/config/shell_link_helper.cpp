/*
 * Starts programs, finds running ones by path or name and brings their windows to the front. The
 * process id links the steps: a launch or a search yields it, and the window methods take it,
 * collect that process's top-level windows front to back and use the first that passes their
 * tests. A failed launch gives -1, a failed search 0 and a failed window lookup null or false.
 */
#include "common/config/shell_link_helper.h"

#include "common/config/process_snapshot.h"
#include "common/messages/registered_messages.h"

#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

struct ProcessWindows {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK EnumProcessWindowsProc(HWND hwnd, LPARAM lParam) {
    auto* found = reinterpret_cast<ProcessWindows*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    if (owner == found->processId)
        found->windows.push_back(hwnd);
    // TRUE continues the enumeration; FALSE would stop it at this window.
    return TRUE;
}

// The process's top-level windows without a parent or owner, front to back.
std::vector<HWND> TopLevelWindows(DWORD processId) {
    ProcessWindows found{processId, {}};
    ::EnumWindows(EnumProcessWindowsProc, reinterpret_cast<LPARAM>(&found));
    std::vector<HWND> windows;
    // GetParent also returns the owner of an owned top-level window, so dialogs and pop-ups with
    // an owner drop out.
    for (HWND hwnd : found.windows)
        if (::GetParent(hwnd) == nullptr)
            windows.push_back(hwnd);
    return windows;
}

bool HasTitle(HWND hwnd) {
    char title[1024] = {};
    return ::GetWindowText(hwnd, title, sizeof title) > 0;
}

// The text after the last separator, upper-cased.
CString UpperFileName(const CString& path) {
    CString upper = path;
    upper.MakeUpper();
    const size_t separator = platform::LastPathSeparator(static_cast<LPCSTR>(upper));
    return separator == std::string::npos ? upper : upper.Mid(static_cast<int>(separator) + 1);
}

void BringForward(HWND hwnd) {
    ::SetForegroundWindow(hwnd);
    ::SetActiveWindow(hwnd);
    ::SetFocus(hwnd);
}

bool IsWebAddress(const CString& file) {
    CString lower = file;
    lower.MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0;
}

bool IsExecutableFile(const CString& file) {
    struct stat status {};
    const std::string native = platform::NativePath(static_cast<LPCSTR>(file));
    // Directories carry the execute bit too, hence the regular-file test.
    return ::stat(native.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IXUSR) != 0;
}

} // namespace

bool CShellLinkHelper::ResolveShortcut(const CString&, CString&) {
    return false;
}

DWORD CShellLinkHelper::FindProcessByPath(const CString& path, bool exact) {
    CString target = path;
    target.MakeUpper();
    const CString targetName = UpperFileName(path);
    std::unique_ptr<CProcessList> list(CreateProcessList());
    list->Fill();
    // A name match is only remembered, since an entry with the full path may still follow and
    // wins. The first one found is kept; with exact set it stays 0.
    DWORD byName = 0;
    while (CProcessEntry* entry = list->Next()) {
        CString executable = entry->m_path;
        executable.MakeUpper();
        // An entry without a path must not match an empty target.
        if (!executable.IsEmpty() && executable == target)
            return entry->m_id;
        if (!exact && byName == 0 && UpperFileName(entry->m_name) == targetName)
            byName = entry->m_id;
    }
    return byName;
}

CString CShellLinkHelper::BuildCommandLine(const CString& file, const CString& parameters) {
    // A blank or tab would split the path into arguments: C:\My App\a.exe with /x becomes the
    // quoted path, a blank and /x.
    CString line = file.FindOneOf(" \t") >= 0 ? "\"" + file + "\"" : file;
    if (!parameters.IsEmpty())
        line += " " + parameters;
    return line;
}

int CShellLinkHelper::Launch(const CString& file, const CString& parameters, const CString& directory) {
    if (IsWebAddress(file)) {
        ::ShellExecute(nullptr, "open", file, nullptr, nullptr, 0);
        // No process id comes back from opening an address, so the answer is -1 here too.
        return -1;
    }
    if (!IsExecutableFile(file))
        return -1;
    // CreateProcess takes a writable command line, so it gets the buffer of this local string
    // rather than a constant.
    CString line = BuildCommandLine(file, parameters);
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcess(file, line.GetBuffer(line.GetLength() + 1), nullptr, nullptr, TRUE, 0, nullptr,
                         directory.IsEmpty() ? nullptr : static_cast<LPCSTR>(directory), &startup, &started))
        return -1;
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    // Closing the handles does not end the program; the id is all the caller gets.
    return static_cast<int>(started.dwProcessId);
}

HWND CShellLinkHelper::FindProcessWindow(DWORD processId, int flags, LPCSTR className) {
    const UINT shareMessage = messages::AllProgramShareMessage();
    for (HWND hwnd : TopLevelWindows(processId)) {
        if (className != nullptr) {
            char name[1024] = {};
            ::GetClassName(hwnd, name, sizeof name);
            if (CString(name).CompareNoCase(className) != 0)
                continue;
        } else if ((flags & kNoTitle) == 0 && !HasTitle(hwnd)) {
            continue;
        }
        // Sent only to windows that passed the tests above, as SendMessage waits for the answer; 0
        // rejects the window.
        if ((flags & kNoShareAnswer) == 0 && ::SendMessage(hwnd, shareMessage, 1, 0) == 0)
            continue;
        return hwnd;
    }
    return nullptr;
}

HWND CShellLinkHelper::ShowProcessWindow(DWORD processId) {
    for (HWND hwnd : TopLevelWindows(processId)) {
        if (!HasTitle(hwnd))
            continue;
        if (::IsIconic(hwnd))
            ::ShowWindow(hwnd, SW_RESTORE);
        if (!::IsWindowVisible(hwnd))
            ::ShowWindow(hwnd, SW_SHOW);
        BringForward(hwnd);
        return hwnd;
    }
    return nullptr;
}

bool CShellLinkHelper::ActivateProcessWindow(DWORD processId) {
    for (HWND hwnd : TopLevelWindows(processId)) {
        // Hidden windows are passed over here, while ShowProcessWindow makes them visible.
        if (!HasTitle(hwnd) || !::IsWindowVisible(hwnd))
            continue;
        if (::IsIconic(hwnd))
            ::ShowWindow(hwnd, SW_RESTORE);
        BringForward(hwnd);
        return true;
    }
    return false;
}
