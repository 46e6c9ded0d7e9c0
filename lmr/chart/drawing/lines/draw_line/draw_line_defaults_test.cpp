// Per-type defaults of the drawing tools: what a new line takes from the user's defaults file, when
// the default settings file is asked instead, and the texts of level values.
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/user_path.h"

using line_testing::LineFigureTest;

namespace {

class LineDefaultsTest : public LineFigureTest {
protected:
    // CreateDirectory makes just the last folder of the path, so the base fixture runs first. The
    // folder may be left from an earlier test: the call then fails, and the result is ignored.
    void SetUp() override {
        LineFigureTest::SetUp();
        CreateDirectory(GetUserPath(4, 0) + "UserSeting", nullptr);
    }
    void UserFile(const std::string& text) { line_testing::WriteBytes(CDrawLine::GetUserDefaultsFile(), text); }
    void DefaultFile(const std::string& text) { g_defaultSettingsFile = WriteSettingsTestFile("Setting\\Defaults.ini", text); }
    CDrawLTrendLine NewLine() { return CDrawLTrendLine(RECT{0, 0, 0, 0}, host); }
};

// PenStyle decides the whole group. With it in the user's file the default file is not asked, so
// row one stays red although a default colour exists. Without it the default's keys go over the
// user's: row two keeps the user's 65280 and takes width 3, row three ends with 16711680.
TEST_F(LineDefaultsTest, ThePenGroupFallsBackWhenItsFirstKeyIsMissing) {
    struct Case {
        const char* what;
        std::string user;
        std::string defaults;
        COLORREF colour;
        int width;
    } cases[] = {
        {"user style without colour keeps red", "[t]\r\nPenStyle=2\r\n", "[t]\r\nPenColor=255000\r\n", RGB(255, 0, 0), 2},
        {"no style: the user's colour when the default has none", "[t]\r\nPenColor=65280\r\n", "[t]\r\nPenWidth=3\r\n",
         65280, 3},
        {"no style: every key of the default wins", "[t]\r\nPenColor=65280\r\n", "[t]\r\nPenColor=16711680\r\n",
         16711680, 2},
        {"nothing anywhere", "", "", RGB(255, 0, 0), 2},
    };
    for (const Case& c : cases) {
        UserFile(c.user);
        DefaultFile(c.defaults);
        CDrawLTrendLine line = NewLine();
        // The expected red and width 2 come from here, not from the constructor: a key found in
        // neither file must leave the pen as it was before the load.
        line.pen = LOGPEN{PS_SOLID, {2, 0}, RGB(255, 0, 0)};
        line.LoadPenDefaults("t");
        EXPECT_EQ(line.pen.lopnColor, c.colour) << c.what;
        EXPECT_EQ(line.pen.lopnWidth.x, c.width) << c.what;
    }
}

TEST_F(LineDefaultsTest, OpenEndsTakeOnlyOneAndPeriodFlagsComeFromTheUserFile) {
    UserFile("[t]\r\nPenStyle=0\r\nLeftOpen=yes\r\nRightOpen=1\r\n[allline]\r\nPeriodStyle6=1\r\n");
    DefaultFile("");
    CDrawLTrendLine line = NewLine();
    // Set beforehand, so that the test proves the load clears the style and does not merely fail
    // to set it.
    line.AddStyle(CDrawLine::kLeftOpen);
    line.LoadPenDefaults("t");
    EXPECT_FALSE(line.HasStyle(CDrawLine::kLeftOpen)) << "\"yes\" clears LeftOpen";
    EXPECT_TRUE(line.HasStyle(CDrawLine::kRightOpen));
    EXPECT_EQ(line.defaultShownInPeriod[6], 1);
    EXPECT_EQ(line.shownInPeriod[6], 1) << "a tool takes the stored period defaults";
    EXPECT_EQ(line.shownInPeriod[10], 0) << "and not the current period on top";
}

TEST_F(LineDefaultsTest, LevelValuesAreReadPackedAndWrittenAboveZero) {
    DefaultFile("[lv]\r\nPercent=0.382;0.5;;0.618\r\n");
    CDrawLTrendLine line = NewLine();
    // The nines show that the slots behind the last value read are overwritten with 0. The empty
    // field between the two semicolons takes no slot, so 0.618 lands at index 2.
    double values[5] = {9, 9, 9, 9, 9};
    line.LoadLevelValues("lv", values, 5);
    const double expected[5] = {0.382, 0.5, 0.618, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(values[i], expected[i]) << i;
    // The zero in the middle is dropped on saving. The other values get six decimals and a
    // semicolon each, the last one included.
    const double saved[3] = {0.382, 0, 0.618};
    line.SaveLevelValues("lv", saved, 3);
    CString text;
    GetPublicData()->ReadSetting("lv", "Percent", &text, CString(), CString());
    EXPECT_EQ(text, CString("0.382000;0.618000;"));
}

TEST_F(LineDefaultsTest, LevelTextsDivideOnlyOnTheMainFigure) {
    CDrawLTrendLine line = NewLine();
    // A unit of 100 turns 12345 into 123.45. Under the name MACD the division is left out but the
    // two decimals stay, which gives 12345.00.
    figure.priceUnit = 100;
    figure.priceDecimals = 2;
    EXPECT_EQ(line.FormatLevelValue(12345), CString("123.45"));
    figure.SetName("MACD");
    EXPECT_EQ(line.FormatLevelValue(12345), CString("12345.00"));
    EXPECT_EQ(CDrawLine::GetDefaultLevelColors(),
              std::string("8421504;2631884;2673813;2673704;9817128;13407528;8421504;13379624;2631884;13379733;3263637;2673704"));
}

TEST_F(LineDefaultsTest, LinesShowInThePeriodsTheirFlagsName) {
    CDrawLTrendLine line = NewLine();
    // Cleared so that the results below depend on entry 6 alone.
    std::fill(std::begin(line.shownInPeriod), std::end(line.shownInPeriod), 0);
    line.shownInPeriod[6] = 1;
    // The flags are not indexed by period number: entry 6 shows the line in periods 4 and 9 but
    // not in period 6.
    struct Case {
        int period;
        bool shown;
    } cases[] = {{4, true}, {6, false}, {2, false}, {9, true}};
    for (const Case& c : cases) {
        pane.period = static_cast<SHORT>(c.period);
        EXPECT_EQ(line.IsShownInPeriod() != 0, c.shown) << c.period;
    }
    line.shownInPeriod[0] = 1;
    pane.period = 6;
    EXPECT_TRUE(line.IsShownInPeriod()) << "entry 0: every period";
    // Entry 0 is taken back first, so that in period 6 the intraday flag alone makes the line
    // visible.
    line.shownInPeriod[0] = 0;
    figure.figureType |= CUOMinuteFigure::kTimeTrend;
    EXPECT_TRUE(line.IsShownInPeriod()) << "an intraday figure shows every line";
}

TEST_F(LineDefaultsTest, AnchorTimesFollowPeriodSwitches) {
    CDrawLTrendLine line = NewLine();
    const WORD market = lineView.stock->code.market;
    // Intraday keys carry the minute of the day, here 600 for 10:00, while day keys are plain
    // dates such as 20240102. A day key switched to 5 minutes gets minute 570, which is 9:30.
    const double minute = line_periods::MakeMinuteKey(2024, 1, 2, 600);
    struct Case {
        const char* what;
        int anchorPeriod;
        int period;
        double time;
        double expected;
    } cases[] = {
        {"5 minutes to days", 2, 6, minute, 20240102},
        {"240 minutes is one bar a day", 2, 12, minute, 20240102},
        {"days to 5 minutes", 6, 2, 20240102, line_periods::MakeMinuteKey(2024, 1, 2, 570)},
        {"already minute-encoded", 6, 2, minute, minute},
        {"same period", 2, 2, minute, minute},
        {"unknown anchor period", -1, 6, minute, minute},
    };
    for (const Case& c : cases) {
        pane.period = static_cast<SHORT>(c.period);
        line.anchorPeriod = c.anchorPeriod;
        line.anchors = DrawLineAnchors{{c.time, 1}, {c.time, 2}};
        line.OnPeriodChanged(c.period, market);
        EXPECT_EQ(line.anchors.first.x, c.expected) << c.what;
        EXPECT_EQ(line.anchorPeriod, c.anchorPeriod) << c.what << ": set only when the line is saved";
    }
    int bars = 0;
    pane.period = 2;
    ASSERT_TRUE(line.GetBarsPerDay(market, &bars));
    // 48 bars of 5 minutes make a trading day of 240 minutes, which is why the 240-minute period
    // above counts as one bar a day.
    EXPECT_EQ(bars, 48);
}

} // namespace
