#include "lmr/settings/public_data.h"

#include "platform/base/registry.h"

#include <cmath>
#include <cstring>

namespace {

// The key the program writes, and the older key that earlier versions left the factor under.
constexpr char kFontZoomKey[] =
    "Software\\Ostrelin Corp\\Client Software\\Quillmere股票分析软件\\Font Settings";
constexpr char kOlderFontZoomKey[] = "Software\\Ruvan Corp\\Client Software\\股票分析软件\\Font Settings";
constexpr char kFontZoomValue[] = "Font Zoom";

// The factor in whole tenths: the float steps are compared as tenths, so 0.7 and 1.3 are reached
// however the steps added up.
constexpr int kLowestTenths = 7;
constexpr int kHighestTenths = 13;

int Tenths(double zoom) {
    return static_cast<int>(std::lround(zoom * 10));
}

// A stored factor of the right size within the range.
bool readStoredZoom(const char* keyPath, float& zoom) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    BYTE bytes[sizeof(float)] = {};
    DWORD size = sizeof(bytes);
    const LONG status = RegQueryValueEx(key, kFontZoomValue, nullptr, nullptr, bytes, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || size != sizeof(float))
        return false;
    float stored = 0.0f;
    std::memcpy(&stored, bytes, sizeof(stored));
    if (!std::isfinite(stored) || Tenths(stored) < kLowestTenths || Tenths(stored) > kHighestTenths)
        return false;
    zoom = static_cast<float>(Tenths(stored) / 10.0);
    return true;
}

} // namespace

void CPublicData::LoadFontZoom() {
    m_fontZoom = 1.0f;
    if (!readStoredZoom(kFontZoomKey, m_fontZoom))
        readStoredZoom(kOlderFontZoomKey, m_fontZoom);
}

void CPublicData::StoreFontZoom() const {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kFontZoomKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueEx(key, kFontZoomValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&m_fontZoom),
                  sizeof(float));
    RegCloseKey(key);
}

int CPublicData::ZoomFonts(int steps) {
    const float before = m_fontZoom;
    const int tenths = steps == 0 ? 10 : Tenths(m_fontZoom) + steps;
    if (tenths >= kLowestTenths && tenths <= kHighestTenths)
        m_fontZoom = static_cast<float>(tenths / 10.0);
    return m_fontZoom != before ? 1 : 0;
}

int CPublicData::IsFontZoomAtLimit(int up) const {
    const int tenths = Tenths(m_fontZoom);
    return (up != 0 ? tenths + 1 > kHighestTenths : tenths - 1 < kLowestTenths) ? 1 : 0;
}
