/*
 * Exercises loading and storing of the settings against the real registry key, plus the pull-back
 * of the tool window's position. The tests share that one key under the user's hive, so what one
 * leaves there is visible to the next. Raw registry calls plant or inspect values, while the load
 * and store functions are checked from the other side. The defaults test needs the key to hold no
 * values when it starts.
 */
#include "inkpane/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/last_error.h"
#include "platform/base/registry.h"

namespace inkpane {
namespace {

// Opens the settings key, or creates it when absent, with full access; the caller closes the
// handle.
HKEY SettingsTestKey() {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, kEinstellungenSchluessel, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                   nullptr);
    return key;
}

std::vector<std::string> SettingsValueNames() {
    HKEY key = SettingsTestKey();
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[128];
        // RegEnumValue overwrites the length with that of the name found, so the full buffer size
        // is set again on each pass.
        DWORD length = sizeof name;
        if (RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

TEST(InkpaneSettings, RoundTripInTableOrderWithRealsAsEightBytes) {
    Einstellungen written;
    written.AutoOpen = true;
    written.ScreenshotDir = "D:\\Bilder";
    written.ZusatzCol[9] = 0x010203;
    written.DruckenBreite = 12.25;
    written.WinPosLeft = 700;
    written.WerkzeugMode = kZoomansicht;
    written.BereichRect = {10, 20, 110, 70};
    EinstellungenSpeichern(written);

    const std::vector<std::string> names = SettingsValueNames();
    // Twelve single values come first, so ZusatzCol1 has index 12. The ten colours end at 21,
    // three modes take 22 to 24, the rectangle's four edges start at 25, and nine more values make
    // 38.
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), "MauszeigerMode");
    EXPECT_EQ(names[12], "ZusatzCol1");
    EXPECT_EQ(names[25], "BereichRect-Left");
    EXPECT_EQ(names.back(), "WinPos-Top");

    HKEY key = SettingsTestKey();
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the call reports just the type and size.
    ASSERT_EQ(RegQueryValueEx(key, "Drucken-Breite", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(size, 8u);
    RegCloseKey(key);

    Einstellungen read;
    EinstellungenLaden(read);
    EXPECT_TRUE(read.AutoOpen);
    EXPECT_EQ(read.ScreenshotDir, "D:\\Bilder");
    EXPECT_EQ(read.ZusatzCol[9], 0x010203u);
    EXPECT_DOUBLE_EQ(read.DruckenBreite, 12.25);
    EXPECT_EQ(read.WinPosLeft, 700);
    EXPECT_EQ(read.WerkzeugMode, kStift); // the zoom view is stored as the pen
    EXPECT_EQ(read.BereichRect.left, -1); // written, never read
}

TEST(InkpaneSettings, MissingKeyKeepsDefaultsAndCreatesIt) {
    Einstellungen read;
    // Differs from the struct's own 0, so the check shows that the caller's value survives when
    // nothing is stored.
    read.WinPosLeft = 1853;
    EinstellungenLaden(read);
    EXPECT_EQ(read.WinPosLeft, 1853);
    EXPECT_EQ(read.ScreenshotDir, kScreenshotDirVorgabe);
    EXPECT_TRUE(read.MausradZoom);
    HKEY key = nullptr;
    // RegOpenKeyEx never creates a key, so success proves that loading did.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kEinstellungenSchluessel, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(InkpaneSettings, WrongTypesKeepDefaultsAndSizesAreClamped) {
    HKEY key = SettingsTestKey();
    const char text[] = "7";
    RegSetValueEx(key, "StiftdickeMode", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    // One byte short of an eight-byte real: the type is right, the size is not.
    const BYTE shortReal[7] = {};
    RegSetValueEx(key, "Drucken-LiRand", 0, REG_BINARY, shortReal, sizeof shortReal);
    const DWORD number = 5;
    RegSetValueEx(key, "ScreenshotDir", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    const DWORD huge = 5000;
    RegSetValueEx(key, "WerkzeugGroesseX", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&huge), sizeof huge);
    RegSetValueEx(key, "WerkzeugGroesseY", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                  sizeof number);
    // Here the type is right as well, but a text of 5000 characters is refused and the default
    // stays.
    const std::string longText(5000, 'x');
    RegSetValueEx(key, "EmailDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()),
                  static_cast<DWORD>(longText.size() + 1));
    const DWORD monitor = 2;
    RegSetValueEx(key, "MonitorMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&monitor), sizeof monitor);
    RegCloseKey(key);

    Einstellungen read;
    EinstellungenLaden(read);
    EXPECT_EQ(read.StiftdickeMode, 3);
    EXPECT_DOUBLE_EQ(read.DruckenLiRand, 2.5);
    EXPECT_EQ(read.ScreenshotDir, kScreenshotDirVorgabe);
    EXPECT_EQ(read.EmailDir, kEmailDirVorgabe);
    // 5000 comes down to the maximum of 100, and the 5 stored for Y goes up to its minimum of 24.
    EXPECT_EQ(read.WerkzeugGroesseX, 100);
    EXPECT_EQ(read.WerkzeugGroesseY, 24);
    EXPECT_EQ(read.MonitorMode, 2); // the values after a bad one are still read

    // Written back at the end, the wrong types are replaced.
    EinstellungenSpeichern(read);
    key = SettingsTestKey();
    DWORD type = 0;
    RegQueryValueEx(key, "StiftdickeMode", nullptr, &type, nullptr, nullptr);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    RegCloseKey(key);
}

TEST(InkpaneSettings, OffScreenPositionIsPulledBack) {
    const SIZE window = {60, 50};
    const SIZE screen = {1920, 1080};
    // The far corner gives x = 1920 - 60 - 15 = 1845 and y = 1080 - 50 - 12 = 1018. Negative
    // positions end at 5, and one already inside stays as it is.
    const struct {
        POINT stored;
        POINT expected;
    } cases[] = {
        {{3000, 2000}, {1845, 1018}},
        {{-400, -20}, {5, 5}},
        {{700, 300}, {700, 300}},
    };
    for (const auto& c : cases) {
        const POINT p = WinPosBegrenzen(c.stored, window, screen);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

} // namespace
} // namespace inkpane
