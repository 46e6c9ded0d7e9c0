/*
 * Checks how bars are matched to bars of a longer period, first through the key functions alone
 * and then through whole IMPORT formulas. The formula tests share a fixture whose day and week
 * vectors supply the bars and whose fake host counts and answers refresh requests. Importing a
 * longer period takes two evaluations: the first asks the host for a refresh and yields missing
 * values, and the second reads the bars put into source->otherPeriod in between. That order
 * matters, because otherPeriod is there to be filled only once an evaluation has run.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/builtin_import.h"
#include "common/formula/data_source_host_fixture.h"

using namespace formula_testing;

namespace {

// A minute bar's packed date.
constexpr long long MinuteBar(int year, int month, int day, int hour, int minute) {
    // The LL factor keeps the sum out of int: 2026-03-03 01:00 packs to 36 * 100000000 + 3030100 =
    // 3603030100, more than a 32-bit int holds. The parts are not checked, which lets a case pack
    // month 13.
    return (year - 1990) * 100000000LL + month * 1000000LL + day * 10000LL + hour * 100LL + minute;
}

TEST(ImportKeyTest, TradingDayOfMinuteBarsAroundTheDayBoundary) {
    const struct {
        long long t;
        // Minute of the day: 150 is 02:30, so 01:00 (60) and 02:30 itself fall to the day before,
        // while 09:30 (570) keeps its own day.
        int boundary;
        int fx;
        int day;
    } cases[] = {
        {20260303, 150, 0, 20260303},
        {0, 150, 0, -1},
        {MinuteBar(2026, 3, 3, 1, 0), 150, 0, 20260302},  // Tuesday: Monday
        {MinuteBar(2026, 3, 2, 1, 0), 150, 0, 20260227},  // Monday: the Friday before
        {MinuteBar(2026, 3, 2, 1, 0), 150, 1, 20260301},  // all week: Sunday
        {MinuteBar(2026, 3, 2, 9, 30), 150, 0, 20260302}, // after the boundary: its own day
        {MinuteBar(2026, 3, 2, 2, 30), 150, 0, 20260227}, // at the boundary: still the day before
        {MinuteBar(2026, 3, 2, 1, 0), -1, 0, 20260302},   // no boundary shifts nothing
        {MinuteBar(2026, 13, 2, 1, 0), 150, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TradingDayOfBar(c.t, c.boundary, c.fx), c.day) << c.t;
}

TEST(ImportKeyTest, PeriodKeysAreFridaysAndLastDays) {
    // The week turns between Saturday and Sunday: Saturday 2026-03-07 still maps to Friday the
    // 6th, Sunday the 8th already to Friday the 13th. May 2026 ends on a Sunday, so its key steps
    // back two days to the 29th; with fx 1 a weekend end such as 2028-12-31 stays.
    const struct {
        int d;
        int code;
        int fx;
        int key;
    } cases[] = {
        {20260304, 10, 0, 20260304}, {20260304, 11, 0, 20260306},
        {20260306, 11, 0, 20260306}, {20260307, 11, 0, 20260306},
        {20260308, 11, 0, 20260313}, {20260210, 12, 0, 20260227},
        {20260210, 12, 1, 20260228}, {20260510, 12, 0, 20260529},
        {20261215, 12, 0, 20261231}, {20260101, 13, 0, 20261231},
        {20280601, 13, 0, 20281229}, {20280601, 13, 1, 20281231},
        {20261301, 12, 0, 0},        {18991231, 12, 0, 0},
        {20260304, 9, 0, 0},         {0, 11, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodKeyOfDate(c.d, c.code, c.fx), c.key) << c.d << " code " << c.code << " fx " << c.fx;
}

TEST(ImportKeyTest, DateSearchGivesTheLastDateBelow) {
    const FormulaValue dates[] = {FormulaValue(20260306), FormulaValue(20260313), FormulaValue(20260320)};
    // Starts at a value that neither later check expects, so a search that left it unwritten would
    // not pass.
    int below = 0;
    EXPECT_EQ(FindDateIndex(20260313, dates, 3, &below), 1);
    // The 15th lies between index 1 (the 13th) and index 2 (the 20th): no match, and the date
    // below is index 1.
    EXPECT_EQ(FindDateIndex(20260315, dates, 3, &below), -1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(FindDateIndex(20260301, dates, 3, &below), -1);
    EXPECT_EQ(below, -1);
    EXPECT_EQ(FindDateIndex(20260301, dates, 0, &below), -1);
}

// Evaluates IMPORT over daily bars, with the longer period supplied by the test. The bar vectors
// start empty for each test and are appended to by the helpers, so a test that builds bars more
// than once must clear them first.
class ImportTest : public SeriesBuiltinTest {
protected:
    // Daily bars from Monday 2026-03-02 over three weeks, closes 1, 2, 3, ...; weekends left out.
    std::unique_ptr<CUODataSource> Days(WORD market) {
        const DataSourceRequest request = Request(market, "600000");
        auto source = std::make_unique<CUODataSource>(&request);
        for (DWORD week = 0; week < 3; ++week)
            for (DWORD day = 0; day < 5; ++day) {
                StockDay bar{};
                // Plain addition gives real dates only because all three weeks stay inside March:
                // the last is 20260302 + 14 + 4 = 20260320.
                bar.date = 20260302 + week * 7 + day;
                // The size is read before the push, so bar i closes at i + 1.
                bar.open = bar.high = bar.low = bar.close = static_cast<LONG>(m_days.size() + 1);
                m_days.push_back(bar);
            }
        source->RequestSeries(m_days.data(), static_cast<int>(m_days.size()), 1, 1, 0, 1, 0, FALSE);
        source->periodUnit = 16;
        source->periodCount = 1;
        return source;
    }
    // The weekly bars the host loads: dated on their Fridays, closes 100, 200, 300.
    void LoadWeeks(CUODataSource& source) {
        // Needs source.otherPeriod to exist, so it can run only once IMPORT has been evaluated.
        // The dates equal the week keys of the daily bars, which is what lets them match.
        for (DWORD week = 0; week < 3; ++week) {
            StockDay bar{};
            bar.date = 20260306 + week * 7;
            bar.open = bar.high = bar.low = bar.close = static_cast<LONG>(100 * (week + 1));
            m_weeks.push_back(bar);
        }
        source.otherPeriod->RequestSeries(m_weeks.data(), 3, 1, 1, 0, 1, 0, FALSE);
    }

    FakeHostWindow window;
    // Bound to a part of window, so window has to stay declared before it.
    FakeHost& host = window.host;
    std::vector<StockDay> m_days;
    std::vector<StockDay> m_weeks;
};

TEST_F(ImportTest, SamePeriodShiftsTheSeries) {
    auto source = Days(0x1101);
    std::vector<double> shifted(15, M);
    // Bar i closes at i + 1, so the close one bar back is i; bar 0 has no bar before it and stays
    // missing.
    for (int i = 1; i < 15; ++i)
        shifted[i] = i;
    EXPECT_EQ(Eval("X:IMPORT(DAY,1,CLOSE)", source.get()), shifted);
    EXPECT_EQ(Eval("X:IMPORT(DAY,0,C)", source.get()), Eval("X:C", source.get()));
    EXPECT_EQ(Eval("X:IMPORT(DAY,0-1,CLOSE)", source.get()), std::vector<double>(15, M));
    EXPECT_EQ(Eval("X:IMPORT(DAY,0,VOL)", source.get()), std::vector<double>(15, M)) << "no such field";
    // Changes only the period count of the same source, after which DAY no longer names its own
    // period and the import is missing on all 15 bars.
    source->periodCount = 7;
    EXPECT_EQ(Eval("X:IMPORT(DAY,0,CLOSE)", source.get()), std::vector<double>(15, M)) << "a shorter period";
    EXPECT_EQ(host.Count(HostRefreshFigure), 0);
}

TEST_F(ImportTest, LongerPeriodArrivesOnTheNextEvaluation) {
    auto source = Days(0x1101);
    // Fills the weekly bars when the host is asked to refresh; the evaluation that asked still
    // answers missing.
    host.onRefresh = [&] { LoadWeeks(*source); };
    EXPECT_EQ(Eval("X:IMPORT(WEEKDAY,0,CLOSE)", source.get()), std::vector<double>(15, M));
    EXPECT_EQ(host.Count(HostRefreshFigure), 1);
    std::vector<double> weekly;
    std::vector<double> before;
    for (int i = 0; i < 15; ++i) {
        // Integer division numbers the weeks: bars 0 to 4 give 100, 5 to 9 give 200, 10 to 14 give
        // 300. One week back, bar 7 gets 100 * (7 / 5) = 100 and the first five bars get nothing.
        weekly.push_back(100.0 * (i / 5 + 1));
        before.push_back(i < 5 ? M : 100.0 * (i / 5));
    }
    EXPECT_EQ(Eval("X:IMPORT(WEEKDAY,0,CLOSE)", source.get()), weekly);
    EXPECT_EQ(Eval("X:IMPORT(WEEKDAY,1,HIGH)", source.get()), before) << "the week before";
    EXPECT_EQ(host.Count(HostRefreshFigure), 1) << "no second request while the source is current";

    // A day whose key has no exact match and no earlier week than the first gets nothing.
    m_weeks[0].date = 20260307;
    source->otherPeriod->RequestSeries(m_weeks.data(), 3, 1, 1, 0, 1, 0, FALSE);
    const std::vector<double> shiftedFirst = Eval("X:IMPORT(WEEKDAY,0,CLOSE)", source.get());
    EXPECT_EQ(shiftedFirst[0], M);

    // A bar whose date is no calendar day fails the whole import, not only its own bar.
    m_weeks[0].date = 20260306;
    // The first week matches its key again, so the missing results below can come only from the
    // bad date of bar 7.
    source->otherPeriod->RequestSeries(m_weeks.data(), 3, 1, 1, 0, 1, 0, FALSE);
    m_days[7].date = 20261399;
    source->RequestSeries(m_days.data(), 15, 1, 1, 0, 1, 0, FALSE);
    EXPECT_EQ(Eval("X:IMPORT(WEEKDAY,0,CLOSE)", source.get()), std::vector<double>(15, M));
}

TEST_F(ImportTest, AllWeekMarketsKeepTheirWeekendKeys) {
    // February 2026 ends on a Saturday: an all-week market keys it to the 28th, the others to the
    // Friday, which the month bar dated the 28th does not match.
    const struct {
        WORD market;
        double expected;
    } cases[] = {{0x8800, 200}, {0x1101, M}};
    for (const auto& c : cases) {
        // The vectors belong to the fixture and outlive one pass; without clearing, the second
        // market would get the first one's bars in front of its own.
        m_days.clear();
        m_weeks.clear();
        const DataSourceRequest request = Request(c.market, "600000");
        auto source = std::make_unique<CUODataSource>(&request);
        for (DWORD date : {20260226u, 20260227u, 20260228u}) {
            StockDay bar{};
            bar.date = date;
            bar.close = 1;
            m_days.push_back(bar);
        }
        source->RequestSeries(m_days.data(), 3, 1, 1, 0, 1, 0, FALSE);
        source->periodUnit = 16;
        source->periodCount = 1;
        // Evaluated for its side effect alone: it sets up otherPeriod, which the loop below fills
        // by hand since no refresh handler is installed.
        Eval("X:IMPORT(MONTH,0,CLOSE)", source.get());
        ASSERT_NE(source->otherPeriod, nullptr);
        for (DWORD date : {20260131u, 20260228u}) {
            StockDay bar{};
            bar.date = date;
            bar.close = date == 20260131u ? 100 : 200;
            m_weeks.push_back(bar);
        }
        source->otherPeriod->RequestSeries(m_weeks.data(), 2, 1, 1, 0, 1, 0, FALSE);
        // Bar 2 is Saturday the 28th. Under the Friday key 20260227 the January bar lies below,
        // yet its 100 is not taken in place of an exact match.
        EXPECT_EQ(Eval("X:IMPORT(MONTH,0,CLOSE)", source.get())[2], c.expected) << std::hex << c.market;
    }
}

} // namespace
