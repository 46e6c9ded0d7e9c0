#include "common/config/program_logs.h"

#include "common/config/user_path.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/stdio_file.h"
#include "platform/base/win_time.h"

#include <mutex>

namespace {

constexpr ULONGLONG kRunLogLimit = 1048576;
constexpr ULONGLONG kPartnerLogLimit = 10485760;
constexpr ULONGLONG kDailyLogLimit = 524288;
constexpr ULONGLONG kNoSizeLimit = 0;

constexpr UINT kAppendFlags = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                              CFile::shareDenyNone | CFile::typeBinary;

LPCSTR textOrEmpty(LPCSTR lpszText) {
    return lpszText ? lpszText : "";
}

// One line of the run-log family: local date and time, a tab, the text and CR LF.
CString stampedLine(LPCSTR lpszText) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString line;
    line.Format("%04d-%02d-%02d %02d:%02d:%02d\t%s\r\n", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, textOrEmpty(lpszText));
    return line;
}

// Empties the file when it has grown beyond the limit (if it has one), then writes the bytes at its end.
void appendWithin(CFile& file, const CString& bytes, ULONGLONG limit) {
    if (limit != kNoSizeLimit && file.GetLength() > limit)
        file.SetLength(0);
    file.SeekToEnd();
    file.Write(bytes.GetString(), static_cast<UINT>(bytes.GetLength()));
}

// Opens the file, appends and closes it again; silent on every failure.
void appendToFile(const CString& path, const CString& bytes, ULONGLONG limit) {
    CFile file;
    if (!file.Open(path, kAppendFlags))
        return;
    try {
        appendWithin(file, bytes, limit);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
    }
}

// The run log and the fault log are written from the data path's worker threads as well as from the
// user-interface thread: each log lets one line at a time seek to its end and write, so that two
// lines never land on the same place.
std::mutex& runLogLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::mutex& faultLogLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

// Creates the folder unless the file search finds it as one.
void ensureFolder(const CString& folder) {
    if (!IsExistingFolder(folder))
        CreateDirectory(folder, nullptr);
}

} // namespace

void WriteRunLog(LPCSTR lpszText) {
    std::lock_guard lock(runLogLock());
    appendToFile(GetUserPath(4, 0) + "runlog.dat", stampedLine(lpszText), kRunLogLimit);
}

void WriteFaultLog(LPCSTR lpszText) {
    std::lock_guard lock(faultLogLock());
    appendToFile(GetUserPath(4, 0) + "buglog.dat", stampedLine(lpszText), kRunLogLimit);
}

void WriteNumberedLog(LPCSTR lpszText) {
    static const CString name = [] {
        CString number;
        number.Format("%i.txt", static_cast<int>(CTime::GetCurrentTime().GetTime()));
        return number;
    }();
    appendToFile(GetUserPath(7, 0) + name, stampedLine(lpszText), kNoSizeLimit);
}

void WritePartnerLog(LPCSTR lpszText, LPCSTR lpszFileName) {
    CString name = textOrEmpty(lpszFileName);
    if (name.IsEmpty()) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        name.Format("Ravo_%04d%02d%02d.log", now.wYear, now.wMonth, now.wDay);
    }
    appendToFile(GetUserPath(4, 0) + name, textOrEmpty(lpszText), kPartnerLogLimit);
}

// Moves the full file aside under the time of the roll; TRUE when it moved. A move that fails (two
// rolls within one second) leaves the file open and in place, so the text still goes into it and the
// roll is tried next time.
static bool rollDailyLog(CStdioFile& file, const CString& path, const CString& rolled) {
    file.Close();
    try {
        CFile::Rename(path, rolled);
        return true;
    } catch (CFileException* e) {
        e->Delete();
    }
    if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone))
        AfxThrowFileException(CFileException::genericException);
    return false;
}

void WriteDailyLog(LPCSTR lpszText, LPCSTR lpszSubject, BOOL bTimeStamp) {
    if (!lpszSubject)
        return;
    const CString programs = GetUserPath(49, 0);
    const CTime now = CTime::GetCurrentTime();
    // The outside-programs folder already ends in a backslash; the doubled one is harmless.
    CString dayFolder;
    dayFolder.Format("%s\\%d%02d%02d\\", programs.GetString(), now.GetYear(), now.GetMonth(), now.GetDay());
    ensureFolder(programs);
    ensureFolder(dayFolder);
    CString path;
    path.Format("%s%s.txt", dayFolder.GetString(), lpszSubject);

    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone))
        return;
    try {
        if (file.GetLength() > kDailyLogLimit &&
            rollDailyLog(file, path, dayFolder + now.Format("%Y%m%d%H%M%S_") + lpszSubject)) {
            WriteDailyLog(lpszText, lpszSubject, bTimeStamp);
            return;
        }
        file.SeekToEnd();
        if (bTimeStamp)
            file.WriteString(now.Format("%Y-%m-%d %H:%M:%S\t"));
        file.WriteString(textOrEmpty(lpszText));
        file.WriteString("\n");
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
    }
}

BOOL IsExistingFolder(LPCSTR lpszPath) {
    if (!lpszPath || !*lpszPath)
        return FALSE;
    CFileFind finder;
    if (!finder.FindFile(lpszPath))
        return FALSE;
    finder.FindNextFile();
    return finder.IsDirectory();
}
