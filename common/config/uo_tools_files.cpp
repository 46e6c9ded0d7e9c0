// The tool class's folder walks, file times and sizes, the folder picker and the companion start.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "common/config/packed_time.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/file.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/base/win_time.h"
#include "platform/controls/folder_dialog.h"
#include "platform/window/win_styles.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

namespace {

constexpr int kCancelled = 3;
constexpr ULONGLONG kKilo = 1024;

// The folder path with "\" separators and exactly one trailing "\".
CString folderWithSeparator(LPCTSTR lpszFolder) {
    CString folder(lpszFolder);
    folder.Replace('/', '\\');
    folder.TrimRight('\\');
    return folder + "\\";
}

bool folderExists(const CString& folder) {
    const DWORD attributes = GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A symbolic link is never followed out of a tree or round in a circle.
bool isSymbolicLink(const CString& path) {
    struct stat st;
    return ::lstat(platform::NativePath(path.str()).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool removeLink(const CString& path) {
    return ::unlink(platform::NativePath(path.str()).c_str()) == 0;
}

// Every entry of the folder but "." and "..", with its full path.
template <typename Visit> void forEachEntry(const CString& folder, Visit visit) {
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.*");
    while (more) {
        more = finder.FindNextFile();
        if (!finder.IsDots() && !visit(finder))
            break;
    }
}

// The folder part of a path without its drive ("C:").
CString folderWithoutDrive(const CString& path) {
    char drive[MAX_PATH] = {}, dir[MAX_PATH] = {}, name[MAX_PATH] = {}, ext[MAX_PATH] = {};
    _splitpath(path, drive, dir, name, ext);
    return dir;
}

bool isCancelled(const volatile int* pnCancel) {
    return pnCancel && *pnCancel == kCancelled;
}

} // namespace

int CUOTools::DeleteDirectoryTree(LPCTSTR lpszFolder) {
    if (!lpszFolder || !*lpszFolder)
        return 0;
    const CString folder = folderWithSeparator(lpszFolder);
    if (GetFileAttributes(folder) == INVALID_FILE_ATTRIBUTES)
        return 1;
    forEachEntry(folder, [](CFileFind& entry) {
        const CString path = entry.GetFilePath();
        if (isSymbolicLink(path))
            removeLink(path);
        else if (entry.IsDirectory())
            DeleteDirectoryTree(path);
        else
            DeleteFile(path);
        return true;
    });
    CString withoutSeparator = folder.Left(folder.GetLength() - 1);
    return RemoveDirectory(withoutSeparator);
}

int CUOTools::DeleteFilesMatching(LPCTSTR lpszFolder, LPCTSTR lpszEnding) {
    if (!lpszFolder || !*lpszFolder)
        return 0;
    const CString folder = folderWithSeparator(lpszFolder);
    if (!folderExists(folder))
        return 1;
    int deleted = 0;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*" + (lpszEnding ? lpszEnding : ""));
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString path = finder.GetFilePath();
        if (isSymbolicLink(path) ? removeLink(path) : DeleteFile(path))
            ++deleted;
    }
    return deleted;
}

void CUOTools::DeleteOldDayFolders(LPCTSTR lpszPattern, int nDays) {
    if (!lpszPattern || !*lpszPattern)
        return;
    constexpr int kDateDigits = 8;
    constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
    const int64_t now = CTime::GetCurrentTime().GetTime();
    CFileFind finder;
    BOOL more = finder.FindFile(lpszPattern);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || !finder.IsDirectory())
            continue;
        const CString name = finder.GetFileName();
        if (name.GetLength() < kDateDigits)
            continue;
        const CString digits = name.Right(kDateDigits);
        if (digits.SpanIncluding("0123456789").GetLength() != kDateDigits)
            continue;
        const int64_t day = DecodePackedTime(static_cast<DWORD>(std::strtoul(digits, nullptr, 10)));
        if (day >= 0 && (now - day) / kSecondsPerDay > nDays)
            DeleteDirectoryTree(finder.GetFilePath());
    }
}

