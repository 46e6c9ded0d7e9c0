/*
 * Reads and writes the settings of the news tables through three ini files and the settings
 * object. Column numbers and labels come from files in the settings folder, the folded state from
 * the user's own settings folder. Missing values fall back to a default, so callers need no error
 * path.
 */
#include "lmr/info/news/tables/news_table_settings.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/news_page_addresses.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"

#include <cstdlib>

namespace {
constexpr int kBroadcastOption = 26220;
constexpr UINT kUsageReportBase = 114;
constexpr char kShowHideKey[] = "ShowHide";

CString SettingsFile(LPCSTR name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

CString ShownFile() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}
} // namespace

// A missing settings object counts like a missing option: the broadcasts are shown.
int IsBroadcastColumnShown() {
    CPublicData* settings = GetPublicData();
    if (settings == nullptr || settings->FindSettingProperty(kBroadcastOption) == nullptr)
        return 1;
    return settings->GetOptionInt(kBroadcastOption);
}

// Text that does not start with a number becomes 0 through atoi, the same as kNoNewsColumn.
int NewsColumnOfKey(const CString& key) {
    if (key.IsEmpty())
        return 0;
    return std::atoi(ReadIniText("KeyCode", key, "0", SettingsFile("KeyCode.ini")));
}

CString NewsColumnLabel(int column) {
    CString key;
    key.Format("%d", column);
    const CString name = ReadIniText("KeyCode", key, "", SettingsFile("MarketCode.ini"));
    // Returned empty so that the prefix "标签:" never stands alone.
    if (name.IsEmpty())
        return name;
    CString label;
    label.Format("标签:%s", name.GetString());
    return label;
}

// Folds any non-zero number to 1, so callers can compare with 0 and 1.
int ReadNewsTableShown(LPCSTR section) {
    return std::atoi(ReadIniText(section, kShowHideKey, "0", ShownFile())) != 0 ? 1 : 0;
}

void WriteNewsTableShown(LPCSTR section, int shown) {
    ::WritePrivateProfileString(section, kShowHideKey, shown ? "1" : "0", ShownFile());
}

// For kNewsOpened with number 12 and text "345" the report "12&345" goes out under 114 + 1 = 115.
void ReportNewsAction(int kind, long number, const CString& text) {
    if (kind <= 0 || number < 0 || text.IsEmpty() || GetActiveChildFrame() == nullptr)
        return;
    CString report;
    report.Format("%ld&%s", number, text.GetString());
    ReportFeatureUse(kUsageReportBase + kind, report);
}

void LoadNewsTableAddresses() {
    // The lookup fetches the settings object anew for each key and answers an empty address when
    // there is none.
    LoadNewsPageAddresses([](const char* key) {
        CPublicData* settings = GetPublicData();
        return settings != nullptr ? settings->GetUrl("xinwentan", key) : CString();
    });
}
