// Answers as a page hands them to the real chart objects it shows: the day's trend in a split page
// takes the answers to the requests of the pane the page links, and only while it links it; the
// tick list on the right takes the answers to its own requests and the pushed ticks of anyone.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/trend_pane_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_data_path.h"
#include "lmr/settings/public_data.h"
#include "platform/base/resting_state.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace views_testing;

namespace view_cut_page_answers_test {

class PageAnswerTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseDemoMarketsInTestFolder();
        GetPublicData()->InitDefaults();
        page = MakeView<CViewCutPage>();
        CodeInfo key{0x1101, {'6', '0', '0', '0', '3', '6'}};
        stock = GetStockUserInfo(&key, FALSE);
        ASSERT_NE(stock, nullptr);
    }
    void TearDown() override {
        page->SetCurrentCut(nullptr);
        page->RemoveAllObjects();
        objects.clear();
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    // The object joins the page as one it shows, the first such its current pane.
    template <typename Object> Object* Show(std::unique_ptr<Object> object) {
        Object* shown = object.get();
        page->AddObject(shown);
        shown->AddFlag(1);
        if (page->GetCurrentCut() == nullptr)
            page->SetCurrentCut(shown);
        objects.push_back(std::move(object));
        return shown;
    }
    // The packet as the frame hands a whole answer to its page, current for its requester.
    void Send(const void* bytes, size_t length) {
        DWORD requester = 0;
        std::memcpy(&requester, static_cast<const BYTE*>(bytes) + 4, sizeof requester);
        if (requester != 0)
            NoteAskSerialSent(requester, CurrentAskSerial());
        CommNotifyRecord record = WholePacketRecord(bytes, length);
        record.dwHandle = 5;
        DeliverCommRecord(*page, record);
    }

    CViewCutPage* page = nullptr;
    StockUserInfo* stock = nullptr;
    std::vector<std::unique_ptr<CUOBase>> objects;
};

std::vector<trend_testing::Item> Minutes(int n) {
    std::vector<trend_testing::Item> items;
    for (int i = 0; i < n; ++i)
        items.push_back({10000 + 10 * i, static_cast<DWORD>(100 * (i + 1))});
    return items;
}

TEST_F(PageAnswerTest, ASplitPagesTrendTakesTheLinkedPanesDayAnswersWhileThePageLinksIt) {
    CCutStockTrend* trend =
        Show(std::make_unique<CCutStockTrend>(CRect(0, 0, 400, 300), page, stock, 0x3000));
    CCutStockTrend first;
    CCutStockTrend second;
    CCutStockTrend stranger;
    page->AddState(2, FALSE);
    const auto taken = [&](const CUOBase* requester) {
        trend->filledCount = 0;
        const std::string answer = trend_testing::DayAnswer(0x0E06, requester, stock->code, Minutes(10));
        Send(answer.data(), answer.size());
        return trend->filledCount == 10;
    };
    EXPECT_TRUE(taken(trend)) << "its own answer";
    EXPECT_FALSE(taken(&first)) << "no link yet";
    page->LinkPane(&first);
    EXPECT_TRUE(taken(&first));
    EXPECT_FALSE(taken(&stranger));
    page->RemoveState(2, FALSE);
    EXPECT_FALSE(taken(&first)) << "an ordinary page keeps the link but shows only its own answers";
    EXPECT_TRUE(taken(trend));
    page->AddState(2, FALSE);
    page->LinkPane(&second);
    EXPECT_FALSE(taken(&first)) << "the link changed";
    EXPECT_TRUE(taken(&second));
    page->LinkPane(nullptr);
    EXPECT_FALSE(taken(&second)) << "the link went";
    EXPECT_TRUE(taken(trend));
    page->RemoveState(2, FALSE);
}

TEST_F(PageAnswerTest, TheTickListTakesItsOwnTickAnswersAndEveryonesPushedTicks) {
    auto made = std::make_unique<CDrawRStockTick>(RECT{0, 0, 240, 400});
    CDrawRStockTick* list = made.get();
    // A page's pane sets the list up on its instrument before it shows it.
    list->SetView(page);
    list->SetColumnSet(page, 0);
    list->SetStocks(stock, 1, page);
    list->SetDetailMode(2);
    Show(std::move(made));
    CDrawRStockTick other(RECT{0, 0, 240, 400});
    // The day's volume so far, in shares, with each deal.
    const auto tick = [](SHORT minute, LONG price, DWORD volume, LONG count) {
        TickRecord record{};
        record.minuteIndex = minute;
        record.price = price;
        record.volume = volume;
        record.bid = price - 10;
        record.ask = price + 10;
        // Deals, numbered by the day's count, as a list of every deal shows them.
        record.kind = 3;
        record.count = count;
        return record;
    };
    const auto tickAnswer = [&](const CUOBase* requester, const std::vector<TickRecord>& ticks) {
        std::vector<BYTE> packet(156 + sizeof(TickRecord) * ticks.size(), 0);
        AskDataHead head{};
        head.type = 0x0305;
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(requester);
        head.code = stock->code;
        std::memcpy(packet.data(), &head, sizeof head);
        const LONG count = static_cast<LONG>(ticks.size());
        std::memcpy(packet.data() + 152, &count, sizeof count);
        std::memcpy(packet.data() + 156, ticks.data(), sizeof(TickRecord) * ticks.size());
        return packet;
    };
    const std::vector<TickRecord> day = {tick(1, 10000, 1000, 1), tick(2, 10010, 3000, 2)};
    const std::vector<BYTE> othersAnswer = tickAnswer(&other, day);
    Send(othersAnswer.data(), othersAnswer.size());
    EXPECT_EQ(list->GetItemCount(), 0) << "another list's ticks";
    const std::vector<BYTE> ownAnswer = tickAnswer(list, day);
    Send(ownAnswer.data(), ownAnswer.size());
    ASSERT_EQ(list->GetItemCount(), 2);

    // A pushed deal names no requester; it echoes the serial the instruments were subscribed with.
    // After the head come the instrument, the count and its records.
    std::vector<BYTE> push(20 + 12 + sizeof(TickRecord), 0);
    const WORD pushType = 0x0B09;
    std::memcpy(push.data(), &pushType, sizeof pushType);
    push[2] = CurrentAskSerial();
    std::memcpy(push.data() + 20, &stock->code, sizeof stock->code);
    const LONG one = 1;
    std::memcpy(push.data() + 28, &one, sizeof one);
    const TickRecord pushed = tick(3, 10020, 6000, 3);
    std::memcpy(push.data() + 32, &pushed, sizeof pushed);
    Send(push.data(), push.size());
    EXPECT_EQ(list->GetItemCount(), 3);
}

} // namespace view_cut_page_answers_test
