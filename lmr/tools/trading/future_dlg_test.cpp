// The forecast dialog over day K-line panes of the demo market's first stock: the pane list, the
// bar shown against the bar before it, typed values and changes, the spins, stepping back, adding
// the next bar to the pane's series, and the date and amount arithmetic behind them.
#include "lmr/tools/trading/dialog_test_support.h"
#include "lmr/tools/trading/future_dlg.h"
#include "lmr/tools/trading/future_dlg_values.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_data_path.h"
#include "platform/controls/up_down.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using namespace trading_testing;
using D = CFutureDlg;

// The values after the date are open, high, low, close, amount and volume. Amount and volume are
// the same for every bar, so their changes read "0.00" until a test types something.
StockDay ForecastBar(DWORD date, LONG close) {
    return StockDay{date, close - 50, close + 100, close - 100, close, 20000, 3000, 0, 0, 0};
}

// Gives each test a page and one stock to build panes on. The panes belong to the fixture, and the
// page is only handed raw pointers to them.
class FutureDlgTest : public frame_testing::PageFrameTest<CMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        ResetDataFolders();
        page = AddPage<CViewCutPage>();
        CodeInfo code{0x1101, {}};
        std::memcpy(code.code, "600000", 6);
        // The lookup depends on the demo markets registered above; without them there would be no
        // stock to build panes on.
        stock = GetStockByCodeInfo(&code, FALSE);
        ASSERT_NE(stock, nullptr);
    }
    void TearDown() override {
        // Each pane is taken off the page before it is destroyed, so the page is not left with a
        // dangling pointer. The market data goes last because the panes were built on a stock from
        // it.
        for (auto& pane : panes)
            page->RemoveObject(pane.get());
        panes.clear();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    CCutTechAnalysis* AddPane(int period, const std::vector<StockDay>& bars) {
        panes.push_back(
            std::make_unique<CCutTechAnalysis>(RECT{0, 0, 400, 300}, page, stock, 1, period, 0, 0, nullptr));
        CCutTechAnalysis* pane = panes.back().get();
        page->AddObject(pane);
        // An empty list is passed as a null pointer with count 0, which gives the pane a series
        // without bars.
        pane->m_pMainData->SetRawBars(bars.empty() ? nullptr : bars.data(), static_cast<int>(bars.size()));
        return pane;
    }
    // The dialog opened on the page, the script played inside it, then closed with the button.
    void Run(const std::function<void(HWND dialog)>& script, UINT closeWith = IDCANCEL) {
        ModalAnswers answers;
        // The answer has to be set up before DoModal, which does not return until the dialog is
        // closed. Scripts copy control texts into outer variables, because the controls no longer
        // exist when the expectations run.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                script(dialog);
                ClickItem(dialog, closeWith);
            },
            closeWith, D::kTemplateId);
        CFutureDlg dialog(page, frame);
        dialog.DoModal();
    }
    static std::vector<DWORD> Dates(const OverlayStockData& series) {
        std::vector<DWORD> dates;
        for (int i = 0; i < series.GetRawCount(); ++i)
            dates.push_back(series.GetSourceBars()[i].date);
        return dates;
    }

    CViewCutPage* page = nullptr;
    StockUserInfo* stock = nullptr;
    std::vector<std::unique_ptr<CCutTechAnalysis>> panes;
};

TEST_F(FutureDlgTest, TheLastBarIsShownAgainstTheBarBeforeAndAnInstrumentIsListedOnce) {
    AddPane(6, {ForecastBar(20240102, 10000), ForecastBar(20240103, 11000)});
    // Same stock, so the same entry text. Had this pane won the entry, its single bar would show a
    // close of "10.00" and a change of "0.00".
    AddPane(6, {ForecastBar(20240102, 10000)});
    std::vector<std::string> shown;
    int entries = 0;
    Run([&](HWND dialog) {
        entries = static_cast<int>(::SendDlgItemMessage(dialog, D::kPanes, CB_GETCOUNT, 0, 0));
        for (UINT id : {D::kDate, D::kClose, D::kClosePercent, D::kOpen, D::kVolume, D::kVolumePercent,
                        D::kAmount, D::kAmountUnit, D::kAmountPercent})
            shown.push_back(ItemText(dialog, id));
    });
    EXPECT_EQ(entries, 1);
    // The close is 11000 / 1000 = 11.00, up 1000 on 10000, or 10 per cent. The amount is 20000 /
    // 10 = 2000 in the unit shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"2024年1月3日", "11.00", "+10.00", "10.95", "3000", "0.00",
                                               "2000", "万", "0.00"}));
}

