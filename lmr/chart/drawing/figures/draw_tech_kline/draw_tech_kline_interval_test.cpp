// The K-line figure's interval statistics on a day of the demo market: ten bars of the main figure
// are given values worked by hand, then marked by a box, asked for by dates, or by the record.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/interval_stat_record.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/tables/command_ids.h"

#include "platform/controls/date_time.h"
#include "platform/controls/static_control.h"

#include <array>

using namespace kline_demo;

namespace {

// Checks what the K-line figure reports about a stretch of bars, by planting ten bars whose
// results can be worked by hand and reading back the texts, dates and records it produces. SetUp
// writes those bars into the demo series and builds the row of controls the figure fills; each
// test then picks a range by box, by picker dates or through a record. The index of the first
// planted bar is shared by the tests, and it is tied to the scroll position SetUp found, so a box
// must be drawn before the view is scrolled. Prices are integers in thousandths, so 10950 reads as
// 10.95.
class KLineIntervalTest : public KLineDemoTest {
protected:
    void SetUp() override {
        KLineDemoTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        MakePane();
        // The expected texts rest on these two: a unit of 1000 turns 11300 into 11.3, and two
        // decimals print it as 11.30.
        ASSERT_EQ(1000, GetCodePriceUnit(&pane->m_pMainData->GetCode()));
        ASSERT_EQ(2, GetCodeDecimals(&pane->m_pMainData->GetCode()));
        first = Main()->GetFirstVisible() + 10;
        // Bars first .. first + 9: opens 10.00 up by 0.10, closes 0.05 above, highs 0.20 above but
        // 11.30 on the fifth, lows 0.10 below but 9.00 on the eighth, 1000 hands and 12000 each.
        std::vector<StockDay> bars(pane->m_pMainData->GetBars(), pane->m_pMainData->GetBars() + BarCount());
        for (int i = 0; i < 10; ++i) {
            StockDay& bar = bars[static_cast<size_t>(first + i)];
            bar.open = 10000 + 100 * i;
            bar.close = bar.open + 50;
            // The last bar would otherwise hold the highest high, 11100, and the first the lowest
            // low, 9900. Putting 11300 and 9000 on inner bars gives the high, the low and both
            // ends four different dates, so mixed-up date fields show.
            bar.high = i == 4 ? 11300 : bar.open + 200;
            bar.low = i == 7 ? 9000 : bar.open - 100;
            bar.volume = 1000;
            bar.amount = 12000;
            bar.markWord = 0;
        }
        pane->m_pMainData->SetBars(bars.data(), BarCount());
        CWnd* parent = CWnd::FromHandle(view.window);
        // Each field starts as "x", so a field the figure leaves alone can be told from one it
        // empties.
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(fields[static_cast<size_t>(i)].Create(
                "x", WS_CHILD, CRect(0, i * 10, 80, i * 10 + 10), parent, static_cast<UINT>(100 + i)));
            controls[static_cast<size_t>(i)] = &fields[static_cast<size_t>(i)];
        }
        // The pickers take places 20 and 21 of the same array, right after the twenty text fields.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(dates[static_cast<size_t>(i)].Create(WS_CHILD, CRect(100, i * 30, 300, i * 30 + 24),
                                                             parent, static_cast<UINT>(120 + i)));
            controls[static_cast<size_t>(20 + i)] = &dates[static_cast<size_t>(i)];
        }
    }
    void TearDown() override {
        for (CStatic& field : fields)
            field.DestroyWindow();
        for (CDateTimeCtrl& date : dates)
            date.DestroyWindow();
        KLineDemoTest::TearDown();
    }
    // Marks bars first .. first + 9 with a box, as the mouse does.
    void MarkTheRun() {
        const int y = Main()->GetGraphics()->GetChartRect().CenterPoint().y;
        const auto x = [this](int slot) {
            return static_cast<int>(Main()->slotX[static_cast<size_t>(slot)].x);
        };
        ASSERT_EQ(1, Main()->SelectRange(POINT{x(10), y}, POINT{x(19), y}, 0));
    }
    std::string Field(int i) const {
        CString text;
        controls[static_cast<size_t>(i)]->GetWindowText(text);
        return text.GetString();
    }
    // Packs the picker's date as the bars store it: year 2024, month 3, day 15 gives 20240315.
    DWORD DateIn(int i) {
        SYSTEMTIME when{};
        dates[static_cast<size_t>(i)].GetTime(&when);
        return static_cast<DWORD>(when.wYear * 10000 + when.wMonth * 100 + when.wDay);
    }
    // The reverse of DateIn: 20240315 / 100 % 100 is 3, the month, and 20240315 % 100 is 15, the
    // day.
    void SetDate(int i, DWORD date) {
        SYSTEMTIME when{};
        when.wYear = static_cast<WORD>(date / 10000);
        when.wMonth = static_cast<WORD>(date / 100 % 100);
        when.wDay = static_cast<WORD>(date % 100);
        ASSERT_TRUE(dates[static_cast<size_t>(i)].SetTime(&when));
    }
    static std::string DateText(DWORD date) {
        char text[16];
        std::snprintf(text, sizeof(text), "%04u-%02u-%02u", date / 10000, date / 100 % 100, date % 100);
        return text;
    }
    // Gives the first bar of the run this amount and the other nine none.
    void SetRunAmount(LONG amount) {
        std::vector<StockDay> bars(pane->m_pMainData->GetBars(), pane->m_pMainData->GetBars() + BarCount());
        for (int i = 0; i < 10; ++i)
            bars[static_cast<size_t>(first + i)].amount = i == 0 ? amount : 0;
        pane->m_pMainData->SetBars(bars.data(), BarCount());
    }

    int first = 0;
    std::array<CStatic, 20> fields;
    std::array<CDateTimeCtrl, 2> dates;
    // Indexed by field number: 0 to 19 are the texts, 20 and 21 the begin and end pickers. The box
    // statistics write the pickers, while the date statistics read them.
    std::array<CWnd*, CDrawTechKLine::kStatisticsFields> controls{};
};

