/*
 * Works out where local market files lie and what they are called. The two roots are read from an
 * INI file on first use and kept in one static record, filled under a lock. A path is then put
 * together from the market folder or a given base, a sub-folder and extension chosen by type and
 * multiplier, and a code text that may be shortened for futures. A refused code text gives an
 * empty path, which OpenLocalFile answers with null, so the two can be chained.
 */
#include "common/store/local_data_path.h"

#include "common/config/ini_file.h"
#include "common/config/market_folder_name.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "platform/base/file.h"
#include "platform/base/win_time.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

const char kDataPathSection[] = "数据读取路径";
constexpr int kCodeChars = 6;

struct DataFolders {
    std::mutex lock;
    // Reusing the roots takes this flag and an unchanged programFolder.
    bool ready = false;
    // The program folder the roots were found for: a program moved to another folder finds them
    // again there.
    CString programFolder;
    CString afterClose;
    CString intraday;
};

DataFolders& Folders() {
    static DataFolders folders;
    return folders;
}

// The root of one INI key; an empty key is written back empty so the user finds it to fill in.
CString ReadDataRoot(LPCSTR key, LPCSTR iniFile) {
    CString value = ReadIniStringDefault(kDataPathSection, key, "", iniFile);
    if (value.IsEmpty())
        WriteIniString(kDataPathSection, key, "", iniFile);
    // An empty value stays empty here instead of becoming a lone backslash; InitDataFolders relies
    // on that to choose its fallback.
    return WithTrailingBackslash(value);
}

// Runs while InitDataFolders holds the lock, so it must not ask for either data root: a std::mutex
// cannot be locked again by the same thread.
void CreateInfoFolders() {
    const CString info = GetInfoDataFolder();
    CreateDirectories(info, TRUE);
    for (const char* exchange : {"SHASE\\", "SZNSE\\"}) {
        for (const char* sub : {"INFO2\\", "INFO1\\", "F10\\"})
            CreateDirectories(info + exchange + sub, TRUE);
    }
    CreateDirectories(info + "spec\\", TRUE);
}

// The code characters up to the first NUL, without trailing blanks.
int CodeTextLength(const CodeInfo& code) {
    // The six characters need not hold a NUL, so the search is bounded: "600000" gives 6, and
    // "1A01" padded with two blanks ends up as 4.
    int length = static_cast<int>(strnlen(code.code, kCodeChars));
    while (length > 0 && code.code[length - 1] == ' ')
        --length;
    return length;
}

