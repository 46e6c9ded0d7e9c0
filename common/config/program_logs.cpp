#include "common/config/program_logs.h"

#include "common/config/user_path.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/base/stdio_file.h"
#include "platform/base/win_time.h"

#include <mutex>
#include <string>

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

// A log of the settings folder that stays open for the life of the process, or until the program
// folder moves; a failed open is tried again on the next line.
class KeptLog {
public:
    explicit KeptLog(LPCSTR lpszName) : m_name(lpszName) {}

    void Write(LPCSTR lpszText) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_path.IsEmpty() || m_folderGeneration != platform::ProgramFolderGeneration()) {
            m_file.Abort();
            m_path = GetUserPath(4, 0) + m_name;
            m_folderGeneration = platform::ProgramFolderGeneration();
        }
        if (m_file.m_hFile == CFile::hFileNull && !m_file.Open(m_path, kAppendFlags))
            return;
        try {
            appendWithin(m_file, stampedLine(lpszText), kRunLogLimit);
        } catch (CException* e) {
            e->Delete();
        }
    }

    // The file's name while it is open, else empty.
    CString OpenName() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_file.m_hFile == CFile::hFileNull ? CString() : CString(m_name);
    }
    void Close() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_file.Abort();
        m_path.Empty();
    }

private:
    LPCSTR m_name;
    std::mutex m_lock;
    CString m_path;
    unsigned m_folderGeneration = 0;
    CFile m_file;
};

KeptLog& runLog() {
    static KeptLog log("runlog.dat");
    return log;
}

KeptLog& faultLog() {
    static KeptLog log("buglog.dat");
    return log;
}

const bool kKeptLogsRegistered = platform::AddRestingState(
    "program logs",
    [] {
        CString open = runLog().OpenName();
        const CString fault = faultLog().OpenName();
        if (!open.IsEmpty() && !fault.IsEmpty())
            open += ", ";
        open += fault;
        return open.IsEmpty() ? std::string() : std::string(open.GetString()) + " open";
    },
    [] {
        runLog().Close();
        faultLog().Close();
    });

// Creates the folder unless the file search finds it as one.
void ensureFolder(const CString& folder) {
    if (!IsExistingFolder(folder))
        CreateDirectory(folder, nullptr);
}

} // namespace

void WriteRunLog(LPCSTR lpszText) {
    runLog().Write(lpszText);
}

void WriteFaultLog(LPCSTR lpszText) {
    faultLog().Write(lpszText);
}

void WriteNumberedLog(LPCSTR lpszText) {
    // One file per run, named by the time of its first line; a program folder the program moved to
    // starts one of its own.
    static CString path;
    static unsigned folderGeneration = 0;
    static std::mutex lock;
    std::unique_lock<std::mutex> guard(lock);
    if (path.IsEmpty() || folderGeneration != platform::ProgramFolderGeneration()) {
        CString name;
        name.Format("%i.txt", static_cast<int>(CTime::GetCurrentTime().GetTime()));
        path = GetUserPath(7, 0) + name;
        folderGeneration = platform::ProgramFolderGeneration();
    }
    const CString file = path;
    guard.unlock();
    appendToFile(file, stampedLine(lpszText), kNoSizeLimit);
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
