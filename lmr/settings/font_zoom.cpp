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
constexpr double kLowestZoom = 0.7;
constexpr double kHighestZoom = 1.3;

// A stored factor of the right size that single steps from 1.0 can reach.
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
    if (!std::isfinite(stored) || stored <= kLowestZoom || stored >= kHighestZoom)
        return false;
    zoom = stored;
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
    if (steps == 0) {
        m_fontZoom = 1.0f;
    } else {
        const double sum =
            static_cast<double>(m_fontZoom) + static_cast<double>(static_cast<float>(steps * 0.1));
        if (sum >= kLowestZoom && sum <= kHighestZoom)
            m_fontZoom = static_cast<float>(sum);
    }
    return m_fontZoom != before ? 1 : 0;
}

int CPublicData::IsFontZoomAtLimit(int up) const {
    if (up != 0)
        return static_cast<double>(m_fontZoom) + 0.1 >= kHighestZoom ? 1 : 0;
    return static_cast<double>(m_fontZoom) - 0.1 <= kLowestZoom ? 1 : 0;
}
