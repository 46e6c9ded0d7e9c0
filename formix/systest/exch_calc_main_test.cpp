/*
 * Runs the trading-system test driver against an in-memory host and checks its notifications,
 * deals, results and parameter handling. Tests built on the fixture set up instruments and
 * settings, call Run(), then read the recorder's log and the driver's results; two of them also
 * call Start() directly. A hook on the recorder lets some tests stop or restart the driver from
 * inside a notification. Expected deals are short texts giving type, bar, price, volume, profit
 * and periods, worked out by hand from flat closes. The last test stands outside the fixture and
 * covers the result pictures.
 */
#include "formix/systest/exch_test_support.h"

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"
#include "platform/testing/test_environment.h"

#include <fstream>
#include <iterator>

namespace {

using systest_testing::MemoryExchHost;
using systest_testing::MemoryInstrument;
using tradetest_testing::FormulaParameter;
using tradetest_testing::SetStepping;

// Raw closes without movement: a position never gains or loses on price, so deals depend on signal
// bars, periods and cash alone. With a unit of 100, a raw 1000 is a price of 10.00.
std::vector<LONG> FlatCloses(size_t count, LONG close) {
    return std::vector<LONG>(count, close);
}

class ExchDriverRunTest : public systest_testing::ExchDriverTest {
protected:
    // Two parameters of 3 and 2 values, both chosen.
    void ChooseTwoParameters() {
        // The arguments are value, lowest, highest and step: FAST gives 1, 2, 3 and SLOW gives 10,
        // 15, so six combinations. The formula's own SLOW of 12 is not on that grid, which lets a
        // test tell the formula's values from those of a run.
        formula.AddParam("FAST", FormulaParameter(2, 1, 3, 1));
        formula.AddParam("SLOW", FormulaParameter(12, 10, 15, 5));
        TExchOptimize optimize;
        optimize.InitFromFormula(&formula, false);
        optimize.selected[0] = optimize.selected[1] = 'y';
        driver->SetParam(optimize);
    }
};

TEST_F(ExchDriverRunTest, NotificationsStartProgressAndFinish) {
    for (int i = 0; i < 3; ++i)
        MemoryExchHost::SignalAt(host.Add(0x1101,
                                          i == 0   ? "600000"
                                          : i == 1 ? "600001"
                                                   : "600002",
                                          FlatCloses(15, 1000)),
                                 {1});
    Run();
    // At least one progress notification has to stand between the start and the end; this also
    // keeps front() and back() off an empty log.
    ASSERT_GE(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log.front().code, kExchNotifyStarted);
    EXPECT_EQ(recorder.log.back().code, kExchNotifyFinished);
    int starts = 0;
    int last = -1;
    for (const auto& n : recorder.log) {
        starts += n.code == kExchNotifyStarted ? 1 : 0;
        if (n.code != kExchNotifyProgress)
            continue;
        EXPECT_GT(n.value, last); // each whole percent once, rising
        last = static_cast<int>(n.value);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(driver->IsIdle());
    // The unit is asked for once per walk, in StartWalk, and not once per bar.
    EXPECT_EQ(host.priceUnitRequests, 3);
}

TEST_F(ExchDriverRunTest, AStopEndsWithNoResults) {
    for (int i = 0; i < 4; ++i)
        host.Add(0x1101, i % 2 ? "600001" : "600000", FlatCloses(15, 1000));
    // The stop comes with the first progress of a single combination. The walk looks for it before
    // each instrument, so the remaining ones are not requested and the unfinished result is
    // dropped.
    recorder.onNotify = [&](const systest_testing::Notification& n) {
        if (n.code == kExchNotifyProgress)
            driver->StopWorker();
    };
    Run();
    EXPECT_EQ(recorder.log.back().code, kExchNotifyFailed);
    EXPECT_EQ(recorder.log.back().value, kExchEndStopped);
    EXPECT_EQ(driver->ResultCount(), 0);
    EXPECT_EQ(driver->GetResult(-1), nullptr);
}

TEST_F(ExchDriverRunTest, AStopBetweenTwoCombinationsFinishesWithTheResultsSoFar) {
    ChooseTwoParameters();
    host.Add(0x1101, "600000", FlatCloses(15, 1000));
    // One instrument's walk reports 16 % last, as the first of six combinations ends.
    recorder.onNotify = [&](const systest_testing::Notification& n) {
        // Each combination is worth 100 / 6 = 16.67 %, seen here as 16. The only instrument is
        // done by then, so no stop check is left inside this combination and its result is
        // complete.
        if (n.code == kExchNotifyProgress && n.value == 16)
            driver->StopWorker();
    };
    Run();
    EXPECT_EQ(recorder.log.back().code, kExchNotifyFinished);
    EXPECT_EQ(driver->ResultCount(), 1);
    EXPECT_NE(driver->GetResult(0), nullptr);
}

TEST_F(ExchDriverRunTest, DealFlowsAreNamedByTheHostElseByTheCode) {
    host.Add(0x1101, "600000", FlatCloses(15, 1000)).hostName = "浦发银行";
    MemoryInstrument& listed = host.Add(0x1101, "600001", FlatCloses(15, 1000));
    // The table's name is filled in on purpose, so the test fails if a flow ever takes its name
    // from there when the host returns none.
    std::strcpy(listed.info.name, "邯郸钢铁");
    Run();
    const TExchCaclResult* result = driver->GetResult(-1);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->dealFlows.Count(), 2);
    EXPECT_EQ(result->dealFlows.At(0)->name, "浦发银行");
    EXPECT_EQ(result->dealFlows.At(1)->name, "600001") << "the host names it not, whatever the table says";
}

TEST_F(ExchDriverRunTest, EndCodes) {
    host.Add(0x1101, "600000", FlatCloses(15, 1000));
    // Each case spoils one setting after a fresh ResetDriver() and names the end code the run must
    // report, so the cases do not build on one another's driver.
    const struct {
        const char* why;
        std::function<void()> set;
        int code;
    } cases[] = {
        {"no formula",
         [&] {
             TExchExp none;
             driver->SetParam(none);
         },
         kExchEndNoData},
        {"no days", [&] { buy.barCount = 0; }, kExchEndNoDays},
        {"series beyond any request", [&] { buy.barCount = kMaxSignalCapacity + 1; }, kExchEndNoRecord},
        {"ranges of another formula",
         [&] {
             // The formula has no parameters here, yet the ranges describe one chosen parameter,
             // so the two cannot be matched.
             TExchOptimize optimize;
             optimize.Reserve(1);
             optimize.count = 1;
             SetStepping(optimize.ranges[0], 1, 2, 1);
             optimize.selected[0] = 'y';
             driver->SetParam(optimize);
         },
         kExchEndValues},
    };
    for (const auto& c : cases) {
        ResetDriver();
        c.set();
        Run();
        EXPECT_EQ(recorder.log.back().code, kExchNotifyFailed) << c.why;
        EXPECT_EQ(recorder.log.back().value, c.code) << c.why;
        EXPECT_EQ(driver->ResultCount(), 0) << c.why;
    }
}

TEST_F(ExchDriverRunTest, WithoutChosenParametersOneResultWithIdZero) {
    formula.AddParam("N", FormulaParameter(5, 1, 10, 1));
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1000)), {1});
    Run();
    ASSERT_EQ(driver->ResultCount(), 1);
    ASSERT_NE(driver->GetResult(0), nullptr);
    // The parameter has a range of ten values, but none is chosen for stepping, so the single run
    // uses the formula's own 5.
    EXPECT_EQ(driver->GetResult(0)->ValuesText(), "(5)");
}

