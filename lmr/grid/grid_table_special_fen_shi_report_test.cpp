/*
 * Drives the narrow quote list with real key calls and mouse clicks and watches what reaches the
 * pages around it. The fixture builds a host page holding the list and links it to a page that
 * records code changes; Load fills the list for one market and pumps the messages. Tests then
 * click a cell and read the recorded changes, the chart pane's stock, the side page's calls or the
 * settings file.
 */
#include "lmr/grid/grid_table_special_fen_shi_report.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/views_test_support.h"
#include "platform/testing/fake_clock.h"

#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

// A page that keeps the code changes it is sent.
class CodeChangeRecordingPage : public CViewCutPage {
public:
    // The base is not called, so the page itself does not change; a null stock is kept as an empty
    // code.
    int ChangeCode(int kind, const StockUserInfo* stock, int, int) override {
        changes.emplace_back(kind, stock != nullptr ? CString(stock->code.code, 6) : CString());
        return 1;
    }
    std::vector<std::pair<int, CString>> changes;
};

// A side page that keeps the instruments it is given.
class SetCodeRecordingPage : public CViewCutPage {
public:
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam*,
                const std::vector<StockUserInfo*>*) override {
        given.emplace_back(stock != nullptr ? CString(stock->code.code, 6) : CString(), flag);
        return 1;
    }
    std::vector<std::pair<CString, int>> given;
};

class SpecialReportTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        UseBuiltInSettingsOnce();
        RegisterBourseInfo(BuildDemoMarket(0x1100, "上海市场", DemoShanghaiKinds()));
        // Kinds sit at the place of their market word's last digit.
        std::vector<DemoKind> shenzhen = DemoShenzhenKinds();
        // The demo list brings the kinds 0x1200 to 0x1202, so the loop's nine entries land on
        // places 3 to 11. That makes place 6 the kind 0x1206 and place 11 the kind 0x120B, the two
        // that come with the A shares.
        for (WORD kind = 0x1203; kind <= 0x120B; ++kind)
            shenzhen.push_back({kind, "", {}, {}});
        shenzhen[6].stocks = {{"159901", "深证100", "SZ100"}};
        // The second entry has a name but no code and is there to be dropped from the list.
        shenzhen[11].stocks = {{"160105", "南方积配", "NFJP"}, {"", "无代码", "WDM"}};
        RegisterBourseInfo(BuildDemoMarket(0x1200, "深证市场", shenzhen));
        SetCurrentColGroup("股票行情字段");
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(frame); });
        host = MakeView<CViewCutPage>(CRect(0, 0, 400, 300));
        linked = MakeView<CodeChangeRecordingPage>(CRect(0, 0, 10, 10));
        host->SetLinkedPage(linked);
        report = new CGridTableSpecialFenShiReport;
        ASSERT_NE(0, report->Create(RECT{0, 0, 400, 300}, host, 100));
    }
    void TearDown() override {
        // The page frame and its views go first, while the columns and stocks they use still
        // exist.
        PageFrameTest::TearDown();
        SetCurrentColGroup("");
        FreeColumnDictionary();
        FreeAllBourseInfo();
    }
    void Load(WORD market) {
        StockLinkParam param{};
        param.type = 129;
        param.flags = 0x100;
        param.code.market = market;
        report->SetTableParam(&param);
        TableUpdateParam update;
        report->ApplyTableUpdate(&update);
        report->RefreshTable(&param, 0);
        RunUntilIdle();
    }
    POINT CellPoint(int row, int col) {
        RECT rect;
        // ASSERT_TRUE returns without a value on failure, so it cannot be used in a function with
        // a result.
        EXPECT_TRUE(report->GetCellRect(row, col, &rect));
        return POINT{rect.left + 3, rect.top + 3};
    }

    platform::testing::FakeClock clock;
    CViewCutPage* host = nullptr;
    CodeChangeRecordingPage* linked = nullptr;
    CGridTableSpecialFenShiReport* report = nullptr;
    ServiceSet services;
};

TEST_F(SpecialReportTest, ShenzhenASharesComeWithTheirOtherKindsAndNothingWithoutACode) {
    Load(0x1201);
    // The four A shares come first, then 159901 from 0x1206 and 160105 from 0x120B; the entry
    // without a code is missing.
    EXPECT_EQ((std::vector<std::string>{"000001", "000002", "184688", "184689", "159901", "160105"}),
              ListedCodes(*report));
    Load(0x1101);
    // Loading another market replaces the list, with none of the extra kinds carried over.
    EXPECT_EQ(7u, ListedCodes(*report).size());
}

TEST_F(SpecialReportTest, WithoutAStoredSetTheFiveDefaultColumnsShow) {
    Load(0x1101);
    std::vector<WORD> ids;
    for (INT_PTR i = 0; i < report->GetColumns().GetSize(); ++i)
        ids.push_back(report->GetColumns()[i]->GetColumnId());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<WORD>{10047, 10049, 10057, 10058, 10070}), ids);
}

