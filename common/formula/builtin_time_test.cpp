/*
 * Builds small bar sources from lists of packed dates, runs short formulas over them and compares
 * the answers with fixed values. Eval covers the answer for a whole series, while SingleBar asks
 * for one bar alone, because the two can differ on a bar without a date. Each test owns its source
 * and lends out a raw pointer, so the source has to outlive the evaluation, and a change to its
 * period fields affects only later evaluations in that test.
 */
#include "common/formula/builtin_bars_fixture.h"

using namespace formula_testing;

namespace {

class TimeFunctionTest : public SeriesBuiltinTest {
protected:
    // Bars on the given packed dates (kGap for a bar without a date), closes 10, 11, ...
    static std::unique_ptr<CUODataSource> Dated(const std::vector<DWORD>& dates) {
        std::vector<StockDay> days;
        for (size_t i = 0; i < dates.size(); ++i) {
            StockDay day{};
            day.date = dates[i];
            day.open = day.high = day.low = day.close = static_cast<LONG>(10 + i);
            // Amounts rise with the bar while volume stays at 100, so from the second bar on (101
            // against 100) a formula that read the wrong one of the two would show.
            day.amount = static_cast<LONG>(100 + i);
            day.volume = 100;
            days.push_back(day);
        }
        return FromDays(days);
    }
    // Evaluates from the root in single-bar mode and returns CalcNode's number directly, with no
    // series to unpack. The index counts from 0 and is passed on unchecked, so a test can ask past
    // the end. A failed compile is recorded with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    static double SingleBar(const char* text, CUODataSource* source, LONG index) {
        CExpression formula;
        EXPECT_EQ(formula.Compile(text), 0) << text;
        CalcParam single;
        single.Init(CalcSingleBar);
        single.dataSource = source;
        single.index = index;
        return formula.CalcNode(formula.root, &single);
    }
};

// 10:30 on 14 March 2026 in minute form.
constexpr DWORD kMinuteBar = (2026 - 1990) * 100000000u + 3141030u;