TEST_F(ExchDriverRunTest, OptimisationRunsEveryCombinationWithoutTouchingTheFormula) {
    ChooseTwoParameters();
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1000)), {1});
    Run();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    ASSERT_EQ(driver->ResultCount(), 6);
    // The last parameter steps fastest, so an id is FAST's index times 2 plus SLOW's index: {2,
    // 15} is 1 x 2 + 1 = 3.
    const std::vector<std::vector<double>> expected = {{1, 10}, {1, 15}, {2, 10}, {2, 15}, {3, 10}, {3, 15}};
    for (int id = 0; id < 6; ++id) {
        const TExchCaclResult* result = driver->GetResult(id);
        ASSERT_NE(result, nullptr) << id;
        EXPECT_EQ(std::vector<double>(result->values, result->values + result->valueCount), expected[id])
            << id;
        // One signal on bar 1 makes two deals, the buy and its close.
        EXPECT_EQ(result->dealFlows.At(0)->DealCount(), 2) << id;
    }
    // Each request carried its combination; the formula kept its own values.
    ASSERT_EQ(host.paramsSeen.size(), 6u);
    EXPECT_EQ(host.paramsSeen[1], expected[1]);
    EXPECT_EQ(driver->Formula().ParameterText(), "(2,12)");
    EXPECT_EQ(driver->GetBestResult(kCriterionId)->id, 5);
    EXPECT_EQ(driver->GetBestResult(kCriterionTradeCount)->id, 0); // equal counts: the first stays
    // Ids compare in ascending order; 9 is beyond the six results, and the call must still return
    // an answer.
    EXPECT_EQ(driver->CompareResults(1, 2, kCriterionId), -1);
    EXPECT_EQ(driver->CompareResults(9, 2, kCriterionId), 1);
}

