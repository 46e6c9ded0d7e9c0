/*
 * Holds the metrics to literal numbers and checks which parameter requests are filled in and which
 * are refused. The tests install no screen query themselves, so the screen figures rest on the
 * backend's 1920x1080 answer and change with it.
 */
#include "platform/gdi/sys_metrics.h"

#include <gtest/gtest.h>

#include "platform/base/last_error.h"
#include "platform/testing/gbk_text.h"

namespace {

// The headless backend reports a 1920x1080 screen; the task bar takes 40 pixels of it.
TEST(SysMetrics, ScreenDerivedAndFixedValues) {
    // The numbers are written out instead of taken from the table, so a changed table value fails
    // here. The last two rows are indexes outside the table.
    const struct {
        int index;
        int value;
    } cases[] = {
        {SM_CXSCREEN, 1920},
        {SM_CYSCREEN, 1080},
        {SM_CXFULLSCREEN, 1920},
        {SM_CYFULLSCREEN, 1021},
        {SM_CXMAXIMIZED, 1928},
        {SM_CYMAXIMIZED, 1048},
        {SM_CXVSCROLL, 16},
        {SM_CYHSCROLL, 16},
        {SM_CYCAPTION, 19},
        {SM_CXBORDER, 1},
        {SM_CXFRAME, 4},
        {SM_CXEDGE, 2},
        {SM_CXICON, 32},
        {SM_CXSMICON, 16},
        {SM_CYMENU, 19},
        {SM_CXDOUBLECLK, 4},
        {SM_CYDRAG, 4},
        {SM_CMONITORS, 1},
        {-1, 0},
        {9999, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
}

TEST(SysMetrics, WorkAreaLeavesTheTaskBarAtTheBottom) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.left, 0);
    EXPECT_EQ(work.top, 0);
    EXPECT_EQ(work.right, 1920);
    EXPECT_EQ(work.bottom, 1040);
}

TEST(SysMetrics, NonClientMetricsCarryTheSystemFonts) {
    NONCLIENTMETRICS ncm{};
    // The size must be set before the call, or the request is refused.
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    // The structure and the metric call must agree on the same scroll bar width.
    EXPECT_EQ(ncm.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(ncm.lfMessageFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(ncm.lfMessageFont.lfHeight, -12);
    EXPECT_GBK_EQ("宋体", ncm.lfMenuFont.lfFaceName);
}

TEST(SysMetrics, BadRequestsFailWithInvalidParameter) {
    NONCLIENTMETRICS wrongSize{};
    // Action and buffer are valid in this case, so the size alone, four bytes short, causes the
    // refusal.
    wrongSize.cbSize = sizeof wrongSize - 4;
    RECT rect{};
    const struct {
        UINT action;
        LPVOID buffer;
    } cases[] = {
        {SPI_GETNONCLIENTMETRICS, &wrongSize},
        {SPI_GETNONCLIENTMETRICS, nullptr},
        {SPI_GETWORKAREA, nullptr},
        {0x7FFF, &rect},
    };
    for (const auto& c : cases) {
        // Cleared each round, since the error left by the previous row would otherwise satisfy the
        // check.
        SetLastError(0);
        EXPECT_FALSE(SystemParametersInfo(c.action, 0, c.buffer, 0)) << c.action;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.action;
    }
}

} // namespace
