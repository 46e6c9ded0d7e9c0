#include "common/config/user_path.h"

#include "common/config/file_name_check.h"
#include "common/config/marvane_app.h"
#include "common/stock/code_info.h"
#include "platform/base/file_functions.h"
#include "platform/base/program_folder.h"

#include <mutex>
#include <string_view>

namespace {

constexpr int kLastKind = 50;
constexpr int kDefaultKind = 9;
constexpr int kBlockKind = 0;
constexpr int kBlockBackupKind = 27;
constexpr int kInfoDataKind = 11;
constexpr char kInfoDataFolderKey[] = "当前缺省资讯数据路径";
constexpr char kDefaultInfoDataFolder[] = "wsat";

// A relative path of folder names, each of which stays inside its parent: no drive, no leading
// separator, no "..".
bool IsFolderBelow(const CString& path) {
    if (path.IsEmpty() || path[0] == '\\' || path[0] == '/')
        return false;
    int position = 0;
    for (CString part = path.Tokenize("\\/", position); position >= 0;
         part = path.Tokenize("\\/", position)) {
        if (!IsSafeFileName(part))
            return false;
    }
    return true;
}

struct FolderKind {
    const char* folder;  // below the program folder; null for the kinds worked out separately
    const char* file;    // appended after the folder is made, for the kinds that name a file
    const char* archive; // backup archive name, or null
};

const FolderKind kFolderKinds[kLastKind + 1] = {
    {nullptr, nullptr, nullptr},
    {"SaveDrawInfo\\", nullptr, nullptr},
    {"SaveGridInfo\\", nullptr, nullptr},
    {"SavePageInfo\\", nullptr, nullptr},
    {"Setting\\", nullptr, "_selfSetting.zip"},
    {"SelfDir\\", nullptr, "_selfSelfDir.zip"},
    {"SelfMenu\\", nullptr, nullptr},
    {"SelfTemp\\", nullptr, nullptr},
    {"DownloadDataTemp\\", nullptr, nullptr},
    {"Default\\", nullptr, nullptr},
    {"InfoData\\", nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {"QQBasePath\\", nullptr, nullptr},
    {"Memo\\", nullptr, nullptr},
    {"FinancialData\\", nullptr, nullptr},
    {"html\\", nullptr, nullptr},
    {"Keyboard\\", nullptr, nullptr},
    {"UserDefineIndex\\", "UserDefineIndex.dat", nullptr},
    {"FenshiDat\\", nullptr, nullptr},
    {"InitDat\\", nullptr, nullptr},
    {"XiaDan\\", nullptr, nullptr},
    {"修改数据\\", nullptr, nullptr},
    {"板块指数\\", nullptr, nullptr},
    {"ExternDll\\", nullptr, "_selfExternDll.zip"},
    {"SplitDir\\", nullptr, "_selfSplitDir.zip"},
    {"SplitRestoreDir\\", nullptr, "_selfSplitRestoreDir.zip"},
    {"SplitSetting\\", nullptr, "_selfSplitSetting.zip"},
    {nullptr, nullptr, "selfBlock.zip"},
    {"Face\\", nullptr, "_selfFace.zip"},
    {"SplitTempletDir\\", nullptr, "_selfSplitTempletDir.zip"},
    {"SplitStockPoolDir\\", nullptr, "_selfSplitStockPoolDir.zip"},
    {"ObjectButtomDir\\", nullptr, nullptr},
    {"IndicateConditionDir\\", nullptr, nullptr},
    {"RSSItemData\\", nullptr, nullptr},
    {"TempData\\", nullptr, nullptr},
    {"Rorovozi\\", "Rorovozi.exe", nullptr},
    {"Sound\\", nullptr, nullptr},
    {"IntelligentPath\\", nullptr, nullptr},
    {"IntelligentPath\\", "Intelligent.dat", nullptr},
    {"Rorovozi\\", nullptr, nullptr},
    {"DrawLineRorovozi\\", nullptr, nullptr},
    {"HqLog\\", nullptr, nullptr},
    {"RemoteTeach\\", nullptr, nullptr},
    {"IntelligentDir\\", nullptr, nullptr},
    {"GCCDir\\", nullptr, nullptr},
    {"SelfFunData\\", nullptr, nullptr},
    {"SelfFunSouces\\", nullptr, nullptr},
    {"SelfFunTemp\\", nullptr, nullptr},
    {"SelfIpAddr\\", nullptr, "_selfIpAddr.zip"},
    {"ExternExeProgram\\", nullptr, nullptr},
    {"Setting\\UserSeting\\", nullptr, nullptr},
};

// The caches are filled on first use from whatever thread asks first; the lock keeps that fill
// whole even when a worker gets there before the user-interface thread.
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

// The paths worked out so far, for the program folder they were worked out in.
struct PathCaches {
    unsigned programFolder = 0;
    CString appPath;
    CString moduleFile;
    CString infoData;
};

// Asked for under the cache lock.
PathCaches& pathCaches() {
    static PathCaches caches;
    const unsigned now = platform::ProgramFolderGeneration();
    if (caches.programFolder != now)
        caches = PathCaches{now, {}, {}, {}};
    return caches;
}

CString& appPathCache() {
    return pathCaches().appPath;
}

CString& moduleFileCache() {
    return pathCaches().moduleFile;
}

CString& infoDataCache() {
    return pathCaches().infoData;
}

bool pathExists(LPCTSTR lpszPath) {
    return _access(lpszPath, 0) == 0;
}

void createFolderIfMissing(const CString& path) {
    if (!pathExists(path))
        CreateDirectory(path, nullptr);
}

CString infoDataPath() {
    {
        std::lock_guard lock(cacheMutex());
        if (!infoDataCache().IsEmpty())
            return infoDataCache();
    }
    IMarvaneApp* app = GetMarvaneApp();
    if (!app)
        return CString();
    // The profile is asked without the lock held: the application may find its own files through
    // GetUserPath.
    const CString path = WithTrailingBackslash(GetAppPath() + "InfoData\\" + GetInfoDataFolderName());
    std::lock_guard lock(cacheMutex());
    CString& cache = infoDataCache();
    if (cache.IsEmpty())
        cache = path;
    return cache;
}

// The drive ("C:") of a Windows path, empty for a path without one.
int driveLength(const CString& path) {
    char letter = static_cast<char>(path.GetAt(0) | 0x20);
    return path.GetLength() >= 2 && path.GetAt(1) == ':' && letter >= 'a' && letter <= 'z' ? 2 : 0;
}

// Grows the path level by level, creating each missing level.
int createEveryLevel(const CString& path) {
    int drive = driveLength(path);
    CString running = path.Left(drive);
    if (path.GetAt(drive) == '\\')
        running += '\\';
    int pos = drive;
    for (CString level = path.Tokenize("\\", pos); pos >= 0; level = path.Tokenize("\\", pos)) {
        running += level;
        if (!pathExists(running) && !CreateDirectory(running, nullptr))
            return 0;
        running += '\\';
    }
    return 1;
}

int createDirectories(LPCTSTR lpszPath, const CString& levels, BOOL bWholePath) {
    if (pathExists(lpszPath))
        return 1;
    if (!bWholePath) {
        CreateDirectory(lpszPath, nullptr);
        return 1;
    }
    return createEveryLevel(levels);
}

// Asked for under the cache lock.
CString moduleFilePath() {
    CString& cache = moduleFileCache();
    if (cache.IsEmpty()) {
        // Folders here may be deeper than the 260 characters of the original's buffer.
        char path[4096];
        DWORD length = GetModuleFileName(nullptr, path, sizeof(path));
        cache = CString(path, length < sizeof(path) ? static_cast<int>(length) : 0);
    }
    return cache;
}

} // namespace

CString WithTrailingBackslash(CString folder) {
    const std::string_view text(folder, static_cast<size_t>(folder.GetLength()));
    if (!text.empty() && !(text.back() == '\\' && platform::LastPathSeparator(text) == text.size() - 1))
        folder += "\\";
    return folder;
}

CString GetInfoDataFolderName() {
    IMarvaneApp* app = GetMarvaneApp();
    const CString name =
        app ? app->GetProfileString("数据读取路径", kInfoDataFolderKey, kDefaultInfoDataFolder) : CString();
    return IsFolderBelow(name) ? name : CString(kDefaultInfoDataFolder);
}

CString GetAppPath() {
    std::lock_guard lock(cacheMutex());
    CString& cache = appPathCache();
    if (cache.IsEmpty()) {
        CString module = moduleFilePath();
        size_t separator = platform::LastPathSeparator(module.str());
        cache = separator == std::string::npos ? module : module.Left(static_cast<int>(separator) + 1);
    }
    return cache;
}

BOOL HasAppPath() {
    return !GetAppPath().IsEmpty();
}

int SetAppPath(LPCTSTR lpszPath) {
    std::lock_guard lock(cacheMutex());
    appPathCache() = lpszPath ? lpszPath : "";
    return 1;
}

CString GetModuleFilePath() {
    std::lock_guard lock(cacheMutex());
    return moduleFilePath();
}

void ResetUserPathCaches() {
    std::lock_guard lock(cacheMutex());
    appPathCache().Empty();
    moduleFileCache().Empty();
    infoDataCache().Empty();
}

CString GetMarketFolderName(WORD wMarket) {
    switch (GetMarketClass(wMarket)) {
    case 0x1000:
        return "HQ";
    case 0x2000:
        return "GG";
    case 0x4000:
        return "QH";
    case static_cast<SHORT>(0x8000):
        return "WH";
    default:
        return CString();
    }
}

CString GetUserPath(int nKind, WORD wMarket) {
    UINT kind = static_cast<UINT>(nKind);
    if (kind > kLastKind)
        kind = kDefaultKind;
    if (kind == kInfoDataKind)
        return infoDataPath();
    CString path = GetAppPath();
    if (kind == kBlockKind || kind == kBlockBackupKind)
        path += GetMarketFolderName(wMarket) + "Block\\";
    else
        path += kFolderKinds[kind].folder;
    createFolderIfMissing(path);
    if (kFolderKinds[kind].file)
        path += kFolderKinds[kind].file;
    return path;
}

CString GetUserPathOfCode(char cKind, const CodeInfo* pCode) {
    if (!pCode)
        return CString();
    return GetUserPath(static_cast<signed char>(cKind), pCode->market);
}

CString GetBackupArchiveName(int nKind) {
    UINT kind = static_cast<UINT>(nKind);
    if (kind > kLastKind || !kFolderKinds[kind].archive)
        return CString();
    return kFolderKinds[kind].archive;
}

int CreateDirectories(LPCTSTR lpszPath, BOOL bWholePath) {
    if (!lpszPath)
        return 0;
    return createDirectories(lpszPath, lpszPath, bWholePath);
}

int CreateDirectoriesForFile(LPCTSTR lpszPath, BOOL bWholePath) {
    if (!lpszPath)
        return 0;
    // The drive and folder parts: everything up to the last separator.
    CString path(lpszPath);
    size_t separator = platform::LastPathSeparator(path.str());
    CString folder = separator == std::string::npos ? CString() : path.Left(static_cast<int>(separator) + 1);
    return createDirectories(lpszPath, folder, bWholePath);
}