TEST_F(ExchDriverRunTest, ANewRunStartsFromTheNotificationOfTheLastOne) {
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1000)), {1});
    int finished = 0;
    recorder.onNotify = [&](const systest_testing::Notification& n) {
        // The counter rises with every finish, but only the first one starts a new run; otherwise
        // the test would restart without end.
        if (n.code == kExchNotifyFinished && ++finished == 1) {
            EXPECT_EQ(driver->Start(), 0);
        }
    };
    Run();
    // Run() may return before the second run is over, so the test dispatches messages itself until
    // the second finish arrives.
    while (finished < 2) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        // The inner loop may just have dispatched the last finish. Waiting then would block for
        // good, as no further message need come.
        if (finished < 2)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    }
    // The second run replaces the results of the first; it does not add to them.
    EXPECT_EQ(driver->ResultCount(), 1);
}

TEST_F(ExchDriverRunTest, DestroyingARunningDriverStopsAndJoinsItsWorker) {
    for (int i = 0; i < 20; ++i)
        host.Add(0x1101, "600000", FlatCloses(200, 1000));
    TExchModel model;
    // The model is filled by hand because the test calls Start() directly. The entries point into
    // the host's instruments, which therefore have to outlive the run.
    for (auto& one : host.instruments)
        model.stocks.Add(&one->info);
    driver->SetParam(model);
    ASSERT_EQ(driver->Start(), 0);
    driver.reset();
    // No messages are dispatched after the start, so an empty log is as valid as an end of either
    // kind. The point is that reset() returns at all.
    EXPECT_TRUE(recorder.log.empty() || recorder.log.back().code == kExchNotifyFailed ||
                recorder.log.back().code == kExchNotifyFinished);
}

