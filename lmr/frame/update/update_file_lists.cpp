#include "lmr/frame/update/update_file_lists.h"

#include "common/config/ini_file.h"
#include "platform/base/profile.h"

#include <cstdlib>

namespace {

constexpr int kMaxFileName = 259;

// The value's comma-separated fields.
std::vector<CString> SplitFields(const CString& value) {
    std::vector<CString> fields;
    int start = 0;
    while (start <= value.GetLength()) {
        int comma = value.Find(',', start);
        if (comma < 0)
            comma = value.GetLength();
        fields.push_back(value.Mid(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

// Calls take(fields) for every value of "FileConfig" up to the first empty key.
template <typename Take> void ForEachFileRecord(const CString& file, Take take) {
    for (int n = 1;; ++n) {
        CString key;
        key.Format("file%d", n);
        const CString value = ReadIniText("FileConfig", key, "", file).Left(kMaxFileName);
        if (value.IsEmpty())
            return;
        take(SplitFields(value));
    }
}

int VersionField(const CString& text) {
    return std::atoi(text);
}

} // namespace

bool IsPlainFileName(const CString& name) {
    return !name.IsEmpty() && name.GetLength() <= kMaxFileName && name.FindOneOf("/\\:") < 0 &&
           name.Find("..") < 0;
}

void LoadUpdateFileLists(const CString& localTable, const CString& updateConfig, UpdateFileLists& lists) {
    ForEachFileRecord(localTable, [&](const std::vector<CString>& fields) {
        if (fields.size() >= 2 && IsPlainFileName(fields[0]))
            lists.local.push_back({fields[0], VersionField(fields[1])});
    });
    ForEachFileRecord(updateConfig, [&](const std::vector<CString>& fields) {
        if (fields.size() < 3 || !IsPlainFileName(fields[0]))
            return;
        CString digest = fields.size() >= 4 ? fields[3] : CString();
        lists.server.push_back({fields[0], VersionField(fields[1]), fields[2], digest.Trim()});
    });
}

LocalFileMatch FindLocalFileRecord(const UpdateFileLists& lists, const ServerUpdateFileInfo& record) {
    for (size_t i = 0; i < lists.local.size(); ++i)
        if (lists.local[i].name.CompareNoCase(record.name) == 0)
            return {lists.local[i].version != record.version, static_cast<int>(i)};
    return {};
}

bool NeedsFileUpdate(const UpdateFileLists& lists) {
    for (const ServerUpdateFileInfo& record : lists.server)
        if (FindLocalFileRecord(lists, record).needsUpdate)
            return true;
    return false;
}

bool HasFileConfigEntries(const CString& file) {
    char keys[64] = {};
    return GetPrivateProfileString("FileConfig", nullptr, "", keys, sizeof keys, file) > 0 && keys[0] != '\0';
}

bool NamesOnlyPlainFiles(const CString& updateConfig) {
    bool plain = true;
    ForEachFileRecord(updateConfig, [&](const std::vector<CString>& fields) {
        plain = plain && IsPlainFileName(fields[0]);
    });
    return plain;
}
