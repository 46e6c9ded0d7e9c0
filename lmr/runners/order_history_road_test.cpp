// The order-book history page as a user works its menu in the running program, offline over the
// demo market's store: the day items the page's menu adds come back through the page frame's
// routing, as a chosen menu item does, and change the day the history shows.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/grid/grid_his_buy_sell_order.h"
#include "lmr/tables/command_ids.h"

#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;
using runners_testing::WindowsUnder;

class OrderHistoryRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        services.Fill(HisBuySellDatePicker, [this](CWnd*, DWORD* day) {
            offered.push_back(*day);
            *day = picked;
            return true;
        });
        Command(kBrokerDetailCommand);
        ASSERT_TRUE(RunProgramUntil([&] {
            const std::vector<CGridHisBuySellOrder*> shown =
                WindowsUnder<CGridHisBuySellOrder>(app->m_pMainWnd);
            history = shown.empty() ? nullptr : shown.front();
            return history != nullptr && history->GetToday() != 0;
        })) << "买卖盘明细 opens on the K-line's instrument";
        today = history->GetToday();
        ASSERT_EQ(history->GetDay(), today);
    }
    // A day item chosen in the page's menu: the menu hands its choice to the page's frame.
    void Choose(UINT command) {
        GetActiveChildFrame()->PostMessage(WM_COMMAND, command, 0);
        PumpAsTheProgram();
    }

    CGridHisBuySellOrder* history = nullptr;
    DWORD today = 0;
    DWORD picked = 0;
    std::vector<DWORD> offered;
};

TEST_F(OrderHistoryRoadTest, TheDayItemsStepThroughEarlierDaysButNotPastToday) {
    Choose(CGridHisBuySellOrder::kDayBeforeCommand);
    const DWORD before = ShiftTradeDay(today, -1);
    EXPECT_EQ(history->GetDay(), before) << "前一日";
    Choose(CGridHisBuySellOrder::kDayBeforeCommand);
    EXPECT_EQ(history->GetDay(), ShiftTradeDay(before, -1)) << "前一日 again";
    Choose(CGridHisBuySellOrder::kDayAfterCommand);
    Choose(CGridHisBuySellOrder::kDayAfterCommand);
    EXPECT_EQ(history->GetDay(), today) << "后一日 twice";
    Choose(CGridHisBuySellOrder::kDayAfterCommand);
    EXPECT_EQ(history->GetDay(), today) << "no day after today";
    EXPECT_EQ(ShownPage()->GetPageRecord()->type, 104) << "the page stays on the history";
}

TEST_F(OrderHistoryRoadTest, ThePickedDateIsShownAndADateAfterTodayIsRefused) {
    picked = ShiftTradeDay(today, -10);
    Choose(CGridHisBuySellOrder::kPickDayCommand);
    EXPECT_EQ(offered, std::vector<DWORD>{today}) << "选择日期 opens on the day shown";
    EXPECT_EQ(history->GetDay(), picked);
    picked = ShiftTradeDay(today, 1);
    Choose(CGridHisBuySellOrder::kPickDayCommand);
    EXPECT_EQ(history->GetDay(), ShiftTradeDay(today, -10));
    EXPECT_EQ(ShownPage()->GetPageRecord()->type, 104) << "the page stays on the history";
}

} // namespace
