#include "lmr/account/login_pos_region.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kSettingsFolderKind = 4;
constexpr DWORD kRegionValueSize = 256;

// Every field between commas, empty ones included.
std::vector<CString> SplitRegionFields(const CString& value) {
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int comma = value.Find(',', start);
        if (comma < 0) {
            fields.push_back(value.Mid(start));
            return fields;
        }
        fields.push_back(value.Mid(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

CString GetLoginPosPath() {
    return GetUserPath(kSettingsFolderKind, 0) + "LoginPos.cfg";
}

LoginPosRegion ReadLoginPosRegion(LPCSTR lpszSection, LPCSTR lpszKey) {
    const CString path = GetLoginPosPath();
    char buffer[kRegionValueSize] = {};
    GetPrivateProfileString(lpszSection, lpszKey, "", buffer, kRegionValueSize, path);
    const std::vector<CString> fields = SplitRegionFields(CString(buffer));
    LoginPosRegion region;
    if (fields.size() <= 3) {
        WritePrivateProfileString(lpszSection, lpszKey, "", path);
        return region;
    }
    // Widths and heights of any size must not wrap the rectangle's right or bottom edge.
    const long long left = std::atoi(fields[0]);
    const long long top = std::atoi(fields[1]);
    const long long right = left + std::atoi(fields[2]);
    const long long bottom = top + std::atol(fields[3]);
    if (right <= INT32_MAX && right >= INT32_MIN && bottom <= INT32_MAX && bottom >= INT32_MIN)
        region.rect.SetRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                            static_cast<int>(bottom));
    if (fields.size() > 4)
        region.visible = std::atoi(fields[4]);
    if (fields.size() > 5)
        region.text = fields[5];
    return region;
}
