/*
 * Finds, creates, reads and writes the line-based configuration files. The kind number leads to a
 * file name, and that name serves both as the last part of the path and as the profile key under
 * which the current scheme is kept. Saving an entry runs from Save through ConfigEntryKey and
 * OptionLineOf to WriteConfigFileKey, which picks the target by the line's own first field.
 * Nothing is written while no scheme is current for the kind passed in.
 */
#include "lmr/settings/config_files.h"

#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/formula/formula_text.h"
#include "common/messages/leading_number.h"
#include "lmr/settings/public_data.h"
#include "platform/base/coll_types.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <cstdio>
#include <vector>

namespace {

constexpr char kCurrentSchemeSection[] = "system";

} // namespace

CString GetConfigFileName(int kind) {
    // The order of the tests decides when several bits are set: 9 (1 and 8) gives the colour file.
    // Column groups have no test and take the fallback at the end.
    if (kind & kConfigColours)
        return "ColorTempl.cfg";
    if (kind & kConfigFonts)
        return "FontTempl.cfg";
    if (kind & kConfigOptions)
        return "BasicParamSet.cfg";
    if (kind & kConfigExternalPrograms)
        return "外部程序";
    return "TableColGroup.cfg";
}

CString GetConfigFilePath(int kind) {
    const CString path = GetUserPath(kUserPathSettings, 0) + GetConfigFileName(kind);
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
        // Append mode creates the file but would not cut it short if it had appeared since the
        // check. When it cannot be created the path is returned all the same.
        if (FILE* file = std::fopen(platform::NativePath(static_cast<LPCSTR>(path)).c_str(), "ab"))
            std::fclose(file);
    }
    return path;
}

CString GetCurrentSchemeName(int kind) {
    IMarvaneApp* app = GetMarvaneApp();
    return app ? app->GetProfileString(kCurrentSchemeSection, GetConfigFileName(kind), "") : CString();
}

void ForgetCurrentScheme(int kind) {
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(kCurrentSchemeSection, GetConfigFileName(kind), nullptr);
}

int WriteConfigFileKey(const CString& key, const CString& value, int kind) {
    const CString scheme = GetCurrentSchemeName(kind);
    if (scheme.IsEmpty())
        return 0;
    CStringArray fields;
    if (SplitStringToArray(value, ";", fields) == 0)
        return 0;
    // The line's record kind decides here, not the argument: "8;4001;1;0" passed with kind 1 goes
    // to the option section of the option file, though a colour scheme must be current for it. A
    // font line (2) is not written.
    switch (LeadingNumber(static_cast<LPCSTR>(fields[0]))) {
    case kConfigColours:
        return WritePrivateProfileString(scheme, key, value, GetConfigFilePath(kind));
    case kConfigOptions:
        return WritePrivateProfileString(kOptionLinesSection, key, value, GetConfigFilePath(kConfigOptions));
    default:
        return 0;
    }
}

int ReadConfigSectionNames(CStringArray* out, int kind) {
    const CString path = GetConfigFilePath(kind);
    const long long size = GetConfigFileSize(path);
    if (!out || size <= 0)
        return 0;
    // The names come back as one run of zero-terminated strings closed by an empty one. They are
    // shorter than the file that holds them, and the extra zero byte keeps the last one
    // terminated.
    std::vector<char> names(static_cast<size_t>(size) + 1, 0);
    GetPrivateProfileSectionNames(names.data(), static_cast<DWORD>(names.size()), path);
    for (size_t at = 0; at < static_cast<size_t>(size) && names[at] != 0;) {
        const CString name(names.data() + at);
        out->Add(name);
        // Steps over the name and its zero: for "a", "bc" the positions are 0, 2 and 5, where the
        // empty name ends the loop.
        at += static_cast<size_t>(name.GetLength()) + 1;
    }
    return static_cast<int>(out->GetSize());
}

long long GetConfigFileSize(const CString& path) {
    struct _stat info;
    if (_stat(path, &info) != 0)
        return -1;
    return static_cast<long long>(info.st_size);
}

CString ConfigEntryKey(const CString& name, int id) {
    CString key;
    key.Format("%s-%i", static_cast<LPCSTR>(name), id);
    return key;
}

CString OptionLineOf(const ZovSettingProperty& option, int recordKind) {
    CString value;
    if (option.m_kind == ZovSettingProperty::kSwitch)
        value.Format("%i;%i;%i;%i", recordKind, option.m_id, 1,
                     GetPublicData()->TestOptionBits(option.m_key, option.m_key2));
    else
        value.Format("%i;%i;%i;%s", recordKind, option.m_id, option.m_kind,
                     static_cast<LPCSTR>(option.m_value));
    return value;
}

short GetMarketClassAndBourse(WORD market) {
    // 0x1234 gives 0x1200; words from 0x8000 up come out negative because the result is signed.
    return static_cast<short>(market & 0xFF00);
}

int ZovSettingProperty::Save(int fileKind, const CString& text) {
    // A switch ignores the text: its line takes the state from the option words, so those have to
    // be set before the call.
    if (m_kind != kSwitch)
        m_value = text;
    return WriteConfigFileKey(ConfigEntryKey(m_name, m_id), OptionLineOf(*this, fileKind), kConfigColours);
}

bool ZovSettingProperty::HasSameInitial(const CString& text) const {
    return !m_value.IsEmpty() && !text.IsEmpty() && m_value[0] == text[0];
}