TEST_F(FutureDlgTest, NextDayThreeTimesAppendsBarsOpeningAtThePreviousClose) {
    CCutTechAnalysis* pane = AddPane(6, {ForecastBar(20240103, 10000), ForecastBar(20240105, 11000)});
    // Closed with Cancel and without Apply, so the test also shows that added bars are stored as
    // soon as the button is pressed.
    Run([&](HWND dialog) {
        for (int i = 0; i < 3; ++i)
            ClickItem(dialog, D::kNextDay);
    });
    const OverlayStockData& series = *pane->m_pMainData;
    // Saturday the 6th moves on to Monday the 8th.
    EXPECT_EQ(Dates(series), (std::vector<DWORD>{20240103, 20240105, 20240108, 20240109, 20240110}));
    // Bars 2 to 4 are the added ones. All are flat at 11000, the close of the last real bar, since
    // each new bar copies the close of the one before.
    for (int i = 2; i < 5; ++i) {
        const StockDay& bar = series.GetSourceBars()[i];
        EXPECT_EQ(bar.open, 11000);
        EXPECT_EQ(bar.high, 11000);
        EXPECT_EQ(bar.low, 11000);
        EXPECT_EQ(bar.close, 11000);
    }
    EXPECT_EQ(series.GetCount(), 5) << "the pane shows the added bars";
}

TEST_F(FutureDlgTest, TypingInOneFieldWritesItsPartnerOnceAndApplyStoresTheBar) {
    CCutTechAnalysis* pane = AddPane(6, {ForecastBar(20240102, 10000), ForecastBar(20240103, 10500)});
    std::vector<std::string> shown;
    Run(
        [&](HWND dialog) {
            // 10 per cent on the earlier close of 10000 gives 11000, shown as "11.00", and the
            // typed "10" stays as it was.
            TypeInto(dialog, D::kClosePercent, "10");
            shown.push_back(ItemText(dialog, D::kClose));
            shown.push_back(ItemText(dialog, D::kClosePercent));
            // The high is compared with the earlier close of 10000, not the earlier high of 10100,
            // hence "+25.00".
            TypeInto(dialog, D::kHigh, "12.5");
            shown.push_back(ItemText(dialog, D::kHighPercent));
            shown.push_back(ItemText(dialog, D::kHigh));
            // The spin steps the change by 0.1 in the decimals the text shows.
            NMUPDOWN up{{::GetDlgItem(dialog, D::kFirstSpin + 1), D::kFirstSpin + 1, UDN_DELTAPOS}, 0, 1};
            ::SendMessage(dialog, WM_NOTIFY, D::kFirstSpin + 1, reinterpret_cast<LPARAM>(&up));
            // "10" has no point, so its length of 2 sets the decimals and the step gives "10.10".
            // The close follows to 11010, shown as "11.01".
            shown.push_back(ItemText(dialog, D::kClosePercent));
            shown.push_back(ItemText(dialog, D::kClose));
            TypeInto(dialog, D::kLowPercent, "-1.5");
            // Spin 3 belongs to the low. "-1.5" has one decimal, so the step down gives "-1.6",
            // and the low becomes 0.984 * 10000 = 9840.
            NMUPDOWN down{{::GetDlgItem(dialog, D::kFirstSpin + 3), D::kFirstSpin + 3, UDN_DELTAPOS}, 0, -1};
            ::SendMessage(dialog, WM_NOTIFY, D::kFirstSpin + 3, reinterpret_cast<LPARAM>(&down));
            shown.push_back(ItemText(dialog, D::kLowPercent));
        },
        IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"11.00", "10", "+25.00", "12.5", "10.10", "11.01", "-1.6"}));
    const StockDay& last = pane->m_pMainData->GetSourceBars()[1];
    EXPECT_EQ(pane->m_pMainData->GetRawCount(), 2) << "OK replaces the bar of the same date";
    // OK reads the shown text back, so "11.01" * 1000 is stored as 11010.
    EXPECT_EQ(last.close, 11010);
    EXPECT_EQ(last.high, 12500);
    EXPECT_EQ(last.low, 9840);
}

