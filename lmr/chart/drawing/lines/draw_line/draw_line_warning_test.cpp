// The alert line placed with a click on the main K-line figure, its alarm followed through an
// in-memory alarm list that records the notices, moved, edited, deleted and stored.
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"
#include "lmr/chart/tables/price_alarms.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/input_api.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using line_testing::LevelToolTest;
using line_testing::ReadBytes;

namespace {

// Stands in for the alarm list and logs what the line code asks of it. FindById hands out a
// pointer into the records vector, which the next Append or removal may invalidate. Duplicate ids
// are allowed, and lookup and removal both take the first match.
class FakeAlarms : public PriceAlarmService {
public:
    HqAlarmStockPriData* FindById(LONGLONG id) override {
        for (HqAlarmStockPriData& record : records)
            if (record.alarmId == id)
                return &record;
        return nullptr;
    }
    void Append(const HqAlarmStockPriData& record) override { records.push_back(record); }
    bool RemoveFirst(LONGLONG id) override {
        for (auto it = records.begin(); it != records.end(); ++it)
            if (it->alarmId == id) {
                records.erase(it);
                return true;
            }
        return false;
    }
    bool HasAlarmWindow() override { return window; }
    void NotifyAlarmWindow(WPARAM code, const char* path) override {
        // A null path is logged as an empty string, so the whole log can be compared with
        // SaveNotices.
        notices.emplace_back(code, path != nullptr ? path : "");
    }
    void RefreshSettingsSheet() override { ++sheetRefreshes; }
    int CountId(LONGLONG id) const {
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [id](const HqAlarmStockPriData& r) { return r.alarmId == id; }));
    }

    std::vector<HqAlarmStockPriData> records;
    std::vector<std::pair<WPARAM, std::string>> notices;
    // False makes UpdateAlarm return before it stores anything.
    bool window = true;
    int sheetRefreshes = 0;
};

class AlertLineTest : public LevelToolTest {
protected:
    void SetUp() override {
        // The last close is read from the figure below, so the base set-up has to run first.
        LevelToolTest::SetUp();
        alarmsFilled = PriceAlarms.Fill(alarms);
        lastClose = figure.bars[figure.dataCount - 1].close;
    }
    void TearDown() override {
        // The host goes while the fake alarm list is still registered.
        figure.lineHost.reset();
        LevelToolTest::TearDown();
    }
    // Places a line the way a user does, with the tool selected and one press and release. Gives
    // null when the host has no line or its newest one is not an alert line.
    CDrawLWarning* Click(POINT p) {
        lineView.SetDrawState(kAlarmLineToolCommand);
        Press(p);
        Release(p);
        return host->lines.empty() ? nullptr : dynamic_cast<CDrawLWarning*>(host->lines.back());
    }
    // A point on the chart at a price some share of the range away from the last close.
    POINT AwayFromClose(double share) const {
        // With a value range of 2000 and a share of 0.1 the point lies 200 above the last close; a
        // negative share goes below it.
        return At(Bar(40), lastClose + (figure.valueMax - figure.valueMin) * share);
    }
    // The notices expected after a change to the list, in order: refresh without a path, then save
    // with the alarm file's path.
    std::vector<std::pair<WPARAM, std::string>> SaveNotices() const {
        return {{PriceAlarmService::kRefreshNotice, ""},
                {PriceAlarmService::kSaveNotice, static_cast<const char*>(PriceAlarmFilePath())}};
    }

    FakeAlarms alarms;
    double lastClose = 0;
    // Declared after alarms and so destroyed before it, which lets the fake outlive its
    // registration.
    ServiceHandle alarmsFilled;
};