TEST_F(KLineIntervalTest, ABoxOverTenBarsFillsTheWindowAndTheRecord) {
    MarkTheRun();
    // The result is 0 although the window gets filled, so the fields are what proves success.
    EXPECT_EQ(0, Main()->StatisticsBySelection(controls.data(), 0));
    // Worked from the run: the change is 10950 - 10000 = 950, or 9.50% of the open; the swing is
    // (11300 - 9000) / 10000 = 23%; the mean close is 105000 / 10 = 10.50. Amounts count in
    // thousands, so 10 * 12000 is 1.20亿, and over 10000 hands of 100 shares that makes 120.00 a
    // share. Fields 17 and 18 must keep their "x".
    const std::vector<std::pair<int, std::string>> expected = {
        {0, " 10.00"},
        {1, " 11.30"},
        {2, " 9.00"},
        {3, " 10.95"},
        {4, " 10000"},
        {5, " 1.20亿"},
        {7, "+9.50%"},
        {8, " 23.000"},
        {9, "+0.95"},
        {10, " 10.50"},
        {11, " 120.00"},
        {13, DateText(Bar(first).date)},
        {14, DateText(Bar(first + 4).date)},
        {15, DateText(Bar(first + 7).date)},
        {16, DateText(Bar(first + 9).date)},
        {17, "x"},
        {18, "x"},
        {19, "共10组数据"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(text, Field(field)) << "field " << field;
    EXPECT_EQ(Bar(first).date, DateIn(0)) << "the pickers show the run";
    EXPECT_EQ(Bar(first + 9).date, DateIn(1));

    IntervalStatRecord record;
    // Dates of -1 leave the choice of range to the box; the record comes back with the real dates
    // of its ends.
    record.startDate = -1;
    record.endDate = -1;
    ASSERT_EQ(1, Main()->FillIntervalRecord(&record));
    EXPECT_EQ(10, record.count);
    EXPECT_EQ(first, record.startIndex);
    // The end index is one past the last bar, so end minus start equals the count.
    EXPECT_EQ(first + 10, record.endIndex);
    EXPECT_EQ(static_cast<int>(Bar(first).date), record.startDate) << "-1 is below any real date";
    EXPECT_EQ(static_cast<int>(Bar(first + 9).date), record.endDate);
    EXPECT_EQ(10000, record.open);
    EXPECT_EQ(11300, record.high);
    EXPECT_EQ(9000, record.low);
    EXPECT_EQ(10950, record.close);
    EXPECT_EQ(Bar(first - 1).close, record.reference) << "the close before the run";
    EXPECT_DOUBLE_EQ(120000, record.amount);
    EXPECT_DOUBLE_EQ(10000, record.volume);
    // Closes run from 10050 to 10950 in steps of 100, so their sum is 10 * 10500.
    EXPECT_DOUBLE_EQ(105000, record.closeSum);
    EXPECT_EQ(-1, record.startTime) << "the dialog's fields stay";
    EXPECT_EQ(0, std::memcmp(&record.code, &pane->m_pMainData->GetCode(), sizeof(CodeInfo)));
    EXPECT_LT(0, record.highTime);
    EXPECT_LT(record.openTime, record.closeTime);
}

TEST_F(KLineIntervalTest, LargeAmountsChangeUnitAndOnlyTheBoxShowsDecimalsInWan) {
    struct Case {
        LONG amount;
        bool byBox;
        const char* text;
    };
    // Amounts are in thousands, so 100000000 is exactly 1000亿 and keeps that unit; one more moves
    // it to 千亿. 99999 is 9999.9万, just short of 1亿: the date path cuts it to 9999万, while the box
    // path prints 9999.90万.
    const Case cases[] = {
        {100000001, true, " 1.00千亿"}, {100000000, true, " 1000.00亿"}, {100000000, false, " 1000.00亿"},
        {99999, false, " 9999万"},      {99999, true, " 9999.90万"},     {5000, false, " 500万"},
        {5000, true, " 500.00万"},
    };
    for (const Case& c : cases) {
        SetRunAmount(c.amount);
        if (c.byBox) {
            MarkTheRun();
            Main()->StatisticsBySelection(controls.data(), 0);
        } else {
            SetDate(0, Bar(first).date);
            SetDate(1, Bar(first + 9).date);
            Main()->StatisticsByDates(controls.data(), 0);
        }
        EXPECT_EQ(c.text, Field(5)) << c.amount << (c.byBox ? " by the box" : " by dates");
        // A count of ten shows that the box or the dates really covered the run, so a wrong amount
        // points at the formatting.
        EXPECT_EQ("共10组数据", Field(19));
    }
}

TEST_F(KLineIntervalTest, DatesTheSeriesCannotHoldClearTheWindow) {
    struct Case {
        DWORD begin;
        DWORD end;
        const char* why;
    };
    // The window stands twenty bars back from the newest.
    Main()->SetFirstVisible(&view, Main()->GetFirstVisible() - 20, TRUE);
    // The visible end is exclusive, so this is the first bar to the right of the view. It exists
    // because the window was moved back first.
    const DWORD pastView = Bar(Main()->GetVisibleEnd()).date;
    const Case cases[] = {
        {pastView, Bar(BarCount() - 1).date, "a begin after the last bar in view"},
        {Bar(first + 9).date, Bar(first).date, "a begin after the end"},
        {Bar(first).date, 19000101, "an end before every bar"},
    };
    for (const Case& c : cases) {
        // Refilled for each case, otherwise the blanks left by the previous one would let the next
        // pass.
        for (CStatic& field : fields)
            field.SetWindowText("x");
        SetDate(0, c.begin);
        SetDate(1, c.end);
        EXPECT_EQ(0, Main()->StatisticsByDates(controls.data(), 0));
        // All twenty must be blank, including 17 and 18, which a successful fill leaves untouched.
        for (int field = 0; field < 20; ++field)
            EXPECT_EQ("", Field(field)) << c.why << ", field " << field;
    }
}

TEST_F(KLineIntervalTest, TheRecordTakesDatesTheFirstBarsOrRefuses) {
    IntervalStatRecord byDates;
    // Zero sorts before every bar's date, so the range is clamped to the start of the series and
    // the record's date is replaced by that of bar 0.
    byDates.startDate = 0;
    byDates.endDate = static_cast<int>(Bar(first + 9).date);
    ASSERT_EQ(1, Main()->FillIntervalRecord(&byDates));
    EXPECT_EQ(0, byDates.startIndex) << "a date before every bar starts at the first";
    EXPECT_EQ(static_cast<int>(Bar(0).date), byDates.startDate);
    EXPECT_EQ(first + 10, byDates.endIndex);
    // Bar 0 has no earlier close to serve as reference. The next check means something only if the
    // flags word is above zero, so that is made certain first.
    ASSERT_LT(0, static_cast<int>(Bar(0).markWord));
    EXPECT_EQ(static_cast<int>(Bar(0).markWord), byDates.reference) << "the first bar's flags word when set";

    IntervalStatRecord firstBars;
    // Mode 1 takes as many bars as the view shows, but counts them from the start of the series,
    // not from the first visible bar.
    firstBars.mode = 1;
    ASSERT_EQ(1, Main()->FillIntervalRecord(&firstBars));
    EXPECT_EQ(0, firstBars.startIndex);
    EXPECT_EQ(Main()->GetVisibleCount(), firstBars.count);

    IntervalStatRecord reversed;
    reversed.startDate = static_cast<int>(Bar(first + 9).date);
    reversed.endDate = static_cast<int>(Bar(first).date);
    EXPECT_EQ(0, Main()->FillIntervalRecord(&reversed));
    EXPECT_EQ(0, Main()->FillIntervalRecord(nullptr));
}

TEST_F(KLineIntervalTest, BarsBetweenDatesCountBothEnds) {
    struct Case {
        DWORD start;
        DWORD end;
        int count;
    };
    // An end beyond the newest bar is cut to it; adding 30 to the packed number need not give a
    // real calendar day, just a larger value. A start before the series counts 0, unlike the
    // record, which moves such a start to the first bar.
    const Case cases[] = {
        {Bar(first).date, Bar(first).date, 1},
        {Bar(first).date, Bar(first + 9).date, 10},
        {Bar(first).date + 0, Bar(BarCount() - 1).date + 30, BarCount() - first},
        {19000101, Bar(first).date, 0},
        {Bar(first).date, 19000101, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, Main()->CountBarsBetween(static_cast<int>(c.start), static_cast<int>(c.end)))
            << c.start << " " << c.end;
}

TEST_F(KLineIntervalTest, ThePercentRangeIsMeasuredFromTheFirstOpenInView) {
    // Starting at -1 keeps an untouched output from passing for a computed one.
    double high = -1;
    double low = -1;
    ASSERT_EQ(1, Main()->GetPercentRange(&high, &low));
    const int from = Main()->GetFirstVisible();
    const int to = Main()->GetVisibleEnd();
    LONG highest = Bar(from).high;
    LONG lowest = Bar(from).low;
    // Recomputes the extremes independently over the half-open range of visible bars. With an open
    // of 10000, a high of 11300 would give 13.
    for (int i = from; i < to; ++i) {
        highest = std::max(highest, Bar(i).high);
        lowest = std::min(lowest, Bar(i).low);
    }
    const double open = Bar(from).open;
    EXPECT_DOUBLE_EQ((highest - open) * 100 / open, high);
    EXPECT_DOUBLE_EQ((lowest - open) * 100 / open, low);

    std::vector<StockDay> bars(pane->m_pMainData->GetBars(), pane->m_pMainData->GetBars() + BarCount());
    // The open is the divisor, so zero must be refused, and both outputs must be reset to 0
    // instead of keeping the percentages from the first call.
    bars[static_cast<size_t>(from)].open = 0;
    pane->m_pMainData->SetBars(bars.data(), BarCount());
    EXPECT_EQ(0, Main()->GetPercentRange(&high, &low)) << "an open of 0 measures nothing";
    EXPECT_EQ(0, high);
    EXPECT_EQ(0, low);
}

TEST_F(KLineIntervalTest, ALinesChangeTextGivesChangePercentAndTheSpreadBetweenItsBars) {
    struct Case {
        double firstValue;
        double secondValue;
        DWORD secondDate;
        int result;
        const char* text;
    };
    // The change comes from the anchors' prices and the spread from the bars between their dates:
    // 11.30 - 9.00 = 2.30. A first price of 0 prints 0.00% because nothing can be divided by it.
    // When the second date fits no bar, on either side of the series, the result is 0 but the
    // change text is still written, without the spread.
    const Case cases[] = {
        {10000, 11000, Bar(first + 9).date, 1, " 涨跌:1.00(10.00%), 价格差2.30"},
        {0, 500, Bar(first + 9).date, 1, " 涨跌:0.50(0.00%), 价格差2.30"},
        {10000, 9000, 19000101, 0, " 涨跌:-1.00(-10.00%)"},
        {10000, 9000, 0xFFFFFFFFu, 0, " 涨跌:-1.00(-10.00%)"},
    };
    for (const Case& c : cases) {
        const CDoublePoint anchors[2] = {{static_cast<double>(Bar(first).date), c.firstValue},
                                         {static_cast<double>(c.secondDate), c.secondValue}};
        CString text;
        EXPECT_EQ(c.result, Main()->GetChangeText(anchors, &text)) << c.text;
        EXPECT_EQ(c.text, std::string(text.GetString()));
    }
}

TEST_F(KLineIntervalTest, TheStageStatisticsOfTheBoxsMenuGoToThePageWhichFindsTheBoxInTheRecord) {
    MarkTheRun();
    // Emptied so that the comparison below sees just what this menu command sends on.
    view.commandEntries.clear();
    EXPECT_EQ(1, pane->OnMenu(kStageStatisticsCommand, nullptr));
    EXPECT_EQ(std::vector<int>{static_cast<int>(kStageStatisticsCommand)}, view.commandEntries);
    // What the page then asks the pane's main figure for.
    IntervalStatRecord record;
    // As in the box test, -1 in both dates makes the record follow the box, which must still be
    // there after the menu command.
    record.startDate = record.endDate = -1;
    ASSERT_EQ(1, Main()->FillIntervalRecord(&record));
    EXPECT_EQ(first, record.startIndex);
    EXPECT_EQ(10, record.count);
}

} // namespace
