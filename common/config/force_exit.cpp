#include "common/config/force_exit.h"

#include "common/config/process_list.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/last_error.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"
#include "platform/base/win_time.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

constexpr ULONGLONG kLogLimit = 3145728;
constexpr DWORD kSettleMs = 500;

std::mutex& logMutex() {
    static auto* m = new std::mutex;
    return *m;
}

CString& logFile() {
    static auto* path = new CString;
    return *path;
}

CString currentLogFile() {
    std::lock_guard lock(logMutex());
    return logFile();
}

void writeLog(const CString& message) {
    AppendStampedLine(message, message.GetLength(), currentLogFile());
}

// Another process of this user running the program's own executable (letter case ignored), 0 when
// none is. Copies of other users are left alone even where the system would let us end them.
DWORD otherCopyOfThisProgram() {
    // The executable as the system runs it; GetModuleFileName would give the program folder's name
    // for it, which tests move elsewhere.
    char buffer[MAX_PATH];
    DWORD length = GetModuleFileNameEx(GetCurrentProcess(), nullptr, buffer, MAX_PATH);
    CString self(buffer, static_cast<int>(length));
    const DWORD selfId = GetCurrentProcessId();
    const uid_t user = geteuid();
    for (const platform::ProcessInfo& process : platform::ListProcesses()) {
        if (process.pid == selfId || process.uid != user || process.executablePath.empty())
            continue;
        if (self.CompareNoCase(platform::WindowsPathFromNative(process.executablePath).c_str()) == 0)
            return process.pid;
    }
    return 0;
}

} // namespace

void SetForceExitLogFile(LPCTSTR lpszPath) {
    std::lock_guard lock(logMutex());
    logFile() = lpszPath;
}

int ForceExitProcess(DWORD dwProcessId) {
    int result = 0;
    CString message;
    if (!InitPSAPI()) {
        message.Format("manager.InitPSAPI()错误号:%i,nProcess:%i", static_cast<int>(GetLastError()),
                       static_cast<int>(dwProcessId));
    } else {
        if (dwProcessId == 0)
            dwProcessId = otherCopyOfThisProgram();
        CString ended;
        ended.Format("成功关闭 nProcess:%i", static_cast<int>(dwProcessId));
        // Ending ourselves leaves no moment afterwards to say so: the line goes first, and the
        // termination below does not return.
        if (dwProcessId == GetCurrentProcessId())
            writeLog(ended);
        if (TerminateProcessById(dwProcessId)) {
            Sleep(kSettleMs);
            message = ended;
            result = 1;
        } else {
            message.Format("ForceExit错误号:%i,nProcess:%i", static_cast<int>(GetLastError()),
                           static_cast<int>(dwProcessId));
        }
    }
    writeLog(message);
    FreePSAPI();
    return result;
}

void AppendStampedLine(LPCTSTR lpszText, int nLength, LPCTSTR lpszPath) {
    if (!lpszText || nLength <= 0 || !lpszPath || !*lpszPath)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    int stampLength = snprintf(stamp, sizeof(stamp), "[%04d-%02d-%02d %02d:%02d:%02d] ", now.wYear,
                               now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    try {
        CFile file(lpszPath, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate |
                                 CFile::shareDenyNone | CFile::typeBinary);
        if (file.GetLength() > kLogLimit)
            file.SetLength(0);
        file.SeekToEnd();
        file.Write(stamp, static_cast<UINT>(stampLength));
        file.Write(lpszText, static_cast<UINT>(nLength));
        file.Write("\r\n", 2);
        file.Close();
    } catch (CFileException* e) {
        // Logs are written silently: a log that cannot be written is not reported.
        e->Delete();
    }
}
