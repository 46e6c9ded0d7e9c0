#include "lmr/chart/drawing/figures/tech_analysis_obj.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_kline.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/chart/kline/kline_pane_test_support.h"
#include "lmr/chart/tables/out_draw_disp.h"

#include <gtest/gtest.h>

#include "platform/base/global_memory.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/clipboard_api.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

using kline_testing::BarSeries;
using kline_testing::FormulaEngine;
using kline_testing::SeededBars;

namespace {

class IndicatorTest : public ::testing::Test {
protected:
    // The figure must know its view before a test binds anything; a test that needs another view
    // calls SetView again and puts this one back before its own view goes out of scope.
    void SetUp() override {
        PrepareChartSettings();
        figure.figureType |= CUOMinuteFigure::kKeepAxisAreas;
        figure.SetView(&view);
    }
    // Binds the formula of that name to the figure and hands it the bars.
    CTechAnalysisObj* Bind(const char* name, BarSeries& series) {
        // Strict is 0, so an unknown name still yields a plain object and the pointer can be used
        // without a check. Each call puts a new object in the figure.
        figure.SetIndicator(CreateTechAnalysisObj(name, 0), 0, nullptr);
        CTechAnalysisObj* indicator = figure.GetIndicator();
        // The lines are built before SetData passes the bars on, so the outputs exist when the
        // data arrive. The result is not checked here: tests assert that Register succeeded before
        // they call Bind.
        indicator->BuildLines(name, FormulaKindIndicator);
        figure.SetDataSource(series.source.get());
        figure.SetStockData(&series.holder);
        figure.SetData(series.Update(), &view, FALSE, -1);
        return indicator;
    }

