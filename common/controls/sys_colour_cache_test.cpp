#include "common/controls/sys_colour_cache.h"

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(SysColourCacheTest, TheFieldsLieInTheirOrderAndTakeTheSystemsValues) {
    const struct {
        size_t offset;
        int index;
    } colours[] = {
        {offsetof(SysColourCache, face), COLOR_BTNFACE},
        {offsetof(SysColourCache, highlight), COLOR_BTNHIGHLIGHT},
        {offsetof(SysColourCache, shadow), COLOR_BTNSHADOW},
        {offsetof(SysColourCache, buttonText), COLOR_BTNTEXT},
        {offsetof(SysColourCache, darkShadow), COLOR_3DDKSHADOW},
        {offsetof(SysColourCache, borderShadow), COLOR_BTNSHADOW},
        {offsetof(SysColourCache, borderHighlight), COLOR_BTNHIGHLIGHT},
        {offsetof(SysColourCache, light), COLOR_3DLIGHT},
        {offsetof(SysColourCache, activeCaption), COLOR_ACTIVECAPTION},
        {offsetof(SysColourCache, selection), COLOR_HIGHLIGHT},
        {offsetof(SysColourCache, hotTrack), COLOR_HOTLIGHT},
    };
    const SysColourCache cache;
    const auto* fields = reinterpret_cast<const COLORREF*>(&cache);
    for (const auto& c : colours)
        EXPECT_EQ(fields[c.offset / 4], ::GetSysColor(c.index)) << c.offset;
    EXPECT_EQ(offsetof(SysColourCache, unused), 8 * 4u);
    EXPECT_EQ(offsetof(SysColourCache, edgeWidth), 19 * 4u);
    EXPECT_EQ(offsetof(SysColourCache, colourDepth), 29 * 4u);
    EXPECT_EQ(cache.screenWidth, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(cache.dialogFrameWidth, ::GetSystemMetrics(SM_CXDLGFRAME));
    EXPECT_EQ(cache.oldNt, 0);
    EXPECT_GT(cache.colourDepth, 0);
}

TEST(SysColourCacheTest, RefreshingTheColoursKeepsTheMetricsAndLeavesField9Alone) {
    SysColourCache cache;
    cache.unused = 0;
    cache.face = 1;
    cache.screenWidth = 7;
    for (int i = 0; i < 3; ++i)
        cache.RefreshColours();
    EXPECT_EQ(cache.face, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(cache.screenWidth, 7) << "metrics are read at start only";
    EXPECT_EQ(cache.unused, 0u);
    cache.RefreshMetrics();
    EXPECT_EQ(cache.screenWidth, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(&GetSysColourCache(), &GetSysColourCache());
}

} // namespace
