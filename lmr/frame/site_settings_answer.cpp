#include "lmr/frame/site_settings_answer.h"

#include "lmr/frame/received_answer_files.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/ini_text.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/store/program_settings_files.h"
#include "platform/base/native_path.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr char kSiteSection[] = "站点公共信息";
constexpr char kVersionKey[] = "当前版本号";
constexpr char kForcedKey[] = "强制使用服务器配置";

// The old file is kept as the backup (an older backup gives way) and the new text is renamed over
// the file, so a write that fails leaves the user's file as it was.
void ReplaceLocalFile(const CString& path, std::string_view text) {
    const std::filesystem::path native = platform::NativePath(static_cast<LPCSTR>(path));
    std::error_code error;
    if (std::filesystem::exists(native, error)) {
        std::filesystem::path backup = native;
        backup += "Bak";
        std::filesystem::copy_file(native, backup, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            WriteRunLog(CString("站点配置不能备份:") + path);
            return;
        }
    }
    WriteReceivedFile(path, text);
}

bool Contains(const CStringArray& names, const CString& name) {
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0)
            return true;
    return false;
}

} // namespace

void MergeSiteSettingsSection(LPCSTR section, LPCSTR localFile, LPCSTR text, int length) {
    CStringArray keys;
    GetIniValueFromBuffer(section, nullptr, nullptr, &keys, text, length);
    for (int i = 0; i < keys.GetSize(); ++i) {
        CString value;
        GetIniValueFromBuffer(section, keys[i], &value, nullptr, text, length);
        WriteIniString(section, keys[i], value, localFile);
    }
}

int ApplySiteSettingsAnswer(const BYTE* answer, int length) {
    const CString name = ReceivedFileName(answer, length, kSiteSettingsPathOffset, kSiteSettingsPathWidth);
    std::string_view data;
    if (name.IsEmpty() || IsProgramSettingsFile(name) || IsLibraryOrPageName(name) ||
        !ReceivedFileData(answer, length, kSiteSettingsLengthOffset, kSiteSettingsTextOffset, &data))
        return -1;
    const std::string text(data);
    const int textLength = static_cast<int>(text.size());
    const CString local = GetUserPath(kUserPathSettings, 0) + name;
    CString forced;
    if (GetIniValueFromBuffer(kSiteSection, kForcedKey, &forced, nullptr, text.c_str(), textLength) != 0 &&
        std::atoi(forced) != 0) {
        ReplaceLocalFile(local, data);
        return 1;
    }
    CString version;
    GetIniValueFromBuffer(kSiteSection, kVersionKey, &version, nullptr, text.c_str(), textLength);
    WriteIniString(kSiteSection, kVersionKey, version, local);
    CStringArray received;
    GetIniValueFromBuffer(nullptr, nullptr, nullptr, &received, text.c_str(), textLength);
    CStringArray localSections;
    ReadIniKeyNames(nullptr, localSections, local);
    CStringArray merged;
    for (int i = 0; i < localSections.GetSize(); ++i) {
        const CString& section = localSections[i];
        if (section.CompareNoCase(kSiteSection) == 0 || !Contains(received, section))
            continue;
        MergeSiteSettingsSection(section, local, text.c_str(), textLength);
        merged.Add(section);
    }
    for (int i = 0; i < received.GetSize(); ++i)
        if (!Contains(merged, received[i]))
            MergeSiteSettingsSection(received[i], local, text.c_str(), textLength);
    return 0;
}