TEST_F(FutureDlgTest, AnAmountIsWorkedOutAndStoredInTheUnitItIsShownIn) {
    CCutTechAnalysis* pane = AddPane(6, {ForecastBar(20240102, 10000), ForecastBar(20240103, 10500)});
    std::vector<std::string> shown;
    Run(
        [&](HWND dialog) {
            shown.push_back(ItemText(dialog, D::kAmountUnit));
            TypeInto(dialog, D::kAmountPercent, "50");
            shown.push_back(ItemText(dialog, D::kAmount));
            TypeInto(dialog, D::kAmount, "2500");
            shown.push_back(ItemText(dialog, D::kAmountPercent));
        },
        IDOK);
    // The bar before traded 20000, 2000 in tens of thousands: half as much again is 3000 of them, and
    // 2500 of them a quarter more.
    EXPECT_EQ(shown, (std::vector<std::string>{"万", "3000.00", "+25.00"}));
    // The typed 2500 is multiplied by the 10 that belongs to the label on screen.
    EXPECT_EQ(pane->m_pMainData->GetSourceBars()[1].amount, 25000);
}

TEST_F(FutureDlgTest, PreviousDayStepsBackUntilTheSecondBar) {
    AddPane(6, {ForecastBar(20240102, 10000), ForecastBar(20240103, 10500), ForecastBar(20240104, 11000),
                ForecastBar(20240105, 11500)});
    std::vector<std::string> dates;
    bool enabledAtStart = false;
    bool enabledAtEnd = true;
    // Four bars allow three steps. The first two leave from bars 3 and 2 and keep the button
    // enabled; the third leaves from bar 1, reaches the first bar and disables it.
    Run([&](HWND dialog) {
        for (int i = 0; i < 3; ++i) {
            ClickItem(dialog, D::kPreviousDay);
            dates.push_back(ItemText(dialog, D::kDate) + " " + ItemText(dialog, D::kClosePercent));
            if (i == 0)
                enabledAtStart = ::IsWindowEnabled(::GetDlgItem(dialog, D::kPreviousDay));
        }
        enabledAtEnd = ::IsWindowEnabled(::GetDlgItem(dialog, D::kPreviousDay));
    });
    EXPECT_TRUE(enabledAtStart);
    // 11000 against 10500 is +4.76, and 10500 against 10000 is +5.00.
    EXPECT_EQ(dates,
              (std::vector<std::string>{"2024年1月4日 +4.76", "2024年1月3日 +5.00", "2024年1月2日 0.00"}))
        << "the first bar is measured against itself";
    EXPECT_FALSE(enabledAtEnd);
}

TEST_F(FutureDlgTest, APaneWithoutBarsStartsAtTodayWithAZeroBarAppended) {
    CCutTechAnalysis* pane = AddPane(6, {});
    std::string percent;
    // The script only reads a field and then cancels, so the bar found afterwards was added by
    // opening the dialog.
    Run([&](HWND dialog) { percent = ItemText(dialog, D::kClosePercent); });
    ASSERT_EQ(pane->m_pMainData->GetRawCount(), 1);
    SYSTEMTIME today{};
    ::GetSystemTime(&today);
    // The expected date comes from the same UTC clock the dialog reads; local time could name
    // another day.
    EXPECT_EQ(pane->m_pMainData->GetSourceBars()[0].date, EncodeBarDate(today, 6));
    EXPECT_EQ(percent, "0.00") << "nothing to measure against";
}

