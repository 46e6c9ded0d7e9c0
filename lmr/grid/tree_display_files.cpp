/*
 * Builds the paths of three settings files, reads a group's remembered state from one and rewrites
 * the group section of another. Each call works its path out afresh, so no path is kept between
 * calls.
 */
#include "lmr/grid/tree_display_files.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"

#include <string>

namespace {

constexpr int kUserSettingsKind = 50;

} // namespace

CString ReportTabFile() {
    return GetUserPath(kUserPathSettings, 0) + "ReportTab.ini";
}

CString UserBlockDefinitionsFile() {
    return GetBlockFolder() + "UsrDefblock.def";
}

CString MultiSettingsFile() {
    return GetUserPath(kUserSettingsKind, 0) + "MultiSeting.ini";
}

bool IsGroupRememberedExpanded(const CString& group) {
    const CString state = ReadIniText("综合", group, "", MultiSettingsFile());
    return state.IsEmpty() || state.CompareNoCase("1") == 0;
}

bool WriteSelfSelectSection(const std::vector<CString>& groups) {
    // Passing null for the text deletes the whole section.
    if (groups.empty())
        return WritePrivateProfileSection(kSelfSelectSection, nullptr, ReportTabFile()) != FALSE;
    // WritePrivateProfileSection takes NUL-ended lines with one more NUL after the last: groups A
    // and B give "A=...", NUL, "B=...", NUL, NUL.
    std::string lines;
    for (const CString& group : groups) {
        lines.append(static_cast<LPCSTR>(group));
        lines.push_back('=');
        lines.append(kSelfSelectEntry);
        lines.push_back('\0');
    }
    lines.push_back('\0');
    return WritePrivateProfileSection(kSelfSelectSection, lines.data(), ReportTabFile()) != FALSE;
}