bool IsAsciiLetter(char c) {
    // The cast matters for bytes from 0x80 up, which are negative where char is signed and then
    // undefined input for isalpha.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The short code being built: characters beyond the code's length read as NUL.
class ShortCode {
public:
    // The output is cleared before characters are taken from the source, so code and out must be
    // different objects.
    ShortCode(const CodeInfo& code, CodeInfo* out) : code_(code), length_(CodeTextLength(code)), out_(out) {
        out_->market = code.market;
        std::memset(out_->code, 0, sizeof(out_->code));
    }
    int Length() const { return length_; }
    char At(int i) const { return i >= 0 && i < length_ ? code_.code[i] : '\0'; }
    bool StartsWith(const char* prefix) const {
        return std::strncmp(code_.code, prefix, std::strlen(prefix)) == 0;
    }
    void Take(std::initializer_list<int> positions) {
        for (int i : positions)
            Put(At(i));
    }
    // Writes the letter behind the last character when the short code has 1 to 5 characters.
    void Append(char letter) {
        // written_ is not advanced, so this must follow the last Take; a later one would overwrite
        // the letter.
        const int used = static_cast<int>(strnlen(out_->code, kCodeChars));
        if (used >= 1 && used <= 5)
            out_->code[used] = letter;
    }

private:
    void Put(char c) {
        // Skipping NULs lets callers name positions beyond a short code: Take({0, 1, 2, 3}) on
        // "A12" writes just "A12".
        if (c == '\0' || written_ >= kCodeChars)
            return;
        out_->code[written_++] = c;
    }
    const CodeInfo& code_;
    int length_;
    CodeInfo* out_;
    int written_ = 0;
};

bool EvenDigitPair(char tens, char units) {
    return IsAsciiDigit(tens) && IsAsciiDigit(units) && ((tens - '0') * 10 + units - '0') % 2 == 0;
}

// Crude oil contracts past next year's month get a letter telling the decade apart.
void AppendCrudeDecadeLetter(ShortCode& s) {
    char digits[5] = {s.At(2), s.At(3), s.At(4), s.At(5), '\0'};
    const CTime now = CTime::GetCurrentTime();
    // In March 2026 the limit is 27 * 100 + 3 = 2703: SC2703 gets no letter, SC2805 gets A for the
    // even 28 and SC2705 gets B for the odd 27.
    const int limit = ((now.GetYear() + 1) % 100) * 100 + now.GetMonth();
    if (std::atoi(digits) <= limit)
        return;
    s.Append(EvenDigitPair(s.At(2), s.At(3)) ? 'A' : 'B');
}

struct StoredFolder {
    const char* folder;
    const char* extension;
};

StoredFolder DayFolder(int multiplier) {
    switch (multiplier) {
    case 7:
        return {"week\\", ".week"};
    case 30:
        return {"month\\", ".month"};
    case 90:
        return {"season\\", ".season"};
    case 360:
        return {"year\\", ".year"};
    // Also taken for 0, the multiplier when no body is given.
    default:
        return {"day\\", ".day"};
    }
}

// The multiplier counts five-minute bars: 3 gives 15 and 48 gives 240. Other values use "min",
// whose extension equals that of the one-minute files, so only the folder keeps the two apart.
StoredFolder MinuteFolder(int multiplier) {
    switch (multiplier) {
    case 3:
        return {"min15\\", ".15"};
    case 6:
        return {"min30\\", ".30"};
    case 12:
        return {"min60\\", ".60"};
    case 24:
        return {"min120\\", ".120"};
    case 48:
        return {"min240\\", ".240"};
    default:
        return {"min\\", ".nmn"};
    }
}

const char* RootFileName(SHORT type) {
    switch (type) {
    case kFileShNew:
        return "shNew.txt";
    case kFileSzNew:
        return "szNew.txt";
    case kFileQlNew:
        return "qlNew.txt";
    case kFileQsNew:
        return "qsNew.txt";
    case kFileQtNew:
        return "qtNew.txt";
    case kFileNotice:
        return "notice.txt";
    default:
        return nullptr;
    }
}

// The sub-folder and extension of a per-code file type; false for types without a row.
bool StoredFolderOf(SHORT type, int multiplier, StoredFolder* row) {
    switch (type) {
    case kFileBase:
        *row = {"BASE\\", ".txt"};
        return true;
    case kFileFinance:
        *row = {"FINANCE\\", ".fin"};
        return true;
    case kFileTick:
        *row = {"TICK\\", ".tik"};
        return true;
    case kFileTrendBso:
        *row = {"tend\\", ".bso"};
        return true;
    case kFileTrend:
        *row = {"tend\\", ".ten"};
        return true;
    case kPeriodMinute1:
        *row = {"min1\\", ".nmn"};
        return true;
    case kPeriodDay:
        *row = DayFolder(multiplier);
        return true;
    case kPeriodMinute5:
        *row = MinuteFolder(multiplier);
        return true;
    default:
        return false;
    }
}

CString CodePart(const CodeInfo* code, int mode) {
    if (!code)
        return CString();
    // Exports keep the full contract code, so IF1106 stays as it is there while the other modes
    // shorten it to IF06.
    if (mode == kPathExport)
        return GetCodeFileText(code);
    CodeInfo shortCode;
    if (MakeFuturesFileCode(code, &shortCode))
        return CodeInfoToText(&shortCode);
    return CodeInfoToText(code);
}

} // namespace

