#include "formix/picking/profile_names.h"

#include "platform/base/file_functions.h"
#include "platform/base/profile.h"

#include <vector>

namespace {

// A list of names can never be longer than the file that holds them, plus its two terminators.
DWORD ProfileNamesBufferSize(LPCSTR file) {
    struct _stat status {};
    // A profile is text a user edits; one larger than this is no profile of ours.
    constexpr int64_t kLargestProfile = 16 * 1024 * 1024;
    if (_stat(file, &status) != 0 || status.st_size <= 0 || status.st_size > kLargestProfile)
        return 0;
    return static_cast<DWORD>(status.st_size) + 2;
}

void SplitProfileNames(const std::vector<char>& buffer, DWORD length, CStringArray& names) {
    names.RemoveAll();
    for (DWORD at = 0; at < length && buffer[at];) {
        const CString name(&buffer[at]);
        if (!name.IsEmpty())
            names.Add(name);
        at += static_cast<DWORD>(name.GetLength()) + 1;
    }
}

} // namespace

void ReadProfileSectionNames(LPCSTR file, CStringArray& names) {
    const DWORD size = ProfileNamesBufferSize(file);
    std::vector<char> buffer(size + 2, 0);
    const DWORD length = size ? GetPrivateProfileSectionNames(buffer.data(), size, file) : 0;
    SplitProfileNames(buffer, length, names);
}

void ReadProfileKeyNames(LPCSTR file, LPCSTR section, CStringArray& names) {
    const DWORD size = ProfileNamesBufferSize(file);
    std::vector<char> buffer(size + 2, 0);
    const DWORD length = size ? GetPrivateProfileString(section, nullptr, "", buffer.data(), size, file) : 0;
    SplitProfileNames(buffer, length, names);
}