int CUOTools::CopyFolderTree(LPCTSTR lpszSource, LPCTSTR lpszTargetRoot, const volatile int* pnCancel) {
    if (!lpszSource || !*lpszSource || !folderExists(folderWithSeparator(lpszSource)))
        return 0;
    const CString source = folderWithSeparator(lpszSource);
    const CString targetRoot(lpszTargetRoot);
    bool cancelled = false;
    forEachEntry(source, [&](CFileFind& entry) {
        if (isCancelled(pnCancel)) {
            cancelled = true;
            return false;
        }
        const CString path = entry.GetFilePath();
        if (isSymbolicLink(path))
            return true;
        if (entry.IsDirectory()) {
            if (!CopyFolderTree(path, targetRoot, pnCancel) && isCancelled(pnCancel)) {
                cancelled = true;
                return false;
            }
            return true;
        }
        const CString targetFolder = targetRoot + folderWithoutDrive(path);
        CreateDirectories(targetFolder, TRUE);
        const CString target = targetFolder + entry.GetFileName();
        if (GetFileModifyTime(target) != GetFileModifyTime(path))
            CopyFile(path, target, FALSE);
        return true;
    });
    return cancelled ? 0 : 1;
}

CString CUOTools::FormatFileSize(LPCTSTR lpszFile) {
    CFileStatus status;
    if (!lpszFile || !CFile::GetStatus(lpszFile, status) || status.m_size == 0)
        return CString();
    CString text;
    if (status.m_size > kKilo * kKilo)
        text.Format("%.2f%s", static_cast<double>(status.m_size) / (kKilo * kKilo), "MB");
    else if (status.m_size > kKilo)
        text.Format("%.2f%s", static_cast<double>(status.m_size) / kKilo, "KB");
    else
        text.Format("%.2f", 0.0);
    return text;
}

time_t CUOTools::GetFileModifyTime(LPCTSTR lpszFile) {
    CFileStatus status;
    if (!lpszFile || !CFile::GetStatus(lpszFile, status))
        return 0;
    return status.m_mtime.GetTime();
}

int CUOTools::GetFileTimeAndSize(FileTimeAndSize* pRecord, LPCTSTR lpszFile) {
    CFileStatus status;
    if (!pRecord || !lpszFile || !CFile::GetStatus(lpszFile, status))
        return 0;
    pRecord->tModified = status.m_mtime.GetTime();
    pRecord->lReserved = 0;
    pRecord->dwSize = static_cast<DWORD>(status.m_size);
    return 1;
}

time_t CUOTools::SetFileModifyTime(LPCTSTR lpszFile, time_t tModified) {
    CFileStatus status;
    if (!lpszFile || !CFile::GetStatus(lpszFile, status))
        return 0;
    CFile file;
    if (!file.Open(lpszFile, CFile::modeReadWrite | CFile::modeNoTruncate | CFile::shareDenyNone))
        return 0;
    const FILETIME modified = platform::FileTimeFromTimespec(timespec{tModified, 0});
    if (!SetFileTime(file.m_hFile, nullptr, nullptr, &modified))
        return 0;
    return tModified;
}

time_t CUOTools::GetFileModifyTimeByStat(LPCTSTR lpszFile) {
    struct _stat st;
    if (!lpszFile || _stat(lpszFile, &st) != 0)
        return 0;
    return st.st_mtim.tv_sec;
}

LPTSTR CUOTools::PickFolderPath(LPTSTR lpszBuffer, UINT nBrowseFlags) {
    if (!lpszBuffer)
        return lpszBuffer;
    char displayName[MAX_PATH] = {};
    BROWSEINFO info{};
    CWnd* main = AfxGetMainWnd();
    info.hwndOwner = main ? main->GetSafeHwnd() : nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = "请选择目录";
    info.ulFlags = nBrowseFlags;
    LPITEMIDLIST chosen = SHBrowseForFolder(&info);
    if (!chosen)
        return lpszBuffer;
    char path[MAX_PATH] = {};
    if (SHGetPathFromIDList(chosen, path)) {
        CString folder(path);
        if (folder.Right(1) != "\\")
            folder += "\\";
        strncpy(lpszBuffer, folder, MAX_PATH - 1);
        lpszBuffer[MAX_PATH - 1] = '\0';
    }
    CoTaskMemFree(chosen);
    return lpszBuffer;
}

void CUOTools::LaunchQuillmere(LPCTSTR, BOOL bStart) {
    if (!bStart)
        return;
    const CString program = GetAppPath() + "Quillmere.exe";
    ShellExecute(nullptr, "open", program, nullptr, GetAppPath(), SW_SHOWNORMAL);
}
