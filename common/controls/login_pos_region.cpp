#include "common/controls/login_pos_region.h"

#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

#include <cstdint>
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

// A field as a number; text that does not parse counts as 0 and numbers past 32 bits are held at
// the edge, so no field can wrap.
long long RegionNumber(const CString& field) {
    const long long value = std::strtoll(field, nullptr, 10);
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value;
}

} // namespace

CString GetLoginPosPath() {
    return GetUserPath(kSettingsFolderKind, 0) + "LoginPos.cfg";
}

bool ParseLoginPosRegion(const CString& value, LoginPosRegion& region) {
    const std::vector<CString> fields = SplitRegionFields(value);
    region = LoginPosRegion();
    if (fields.size() <= 3)
        return false;
    // Widths and heights of any size must not wrap the rectangle's right or bottom edge.
    const long long left = RegionNumber(fields[0]);
    const long long top = RegionNumber(fields[1]);
    const long long right = left + RegionNumber(fields[2]);
    const long long bottom = top + RegionNumber(fields[3]);
    if (right <= INT32_MAX && right >= INT32_MIN && bottom <= INT32_MAX && bottom >= INT32_MIN)
        region.rect.SetRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                            static_cast<int>(bottom));
    if (fields.size() > 4)
        region.visible = static_cast<int>(RegionNumber(fields[4]));
    if (fields.size() > 5)
        region.text = fields[5];
    return true;
}

namespace {

bool readRegionLine(LPCSTR lpszSection, LPCSTR lpszKey, LoginPosRegion& region) {
    char buffer[kRegionValueSize] = {};
    GetPrivateProfileString(lpszSection, lpszKey, "", buffer, kRegionValueSize, GetLoginPosPath());
    return ParseLoginPosRegion(CString(buffer), region);
}

} // namespace

LoginPosRegion ReadLoginPosRegion(LPCSTR lpszSection, LPCSTR lpszKey) {
    LoginPosRegion region;
    if (!readRegionLine(lpszSection, lpszKey, region))
        WritePrivateProfileString(lpszSection, lpszKey, "", GetLoginPosPath());
    return region;
}

LoginPosRegion PeekLoginPosRegion(LPCSTR lpszSection, LPCSTR lpszKey) {
    LoginPosRegion region;
    readRegionLine(lpszSection, lpszKey, region);
    return region;
}

void PlaceLoginControl(CWnd* control, int id, const LoginPosRegion& region, bool show,
                       std::vector<LoginControlItem>& layout) {
    if (region.rect.IsRectEmpty()) {
        if (control)
            control->ShowWindow(SW_HIDE);
        return;
    }
    layout.push_back({region.rect, id, region.text});
    if (control) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        control->MoveWindow(&region.rect);
    }
}

void PaintLoginPicture(CDC& dc, CBitmap& picture) {
    if (picture.m_hObject == nullptr)
        return;
    BITMAP info{};
    picture.GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