// The first two bars share a calendar day, one as a plain date and one in minute form: date fields
// must agree on both, while HOUR, MINUTE and TIME are 0 on the plain one. BARPOS still counts the
// undated bar, as 3.
TEST_F(TimeFunctionTest, DateAndTimeParts) {
    auto source = Dated({20260314, kMinuteBar, static_cast<DWORD>(kGap), 20261231});
    struct {
        const char* text;
        std::vector<double> expected;
    } cases[] = {
        {"DATE", {20260314, 20260314, M, 20261231}},
        {"YEAR", {2026, 2026, M, 2026}},
        {"MONTH", {3, 3, M, 12}},
        {"DAY", {14, 14, M, 31}},
        {"HOUR", {0, 10, M, 0}},
        {"MINUTE", {0, 30, M, 0}},
        {"TIME", {0, 103000, M, 0}},
        {"WEEKDAY", {6, 6, M, 4}},
        {"WEEKOFYEAR", {10, 10, M, 52}},
        {"BARPOS", {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(std::string("X:") + c.text, source.get()), c.expected) << c.text;
    EXPECT_EQ(SingleBar("HOUR", source.get(), 1), 10);
    EXPECT_EQ(SingleBar("DAY", source.get(), 2), M) << "no date";
    EXPECT_EQ(SingleBar("DAY", source.get(), 4), M) << "past the bars";
}

// A series of bar figures leaves a bar without a date out; asked for that one bar alone, its position
// still answers while a date field does not.
TEST_F(TimeFunctionTest, ABarWithoutADateHasAPositionOnlyWhenAskedForAlone) {
    auto source = Dated({20260314, static_cast<DWORD>(kGap), 20261231});
    // The undated bar gets no figure of its own but still counts in the distance, so the first bar
    // reads 2 rather than 1.
    EXPECT_EQ(Eval("X:CURRBARSCOUNT", source.get()), (std::vector<double>{2, M, 0}));
    EXPECT_EQ(SingleBar("CURRBARSCOUNT", source.get(), 1), 1);
    EXPECT_EQ(SingleBar("TOTALBARSCOUNT", source.get(), 1), 2);
    EXPECT_EQ(SingleBar("YEAR", source.get(), 1), M);
}

TEST_F(TimeFunctionTest, WeekdayRunsFromMondayToSunday) {
    // 15 March 2026 is a Sunday and the next day a Monday, so the pair covers the wrap from 7 back
    // to 1.
    auto source = Dated({20260315, 20260316});
    EXPECT_EQ(Eval("X:WEEKDAY", source.get()), (std::vector<double>{7, 1}));
    EXPECT_EQ(SingleBar("WEEKDAY", source.get(), 0), 7);
    EXPECT_EQ(SingleBar("WEEKDAY", source.get(), 1), 1);
}

TEST_F(TimeFunctionTest, PeriodCodes) {
    auto source = Dated({20260316});
    // The first entry fixes the element type for the whole list as int, int, double. With the same
    // unit the count decides the code: unit 16 gives 10 for a count of 1, 13 for 360 and none for
    // 90.
    for (auto [unit, count, code] :
         {std::tuple{48, 1, 3.0}, {192, 1, 1.0}, {16, 1, 10.0}, {16, 360, 13.0}, {48, 36, M}, {16, 90, M}}) {
        source->periodUnit = unit;
        source->periodCount = count;
        EXPECT_EQ(Eval("X:PERIOD", source.get()), std::vector<double>{code}) << unit << "," << count;
    }
}

TEST_F(TimeFunctionTest, CloseMinuteNeedsMinuteBars) {
    auto source = Dated({kMinuteBar});
    // The bar's date has a time of day in both halves, so this first answer depends on the period
    // fields alone.
    source->periodUnit = 16;
    source->periodCount = 1;
    EXPECT_EQ(Eval("X:CLOSEMINUTE", source.get()), std::vector<double>{M}) << "day bars";
    source->periodUnit = 48;
    source->periodCount = 1;
    EXPECT_EQ(Eval("X:CLOSEMINUTE", source.get()), std::vector<double>{M}) << "no market to ask";
}

TEST_F(TimeFunctionTest, RefDateReadsTheBarOfADate) {
    auto source = Dated({20260302, 20260303, 20260304});
    // Closes run 10, 11, 12, so the second date gives 11, repeated on every bar, including the one
    // before that date.
    EXPECT_EQ(Eval("X:REFDATE(C,20260303)", source.get()), (std::vector<double>{11, 11, 11}));
    // A date that no bar carries answers 0, not a missing value.
    EXPECT_EQ(Eval("X:REFDATE(C,20260305)", source.get()), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(Eval("X:REFDATE(7,20260302)", source.get()), (std::vector<double>{7, 7, 7}));
}

TEST_F(TimeFunctionTest, QuoteFiguresAndConstants) {
    auto source = Dated({20260302, 20260303});
    // Without a real-time quote record the figure reads as the lowest value.
    EXPECT_EQ(Eval("X:ASKPRICE(1.9)", source.get()), (std::vector<double>{LowestValue, LowestValue}));
    // A level outside the accepted range gives a different answer from a lacking quote record: 4
    // and 0 read as missing, while 1.9 above reads as the lowest value.
    EXPECT_EQ(Eval("X:ASKPRICE(4)", source.get()), (std::vector<double>{M, M}));
    EXPECT_EQ(Eval("X:BIDVOL(0)", source.get()), (std::vector<double>{M, M}));
    EXPECT_EQ(Eval("X:OPI", source.get()), Eval("X:AMOUNT", source.get()));
    EXPECT_EQ(Eval("X:ADVANCE+EXTDATA(5)", source.get()), (std::vector<double>{0, 0}));
    EXPECT_EQ(Eval("X:NETVALUE", source.get()), (std::vector<double>{M, M}));
}

TEST_F(TimeFunctionTest, DateToStrFormatsEachPresentElement) {
    auto source = Dated({20260302, 20260303});
    CExpression formula;
    ASSERT_EQ(formula.Compile("DATETOSTR(DATE,'%m/%d')"), 0);
    CalcParam param;
    param.dataSource = source.get();
    // CalcNode is called directly because the text hangs on the series elements, which a vector of
    // doubles from Eval cannot show.
    ASSERT_EQ(formula.CalcNode(formula.root, &param), SeriesResult);
    ASSERT_EQ(param.count, 2);
    // These checks must stop the test on failure, since the lines after them dereference the
    // pointers.
    ASSERT_NE(param.series[1].attachment, nullptr);
    ASSERT_NE(param.series[1].attachment->text, nullptr);
    EXPECT_STREQ(param.series[1].attachment->text->GetString(), "03/03");
    // The element keeps its numeric date beside the formatted text.
    EXPECT_EQ(param.series[1].value, 20260303);
}

} // namespace
