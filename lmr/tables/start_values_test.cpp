/*
 * Compares the stored system values with fresh system calls and follows the right through a
 * change.
 */
#include "lmr/tables/start_values.h"

#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"

namespace {

TEST(StartValuesTest, SystemValuesAreTheSystemsAndTheRightIsTakenAgainOnOpening) {
    const StartSystemValues& values = GetStartSystemValues();
    EXPECT_EQ(values.horzScrollHeight, GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(values.infoBackground, GetSysColor(COLOR_INFOBK));
    // The same address shows that both calls share one object.
    EXPECT_EQ(&values, &GetStartSystemValues());

    EXPECT_EQ(0, InfoRightCopy());
    TakeInfoRightCopy(3); // a publishing dialog opened after sign-in
    EXPECT_EQ(3, InfoRightCopy());
    // The right outlives the test, so it is set back to 0.
    TakeInfoRightCopy(0);
}

} // namespace
