/*
 * Reads, writes and edits INI settings for the settings object, mostly over a pair of files. Reads
 * and writes first settle the pair through one rule, then handle the first file and call
 * themselves with the second as the sole file, so the recursion ends after one step. In a read the
 * second file's value wins, a write goes to both files, and section lists are joined. Reading and
 * writing leave a missing file missing; the key editor creates it.
 */
#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// A value arrives through a buffer of 1024 bytes whose size limit is 1023.
constexpr DWORD kSettingBufferSize = 1024;

// A first file left empty takes the second one's place; with neither the default settings file.
void applyFileRule(CString& file, CString& secondFile) {
    // Moving the second name, not copying it, keeps one file from being handled twice.
    if (file.IsEmpty() && !secondFile.IsEmpty()) {
        file = secondFile;
        secondFile.Empty();
    }
    if (file.IsEmpty())
        file = g_defaultSettingsFile;
}

bool settingsFileExists(const CString& file) {
    // Mode 0 asks just whether the file exists, not whether it can be read or written.
    return !file.IsEmpty() && _access(file, 0) == 0;
}

long long settingsFileSize(const CString& file) {
    struct _stat status {};
    if (_stat(file, &status) != 0)
        return -1;
    return static_cast<long long>(status.st_size);
}

void appendNameList(const std::vector<char>& buffer, CStringArray* out) {
    size_t at = 0;
    while (at < buffer.size()) {
        // Names arrive as zero-terminated strings in a row: "a\0b\0\0" adds a and b. The rest of
        // the buffer is zeros, which count as empty names and are skipped; the bound keeps the
        // scan inside the buffer.
        const size_t length = strnlen(buffer.data() + at, buffer.size() - at);
        if (length > 0)
            out->Add(CString(buffer.data() + at, static_cast<int>(length)));
        at += length + 1;
    }
}

// The section's lines as text, up to the next section: a section of lines without keys.
void appendSectionLines(const char* section, const CString& file, CStringArray* out) {
    std::string content;
    if (!platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(file)), content))
        return;
    const CString header = CString("[") + section + "]";
    bool inSection = false;
    std::string_view rest(content);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // With no line end left, end is npos and substr takes the rest, so a last line without a
        // newline still counts.
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const CString text(line.data(), static_cast<int>(line.size()));
        if (!inSection) {
            // The whole line has to equal the header, apart from case; a trailing blank makes it a
            // different line.
            inSection = text.CompareNoCase(header) == 0;
            continue;
        }
        // The next header ends the work, so a second section of the same name is not read.
        if (!line.empty() && line.front() == '[')
            return;
        out->Add(text);
    }
}

} // namespace

// Leaves *out untouched when it returns 0, so a caller can preset a default.
int CPublicData::ReadSetting(const char* section, const char* key, CString* out, CString file,
                             CString secondFile) {
    applyFileRule(file, secondFile);
    const bool hasSecond = !secondFile.IsEmpty();
    if (!settingsFileExists(file))
        return hasSecond ? ReadSetting(section, key, out, secondFile, CString()) : 0;
    char buffer[kSettingBufferSize] = {};
    // Given a size of 1023, the call stores at most 1022 characters and the terminator.
    GetPrivateProfileString(section, key, "", buffer, kSettingBufferSize - 1, file);
    // A missing key and an empty value look the same here; both pass on to the second file.
    if (buffer[0] == '\0')
        return hasSecond ? ReadSetting(section, key, out, secondFile, CString()) : 0;
    *out = buffer;
    // The result is ignored on purpose: the second file replaces *out if it has a non-empty value,
    // and otherwise the first file's value stands.
    if (hasSecond)
        ReadSetting(section, key, out, secondFile, CString());
    return 1;
}

int CPublicData::WriteSetting(const char* section, const char* key, const char* value, CString file,
                              CString secondFile) {
    applyFileRule(file, secondFile);
    const bool hasSecond = !secondFile.IsEmpty();
    // The check comes first because WritePrivateProfileString would create a missing file.
    if (!settingsFileExists(file))
        return hasSecond ? WriteSetting(section, key, value, secondFile, CString()) : 0;
    WritePrivateProfileString(section, key, value, file);
    if (hasSecond)
        WriteSetting(section, key, value, secondFile, CString());
    // Tells that a file was there to write to, not that the write succeeded.
    return 1;
}