TEST_F(ExchDriverRunTest, WholeMarketHoldsAtMostTheLimit) {
    TExchModel model;
    model.maxHeldStocks = 1;
    driver->SetParam(model);
    sell.closeAfterPeriods = 5;
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1000)), {1});
    MemoryExchHost::SignalAt(host.Add(0x1101, "600001", FlatCloses(15, 1000)), {2});
    Run(true);
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    // The first is bought and closed after its 5 periods; the second's signal is not executed.
    ASSERT_EQ(Deals(0).size(), 2u);
    // Bought on bar 1, the position has counted five periods on bar 6.
    EXPECT_EQ(Deals(0)[1].substr(0, 4), "1 6 ");
    EXPECT_TRUE(Deals(1).empty());
    // Signals are counted before the walk places orders, so one refused by the holding limit still
    // counts.
    EXPECT_EQ(Flow(1)->signalCount, 1);
}

TEST_F(ExchDriverRunTest, WholeMarketBuysPerBarAndSharesTheCash) {
    TExchModel model;
    model.buyAllSignalled = 0;
    model.maxStocksPerBuy = 1;
    driver->SetParam(model);
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1234)), {1});
    MemoryExchHost::SignalAt(host.Add(0x1101, "600001", FlatCloses(15, 1000)), {1});
    Run(true);
    // One buy per bar: the first instrument, with all the money split by min(1, 2) = 1.
    ASSERT_EQ(Deals(0).size(), 2u);
    // The usable money of 99650 buys 8075 shares at 12.34, rounded down to lots of 100: 8000.
    EXPECT_EQ(Deals(0)[0], "100 1 12.34 8000 0.00 3");
    EXPECT_TRUE(Deals(1).empty());

    model.buyAllSignalled = 1;
    model.maxStocksPerBuy = 10;
    driver->SetParam(model);
    Run(true);
    // Split by min(10, 2) = 2: 99650 / 12.34 = 8075 halves to 4037, so 4000; the second buys with
    // what is left: (100000 - 4000 x 12.34 x 1.0035) x 0.9965 = 50290.6 at 10.00 a share.
    ASSERT_EQ(Deals(0).size(), 2u);
    EXPECT_EQ(Deals(0)[0].substr(0, 16), "100 1 12.34 4000");
    ASSERT_EQ(Deals(1).size(), 2u);
    // 50290.6 buys 5029 shares at 10.00; halved, that is 2514.5, so 2500 in whole lots.
    EXPECT_EQ(Deals(1)[0].substr(0, 16), "100 1 10.00 2500");
}

TEST_F(ExchDriverRunTest, WholeMarketForcedClosesUseEachInstrumentsOwnUnit) {
    host.units[0x1201] = 1000;
    // Twenty periods exceed the bars left after either buy, so both positions are still open at
    // the end of the data and have to be closed by force.
    sell.closeAfterPeriods = 20;
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1000)), {10});
    MemoryExchHost::SignalAt(host.Add(0x1201, "000001", FlatCloses(8, 5000)), {5});
    Run(true);
    ASSERT_EQ(Deals(1).size(), 2u);
    // With the unit of 1000 a raw 5000 is 5.00. The series has 8 bars, so its last is bar 7
    // although the other instrument runs to bar 14.
    EXPECT_EQ(Deals(1)[1].substr(0, 9), "8 7 5.00 "); // its own last bar, in its own unit
    ASSERT_EQ(Deals(0).size(), 2u);
    EXPECT_EQ(Deals(0)[1].substr(0, 10), "8 14 10.00");
    EXPECT_EQ(host.priceUnitRequests, 2);
}

TEST_F(ExchDriverRunTest, WholeMarketResetsTheCashForEachCombination) {
    ChooseTwoParameters();
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1234)), {1});
    Run(true);
    ASSERT_EQ(driver->ResultCount(), 6);
    // A round trip costs 691.04 in fees. Were the cash carried over, two of them would leave
    // 98617.92 and the third combination could buy only 7900, so equal volumes prove the reset.
    // The unary plus hands EXPECT_EQ a value instead of a reference to the field.
    for (int id = 0; id < 6; ++id)
        EXPECT_EQ(+driver->GetResult(id)->dealFlows.At(0)->DealAt(0)->volume, 8000) << id;
}

