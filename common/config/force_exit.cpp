#include "common/config/force_exit.h"

#include "common/config/process_list.h"
#include "platform/base/file.h"
#include "platform/base/last_error.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"
#include "platform/base/win_time.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr ULONGLONG kLogLimit = 3145728;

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

} // namespace

void SetForceExitLogFile(LPCTSTR lpszPath) {
    std::lock_guard lock(logMutex());
    logFile() = lpszPath;
}

int ForceExitProcess() {
    const DWORD self = GetCurrentProcessId();
    CString message;
    if (!InitPSAPI()) {
        message.Format("manager.InitPSAPI()错误号:%i,nProcess:%i", static_cast<int>(GetLastError()),
                       static_cast<int>(self));
    } else {
        // Ending ourselves leaves no moment afterwards to say so: the line goes first, and the
        // termination below does not return.
        CString ended;
        ended.Format("成功关闭 nProcess:%i", static_cast<int>(self));
        writeLog(ended);
        TerminateProcessById(self);
        message.Format("ForceExit错误号:%i,nProcess:%i", static_cast<int>(GetLastError()),
                       static_cast<int>(self));
    }
    writeLog(message);
    FreePSAPI();
    return 0;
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
