/*
 * Tests the finance figure through its public calls and checks its drawing by counting pixels of
 * exact colours on an off-screen canvas. The fixture holds one stock and a view that reports it.
 * Its hosting helper gives a figure the view, rectangle, stock, field, unit, records and title,
 * after which a test asks for units, texts, column geometry or tips. Hosted records carry their
 * value in the middle one of three fields, so an expected number depends on the field index the
 * helper sets.
 */
#include "lmr/chart/kline/graphic_finance_figure.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The financial-chart page as the figure meets it: a view that knows the page's stock.
class FinanceHostView : public RecordingUOView {
public:
    StockUserInfo* GetStock() override { return shown; }
    // Null until SetUp assigns the fixture's stock; the title test sets it back to null to play a
    // page without a stock.
    StockUserInfo* shown = nullptr;
};

// Financial records as the page holds them: a date word, then one single-precision word per field.
struct FinanceRecord {
    // One LONG and three floats make the four words passed as the record length. Word 0 is the
    // date and field n is word n + 1, so field 2 is the last that fits.
    LONG date;
    float fields[3];
};

// Copies at most 31 bytes of the name; the array starts zeroed, so its last byte stays a
// terminator even for a longer name.
FinanceUnit Unit(LONG divisor, const char* name) {
    FinanceUnit unit;
    unit.divisor = divisor;
    std::strncpy(unit.name, name, sizeof unit.name - 1);
    return unit;
}

// Each test gets a new fixture, so it may change the stock or the view without restoring them.
// Figures are handed pointers to both members and are local to the test bodies, so they are gone
// before the members are.
class FinanceFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        std::memcpy(stock.code.code, "600000", 6);
        view.shown = &stock;
    }
    // The page's order of calls for one figure.
    void Host(CUOGraphicFinanceFigure& figure, const std::vector<FinanceRecord>& records,
              const FinanceUnit& unit, RECT area = RECT{0, 0, 300, 200}) {
        figure.SetHostView(&view);
        figure.SetRect(area, nullptr);
        figure.SetStock(&stock);
        figure.SetFieldIndex(1);
        figure.SetUnit(&unit);
        CPtrArray pointers;
        // CPtrArray holds plain void pointers, hence the cast. The pointers matter only during the
        // fill: tests pass temporaries from Reports and still use the figure after those are gone,
        // because its items hold their own values.
        for (const FinanceRecord& record : records)
            pointers.Add(const_cast<FinanceRecord*>(&record));
        figure.FillFromRecords(pointers, 4);
        figure.SetTitle("净利润");
    }
    static std::vector<FinanceRecord> Reports(std::initializer_list<float> values) {
        std::vector<FinanceRecord> records;
        LONG date = 20091231;
        for (float value : values) {
            records.push_back(FinanceRecord{date, {0, value, 0}});
            // Alternates year end and half year: 20091231 + 10000 - 1231 + 630 = 20100630, then
            // 20100630 + 601 = 20101231.
            date = date % 10000 == 1231 ? date + 10000 - 1231 + 630 : date + 601;
        }
        return records;
    }

    StockUserInfo stock;
    FinanceHostView view;
};

// Zeros are passed over and signs ignored: {0, 12345, -500} is judged by 500 and stays in 千元.
// Likewise {150, 20000} is judged by 150 and goes to 百万股, while 20000 as the smallest value goes
// on to 亿股. The last two rows differ only in the width of the percent sign, which decides between
// divisors 100 and 1.
TEST_F(FinanceFigureTest, TheDisplayUnitFollowsTheSmallestNonZeroValue) {
    const struct {
        FinanceUnit unit;
        std::vector<float> values;
        int divisor;
        const char* displayUnit;
    } cases[] = {
        {Unit(1000, "千元"), {0, 12345, -500}, 1000, "千元"},
        {Unit(1000, "千元"), {5000, 9000}, 1000, "百万元"},
        {Unit(1000, "千元"), {200000, 300000}, 100000, "亿元"},
        {Unit(10000, "万股"), {150, 20000}, 100, "百万股"},
        {Unit(10000, "万股"), {20000, 30000}, 10000, "亿股"},
        {Unit(10000, "万股"), {50}, 10000, "万股"},
        {Unit(100, "%"), {150}, 100, "%"},
        {Unit(100, "％"), {150}, 1, "％"},
    };
    for (const auto& c : cases) {
        CUOGraphicFinanceFigure figure;
        std::vector<FinanceRecord> records;
        for (float value : c.values)
            records.push_back(FinanceRecord{20100630, {0, value, 0}});
        Host(figure, records, c.unit);
        int divisor = 1;
        EXPECT_EQ(figure.ChooseUnit(&divisor), 1);
        EXPECT_EQ(divisor, c.divisor) << c.unit.name << " " << c.values[0];
        EXPECT_EQ(std::string(figure.GetDisplayUnit()), c.displayUnit) << c.unit.name << " " << c.values[0];
    }
    CUOGraphicFinanceFigure shares;
    // ChooseUnit is not called here: the title must carry the chosen unit after the hosting calls
    // alone.
    Host(shares, Reports({150, 20000}), Unit(10000, "万股"));
    CString title;
    shares.GetTitle(title);
    EXPECT_EQ(std::string(title), "净利润(百万股)");
    CUOGraphicFinanceFigure empty;
    int divisor = 1;
    EXPECT_EQ(empty.ChooseUnit(&divisor), 0);
}