TEST_F(AlertLineTest, AnAlertLineMakesItsAlarmOnTheSideAwayFromTheLastCloseAndSurvivesItsFile) {
    struct Case {
        const char* name;
        double share;
        bool rise;
    } cases[] = {{"above", 0.1, true}, {"below", -0.1, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        host->DeleteAllLines();
        // The assignment refills the same object in place, so the registration made in SetUp still
        // refers to it.
        alarms = FakeAlarms{};
        CDrawLWarning* line = Click(AwayFromClose(t.share));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->IsNamed("预警线"));
        EXPECT_TRUE(std::all_of(std::begin(line->shownInPeriod), std::end(line->shownInPeriod),
                                [](int f) { return f == 1; }))
            << "shown in every period";
        ASSERT_EQ(alarms.records.size(), 1u);
        const HqAlarmStockPriData& r = alarms.records[0];
        // The figure's price unit is 1000 here, so an anchor of 12500 is a price of 12.5.
        const double price = line->anchors.first.y / 1000;
        // The unary plus hands the macro a copy of the value; without it the macro would bind a
        // reference to the field itself.
        EXPECT_EQ(+r.alarmId, line->alarmId);
        EXPECT_EQ(line->alarmAdded, 1);
        EXPECT_DOUBLE_EQ(+r.firstLimit, t.rise ? price : 0.0);
        EXPECT_DOUBLE_EQ(+r.secondLimit, t.rise ? 0.0 : price);
        EXPECT_EQ(+r.firstPrice, static_cast<int>(price * 1000));
        EXPECT_EQ(+r.secondPrice, +r.firstPrice);
        EXPECT_EQ(+r.firstSpare, -1);
        EXPECT_EQ(+r.secondSpare, -1);
        EXPECT_EQ(+r.active, 1);
        EXPECT_EQ(std::string(r.code.code, 6), "600036");
        EXPECT_EQ(alarms.notices, SaveNotices());
        const std::string file = RoundTrip();
        // A field added to or dropped from the stored line changes this size and fails here.
        EXPECT_EQ(file.size(), 24u + 257u);
        ASSERT_EQ(host->lines.size(), 1u);
        // The reloaded line must carry the same id, or it could no longer find its record.
        EXPECT_EQ(dynamic_cast<CDrawLWarning*>(host->lines[0])->alarmId, +r.alarmId);
    }
}

TEST_F(AlertLineTest, OnlyTheMainKLineFigureTakesAnAlertLine) {
    // Under this name the figure must refuse the press before a line or an alarm is made.
    figure.SetName("KLINE1");
    lineView.SetDrawState(kAlarmLineToolCommand);
    EXPECT_NE(Press(AwayFromClose(0.1)), DrawLineHost::kTaken);
    EXPECT_TRUE(host->lines.empty());
    EXPECT_TRUE(alarms.records.empty());
}

TEST_F(AlertLineTest, MovingOrTypingAPriceUpdatesTheSameRecord) {
    const POINT p = AwayFromClose(0.1);
    CDrawLWarning* line = Click(p);
    ASSERT_NE(line, nullptr);
    host->selLine = nullptr;
    // The press lands 30 pixels beside the placing click, which still hits because the line spans
    // the chart at that height.
    ASSERT_EQ(Press(POINT{p.x + 30, p.y}), DrawLineHost::kTaken);
    const POINT to{p.x + 30, p.y - 40};
    DragTo(to);
    Release(to);
    ASSERT_EQ(alarms.records.size(), 1u);
    // With a unit of 1000, dividing to a price and multiplying to thousandths cancel out, so the
    // record holds the anchor's whole part.
    EXPECT_EQ(+alarms.records[0].firstPrice, static_cast<int>(line->anchors.first.y));
    EXPECT_NEAR(host->DataToPixel(line->anchors.first).y, to.y, 1);

    // A stand-in alert page types 12.5 (in the figure's units) into the price item.
    int digits = 0;
    short decimals = -1;
    lineView.sheet = [&](const LinePropertyTags& tags) {
        for (const LinePropertyTag& tag : tags) {
            if (tag.tag == LinePropertyTag::kAlertPrice)
                *static_cast<double*>(tag.data) = 12500;
            if (tag.tag == LinePropertyTag::kPriceDigits)
                digits = *static_cast<int*>(tag.data);
            if (tag.tag == LinePropertyTag::kPriceDecimals)
                decimals = *static_cast<short*>(tag.data);
        }
        // Checked inside the callback, because EditProperties clears the flag as soon as the sheet
        // returns.
        EXPECT_EQ(line->editing, 1);
        return kLineSheetOk;
    };
    line->EditProperties(0, &lineView);
    EXPECT_EQ(digits, 3);
    EXPECT_EQ(decimals, figure.priceDecimals);
    EXPECT_EQ(line->editing, 0);
    // The sheet wrote only the first anchor; EditProperties copies it to the second, which keeps
    // the line level.
    EXPECT_EQ(line->anchors.second.y, 12500);
    ASSERT_EQ(alarms.records.size(), 1u);
    EXPECT_EQ(+alarms.records[0].firstPrice, 12500);
}

