#include "lmr/chart/framework/busy_count.h"

#include <gtest/gtest.h>

TEST(BusyCountTest, ARaiseCountsOnceNestsAndIsReleasedOnce) {
    const int before = GetRealTimeBusyCount();
    {
        ScopedBusyCount outer;
        {
            ScopedBusyCount inner(2);
            ScopedBusyCount uncounted(0);
            EXPECT_EQ(before + 2, GetRealTimeBusyCount());
            inner.Release();
            EXPECT_EQ(before + 1, GetRealTimeBusyCount());
        }
        EXPECT_EQ(before + 1, GetRealTimeBusyCount());
    }
    EXPECT_EQ(before, GetRealTimeBusyCount());
}