    // Members are destroyed in reverse order, so the figure with its indicator goes first, then
    // the view it points to, and the engine with the registered formulas last.
    FormulaEngine engine;
    RecordingUOView view;
    CDrawTechKLine figure{CRect(0, 0, 400, 200), CRect(), "", 8, nullptr, nullptr};
};

TEST_F(IndicatorTest, ReferenceLinesBecomeLevelsOfOwnFormulasOnly) {
    ASSERT_NE(engine.Register("LEVELS", "X:CLOSE;REFLINE:20,80,50;"), nullptr);
    // The final 8 is the overlay formula flag; text and levels are the same as in LEVELS, so the
    // flag alone accounts for the different outcome.
    ASSERT_NE(engine.Register("OVER", "X:CLOSE;REFLINE:20,80,50;", {}, FormulaKindIndicator, 8), nullptr);
    BarSeries series(SeededBars(30));
    CTechAnalysisObj* own = Bind("LEVELS", series);
    std::vector<double> levels = figure.GetGraphics()->GetLevels();
    // Sorted because the formula lists 20, 80, 50 and the order in which the figure keeps its
    // levels is not part of the check.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<double>{20, 50, 80}));
    // REFLINE counts as an output and gets a line of its own, hence two lines for one curve; only
    // the drawn flag tells them apart.
    ASSERT_EQ(own->GetLinePropertyCount(), 2);
    EXPECT_FALSE(own->GetLineProperty(1)->TestDrawFlag(indicator::kDrawn)) << "REFLINE draws no line";
    EXPECT_EQ(own->GetMinValue(), 20) << "the levels widen the range";
    Bind("OVER", series);
    EXPECT_TRUE(figure.GetGraphics()->GetLevels().empty()) << "an overlay formula adds none";
}

TEST_F(IndicatorTest, ZeroParameterHidesOnlyMovingAverageLines) {
    // N2 is 0 in both formulas and their texts are identical. Only the name differs, so the test
    // shows that suppression depends on the formula's name as well as on the zero parameter.
    ASSERT_NE(engine.Register("MA3", "MA1:MA(CLOSE,N1);MA2:MA(CLOSE,N2);", {{"N1", 5}, {"N2", 0}}), nullptr);
    ASSERT_NE(engine.Register("MB", "MA1:MA(CLOSE,N1);MA2:MA(CLOSE,N2);", {{"N1", 5}, {"N2", 0}}), nullptr);
    BarSeries series(SeededBars(30));
    EXPECT_FALSE(Bind("MA3", series)->IsLineSuppressed(0));
    EXPECT_TRUE(Bind("ma3", series)->IsLineSuppressed(1)) << "names compare without regard to case";
    EXPECT_FALSE(Bind("MB", series)->IsLineSuppressed(1));
}

TEST_F(IndicatorTest, AttributesSetStyleColourAndThickness) {
    ASSERT_NE(
        engine.Register("STYLED", "L1:CLOSE,COLORRED,LINETHICK3;L2:CLOSE,COLORSTICK;L3:CLOSE,LINETHICK6;"),
        nullptr);
    BarSeries series(SeededBars(30));
    CTechAnalysisObj* indicator = Bind("STYLED", series);
    ASSERT_EQ(indicator->GetLinePropertyCount(), 3);
    EXPECT_EQ(indicator->GetLineProperty(0)->style.colour, RGB(255, 0, 0));
    EXPECT_EQ(indicator->GetLineProperty(0)->style.width, 3);
    EXPECT_TRUE(indicator->GetLineProperty(1)->TestDrawFlag(0x2)) << "the colour stick style";
    // L1 names its own colour and uses up no palette entry, so L2 gets entry 0 although it is the
    // second line.
    EXPECT_EQ(indicator->GetLineProperty(1)->style.colour, GetPublicData()->GetColorPropertyAt(0)->colour)
        << "a line without a colour takes the palette's next";
    EXPECT_EQ(indicator->GetLineProperty(2)->style.width, 0) << "past the thickest pen";
}

TEST_F(IndicatorTest, ALoneZeroBarGetsARangeAroundIt) {
    ASSERT_NE(engine.Register("ZERO", "Z:CLOSE*0;"), nullptr);
    BarSeries series(SeededBars(1));
    CTechAnalysisObj* indicator = Bind("ZERO", series);
    // CLOSE*0 on one bar gives a lowest and highest value of 0, a span with no height; the range
    // is opened to -1 .. 1 so that there is something to scale by.
    indicator->CalcRange(&figure, 0, 1, 1);
    EXPECT_EQ(indicator->GetMinValue(), -1.0);
    EXPECT_EQ(indicator->GetMaxValue(), 1.0);
}

TEST_F(IndicatorTest, BindingRefusesOtherKindsAndOtherNames) {
    ASSERT_NE(engine.Register("ONE", "X:CLOSE;"), nullptr);
    ASSERT_NE(engine.Register("TWO", "Y:OPEN;"), nullptr);
    CTechAnalysisObj indicator;
    EXPECT_EQ(indicator.BuildLines("ONE", 3), 0);
    EXPECT_EQ(indicator.BuildLines("ONE", FormulaKindIndicator), 1);
    // The object already belongs to ONE. A refused name must also leave the earlier binding
    // intact, which the next two checks confirm through the formula name and its line X.
    EXPECT_EQ(indicator.BuildLines("TWO", FormulaKindIndicator), 0);
    EXPECT_EQ(indicator.GetLineDef().name, "ONE");
    EXPECT_EQ(indicator.GetLineProperty(0)->name, "X");
}

TEST_F(IndicatorTest, FactoryMakesKLineObjectsByName) {
    std::unique_ptr<CTechAnalysisObj> kLine(CreateTechAnalysisObj("kline", 1));
    ASSERT_TRUE(kLine && kLine->IsKLine());
    EXPECT_EQ(kLine->GetChartType(), 28724);
    // The K-line object accepts -1 besides its real type, whereas the base class answers FALSE for
    // any type.
    EXPECT_TRUE(kLine->IsChartType(-1));
    EXPECT_EQ(CreateTechAnalysisObj("NOSUCH", 1), nullptr);
    std::unique_ptr<CTechAnalysisObj> plain(CreateTechAnalysisObj("NOSUCH", 0));
    EXPECT_FALSE(plain->IsKLine());
}

TEST_F(IndicatorTest, LongParameterKeysAreCut) {
    CTechAnalysisObj indicator;
    indicator.SetSection("指标参数");
    // Starting values whose maximum is 2, so that a later maximum of 8 can only come from the
    // file.
    indicator.SetParams({1, 2});
    const CString previous = g_defaultSettingsFile;
    g_defaultSettingsFile = (std::filesystem::current_path() / "ParamKeys.ini").string().c_str();
    ASSERT_TRUE(WritePrivateProfileString("指标参数", "AVERYLONGPARAMETERKEY", "7;8", g_defaultSettingsFile));
    // The file holds the value under the full 21-character key. Finding 7;8 shows that the lookup
    // uses the whole key and that only the stored copy is cut, to 15 characters plus the
    // terminator.
    indicator.LoadParams("AVERYLONGPARAMETERKEY");
    g_defaultSettingsFile = previous;
    EXPECT_EQ(indicator.GetMaxParam(), 8);
    EXPECT_STREQ(indicator.GetParamKey(), "AVERYLONGPARAME");
}

TEST_F(IndicatorTest, ExportsKeepEveryRealValue) {
    ASSERT_NE(engine.Register("EXP", "X:CLOSE;"), nullptr);
    std::vector<StockDay> bars = SeededBars(20);
    BarSeries series(bars);
    CTechAnalysisObj* indicator = Bind("EXP", series);
    indicator->CalcRange(&figure, 0, 20, 1);
    CString highest;
    // The format has to match the export's cell exactly, three decimals and the trailing
    // separator, because whole rows are compared as text.
    highest.Format("%-.3f\t", indicator->GetMaxValue());
    bool found = false;
    for (int i = 0; i < 20; ++i)
        found = found || indicator->GetExportRow(i, "\t") == highest;
    EXPECT_TRUE(found) << "the extreme of the range is exported, not left out";
    // With 20 bars the last index is 19; one past it gives an empty row rather than a row of
    // blanks.
    EXPECT_EQ(indicator->GetExportRow(20, "\t"), "");
    EXPECT_EQ(indicator->GetExportHeader("\t"), "EXP.X\t");
}

TEST_F(IndicatorTest, KLineRangeHasMargins) {
    std::vector<StockDay> bars(2);
    bars[0] = StockDay{20240102, 150, 200, 120, 160, 0, 10, 0, 0, 0};
    bars[1] = StockDay{20240103, 150, 180, 100, 170, 0, 10, 0, 0, 0};
    BarSeries series(bars);
    // Bind is not used here, since a K-line object has no formula to build lines from.
    figure.SetIndicator(CreateTechAnalysisObj("KLINE", 0), 0, nullptr);
    figure.SetStockData(&series.holder);
    figure.SetData(series.Update(), &view, FALSE, -1);
    CTechAnalysisObj* kLine = figure.GetIndicator();
    ASSERT_TRUE(kLine != nullptr && kLine->IsKLine());
    kLine->CalcRange(&figure, 0, 2, 1);
    // The bars reach from 100 to 200, so the expected bounds leave 12 above and 7.84 below: the
    // margins are not equal.
    EXPECT_DOUBLE_EQ(kLine->GetMaxValue(), 212);
    EXPECT_DOUBLE_EQ(kLine->GetMinValue(), 92.16);
}

TEST(MikeTest, LevelsFromThePeriodBeforeEachBar) {
    std::vector<StockDay> bars = SeededBars(40);
    CTechAnalysisMIKE mike;
    // Must come before Calculate: the bar count starts at 0, and a range ending past it is not
    // valid.
    mike.SetBarCount(40);
    EXPECT_EQ(mike.Calculate(bars.data(), 0, 40, nullptr, nullptr, 0), CTechAnalysisMIKE::kSeriesCount);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(mike.GetSeries(CTechAnalysisMIKE::kWR)[i], 0) << i;
    // Bar 25 is worked out from bars 0 to 24, without itself, which is why the first 25 entries
    // are 0. Each bar's average is cut to a whole number first, and the expected values multiply
    // by 25 so that they divide only once, at the end.
    long long high = 0, low = 1LL << 40, sum = 0;
    for (int k = 0; k < 25; ++k) {
        high = std::max<long long>(high, bars[k].high);
        low = std::min<long long>(low, bars[k].low);
        sum += (bars[k].high + bars[k].low + bars[k].close) / 3;
    }
    EXPECT_EQ(mike.GetSeries(CTechAnalysisMIKE::kWR)[25], (2 * sum - 25 * low) / 25);
    EXPECT_EQ(mike.GetSeries(CTechAnalysisMIKE::kSS)[25], (2 * 25 * low - 25 * high) / 25);
    EXPECT_EQ(mike.GetSeries(CTechAnalysisMIKE::kClose)[25], bars[25].close);
}

TEST(MikeTest, LargePricesDoNotOverflow) {
    std::vector<StockDay> bars(30);
    // High, low and close of one bar add up to 2,700,000,000, already more than a signed 32-bit
    // integer holds, and 25 averages of 900,000,000 go far beyond it. The expected results,
    // 1,100,000,000 and 800,000,000, do fit.
    for (StockDay& bar : bars)
        bar = StockDay{20240102, 900000000, 1000000000, 800000000, 900000000, 0, 1, 0, 0, 0};
    CTechAnalysisMIKE mike;
    mike.SetBarCount(30);
    mike.Calculate(bars.data(), 0, 30, nullptr, nullptr, 0);
    EXPECT_EQ(mike.GetSeries(CTechAnalysisMIKE::kMR)[25], 900000000 + 200000000);
    EXPECT_EQ(mike.GetSeries(CTechAnalysisMIKE::kWS)[25], 2 * 900000000LL - 1000000000);
}

} // namespace