int CPublicData::ReadSettingSection(const char* section, CStringArray* out, CString file,
                                    CString secondFile) {
    applyFileRule(file, secondFile);
    const bool hasSecond = !secondFile.IsEmpty();
    if (!settingsFileExists(file))
        return hasSecond ? ReadSettingSection(section, out, secondFile, CString()) : 0;
    const long long size = settingsFileSize(file);
    // An empty first file gives 0 even when the second one has just added names; a missing first
    // file instead gives the second one's result.
    if (size <= 0) {
        if (hasSecond)
            ReadSettingSection(section, out, secondFile, CString());
        return 0;
    }
    // The names in a file cannot take more room than the file itself. The extra byte keeps a zero
    // at the end and makes buffer[1] valid for a file of one byte.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    // A null key asks for the section's key names, and a null section for the names of the
    // sections.
    GetPrivateProfileString(section, nullptr, "", buffer.data(), static_cast<DWORD>(size), file);
    // Two leading zeros mean that no names were found. In a named section its plain text lines are
    // then taken instead.
    if (buffer[0] != '\0' || buffer[1] != '\0' || size < 3)
        appendNameList(buffer, out);
    else if (section != nullptr)
        appendSectionLines(section, file, out);
    if (hasSecond)
        ReadSettingSection(section, out, secondFile, CString());
    return 1;
}

int CPublicData::ReadSettingInt(const char* section, const char* key, int* out, const char* file) {
    const CString path = file != nullptr ? CString(file) : g_defaultSettingsFile;
    if (!settingsFileExists(path))
        return 0;
    *out = static_cast<int>(GetPrivateProfileInt(section, key, 0, path));
    return 1;
}

int CPublicData::ReadSettingIntList(const char* section, const char* key, CUIntArray* out, const char* file) {
    CString value;
    if (ReadSetting(section, key, &value, file != nullptr ? CString(file) : g_defaultSettingsFile,
                    CString()) == 0)
        return 0;
    CStringArray pieces;
    CUOTools::SplitString(value, ";", pieces);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        // "5;;7;" adds 5 and 7 to what the array already holds. A piece that is not a number adds
        // 0.
        if (!pieces[i].IsEmpty())
            out->Add(static_cast<UINT>(std::atoi(pieces[i])));
    }
    return 1;
}

int CPublicData::EditSettingKey(const char* key, const char* section, const char* file, char kind,
                                const char* newKey, const char* secondFile) {
    // Works on one file: the second name counts just when the first is null. An empty first name
    // is not replaced and ends in the return of 0.
    CString path = file != nullptr ? CString(file) : CString(secondFile != nullptr ? secondFile : "");
    if (file == nullptr && secondFile == nullptr)
        path = g_defaultSettingsFile;
    if (path.IsEmpty())
        return 0;
    if (!settingsFileExists(path))
        platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                    [](std::string&) { return true; });
    // Without a key the call serves to create the file.
    if (key == nullptr)
        return 1;
    switch (kind) {
    case 2:
        // An existing key loses its value here, as the write replaces it with an empty one.
        WritePrivateProfileString(section, key, "", path);
        break;
    case 3:
    case 6: {
        // Kinds 3 and 6 go through all sections and ignore the section argument. Kind 6 makes the
        // walk twice, reading the names afresh each time.
        for (int pass = 0; pass < (kind == 6 ? 2 : 1); ++pass) {
            CStringArray sections;
            ReadSettingSection(nullptr, &sections, path, CString());
            for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
                if (kind == 3) {
                    // Deleting needs no lookup first, since a section without the key stays as it
                    // is.
                    WritePrivateProfileString(sections[i], key, nullptr, path);
                    continue;
                }
                CStringArray keys;
                ReadSettingSection(sections[i], &keys, path, CString());
                for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
                    // The rename does not carry the value over: "K=2" renamed from k becomes
                    // "renamed=". Without a new name the key is just deleted.
                    if (keys[k].CompareNoCase(key) == 0) {
                        WritePrivateProfileString(sections[i], key, nullptr, path);
                        if (newKey != nullptr && *newKey != '\0')
                            WritePrivateProfileString(sections[i], newKey, "", path);
                        break;
                    }
                }
            }
        }
        break;
    }
    case 4:
        WritePrivateProfileString(section, key, nullptr, path);
        break;
    // Other kinds change no key but still return 1, after the file has been created if it was
    // missing.
    default:
        break;
    }
    return 1;
}
