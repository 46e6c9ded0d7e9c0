#pragma once
// The program folder and the fixed layout of folders below it. Every file the program keeps for
// itself is found by a folder kind number through GetUserPath. Paths are GBK texts in the Windows
// form (backslashes); a folder path ends in a backslash.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct CodeInfo;

// The program folder with its trailing backslash, worked out on first use.
CString GetAppPath();
BOOL HasAppPath();
// Replaces the program folder by the text as given.
int SetAppPath(LPCTSTR lpszPath);
// The folder path ending in one backslash; an empty text stays empty. A GBK character whose second
// byte is a backslash is no separator.
CString WithTrailingBackslash(CString folder);
// The full path of the program's executable.
CString GetModuleFilePath();
// Forgets the program folder, the executable's path and the information folder worked out so far,
// so that the next use works them out again (tests sharing one process each have their own folder).
void ResetUserPathCaches();

// Folder kinds that many callers name: the settings folder, the information folder and the user
// settings folder ("Setting\UserSeting\").
constexpr int kUserPathSettings = 4;
constexpr int kUserPathInfoData = 10;
constexpr int kUserPathUserSettings = 50;

// The information folder's path below "InfoData\" that the application profile names ("数据读取路径",
// "当前缺省资讯数据路径"; "wsat" without one or without an application). A value that would leave
// the program's folders (a drive, a leading separator, "..", a name no folder may have) gives
// "wsat" too.
CString GetInfoDataFolderName();

// The folder (or, for kinds 17, 35 and 38, the file) of a kind, creating the folder one level deep
// when it is missing. Kinds above 50 (compared unsigned) and kind 9 give "Default\".
CString GetUserPath(int nKind, WORD wMarket);
// GetUserPath with the record's market word; empty for a null record.
CString GetUserPathOfCode(char cKind, const CodeInfo* pCode);
// "HQ", "GG", "QH", "WH" by the market class, else empty.
CString GetMarketFolderName(WORD wMarket);

// Creates the folder. With bWholePath every missing level is created and 0 reports the first
// level that could not be; without it only the last level is tried and the result is 1.
int CreateDirectories(LPCTSTR lpszPath, BOOL bWholePath);
// As CreateDirectories, but with bWholePath only the folder part of a file path is created.
int CreateDirectoriesForFile(LPCTSTR lpszPath, BOOL bWholePath);

// The name of the backup archive of a folder kind, empty for kinds without one.
CString GetBackupArchiveName(int nKind);
