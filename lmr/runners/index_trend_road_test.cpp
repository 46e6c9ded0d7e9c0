// The index trend's information items as a user meets them in the program, online to the demo market
// on loopback: the Shanghai index trend page's first request set asks for the index's
// information list of the day beside its minutes; the market reports the server sends mark their
// minutes along the top of the index chart, and a double click on a mark opens the minute's first
// report.
#include "lmr/runners/online_demo_road_test_support.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "common/config/info_index.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownPage;

// The minutes of the demo's three market reports of the day: 09:45, 10:31 and 13:30.
constexpr int kReportSlots[] = {15, 61, 150};

// What the pane asks the information window to open.
struct OpenedItem {
    std::string title;
    std::string keyFormat;
    std::string pathFile;
    const InfoMineList* list = nullptr;
};

std::vector<OpenedItem>& Opened() {
    static std::vector<OpenedItem> opened;
    return opened;
}

int NoteOpenedItem(const InfoPopupRequest& request) {
    Opened().push_back({request.item != nullptr ? request.item->szTitle : "", request.keyFormat,
                        request.pathFile, request.list});
    return 1;
}

class IndexTrendRoadTest : public runners_testing::OnlineDemoProgramRoadTest {
protected:
    void SetUp() override {
        Opened().clear();
        // The information window is the information pages' own; what the pane asks of it is noted.
        services.Fill(InfoPopupOpener, &NoteOpenedItem);
        OnlineDemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RunProgramUntil([] { return GetCommDataManager().FindConnectedChannel(1) != nullptr; }))
            << "the program is online";
        Command(kShanghaiTrendCommand);
        ASSERT_TRUE(RunProgramUntil([] {
            return Trend() != nullptr && Trend()->filledCount > kReportSlots[1] &&
                   Trend()->GetInfoList() != nullptr;
        })) << "the index's minutes and its information list: "
            << (Trend() == nullptr ? -1 : Trend()->filledCount) << " minutes, list "
            << (Trend() != nullptr && Trend()->GetInfoList() != nullptr);
        ShownPage()->SetFocus();
        platform::testing::PumpAsTheProgram();
    }
    void TearDown() override {
        OnlineDemoProgramRoadTest::TearDown();
        Opened().clear();
    }
    static CCutMajorIndexTrend* Trend() {
        return ShownPage() != nullptr ? dynamic_cast<CCutMajorIndexTrend*>(ShownPage()->GetCurrentCut())
                                      : nullptr;
    }
    // Where the mark of a minute hangs: just under the chart's top edge, over the minute.
    static POINT MarkOf(int slot) {
        CDrawTMajorIndexTrend* figure = Trend()->trendFigure;
        const CRect chart = figure->GetGraphics()->GetChartRect();
        return POINT{static_cast<int>(figure->GetSlotX(slot)), chart.top + 4};
    }
};

// The program's one data tip, as the main window shows it.
struct ShownTip {
    std::string title;
    std::string text;
};

} // namespace

TEST_F(IndexTrendRoadTest, TheDaysReportsMarkTheirMinutesOnTheIndexChart) {
    CCutMajorIndexTrend* trend = Trend();
    EXPECT_EQ(1, trend->infoLoaded);
    const InfoMineList* list = trend->GetInfoList();
    int items = 0;
    for (int e = 0; e < list->GetCount(); ++e)
        items += static_cast<int>(list->GetEntry(e)->arrRecords.GetSize());
    EXPECT_EQ(3, items) << "the server's three market reports of the index";
    std::vector<int> marked;
    for (int i = 0; i < trend->pointCount; ++i)
        if ((SlotFlag(trend->minutes[static_cast<size_t>(i)]) & 1) != 0)
            marked.push_back(i);
    EXPECT_EQ(std::vector<int>(std::begin(kReportSlots), std::end(kReportSlots)), marked);

    // The picture: a mark over the first report's minute, none over a minute between two reports.
    ShownPage()->UpdateWindow();
    const COLORREF mark = ChartColor("固定文本");
    EXPECT_EQ(mark, platform::WindowPixel(ShownPage()->m_hWnd, MarkOf(kReportSlots[0])));
    EXPECT_NE(mark, platform::WindowPixel(ShownPage()->m_hWnd, MarkOf(kReportSlots[0] + 4)));
}

