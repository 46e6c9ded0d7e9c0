/*
 * Reads and writes the "Live" section of the program's profile file, and tells whether a process
 * id belongs to another running copy of this executable.
 */
#include "lmr/chat/live_settings.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"

namespace {

constexpr char kSection[] = "Live";

} // namespace

CString LiveSettingsFile() {
    return ProgramProfileFile();
}

CString ReadLiveKey(LPCSTR key) {
    CString value;
    ReadIniString(kSection, key, value, LiveSettingsFile(), "");
    return value;
}

void WriteLiveKey(LPCSTR key, LPCSTR value) {
    WriteIniString(kSection, key, value, LiveSettingsFile());
}

// The caller's own id and 0 give false, and so does a process that cannot be opened or whose path
// cannot be read.
bool IsOtherInstanceOfThisProgram(DWORD processId) {
    if (processId == 0 || processId == ::GetCurrentProcessId())
        return false;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return false;
    char theirs[MAX_PATH] = {};
    char ours[MAX_PATH] = {};
    // A null module asks for the path of the process's executable, so two copies started from
    // different folders do not match.
    const bool same = ::GetModuleFileNameEx(process, nullptr, theirs, MAX_PATH) > 0 &&
                      ::GetModuleFileNameEx(::GetCurrentProcess(), nullptr, ours, MAX_PATH) > 0 &&
                      CString(theirs) == CString(ours);
    ::CloseHandle(process);
    return same;
}