TEST_F(FinanceFigureTest, ValueTextsCarryAPercentSignOnlyForAPercentage) {
    // 12345 / 1000 = 12.345 prints as 12.35, while -500 / 1000 = -0.5 is below one unit in size
    // and takes five decimals. With decimals 0 the value -2.5 gives -2, not -3.
    const struct {
        double value;
        unsigned decimals;
        unsigned divisor;
        BOOL percent;
        const char* text;
    } cases[] = {
        {0, 2, 1000, FALSE, "__"},        {12345, 2, 1000, FALSE, "12.35"},
        {12345, 2, 1000, TRUE, "12.35%"}, {-500, 2, 1000, FALSE, "-0.50000"},
        {12345, 0, 1000, FALSE, "12"},    {-2500, 0, 1000, FALSE, "-2"},
    };
    for (const auto& c : cases) {
        CString text;
        FormatFinanceValue(text, c.value, c.decimals, c.divisor, c.percent);
        EXPECT_EQ(std::string(text), c.text) << c.value;
    }
    // The same 12345 sent through a whole figure: the full-width sign divides by 1 and the plain
    // one by 100, yet both texts end in a plain percent sign.
    const struct {
        FinanceUnit unit;
        const char* second;
    } units[] = {{Unit(1000, "千元"), "12.35"}, {Unit(100, "％"), "12345.00%"}, {Unit(100, "%"), "123.45%"}};
    for (const auto& u : units) {
        CUOGraphicFinanceFigure figure;
        Host(figure, Reports({0, 12345, -500}), u.unit);
        CString date, value;
        ASSERT_EQ(figure.FormatItemTexts(1, &date, &value, TRUE), 1);
        EXPECT_EQ(std::string(value), u.second) << u.unit.name;
    }
}

TEST_F(FinanceFigureTest, YearOnlyDatesForReportsFromJuly) {
    CUOGraphicFinanceFigure figure;
    Host(figure, Reports({1, 2, 3}), Unit(1000, "千元"));
    CString date;
    // A null value pointer asks for the date text alone.
    figure.FormatItemTexts(0, &date, nullptr, TRUE);
    EXPECT_EQ(std::string(date), "2009") << "20091231";
    figure.FormatItemTexts(1, &date, nullptr, TRUE);
    EXPECT_EQ(std::string(date), "20100630");
    figure.FormatItemTexts(0, &date, nullptr, FALSE);
    EXPECT_EQ(std::string(date), "20091231");
    EXPECT_EQ(figure.FormatItemTexts(3, &date, nullptr, TRUE), 0) << "no such report";
}

// 100 / 7 gives 14 whole pixels, so the columns cover x = 0 to 97, and 98 and 99 belong to none.
TEST_F(FinanceFigureTest, SevenColumnsOfAHundredPixels) {
    CUOGraphicFinanceFigure figure;
    Host(figure, Reports({1, 2, 3, 4, 5, 6, 7}), Unit(1000, "千元"), RECT{0, 0, 100, 200});
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(figure.GetItemRect(i).Width(), 14) << i;
    EXPECT_EQ(figure.GetItemRect(6).right, 98) << "the last two pixels stay empty";
    // -1 means inside the figure but in no column, -2 outside it. The right edge is exclusive, so
    // x = 100 is already outside; x = 15 lies in the second column, 14 to 27.
    EXPECT_EQ(figure.HitTest(POINT{99, 100}), -1);
    EXPECT_EQ(figure.HitTest(POINT{100, 100}), -2);
    EXPECT_EQ(figure.HitTest(POINT{15, 100}), 1);
    int dx = 0, dy = 0;
    // The test sets no face depths, so both are automatic and come to one pixel in columns this
    // narrow.
    ASSERT_EQ(figure.GetBarDepth(0, &dx, &dy), 1);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 1);
}