namespace {

// The clipboard's text, or empty.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        // The text is copied out while the clipboard is open; the block belongs to the clipboard
        // and may not be used after closing it.
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

TEST_F(IndicatorTest, CopiesKeepTheExtremesOfTheView) {
    ASSERT_NE(engine.Register("COPY", "X:CLOSE;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(12));
    CTechAnalysisObj* indicator = Bind("COPY", series);
    indicator->CalcRange(&figure, 0, 12, 1);
    // Created before the copy so that the message it shows is recorded here.
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(indicator->CopyAllToClipboard(), 1);
    const std::string text = ClipboardText();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "数据已复制到剪贴板上！");
    CString highest;
    highest.Format("\t%f\t", indicator->GetMaxValue());
    EXPECT_NE(text.find(static_cast<const char*>(highest)), std::string::npos) << "the visible top is copied";
    EXPECT_EQ(text.rfind(" 时  间  \tX\t\r\n", 0), 0u);
    // One header line and 12 bars, each ended by a line break, make 13.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
}

TEST_F(IndicatorTest, RangeCopyEndsOnItsLastBar) {
    ASSERT_NE(engine.Register("COPY", "X:CLOSE;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(12));
    CTechAnalysisObj* indicator = Bind("COPY", series);
    figure.interval.count = 3;
    // Count 3 with end position 9 covers bars 8, 9 and 10, as the dates in the expected message
    // show; the end position is not the index of the last bar.
    figure.interval.endPosition = 9;
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(indicator->CopyRangeToClipboard(&figure), 1);
    ASSERT_EQ(answers.Requests().size(), 1u);
    CString expected;
    expected.Format("已复制%d至%d数据到剪贴板上!", static_cast<int>(series.holder.GetBar(8).date),
                    static_cast<int>(series.holder.GetBar(10).date));
    EXPECT_EQ(answers.Requests()[0].text, static_cast<const char*>(expected));
    figure.interval.count = 0;
    EXPECT_EQ(indicator->CopyRangeToClipboard(&figure), 0) << "no interval marked";
}

} // namespace

namespace {

TEST_F(IndicatorTest, ABusyClipboardCountsAsHandled) {
    ASSERT_NE(engine.Register("COPY", "X:CLOSE;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(5));
    CTechAnalysisObj* indicator = Bind("COPY", series);
    // The first promise holds the copy back until the other thread has the clipboard, the second
    // keeps it there until the checks are done.
    std::promise<void> opened, done;
    std::thread holder([&] {
        OpenClipboard(nullptr);
        opened.set_value();
        done.get_future().wait();
        CloseClipboard();
    });
    opened.get_future().wait();
    platform::testing::ModalAnswers answers;
    // Between starting the thread and joining it only EXPECT is used: a failed ASSERT would return
    // with the thread still joinable, and destroying it then terminates the program.
    EXPECT_EQ(indicator->CopyAllToClipboard(), 1);
    EXPECT_TRUE(answers.Requests().empty()) << "nothing was copied, so nothing is announced";
    done.set_value();
    holder.join();
}

// A page frame that records the indicator commands handed to it.
class FormulaCommandFrame : public CUOBaseMainFrame {
public:
    struct Command {
        UINT command;
        int argument;
        CString formula;
        bool operator==(const Command&) const = default;
    };
    // Only its presence is looked at on this path.
    HWND GetFrameWindow() override { return reinterpret_cast<HWND>(this); }
    int OnObjectCommand(UINT command, int argument, IndicatorLineDef& formula) override {
        // The formula arrives by reference, so its name is copied for comparison after the call.
        commands.push_back({command, argument, formula.name});
        return 1;
    }
    std::vector<Command> commands;
};

TEST_F(IndicatorTest, IndicatorCommandsGoToThePageFrameWithTheFormula) {
    ASSERT_NE(engine.Register("HIGHS", "HH:HIGH;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(30));
    CTechAnalysisObj* indicator = Bind("HIGHS", series);
    {
        // The frame is not handed to the indicator: while it exists the commands reach it, and
        // after this block the same calls return 0.
        FormulaCommandFrame frame;
        EXPECT_EQ(indicator->OnCommand(30001, 7), 1);
        EXPECT_EQ(indicator->EditParams(), 1);
        // EditParams arrives as command 28721 with argument 0, and its result is the frame's
        // return value.
        const std::vector<FormulaCommandFrame::Command> expected = {{30001, 7, "HIGHS"}, {28721, 0, "HIGHS"}};
        EXPECT_EQ(frame.commands, expected);
        CTechAnalysisKLine kLine;
        EXPECT_EQ(kLine.EditParams(), 1) << "the K-line has nothing to edit and says so at once";
        EXPECT_EQ(frame.commands.size(), 2u);
    }
    EXPECT_EQ(indicator->OnCommand(30001, 7), 0) << "without a page frame";
    EXPECT_EQ(indicator->EditParams(), 0);
}

// A view that records the chart notices passed to its objects.
class NoticeRecordingView : public RecordingUOView {
public:
    void BroadcastChartNotice(int kind, void* record) override {
        // The record is read as an output display record whatever the kind, so this view suits
        // only notices that carry one.
        const auto* display = static_cast<const OutputDisplayRecord*>(record);
        notices.push_back({kind, display->formulaName, display->outputPosition});
    }
    struct Notice {
        int kind;
        CString formula;
        int position;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> notices;
};

// A display object that records what it is told.
class RecordingOutDisp : public COutDrawDisp {
public:
    // The log belongs to the test and must outlive the display, which still writes to it when it
    // is released.
    explicit RecordingOutDisp(std::vector<std::string>* log) : m_log(log) {}
    void ReleaseDisplays() override { m_log->push_back("release"); }
    void Display(const OutputDisplayRecord& record, int kind) override {
        m_log->push_back("display " + std::to_string(kind) + " " + std::to_string(record.outputPosition));
    }
    void MoveTo(const RECT&) override {}
    void Show(BOOL shown) override { m_log->push_back(shown ? "show" : "hide"); }

private:
    std::vector<std::string>* m_log;
};

TEST_F(IndicatorTest, TextOutputsGoToTheViewInsteadOfBeingComputed) {
    ASSERT_NE(engine.Register("NOTES", "A:CLOSE;B:HIGH;"), nullptr) << engine.lastError;
    BarSeries series(SeededBars(30));
    NoticeRecordingView noticeView;
    // Notices are expected at the figure's own view, set here, even though Bind passes the
    // fixture's view to SetData.
    figure.SetView(&noticeView);
    FakeKLinePane pane;
    figure.pane = &pane;
    CTechAnalysisObj* indicator = Bind("NOTES", series);
    CLineProperty* text = indicator->GetLineProperty(1);
    // Turns the second line into an output of kind 8; the same bit is set in the object's summary
    // of output kinds.
    text->word1 = 8;
    indicator->m_wOutKinds |= 8;
    // Bind has already supplied bars, so old values are cleared; otherwise a missing value after
    // Calculate would prove nothing.
    text->ResetValues();
    int mode = 1;
    indicator->Calculate(series.holder.GetBars(), 0, 30, &mode, &figure, 0);
    const std::vector<NoticeRecordingView::Notice> expected = {{8, "NOTES", 1}};
    EXPECT_EQ(noticeView.notices, expected);
    EXPECT_EQ(pane.filled.size(), 1u) << "the pane completes the record";
    EXPECT_TRUE(IsMissing(text->series[5].value)) << "the output is not computed";
    // The pane and the notice view are locals that die before the fixture's figure, so its
    // pointers to them are taken back.
    figure.pane = nullptr;
    figure.SetView(&view);
}

TEST_F(IndicatorTest, AnOwnDisplayShowsTheOutputsWhileTheWindowIsValid) {
    ASSERT_NE(engine.Register("NOTES", "A:CLOSE;B:HIGH;"), nullptr) << engine.lastError;
    std::vector<std::string> log;
    const ServiceHandle displays =
        OutDrawDispMaker.Fill([&log](void*, int, int) { return new RecordingOutDisp(&log); });
    BarSeries series(SeededBars(30));
    CTechAnalysisObj* indicator = Bind("NOTES", series);
    // Set before Calculate, which creates the display; without the flag the output would go to the
    // view as a notice.
    indicator->m_expr.SetFlag(indicator::kOwnDisplay);
    indicator->GetLineProperty(0)->word1 = 16;
    indicator->m_wOutKinds |= 16;
    int mode = 1;
    indicator->Calculate(series.holder.GetBars(), 0, 30, &mode, &figure, 0);
    EXPECT_TRUE(indicator->HasOwnOutDisp());
    indicator->DrawLines(nullptr, 0, &figure, 0, 30);
    // Starting at bar 20, a count of 30 reaches 50, past the 30 bars, so the window is invalid and
    // the display is hidden.
    indicator->DrawLines(nullptr, 0, &figure, 20, 30);
    indicator->m_expr.ClearFlag(indicator::kOwnDisplay);
    indicator->BuildLines("NOTES", FormulaKindIndicator);
    EXPECT_FALSE(indicator->HasOwnOutDisp()) << "binding again lets the display go";
    const std::vector<std::string> expected = {"display 16 0", "show", "hide", "release"};
    EXPECT_EQ(log, expected);
}

} // namespace
