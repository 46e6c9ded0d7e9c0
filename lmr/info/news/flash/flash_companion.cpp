#include "lmr/info/news/flash/flash_companion.h"

#include "lmr/frame/started_processes.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"

#include "common/config/user_path.h"

#include "platform/base/processes.h"

#include <cstdint>
#include <string>

namespace {
constexpr int kCornerSize = 25;
} // namespace

bool IsCompanionCorner(const CRect& client, CPoint point) {
    return point.x > client.right - kCornerSize && point.x < client.right && point.y > client.top &&
           point.y < client.top + kCornerSize;
}

bool StartFlashCompanion(HWND window) {
    const CString program = ReadQuickInfoSettings().companionProgram;
    // A plain file name of the program folder: a folder in the setting could name a program elsewhere.
    if (program.IsEmpty() || program.FindOneOf("\\/:") >= 0 || program.Left(1) == ".")
        return false;
    const CString path = GetAppPath() + program;
    CString commandLine;
    commandLine.Format("\"%s\" %lld", path.GetString(),
                       static_cast<long long>(reinterpret_cast<intptr_t>(window)));
    std::string arguments = static_cast<LPCSTR>(commandLine);
    STARTUPINFO startup{};
    PROCESS_INFORMATION process{};
    if (!::CreateProcess(path, arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process))
        return false;
    RegisterStartedProcess(process.dwProcessId);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return true;
}
