/*
 * Keeps formula sources as values of one profile section, with the formula's full name as the key.
 * Storing and restoring mirror each other: both make the file first, then one encodes the line
 * breaks and the other decodes them.
 */
#include "formix/editor/formula_default_sources.h"

#include "common/config/user_path.h"

#include "platform/base/file.h"
#include "platform/base/profile.h"

#include <vector>

namespace {

constexpr char kDefaultsSection[] = "公式管理";
constexpr char kLineBreak[] = "\r\n";
constexpr char kStoredLineBreak[] = "?????";

// Both directions make sure the file exists first, so the user finds it where the others are.
void EnsureDefaultsFile(const CString& path) {
    CreateDirectoriesForFile(path, TRUE);
    CFile file;
    // modeNoTruncate keeps an existing file's content; with modeCreate alone each call would empty
    // it and lose the other formulas.
    file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone);
}

// The whole value of the key: the buffer grows until the value fits.
CString ReadWholeValue(LPCSTR section, LPCSTR key, LPCSTR path) {
    std::vector<char> buffer(1024);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD read = GetPrivateProfileString(section, key, "", buffer.data(), size, path);
        // A cut-off value is reported as size - 1 characters. With 1024 bytes a result of 1022 is
        // accepted, while 1023 may be cut and is read again with 2048.
        if (read + 1 < size)
            return CString(buffer.data(), static_cast<int>(read));
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

CString FormulaDefaultsPath() {
    return GetUserPath(kUserPathSettings, 0) + "FomulaDefault.cfg";
}

void StoreDefaultSource(LPCSTR fullName, const CString& source) {
    const CString path = FormulaDefaultsPath();
    EnsureDefaultsFile(path);
    CString stored(source);
    stored.Replace(kLineBreak, kStoredLineBreak);
    WritePrivateProfileString(kDefaultsSection, fullName, stored, path);
}

CString RestoreDefaultSource(LPCSTR fullName) {
    const CString path = FormulaDefaultsPath();
    EnsureDefaultsFile(path);
    CString source = ReadWholeValue(kDefaultsSection, fullName, path);
    // Trimmed while the line breaks are still encoded, so breaks at either end of the source
    // survive and only the blanks outside them go.
    source.Trim();
    source.Replace(kStoredLineBreak, kLineBreak);
    return source;
}