TEST_F(IndexTrendRoadTest, ADoubleClickOnAMarkOpensItsReport) {
    // The first press puts the cross on the minute, the second opens its report.
    platform::testing::DoubleClick(ShownPage()->m_hWnd, MarkOf(kReportSlots[0]));
    ASSERT_EQ(1u, Opened().size()) << "the report opens";
    const OpenedItem& item = Opened().front();
    EXPECT_NE(std::string::npos, item.title.find("早盘开盘")) << item.title;
    EXPECT_EQ("%s分时资讯路径", item.keyFormat);
    EXPECT_EQ("infopath.ini", item.pathFile);
    EXPECT_EQ(Trend()->GetInfoList(), item.list) << "the window can page through the day's reports";
    // Far from every mark a double click opens nothing.
    platform::testing::DoubleClick(ShownPage()->m_hWnd, MarkOf(kReportSlots[0] + 20));
    EXPECT_EQ(1u, Opened().size());
}

TEST_F(IndexTrendRoadTest, CtrlEnterOpensTheReportOfTheCursorsMinuteWhileEnterAloneStaysThePages) {
    // The press puts the cross near the minute, the arrow keys on it.
    platform::testing::Click(ShownPage()->m_hWnd, MarkOf(kReportSlots[1]));
    for (int i = 0; i < 4 && Trend()->GetCursorIndex() != kReportSlots[1]; ++i)
        Tap(Trend()->GetCursorIndex() < kReportSlots[1] ? VK_RIGHT : VK_LEFT);
    ASSERT_EQ(kReportSlots[1], Trend()->GetCursorIndex());
    Chord(VK_CONTROL, VK_RETURN);
    ASSERT_EQ(1u, Opened().size()) << "Ctrl+Enter opens the minute's report";
    EXPECT_EQ("%s分时资讯路径", Opened().front().keyFormat);
    EXPECT_EQ(Trend()->GetInfoList(), Opened().front().list);
    EXPECT_EQ(kReportSlots[1], Trend()->GetCursorIndex());

    // On the minute beside it, without a report, nothing opens.
    Tap(VK_RIGHT);
    Chord(VK_CONTROL, VK_RETURN);
    EXPECT_EQ(1u, Opened().size());

    // Enter alone is still the page's: it leaves the index trend for the index's K-line.
    Tap(VK_RETURN);
    EXPECT_TRUE(RunProgramUntil([] { return Trend() == nullptr; })) << "Enter switches the chart";
    EXPECT_EQ(1u, Opened().size()) << "and opens no report";
}

TEST_F(IndexTrendRoadTest, ThePointerNearAMarkShowsItsReportsTitlesAsTheIndexTip) {
    std::vector<ShownTip> tips;
    const ServiceHandle mainWindow =
        GetSettingsHooks().getMainWindow.Fill([this] { return app->m_pMainWnd->m_hWnd; });
    const ServiceHandle shown = GetSettingsHooks().showDataTip.Fill(
        [&tips](int, int, const CString& title, const CString& text, int, int) {
            tips.push_back({title.GetString(), text.GetString()});
        });
    // Two minutes after the mark is still near it.
    platform::testing::MoveMouse(ShownPage()->m_hWnd, MarkOf(kReportSlots[0] + 2));
    ASSERT_FALSE(tips.empty()) << "the tip of the marked minute";
    EXPECT_EQ("大盘信息地雷", tips.back().title);
    EXPECT_EQ(0u, tips.back().text.rfind("1、", 0)) << tips.back().text;
    EXPECT_NE(std::string::npos, tips.back().text.find("早盘开盘")) << tips.back().text;
    EXPECT_EQ(std::string::npos, tips.back().text.find("\r\n")) << "one report, one line";

    const size_t before = tips.size();
    platform::testing::MoveMouse(ShownPage()->m_hWnd, MarkOf(kReportSlots[0] + 20));
    EXPECT_EQ(before, tips.size()) << "far from every mark no tip";
}
