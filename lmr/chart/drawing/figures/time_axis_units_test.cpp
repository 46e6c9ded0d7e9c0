/*
 * Checks the grid step against changing session lengths and fixed market classes, and the volume
 * divisor at the edges of its listed kinds.
 */
#include "lmr/chart/drawing/figures/time_axis_units.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"

class TimeAxisUnitsTest : public DemoMarketsTest {};

TEST_F(TimeAxisUnitsTest, GridStepFollowsTheKindsTradingMinutes) {
    StockUserInfo futures;
    futures.code.market = 0x4000;
    // This is the entry GetTimeGridStep looks up again by the same code, so writing totalMinutes
    // below changes what it reads.
    MarketKindEntry* entry = GetMarketTypeEntry(futures.code.market);
    ASSERT_NE(nullptr, entry);
    // 240 and 175 divide evenly by 30 and 35; 555 takes the hour formula, 556 / 60 = 9 giving 90,
    // and so does 225, 226 / 60 = 3 giving 30.
    const struct {
        WORD minutes;
        int step;
    } cases[] = {{270, 40}, {175, 35}, {240, 30}, {225, 30}, {0, 30}, {555, 90}, {50, 30}};
    for (const auto& c : cases) {
        entry->totalMinutes = c.minutes;
        EXPECT_EQ(c.step, GetTimeGridStep(&futures)) << c.minutes;
    }
    StockUserInfo share;
    share.code.market = 0x1101;
    EXPECT_EQ(30, GetTimeGridStep(&share));
    StockUserInfo forex;
    forex.code.market = 0x8100;
    EXPECT_EQ(240, GetTimeGridStep(&forex));
    EXPECT_EQ(30, GetTimeGridStep(nullptr));
}

TEST(VolumeDivisorTest, ThousandsForTheListedKinds) {
    for (int kind : {0, 2, 11, 22, 23, 26})
        EXPECT_EQ(1000, GetVolumeDivisor(kind)) << kind;
    // 12, 21, 24 and 27 lie right beside listed kinds.
    for (int kind : {1, 12, 21, 24, 27, -1})
        EXPECT_EQ(1, GetVolumeDivisor(kind)) << kind;
}