TEST_F(SpecialReportTest, OnlyThePageAndArrowKeysMoveTheFocus) {
    Load(0x1101);
    // Row 2 leaves room above and below, so a key that moved the focus either way would show.
    report->SetFocusCell(2, 1);
    for (UINT key : {UINT(VK_MULTIPLY), UINT(VK_DIVIDE), UINT(VK_RETURN), UINT(VK_DELETE), UINT('A'),
                     UINT(VK_HOME), UINT(VK_END), UINT(VK_LEFT), UINT(VK_RIGHT)}) {
        report->OnKeyDown(key, 1, 0);
        EXPECT_EQ(2, report->GetFocusCell().row) << key;
        EXPECT_EQ(-1, report->GetRankingColumn()) << key;
    }
    report->OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(3, report->GetFocusCell().row);
    report->OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(2, report->GetFocusCell().row);
}

TEST_F(SpecialReportTest, AClickShowsTheInstrumentInTheLinkedPage) {
    Load(0x1101);
    // Row 0 is the header, so row 3 is the third stock: 600000, 600004, 500001.
    const POINT point = CellPoint(3, 2);
    platform::testing::Click(report->m_hWnd, point);
    RunUntilIdle();
    ASSERT_EQ(1u, linked->changes.size());
    EXPECT_EQ(CViewCutPage::kCodeRefresh, linked->changes[0].first);
    EXPECT_EQ(CString("500001"), linked->changes[0].second);

    // Without a linked page a click changes nothing.
    // Unlinking takes both sides: the link is kept on each page.
    host->SetLinkedPage(nullptr);
    linked->SetLinkedPage(nullptr);
    // Enough time passes that the second click at the same point is not taken for a double click.
    platform::testing::AdvanceClock(clock, 1000);
    platform::testing::Click(report->m_hWnd, point);
    RunUntilIdle();
    EXPECT_EQ(1u, linked->changes.size());
}

TEST_F(SpecialReportTest, TheLinkedPagesChartAndItsSideViewTakeTheClickedInstrument) {
    Load(0x1101);
    views_testing::Trace trace;
    views_testing::StubPane pane(CRect(0, 0, 10, 10), "chart", &trace);
    linked->AddObject(&pane);
    linked->SetCurrentCut(&pane);
    auto* side = MakeView<SetCodeRecordingPage>(CRect(0, 0, 10, 10));
    linked->m_pSideView = side;
    platform::testing::Click(report->m_hWnd, CellPoint(3, 2));
    RunUntilIdle();
    ASSERT_NE(nullptr, pane.GetStock());
    EXPECT_EQ(0, std::memcmp("500001", pane.GetStock()->code.code, 6));
    EXPECT_EQ((std::vector<std::pair<CString, int>>{{"500001", 1}}), side->given);
    linked->m_pSideView = nullptr;
    // The pane is a local, so the page has to let go of it before it is destroyed at the end of
    // the test.
    linked->RemoveAllObjects();
}

TEST_F(SpecialReportTest, AnIntradayLinkedPagesTrendAsksItsDaysAgainAfterAClick) {
    Load(0x1101);
    for (const int pageKind : {3, 4}) {
        SCOPED_TRACE(pageKind);
        // Made anew in each round, so its reload count starts fresh: page kind 3 asks once, kind 4
        // not at all.
        CCutStockTrend trend;
        linked->SetViewType(pageKind);
        linked->AddObject(&trend);
        linked->SetCurrentCut(&trend);
        platform::testing::AdvanceClock(clock, 1000);
        platform::testing::Click(report->m_hWnd, CellPoint(3, 2));
        RunUntilIdle();
        ASSERT_NE(nullptr, trend.GetStock());
        EXPECT_EQ(pageKind == 3 ? 1 : 0, trend.multiDayReload);
        linked->RemoveAllObjects();
    }
}

TEST_F(SpecialReportTest, ADoubleClickInTheComprehensivePageHidesBothSideColumns) {
    // The comprehensive page holds the list's page two levels up.
    auto* comprehensive = MakeView<CViewCutPage>(CRect(0, 0, 600, 400));
    auto* middle = new CWnd;
    ASSERT_TRUE(middle->CreateEx(0, nullptr, "middle", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400,
                                 comprehensive->m_hWnd, nullptr));
    // From the report's host, the parent is now middle and its parent the comprehensive page,
    // which is the depth the double click handler climbs.
    host->SetParent(middle);
    comprehensive->m_pMainView = MakeView<CViewCutPage>();
    comprehensive->m_pRightView = MakeView<CViewCutPage>();
    comprehensive->m_pWatchView = host;
    Load(0x1101);
    const CString file = GetUserPath(50, 0) + "UserSeting.ini";
    const POINT point = CellPoint(2, 2);
    platform::testing::DoubleClick(report->m_hWnd, point);
    RunUntilIdle();
    // Hiding is stored as 0 under a separate key for each side, so the settings file shows the
    // result without a look at the windows.
    EXPECT_EQ(CString("0"), ReadIniText("综合界面", "左侧报价", "", file));
    EXPECT_EQ(CString("0"), ReadIniText("综合界面", "右小图", "", file));
    comprehensive->m_pWatchView = nullptr;
    // Destroying middle would take its child windows along, so the host goes back to the frame
    // first.
    host->SetParent(frame);
    middle->DestroyWindow();
    delete middle;
}

} // namespace