TEST_F(AlertLineTest, AMovedLineKeepsItsLabelInsideTheChart) {
    CDrawLWarning* line = Click(AwayFromClose(0.1));
    ASSERT_NE(line, nullptr);
    const int limit = host->GetChartRect().right - 10;
    // A width of 100 is kept while the rectangle shifts to stay 10 pixels inside the chart: -30 to
    // 70 becomes 10 to 110. A rectangle of no width is widened to 100.
    struct Case {
        RECT in;
        LONG left, right;
    } cases[] = {
        {{limit + 20, 50, limit + 120, 50}, limit - 100, limit},
        {{-30, 50, 70, 50}, 10, 110},
        {{200, 50, 200, 50}, 200, 300},
        {{200, 50, 300, 50}, 200, 300},
    };
    for (const Case& t : cases) {
        RECT r = t.in;
        EXPECT_EQ(line->AdjustMoveRect(&r), 1);
        EXPECT_EQ(+r.left, t.left);
        EXPECT_EQ(+r.right, t.right);
    }
    // The label ends at the chart's right edge above the line.
    host->selLine = nullptr;
    Paint(0);
    const int y = host->DataToPixel(line->anchors.first).y;
    const CRect chart = host->GetChartRect();
    EXPECT_TRUE(RowHas(y, chart.left + 2, chart.left + 60, line->pen.lopnColor)) << "across the chart";
    // The scan covers the 14 rows above the line and stops short of the line's own row, which has
    // the same colour and would pass for a label.
    bool label = false;
    for (int row = y - 14; row < y && !label; ++row)
        label = RowHas(row, chart.right - 30, chart.right - 1, line->pen.lopnColor);
    EXPECT_TRUE(label);
}

TEST_F(AlertLineTest, DeleteTakesTheFirstMatchingAlarmWhileTheDeleteToolAndDeleteAllSpareTheLine) {
    CDrawLWarning* line = Click(AwayFromClose(0.1));
    ASSERT_NE(line, nullptr);
    const LONGLONG id = line->alarmId;
    // A second record with the same id, marked by the price 777, shows which of the two a deletion
    // takes.
    alarms.records.push_back(alarms.records[0]);
    alarms.records[1].firstPrice = 777;

    // The delete tool selects it and leaves it.
    const POINT on{AwayFromClose(0.1).x + 30, AwayFromClose(0.1).y};
    lineView.SetDrawState(DrawLineHost::kEraserState);
    Press(on);
    ASSERT_EQ(host->lines.size(), 1u);
    // Deleting everything the user drew leaves it too, and the file keeps it.
    lineView.SetDrawState(0);
    Draw(30134, At(Bar(20), PriceAt(0.2)), At(Bar(50), PriceAt(0.3)));
    ASSERT_EQ(host->lines.size(), 2u);
    host->selLine = host->lines.back();
    EXPECT_EQ(host->DoLineCommand(&lineView, 3, -1), 1);
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0], line);
    host->DeleteAllLines();
    host->GetDrawLineFileName(nullptr, 0);
    ASSERT_EQ(host->lines.size(), 1u);
    // The lines were dropped and read back from the file, so the earlier pointer is stale and the
    // line is looked up again.
    line = dynamic_cast<CDrawLWarning*>(host->lines[0]);
    ASSERT_NE(line, nullptr);

    // Cleared so that the comparison at the end sees only the notices of this deletion.
    alarms.notices.clear();
    host->selLine = line;
    EXPECT_TRUE(host->OnKeyDown(VK_DELETE, 1, 0, &lineView));
    EXPECT_TRUE(host->lines.empty());
    ASSERT_EQ(alarms.CountId(id), 1) << "only the first match goes";
    EXPECT_EQ(+alarms.records[0].firstPrice, 777);
    EXPECT_EQ(alarms.notices, SaveNotices());
}