TEST_F(FutureDlgTest, ADayPaneShowsNoDateForBarsKeyedByTimeOfDay) {
    const struct {
        int period;
        int customKind;
        DWORD date;
        const char* shown;
    } cases[] = {
        {9, 0, 20261216, "2026年12月16日"},
        // 2026-12-16 16:00 as a minute key, once shown as the 16th month of the year 33536: a period of
        // minutes the user defined, and a day pane's bar kept from before its period switched.
        {9, 1, 3612161600u, ""},
        {6, 0, 3612161600u, ""},
        {9, 2, 1216160000u, ""},
    };
    for (const auto& c : cases) {
        // The bar before is keyed one lower, so the case's own date is the last bar, the one the
        // dialog shows.
        CCutTechAnalysis* pane =
            AddPane(c.period, {ForecastBar(c.date - 1, 10000), ForecastBar(c.date, 10500)});
        pane->m_nCustomPeriodKind = c.customKind;
        std::string date;
        std::string close;
        Run([&](HWND dialog) {
            date = ItemText(dialog, D::kDate);
            close = ItemText(dialog, D::kClose);
        });
        EXPECT_EQ(date, c.shown) << c.date;
        EXPECT_EQ(close, "10.50") << c.date;
        // Every case uses the same stock, and the list keeps only the first pane with a given
        // text. A pane left on the page would be shown in place of the next case's pane.
        page->RemoveObject(pane);
        panes.pop_back();
    }
}

TEST(FutureBarDatesTest, TheNextDateFollowsThePeriod) {
    // Periods 6 and 9 move one day and skip the weekend, so Friday the 5th leads to Monday the
    // 8th. Period 7 adds seven days. Period 8 keeps the day in the next month, crossing the year
    // in December and shortening January 31 to February 29. Period 10 and the two keys that are no
    // calendar dates give 0.
    const struct {
        DWORD date;
        int period;
        DWORD next;
    } cases[] = {
        {20240103, 6, 20240104}, {20240105, 6, 20240108}, {20240105, 9, 20240108}, {20240103, 7, 20240110},
        {20240131, 7, 20240207}, {20241215, 8, 20250115}, {20240315, 8, 20240415}, {20240131, 8, 20240229},
        {20240103, 10, 0},       {3612161600u, 6, 0},     {1216160000u, 9, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextBarDate(c.date, c.period), c.next) << c.date << " period " << c.period;
    // The third member is the day of the week and the fourth the day, so this is January 5, 9:31.
    SYSTEMTIME minute{2025, 1, 0, 5, 9, 31, 0, 0};
    EXPECT_EQ(BarDateText(EncodeBarDate(minute, 1), 1), "2025/1/5 9:31");
    EXPECT_EQ(BarDateText(20250105, 8), "2025年1月5日");
    EXPECT_EQ(BarDateText(20250105, 12), "");
}

TEST(FutureBarDatesTest, AmountsAreShownInTheirUnit) {
    // 100000 and 99999 sit on either side of a unit change: the first is divided by 100000 and
    // keeps the two decimals asked for, the second is divided by 10 and shows none.
    const struct {
        LONG amount;
        double divisor;
        int decimals;
        const char* label;
    } cases[] = {
        {250000000, 100000000, 2, "千亿"},
        {100000, 100000, 2, "亿"},
        {99999, 10, 0, "万"},
        {9, 1, 0, "千"},
    };
    for (const auto& c : cases) {
        const AmountScale scale = AmountScaleOf(c.amount, 2);
        EXPECT_EQ(scale.divisor, c.divisor) << c.amount;
        EXPECT_EQ(scale.decimals, c.decimals) << c.amount;
        EXPECT_STREQ(scale.label, c.label);
        // The label must lead back to the divisor it came with, because the dialog keeps no
        // divisor and recovers it from the label when storing an amount.
        EXPECT_EQ(AmountMultiplierOf(c.label), c.divisor);
    }
}

} // namespace
