#pragma once
// Where the local market-data files live: the two data roots, the info folders, and the path of
// every per-instrument file from a request type or a period code.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CFile;
struct CodeInfo;

// Path modes of BuildLocalPath.
enum LocalPathMode { kPathRead = 0, kPathExport = 1, kPathStore = 2 };

// Request types and periods that name a local file.
enum LocalFileType : SHORT {
    kFileShNew = 0x0B01,
    kFileSzNew = 0x0B02,
    kFileQlNew = 0x0B03,
    kFileQsNew = 0x0B04,
    kFileBase = 0x0B05,
    kFileQtNew = 0x0B06,
    kFileNotice = 0x0505,
    kFileFinance = 0x0802,
    kFileTick = 0x0305,
    kFileTrendBso = 0x0602,
    kFileTrend = 0x0304,
    kFileOther = 0x0205,
    kFileOtherInfo = 0x0901,
    kPeriodMinute1 = 192,
    kPeriodDay = 16,
    kPeriodMinute5 = 48,
};

// Reads the roots from "Formix.INI" (section "数据读取路径"), falls back to the program folder and
// creates the data and info folders. Runs once per process; later calls return at once.
void InitDataFolders();
// Forgets the roots so the next InitDataFolders works them out again (each test has its own folders).
void ResetDataFolders();
// Both end in a backslash; InitDataFolders runs first when needed.
const CString& AfterCloseDataRoot();
const CString& IntradayDataRoot();
// GetUserPath kind 10 + the profile's info folder (default "wsat") + backslash.
CString GetInfoDataFolder();

// The path of a local file. code may be null; mode is a LocalPathMode; base may be empty; body is the
// bar-request body whose first 16-bit word is the period multiplier, or null. A code holding '\', '/'
// or ':' or made only of dots names no file: the result is empty.
CString BuildLocalPath(const CodeInfo* code, SHORT type, int mode, const CString& base, const void* body);

// The short file code of a futures contract (IF1106 -> IF06); false when the code does not convert.
bool MakeFuturesFileCode(const CodeInfo* code, CodeInfo* out);
// The code characters (of six) that are not letters.
int CountNonLetters(const CodeInfo* code);
// Copies the code's non-digits, its last two characters and (keepPrefix > 0) the characters before
// keepPrefix; false for codes shorter than 2 characters.
bool StripContractDigits(const CodeInfo* code, CodeInfo* out, int keepPrefix);
// The code as export files name it: four characters from the third for market group 0x1200, else six.
CString GetCodeFileText(const CodeInfo* code);

// False for a code text that would leave its folder or name no file: one holding '\', '/' or ':', or
// made only of dots. Codes come from the servers and become file names.
bool IsSafeFileCode(const CString& text);

// Opens the file untranslated for reading and writing with sharing allowed; with openExisting an
// existing file is kept, else (or when it cannot be opened) the file is created empty. Null for an
// empty path or on failure; the caller deletes the file.
CFile* OpenLocalFile(const CString& path, BOOL openExisting);
// The file's size, 0 when it cannot be found.
ULONGLONG GetLocalFileSize(const CString& path);
