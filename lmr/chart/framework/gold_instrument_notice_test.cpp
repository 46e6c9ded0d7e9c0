// The charts of the gold markets tell the page frame's window which instrument they show, as a text
// the window reads: the K-line "2&" and the code, the intraday chart "1&" and the code's six
// characters. (The K-line once sent the address of its string object instead.)
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

LRESULT CALLBACK HearingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT mainMessage = messages::GetMainWindowMessage();
    if (message == mainMessage && wParam == mainMessage + main_offset::GoldInstrument)
        Heard().emplace_back(reinterpret_cast<LPCSTR>(lParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GoldInstrumentNoticeTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        Heard().clear();
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &HearingProc;
        windowClass.lpszClassName = "GoldNoticeHearer";
        platform::testing::RegisterTestClass(&windowClass);
        frame.window = platform::testing::CreateTestWindow("GoldNoticeHearer");
        DemoKind kind{0x5308, "黄金", {{"AU9999", "黄金9999", "HJ"}}, {{540, 900}}, 100, 2};
        ASSERT_TRUE(RegisterBourseInfo(BuildDemoMarket(0x5300, "黄金市场", {kind})));
        gold = Stock(0x5308, "AU9999");
        other = Stock(0x1101, "600036");
        ASSERT_NE(gold, nullptr);
        ASSERT_NE(other, nullptr);
    }
    StockUserInfo* gold = nullptr;
    StockUserInfo* other = nullptr;
};

TEST_F(GoldInstrumentNoticeTest, TheKLineAndTheIntradayChartTellTheirGoldInstrumentAsAText) {
    const RECT area{0, 0, 600, 400};
    CCutTechAnalysis kline(area, &view, other, 3, 6, 0, 0, nullptr);
    kline.ChangeStock(gold);
    CCutStockTrend trend(CRect(area), &view, other, 0x3000);
    trend.ChangeStock(gold);
    ASSERT_EQ(Heard().size(), 2u);
    EXPECT_EQ(Heard()[0].rfind("2&AU9999", 0), 0u) << Heard()[0];
    EXPECT_EQ(Heard()[1], "1&AU9999");

    // Another market's instrument is told nothing.
    kline.ChangeStock(other);
    trend.ChangeStock(other);
    EXPECT_EQ(Heard().size(), 2u);
}

} // namespace
