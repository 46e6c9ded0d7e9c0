// The pre-open window as the calendar meets it: the morning of the next trading day, Monday after a
// Friday, never at the weekend.
#include "lmr/frame/pre_open_check.h"

#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

namespace {

// 2026-03-05 is a Thursday; its market opens at 09:30 (minute 570).
constexpr LONG kThursday = 20260305;
// The next trading day after this Friday is Monday 2026-03-09, so the weekend lies between the
// two.
constexpr LONG kFriday = 20260306;
// 9 * 60 + 30 = 570. Eight minutes earlier is minute 562, so the window runs from 09:22:00 to
// 09:23:59.
constexpr SHORT kNineThirty = 570;

TEST(PreOpenCheck, TheWindowOpensBeforeTheNextTradingDaysFirstSession) {
    platform::testing::FakeClock clock;
    // The seconds of a local Shanghai time.
    auto LocalSeconds = [&clock](int year, int month, int day, int hour, int minute, int second) {
        // Each call moves the one shared clock, but the table below stores plain seconds, so later
        // calls do not change earlier cases.
        clock.SetLocal(year, month, day, hour, minute, second);
        return clock.NowMicros() / 1000000;
    };
    const PreOpenMarket shanghai{0x1100, kThursday, kNineThirty, 100};
    // 570 - 15 = 555, so this window starts at 09:15 and is over by 09:22.
    const PreOpenMarket early{0x5190, kThursday, kNineThirty, 1500};
    // At 09:22 shanghai matches and this market must not, because of its minute 1430. The early
    // market still matches with minute 1500.
    const PreOpenMarket late{0x1200, kThursday, kNineThirty, 1430};
    const PreOpenMarket fridayMarket{0x1100, kFriday, kNineThirty, 100};
    const struct {
        const char* name;
        PreOpenMarket market;
        int64_t now;
        bool inside;
    } cases[] = {
        {"8 minutes before", shanghai, LocalSeconds(2026, 3, 6, 9, 22, 0), true},
        {"the window's last second", shanghai, LocalSeconds(2026, 3, 6, 9, 23, 59), true},
        {"6 minutes before", shanghai, LocalSeconds(2026, 3, 6, 9, 24, 0), false},
        {"a second early", shanghai, LocalSeconds(2026, 3, 6, 9, 21, 59), false},
        {"the trading day itself", shanghai, LocalSeconds(2026, 3, 5, 9, 22, 0), false},
        {"Saturday", shanghai, LocalSeconds(2026, 3, 7, 9, 22, 0), false},
        {"Sunday", shanghai, LocalSeconds(2026, 3, 8, 9, 22, 0), false},
        {"the early market, 15 minutes before", early, LocalSeconds(2026, 3, 6, 9, 15, 0), true},
        {"the early market, 8 minutes before", early, LocalSeconds(2026, 3, 6, 9, 22, 0), false},
        {"a market at minute 1430", late, LocalSeconds(2026, 3, 6, 9, 22, 0), false},
        {"after a Friday, the Monday", fridayMarket, LocalSeconds(2026, 3, 9, 9, 22, 0), true},
        {"after a Friday, not the Saturday", fridayMarket, LocalSeconds(2026, 3, 7, 9, 22, 0), false},
        {"a market without a date", PreOpenMarket{0x1100, 0, kNineThirty, 100},
         LocalSeconds(2026, 3, 6, 9, 22, 0), false},
    };
    // Each list holds a single market, so no other market can make a case true.
    for (const auto& c : cases)
        EXPECT_EQ(IsInPreOpenWindow(c.now, {c.market}), c.inside) << c.name;
    // The time is one at which shanghai would match, so only the empty list can give false.
    EXPECT_FALSE(IsInPreOpenWindow(LocalSeconds(2026, 3, 6, 9, 22, 0), {}));
}

TEST(PreOpenCheck, TheListKeepsOneInstrumentPerMarket) {
    std::vector<CodeInfo> list;
    // Masked with 0xFFF0, 0x1101 and 0x1102 both give 0x1100, so the second is dropped. 0x1111
    // gives 0x1110 and stays, and the repeated 0x1201 is dropped.
    for (WORD market : {0x1101, 0x1102, 0x1201, 0x1111, 0x1201})
        AddPreOpenStock(list, CodeInfo{market, {'6', '0', '0', '0', '0', '0'}});
    // Asserted, because the lines below index three elements.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].market, 0x1101);
    EXPECT_EQ(list[1].market, 0x1201);
    EXPECT_EQ(list[2].market, 0x1111);
}

} // namespace