void InitDataFolders() {
    DataFolders& folders = Folders();
    std::lock_guard<std::mutex> guard(folders.lock);
    const CString programFolder = GetAppPath();
    if (folders.ready && folders.programFolder == programFolder)
        return;
    folders.programFolder = programFolder;
    const CString iniFile = GetUserPath(4, 0) + "Formix.INI";
    folders.afterClose = ReadDataRoot("盘后数据", iniFile);
    folders.intraday = ReadDataRoot("盘中数据", iniFile);
    if (folders.afterClose.IsEmpty())
        folders.afterClose = programFolder + "data\\";
    if (folders.intraday.IsEmpty())
        folders.intraday = programFolder + "LOND\\dat\\";
    CreateDirectories(folders.afterClose + "qsinfo\\", TRUE);
    CreateDirectories(folders.afterClose + "OTHER\\", TRUE);
    CreateDirectories(folders.intraday, TRUE);
    CreateInfoFolders();
    // Set last, so an exception further up makes the next call start over.
    folders.ready = true;
}

void ResetDataFolders() {
    DataFolders& folders = Folders();
    std::lock_guard<std::mutex> guard(folders.lock);
    // This alone makes the next call read the INI file again, even though programFolder still
    // matches.
    folders.ready = false;
    folders.afterClose.Empty();
    folders.intraday.Empty();
}

const CString& AfterCloseDataRoot() {
    InitDataFolders();
    // The reference leads to the shared string itself, which ResetDataFolders empties; copy the
    // value to keep it beyond that.
    return Folders().afterClose;
}

const CString& IntradayDataRoot() {
    InitDataFolders();
    return Folders().intraday;
}

// Worked out anew on each call and without the lock, which is what lets CreateInfoFolders use it
// during initialization.
CString GetInfoDataFolder() {
    return WithTrailingBackslash(GetUserPath(10, 0) + GetInfoDataFolderName());
}

CString BuildLocalPath(const CodeInfo* code, SHORT type, int mode, const CString& base, const void* body) {
    // These files lie directly in the after-close root; code, mode and base play no part.
    if (const char* name = RootFileName(type))
        return AfterCloseDataRoot() + name;
    CString folder = base;
    if (base.IsEmpty() && code) {
        char market[64];
        GetMarketDataFolderName(code->market, market, sizeof(market));
        folder = AfterCloseDataRoot() + market + "\\";
    }
    // Without a base, reading uses the same layout as storing, so even a read adds the sub-folder
    // and creates it.
    const bool storing = mode == kPathStore || base.IsEmpty();
    // These types yield a folder rather than a file, and return before the code text is checked.
    if (type == kFileOther || type == kFileOtherInfo) {
        if (storing) {
            folder += "OTHER\\";
            CreateDirectories(folder, TRUE);
        }
        return folder;
    }
    const CString codePart = CodePart(code, mode);
    // Checked before the type's sub-folder is created, so a refused code does not leave one
    // behind.
    if (!IsSafeFileCode(codePart))
        return CString();
    SHORT multiplier = 0;
    // Copied bytewise because the body need not be aligned for a SHORT.
    if (body)
        std::memcpy(&multiplier, body, sizeof(multiplier));
    StoredFolder row{};
    CString extension;
    if (StoredFolderOf(type, multiplier, &row)) {
        const bool barFile = type == kPeriodDay || type == kPeriodMinute5;
        if (storing) {
            folder += row.folder;
            CreateDirectories(folder, TRUE);
        }
        // Bar files read or exported under a given base go by the bare code, while a finance file
        // keeps its .fin there.
        if (storing || !barFile)
            extension = row.extension;
    }
    CString path = folder + codePart;
    // Trimmed before the extension goes on, or padding blanks would end up inside the file name.
    path.TrimRight();
    return path + extension;
}

int CountNonLetters(const CodeInfo* code) {
    int count = 0;
    // Runs over the whole field, so padding counts too: a blank-padded "R" gives 5.
    for (char c : code->code) {
        if (!IsAsciiLetter(c))
            ++count;
    }
    return count;
}

bool StripContractDigits(const CodeInfo* code, CodeInfo* out, int keepPrefix) {
    ShortCode s(*code, out);
    if (s.Length() < 2)
        return false;
    for (int i = 0; i < s.Length(); ++i) {
        // Positions refer to the unpadded code: R12B45 loses 1 and 2 and becomes RB45; with
        // keepPrefix 2 the 1 stays, giving R1B45.
        if (!IsAsciiDigit(s.At(i)) || i >= s.Length() - 2 || i < keepPrefix)
            s.Take({i});
    }
    return true;
}

