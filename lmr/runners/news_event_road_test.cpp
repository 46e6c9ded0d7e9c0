// The news events of a K-line's share as a user meets them in the running program: the page's code
// change has the page frame ask the news-event service (the demo market's, on loopback) for the
// share's events, and its answer marks the day bars they fall on with the events' texts.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/stock/stock_user_info.h"
#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_news_events.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/peers/http_peer.h"

#include <set>
#include <string>

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownKLine;

std::string ShownCode() {
    const StockUserInfo* stock = ShownKLine() != nullptr ? ShownKLine()->GetStock() : nullptr;
    return stock != nullptr ? std::string(stock->code.code, sizeof stock->code.code).c_str() : "";
}

// The day bars the store holds for the shown instrument.
const std::vector<StockDay>& ShownDays() {
    const StockUserInfo* stock = ShownKLine()->GetStock();
    const int at = SharedDemoModel().Find(stock->code.market, ShownCode());
    static const std::vector<StockDay> none;
    return at >= 0 ? SharedDemoModel().DayBars(at) : none;
}

// The news items of the shown K-line's bar of that date; null when the bar carries none.
const BarNewsList* NewsOfBar(DWORD date) {
    const OverlayStockData* bars = ShownKLine() != nullptr ? ShownKLine()->m_pMainData : nullptr;
    for (int i = 0; bars != nullptr && i < bars->GetCount(); ++i) {
        const StockDay& bar = bars->GetBars()[i];
        if (bar.date == date)
            return (bar.markWord & bar_marks::kNews)
                       ? static_cast<const BarNewsList*>(BarInformationNode(bar, 0))
                       : nullptr;
    }
    return nullptr;
}

class NewsEventRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void BeforeStart() override {
        for (const auto& [path, answer] : DemoNewsEvents(SharedDemoModel())) {
            service.Serve(path, peers::HttpReply::Page(answer));
            servedCodes.insert(path.substr(path.find('=') + 1));
        }
        WriteIniString("kline", "events", service.Url(kDemoNewsEventsPath).c_str(),
                       GetUserPath(kUserPathUserSettings, 0) + "urlconfig.ini");
    }
    // PageDown until the K-line shows a share the service knows.
    void ShowAServedShare() {
        for (int i = 0; i < 40 && servedCodes.count(ShownCode()) == 0; ++i) {
            const std::string before = ShownCode();
            Tap(VK_NEXT);
            ASSERT_TRUE(RunProgramUntil([&] { return ShownCode() != before; }));
        }
        ASSERT_EQ(servedCodes.count(ShownCode()), 1u) << "a share on the K-line";
    }

    peers::HttpPeer service;
    std::set<std::string> servedCodes;
};

TEST_F(NewsEventRoadTest, TheShareOfTheKLineHasItsEventsMarkedOnTheirDays) {
    ASSERT_NO_FATAL_FAILURE(ShowAServedShare());
    const std::string code = ShownCode();
    const std::vector<StockDay>& days = ShownDays();
    ASSERT_GT(days.size(), 20u);
    // An event during the session of a day three trading days back.
    const DWORD sessionDay = days[days.size() - 4].date;
    ASSERT_TRUE(RunProgramUntil([&] { return NewsOfBar(sessionDay) != nullptr; })) << "its bar is marked";
    const BarNewsList* news = NewsOfBar(sessionDay);
    ASSERT_EQ(news->items.size(), 1u);
    EXPECT_EQ(news->items[0].id, CString(("E" + code + "-1").c_str()));
    EXPECT_NE(news->items[0].title.Find("业绩预告"), -1)
        << "the title arrives in the program's own characters";
    // One before the opening at eight belongs to the trading day before.
    EXPECT_EQ(NewsOfBar(days[days.size() - 13].date), nullptr);
    EXPECT_NE(NewsOfBar(days[days.size() - 14].date), nullptr);
}

TEST_F(NewsEventRoadTest, BackOnAShareItsEventsComeFromTheFirstAnswer) {
    ASSERT_NO_FATAL_FAILURE(ShowAServedShare());
    const std::string code = ShownCode();
    const std::vector<StockDay>& days = ShownDays();
    ASSERT_GT(days.size(), 20u);
    const DWORD sessionDay = days[days.size() - 4].date;
    ASSERT_TRUE(RunProgramUntil([&] { return NewsOfBar(sessionDay) != nullptr; }));
    Tap(VK_NEXT);
    ASSERT_TRUE(RunProgramUntil([&] { return ShownCode() != code; }));
    Tap(VK_PRIOR);
    ASSERT_TRUE(RunProgramUntil([&] { return ShownCode() == code && NewsOfBar(sessionDay) != nullptr; }));
    size_t asked = 0;
    for (const peers::RecordedRequest& request : service.Requests())
        asked += request.target.find("code=" + code) != std::string::npos ? 1 : 0;
    EXPECT_EQ(asked, 1u);
}

} // namespace
