/*
 * Checks how the font zoom factor steps, stops at its limits and survives in the registry. A
 * settings object has the stored factor once built and leaves its own behind when it goes, so
 * inner scopes place one object's store before the next one's load. The helpers write raw bytes
 * under either key to prepare what the next object finds.
 */
#include "lmr/settings/public_data.h"

#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr char kWrittenKey[] =
    "Software\\Ostrelin Corp\\Client Software\\Quillmere股票分析软件\\Font Settings";
constexpr char kOlderKey[] = "Software\\Ruvan Corp\\Client Software\\股票分析软件\\Font Settings";

// The size is a parameter so that a value of the wrong length can be stored as well.
void storeZoomBytes(const char* keyPath, const void* bytes, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &key, nullptr));
    RegSetValueEx(key, "Font Zoom", 0, REG_BINARY, static_cast<const BYTE*>(bytes), size);
    RegCloseKey(key);
}

void storeZoom(const char* keyPath, float zoom) {
    storeZoomBytes(keyPath, &zoom, sizeof(zoom));
}

} // namespace

TEST(FontZoomTest, StepsOfATenthReachBothEndsOfTheRangeAndNoFurther) {
    CPublicData data;
    ASSERT_FLOAT_EQ(1.0f, data.m_fontZoom);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, data.ZoomFonts(1)) << i;
    EXPECT_EQ(1.3f, data.m_fontZoom) << "held as the float of 1.3";
    EXPECT_EQ(1, data.IsFontZoomAtLimit(1));
    EXPECT_EQ(0, data.IsFontZoomAtLimit(0));
    EXPECT_EQ(0, data.ZoomFonts(1)) << "1.4 would leave the range";
    EXPECT_EQ(1, data.ZoomFonts(0));
    EXPECT_EQ(1.0f, data.m_fontZoom);
    EXPECT_EQ(0, data.ZoomFonts(0));
    // From 1.0 the first three steps reach 0.7; the last two would give 0.6 and change nothing.
    for (int i = 0; i < 5; ++i)
        data.ZoomFonts(-1);
    EXPECT_EQ(0.7f, data.m_fontZoom);
    EXPECT_EQ(1, data.IsFontZoomAtLimit(0));
    data.ZoomFonts(0);
    EXPECT_EQ(1, data.ZoomFonts(-2));
    EXPECT_EQ(0, data.IsFontZoomAtLimit(0)) << "0.8 still has 0.7 below it";
    // A move is taken whole or not at all: 0.8 less two tenths is 0.6, so the factor stays at 0.8,
    // from which five steps up give 1.3.
    EXPECT_EQ(0, data.ZoomFonts(-2));
    EXPECT_EQ(1, data.ZoomFonts(5));
    EXPECT_EQ(1.3f, data.m_fontZoom);
}

TEST(FontZoomTest, TheFactorPersistsUnderTheProgramsKey) {
    {
        CPublicData data;
        data.ZoomFonts(1);
    }
    CPublicData next;
    EXPECT_FLOAT_EQ(1.1f, next.m_fontZoom);
}

TEST(FontZoomTest, TheOlderKeyIsReadWhenTheProgramsKeyHasNothing) {
    storeZoom(kOlderKey, 0.9f);
    {
        CPublicData data;
        EXPECT_FLOAT_EQ(0.9f, data.m_fontZoom);
    }
    // The first object left 0.9 under the program's key, which is tried first, so the newer 1.2
    // goes unseen.
    storeZoom(kOlderKey, 1.2f);
    CPublicData again;
    EXPECT_FLOAT_EQ(0.9f, again.m_fontZoom);
}

TEST(FontZoomTest, UnusableStoredValuesStartAtOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double wide = 1.1;
    for (float bad : {0.0f, nan, 5.0f, 0.5f, -1.0f}) {
        storeZoom(kWrittenKey, bad);
        CPublicData data;
        EXPECT_FLOAT_EQ(1.0f, data.m_fontZoom) << bad;
        data.m_fontZoom = 1.0f;
    }
    // Eight bytes overrun the four-byte buffer of the read, so the value is refused although 1.1
    // is in range.
    storeZoomBytes(kWrittenKey, &wide, sizeof(wide));
    CPublicData data;
    EXPECT_FLOAT_EQ(1.0f, data.m_fontZoom);
}