TEST_F(FinanceFigureTest, BarsTextsAndTipsOfAFigure) {
    CUOGraphicFinanceFigure figure;
    Host(figure, Reports({0, 12345, -500}), Unit(1000, "千元"));
    figure.SetBackColour(RGB(0, 0, 0), FALSE);
    CString tip;
    ChartCanvas picture(300, 200, RGB(0, 0, 0));
    figure.Draw(&picture.dc, &view);
    // The height is 0 until a title is drawn, so Draw has to come first. More than 8 pixels also
    // ensures that the tip point at y = 2 below lies in the band.
    ASSERT_GT(figure.GetTitleHeight(), 8);
    const auto count = [&](int column, COLORREF colour, int top, int bottom) {
        const CRect cell = figure.GetItemRect(column);
        int n = 0;
        // The explicit int is needed because the CRect members are LONG and the limits int, which
        // template deduction would reject.
        for (int y = std::max<int>(cell.top, top); y < std::min<int>(cell.bottom, bottom); ++y)
            for (int x = cell.left; x < cell.right; ++x)
                n += picture.At(x, y) == colour;
        return n;
    };
    // Fronts start in the bar colour (white for a fall); the shaded top face lies above them.
    EXPECT_GT(count(1, RGB(0, 192, 0), 0, 200), 0);
    // A shade is four fifths of each channel: 192 * 4 / 5 = 153 here, and 255 * 4 / 5 = 204 for
    // the white bar of a fall.
    EXPECT_GT(count(1, RGB(0, 153, 0), 0, 200), 0) << "the shaded top face";
    EXPECT_GT(count(2, RGB(204, 204, 204), 0, 200), 0) << "the shaded top face of a fall";
    EXPECT_GT(count(2, RGB(255, 255, 255), 0, 200), 0);
    EXPECT_EQ(count(0, RGB(0, 192, 0), 0, 200) + count(0, RGB(204, 204, 204), 0, 200), 0) << "0 has no bar";
    // Odd columns write their date in the complementary colour.
    EXPECT_GT(count(1, InvertColour(RGB(0, 128, 128)), 150, 200), 0);
    // Rows 150 to 199 limit the count to the foot of the column, where the dates stand.
    EXPECT_EQ(count(0, InvertColour(RGB(0, 128, 128)), 150, 200), 0);
    EXPECT_GT(count(0, RGB(0, 128, 128), 150, 200), 0);

    const CRect second = figure.GetItemRect(1);
    EXPECT_EQ(figure.GetTipText(tip, second.CenterPoint()), 1);
    // The tip gives the undivided value with six decimals, not the 12.35 that FormatItemTexts
    // makes of it.
    EXPECT_EQ(std::string(tip), "净利润  日期：20100630  数据：12345.000000 (千元)");
    EXPECT_EQ(figure.GetTipText(tip, POINT{150, 2}), 1);
    EXPECT_EQ(std::string(tip), "净利润(千元)") << "over the title band";
    // Right of the figure the call must also empty the text left by the previous call, not just
    // return 0.
    EXPECT_EQ(figure.GetTipText(tip, POINT{400, 2}), 0);
    EXPECT_TRUE(tip.IsEmpty());
}

TEST_F(FinanceFigureTest, TheTitleNeedsAStock) {
    CUOGraphicFinanceFigure figure;
    Host(figure, Reports({1, 2}), Unit(1000, "千元"));
    view.shown = nullptr;
    // Hosted by hand without SetStock, while the view has no stock either, so neither source can
    // serve the title. The band then takes no height and the area keeps its top.
    CUOGraphicFinanceFigure noStock;
    noStock.SetHostView(&view);
    noStock.SetRect(RECT{0, 0, 300, 200}, nullptr);
    noStock.SetTitle("净利润");
    ChartCanvas picture(300, 200, RGB(0, 0, 0));
    CRect area(0, 0, 300, 200);
    noStock.DrawTitle(&picture.dc, &area);
    EXPECT_EQ(noStock.GetTitleHeight(), 0);
    EXPECT_EQ(area.top, 0);
    figure.DrawTitle(&picture.dc, &area);
    EXPECT_GT(figure.GetTitleHeight(), 0) << "the figure's own stock serves";
}

TEST_F(FinanceFigureTest, ShortRecordsGiveMissingReportsAndAStoredFigureKeepsNoItems) {
    CUOGraphicFinanceFigure figure;
    const std::vector<FinanceRecord> records = Reports({5, 6});
    // Field 3 would be a fifth word, so both reports become null entries: they still count as
    // items but have no texts, and ChooseUnit finds no value in them.
    figure.SetFieldIndex(3);
    CPtrArray pointers;
    for (const FinanceRecord& record : records)
        pointers.Add(const_cast<FinanceRecord*>(&record));
    figure.FillFromRecords(pointers, 4);
    EXPECT_EQ(figure.GetItemCount(), 2);
    CString date;
    EXPECT_EQ(figure.FormatItemTexts(0, &date, nullptr, TRUE), 0) << "field 3 lies past a four-word record";
    int divisor = 1;
    EXPECT_EQ(figure.ChooseUnit(&divisor), 0);

    CUOGraphicFinanceFigure stored;
    Host(stored, Reports({1, 2, 3}), Unit(1000, "千元"));
    CMemFile file;
    {
        // The inner scope closes the archive, which writes out its buffer, before the file length
        // is taken.
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
    }
    const ULONGLONG length = file.GetLength();
    file.SeekToBegin();
    CUOGraphicFinanceFigure loaded;
    {
        CArchive in(&file, CArchive::load);
        loaded.Serialize(in);
    }
    // Loading must use up every stored word even though it keeps no items; words left over would
    // be taken for the data of whatever follows in the archive.
    EXPECT_EQ(file.GetPosition(), length) << "the count and one word per report are read";
    EXPECT_EQ(loaded.GetItemCount(), 0);
}

} // namespace
