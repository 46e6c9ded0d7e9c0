/*
 * Builds file paths from a market's key and deletes the minute file when the date in its head
 * differs from the market's trading date.
 */
#include "common/config/code_table_path.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <cstring>

namespace {
constexpr int kCodeTableFolder = 19;
constexpr int kCodeDataFolder = 18;
// The head of a code-indexed file: magic, then the trading date it holds.
constexpr UINT kFileHeadSize = 16;
constexpr size_t kDateOffset = 4;

CString PathIn(int folderKind, const CUOBourseInfo& bourse, LPCSTR extension) {
    CString path;
    // The key is written in decimal, so market 0x1100 with "tbl" gives "4352.tbl".
    path.Format("%s%i.%s", static_cast<LPCSTR>(GetUserPath(folderKind, bourse.key)), bourse.key, extension);
    return path;
}

// Gives 0 when the file cannot be opened, is shorter than its 16-byte head or fails while being
// read, so such a file counts as stale against a real trading date.
LONG StoredDate(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::typeBinary | CFile::shareDenyNone))
        return 0;
    LONG date = 0;
    try {
        BYTE head[kFileHeadSize];
        if (file.GetLength() >= kFileHeadSize && file.Read(head, kFileHeadSize) == kFileHeadSize)
            std::memcpy(&date, head + kDateOffset, sizeof(date));
    } catch (CFileException* error) {
        error->Delete();
    }
    // Closes the file without throwing. It must be closed before the caller tries to delete it.
    file.Abort();
    return date;
}
} // namespace

CString GetCodeTablePath(const CUOBourseInfo& bourse, LPCSTR extension) {
    return PathIn(kCodeTableFolder, bourse, extension);
}

CString GetCodeDataPath(const CUOBourseInfo& bourse, LPCSTR extension) {
    return PathIn(kCodeDataFolder, bourse, extension);
}

BOOL DropStaleMinuteFile(const CUOBourseInfo& bourse) {
    const CString path = GetCodeDataPath(bourse, "fen");
    if (StoredDate(path) != bourse.tradeDate)
        DeleteFile(path);
    return TRUE;
}