TEST_F(ExchDriverRunTest, ResultListShowsOneRowPerRunWithItsParameters) {
    ChooseTwoParameters();
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1234)), {1});
    CListCtrl list;
    platform::testing::NotifyParent parent;
    parent.Create();
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200),
                            CWnd::FromHandle(parent.hwnd), 1));
    // Without a list there is nothing to set up, and the call reports 0.
    EXPECT_EQ(driver->SetupResultList(nullptr, nullptr), 0);
    ASSERT_EQ(driver->SetupResultList(&list, nullptr), 1);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 6);
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    EXPECT_EQ(list.GetColumnWidth(5), 60);
    Run();
    ASSERT_EQ(driver->FillResultList(&list), 1);
    ASSERT_EQ(list.GetItemCount(), 6);
    // Rows stand in the order of the ids: row 1 shows the second combination, and the item data of
    // row 5 is id 5.
    EXPECT_EQ(list.GetItemText(1, 0), "(1,15)");
    EXPECT_EQ(list.GetItemText(1, 4), "1次");
    EXPECT_EQ(list.GetItemData(5), 5u);
    // The parent was declared after the list, so its destructor runs first; the list's window is
    // closed here while the parent still exists.
    list.DestroyWindow();
}

TEST_F(ExchDriverRunTest, ParameterSnapshotsAndRunValuesGoBackIntoTheFormula) {
    ChooseTwoParameters();
    // This keeps the values (2,12) for the later WriteParams, which must bring them back after a
    // result has overwritten the formula's.
    ASSERT_EQ(driver->ReadParams(nullptr), 1);
    MemoryExchHost::SignalAt(host.Add(0x1101, "600000", FlatCloses(15, 1000)), {1});
    Run();
    ASSERT_EQ(driver->ApplyResultParams(driver->GetResult(5)), 1);
    EXPECT_EQ(driver->Formula().ParameterText(), "(3,15)");
    ASSERT_EQ(driver->WriteParams(nullptr), 1);
    EXPECT_EQ(driver->Formula().ParameterText(), "(2,12)");
    TExchCaclResult shorter;
    // One value cannot fill a formula of two parameters, so the result is refused.
    shorter.SetValueCount(1);
    EXPECT_EQ(driver->ApplyResultParams(&shorter), 0);
    EXPECT_EQ(driver->ApplyResultParams(nullptr), 0);
}

} // namespace

TEST(ExchDriverPicturesTest, TheResultPicturesComeFromTheShippedStrip) {
    // Binary mode keeps line-end translation from changing the bytes of the bitmap.
    std::ifstream shipped(LMR_RUNTIME_DIR "/res/7121.bmp", std::ios::binary);
    ASSERT_TRUE(shipped.good());
    // The copy has to be in place before the driver is built and asked for its pictures.
    platform::testing::WriteTestFile("res/7121.bmp", std::string((std::istreambuf_iterator<char>(shipped)),
                                                                 std::istreambuf_iterator<char>()));
    MemoryExchHost host;
    CExchCalcMain pictured(host, nullptr);
    ASSERT_NE(nullptr, pictured.GetResultImages());
    EXPECT_EQ(4, pictured.GetResultImages()->GetImageCount());
    // A result list given no pictures of its own shows the calculation's.
    CListCtrl list;
    platform::testing::NotifyParent parent;
    parent.Create();
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200),
                            CWnd::FromHandle(parent.hwnd), 1));
    ASSERT_EQ(pictured.SetupResultList(&list, nullptr), 1);
    ASSERT_NE(nullptr, list.GetImageList(LVSIL_SMALL));
    // Equal handles show that the list uses the driver's own image list and not a copy. The
    // handles are compared because GetImageList may return a temporary wrapper object.
    EXPECT_EQ(pictured.GetResultImages()->m_hImageList, list.GetImageList(LVSIL_SMALL)->m_hImageList);
    list.DestroyWindow();
}