TEST_F(AlertLineTest, DeletingEveryAlertLineTakesTheirAlarmsAndLeavesTheOtherLines) {
    Click(AwayFromClose(0.1));
    Click(AwayFromClose(-0.1));
    Draw(30134, At(Bar(20), PriceAt(0.2)), At(Bar(50), PriceAt(0.3)));
    ASSERT_EQ(host->lines.size(), 3u);
    ASSERT_EQ(alarms.records.size(), 2u);
    alarms.notices.clear();
    EXPECT_EQ(host->DoLineCommand(&lineView, 7, 0), 1);
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0]->toolId, 30134);
    EXPECT_TRUE(alarms.records.empty());
    // Two alarms go, but a single refresh and a single save notice are expected for the whole
    // command.
    EXPECT_EQ(alarms.notices, SaveNotices());
}

TEST_F(AlertLineTest, DrawingRemovesALineWhoseAlarmIsGoneButNotOneBeingEditedOrNeverRegistered) {
    struct Case {
        const char* name;
        bool window;
        std::function<void(CDrawLWarning*)> change;
        bool removed;
    } cases[] = {
        {"alarm removed elsewhere", true, [&](CDrawLWarning*) { alarms.records.clear(); }, true},
        {"alarm disabled", true, [&](CDrawLWarning*) { alarms.records[0].active = 0; }, true},
        {"alarm enabled", true, [&](CDrawLWarning*) {}, false},
        {"being edited", true,
         [&](CDrawLWarning* line) {
             alarms.records.clear();
             line->editing = 1;
         },
         false},
        {"never registered", false, [&](CDrawLWarning*) {}, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        host->DeleteAllLines();
        alarms = FakeAlarms{};
        alarms.window = t.window;
        CDrawLWarning* line = Click(AwayFromClose(0.1));
        ASSERT_NE(line, nullptr);
        // Without an alarm window nothing is stored and alarmAdded stays 0, which sets this line
        // apart from one whose alarm has vanished.
        EXPECT_EQ(line->alarmAdded, t.window ? 1 : 0);
        t.change(line);
        // The removal happens during painting, so the outcome shows only after this call.
        Paint(0);
        EXPECT_EQ(host->lines.empty(), t.removed);
        if (t.removed) {
            host->GetDrawLineFileName(nullptr, 0);
            EXPECT_TRUE(host->lines.empty()) << "the file no longer holds it";
        }
    }
}

TEST_F(AlertLineTest, LinesMadeWithinOneMillisecondGetAlarmsOfTheirOwn) {
    // An id straight from the clock, then a list that already holds the next two seconds of ids.
    alarmsFilled.Reset();
    const LONGLONG now = CDrawLWarning(RECT{0, 0, 0, 0}, host).alarmId;
    alarmsFilled = PriceAlarms.Fill(alarms);
    for (LONGLONG id = now; id < now + 2000; ++id) {
        HqAlarmStockPriData taken{};
        taken.alarmId = id;
        taken.active = 1;
        alarms.records.push_back(taken);
    }
    CDrawLWarning* line = Click(AwayFromClose(0.1));
    ASSERT_NE(line, nullptr);
    // A click 5 milliseconds later starts at now + 5 and has to walk past the taken ids to now +
    // 2000.
    EXPECT_GE(line->alarmId, now + 2000);
    EXPECT_EQ(alarms.CountId(line->alarmId), 1);
}

} // namespace