bool MakeFuturesFileCode(const CodeInfo* code, CodeInfo* out) {
    // A count of zero means letters alone, as in IFIFIF. Failing here leaves out untouched, while
    // a later false leaves its code cleared, so out is of use only after true.
    if (!code || static_cast<WORD>(GetMarketClass(code->market)) != 0x4000 || CountNonLetters(code) == 0)
        return false;
    ShortCode s(*code, out);
    const int len = s.Length();
    const bool letterFirstTwo = IsAsciiLetter(s.At(0)) || IsAsciiLetter(s.At(1));
    switch (GetMarketGroup(code->market)) {
    case 0x4500:
    case 0x4200:
    case 0x4800:
    case 0x4900:
        if (!letterFirstTwo)
            return false;
        // Drops the two year digits: CU1105 keeps positions 0, 1, 4 and 5 and becomes CU05.
        len < 5 ? s.Take({0, 1, 2, 3}) : s.Take({0, 1, 4, 5});
        return true;
    case 0x4300:
        if (!letterFirstTwo)
            return false;
        // Here the year is one digit, at position 2: SR105 becomes SR05, and SR205 becomes SR05A
        // because 2 is even.
        len < 5 ? s.Take({0, 1, 2, 3}) : s.Take({0, 1, 3, 4});
        if ((s.StartsWith("WS") || s.StartsWith("SR")) && IsAsciiDigit(s.At(2)) && (s.At(2) - '0') % 2 == 0)
            s.Append('A');
        return true;
    case 0x4100:
        if (!IsAsciiLetter(s.At(0)))
            return false;
        len < 4 ? s.Take({0, 1, 2, 3}) : s.Take({0, 3, 4, 5});
        // EvenDigitPair refuses non-digits, so a code with a second letter after the A gets no
        // suffix. A1205 becomes A05A, A1105 just A05.
        if (s.StartsWith("A") && EvenDigitPair(s.At(1), s.At(2)))
            s.Append('A');
        return true;
    case 0x4400:
        if (!letterFirstTwo || len < 2)
            return false;
        // The month is counted from the end, so one-letter and two-letter codes both work: F2406
        // gives F06, SC2703 gives SC03.
        IsAsciiDigit(s.At(1)) ? s.Take({0, len - 2, len - 1}) : s.Take({0, 1, len - 2, len - 1});
        if (s.StartsWith("SC"))
            AppendCrudeDecadeLetter(s);
        return true;
    case 0x4610:
    case 0x4620:
        return StripContractDigits(code, out, 0);
    default:
        return false;
    }
}

CString GetCodeFileText(const CodeInfo* code) {
    if (!code)
        return CString();
    if (GetMarketGroup(code->market) == 0x1200)
        return FixedFieldText(code->code + 2, 4);
    return CodeInfoToText(code);
}

bool IsSafeFileCode(const CString& text) {
    if (text.FindOneOf("\\/:") >= 0)
        return false;
    // Trimming first means dots padded with blanks are still caught. An empty text passes, and so
    // does "1.A", whose leading run of dots is not the whole text.
    const CString trimmed = CString(text).Trim();
    return trimmed.IsEmpty() || trimmed.SpanIncluding(".") != trimmed;
}

CFile* OpenLocalFile(const CString& path, BOOL openExisting) {
    if (path.IsEmpty())
        return nullptr;
    auto* file = new CFile;
    const UINT mode = CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary;
    if (openExisting && file->Open(path, mode))
        return file;
    // modeCreate empties an existing file, so with openExisting this is tried only after the plain
    // open has failed. It does not create missing folders.
    if (file->Open(path, mode | CFile::modeCreate))
        return file;
    delete file;
    return nullptr;
}

ULONGLONG GetLocalFileSize(const CString& path) {
    CFileStatus status;
    // A missing file and an empty one give the same result.
    if (!CFile::GetStatus(path, status))
        return 0;
    return static_cast<ULONGLONG>(status.m_size);
}
