// Alarms end to end: the manager starts them, a window playing the program runs its alarm
// calculation over bars held in memory and hands every hit back, as the program does.
#include "formix/alarm/alarm_test_support.h"
#include "formix/alarm/dlg_alarm_man.h"

#include "common/formula/alarm_records.h"
#include "lmr/analysis/alarm_calculation.h"
#include "lmr/analysis/formula_tables_fixture.h"
#include "lmr/analysis/selection_test_support.h"

#include <atomic>
#include <thread>

namespace {

using alarm_testing::AlarmHostWindow;
using alarm_testing::Press;
using platform::testing::RunUntilIdle;

// Time that moves only when the calculation waits; the calculation stops after its first pass.
class OnePassClock : public AlarmClock {
public:
    DWORD Now() override { return now; }
    void Sleep(DWORD ms) override {
        now += ms;
        if (calculation && first && first->passCount >= 1)
            calculation->Stop();
    }
    DWORD now = 0;
    AlarmCalculation* calculation = nullptr;
    const AlarmCalcData* first = nullptr;
};

// The program's side: each hit becomes a hit record sent to the alarm manager.
class HitForwarder : public AlarmHitReceiver {
public:
    void OnAlarmHit(const AlarmHit& hit) override {
        AlarmDisplayData record;
        record.code = hit.stock->code;
        record.description = hit.description;
        record.alarmIndex = hit.alarmIndex;
        record.link = hit.link;
        answers.push_back(::SendMessage(manager, messages::CompileDataMessage(), kAlarmNoticeHit,
                                        reinterpret_cast<LPARAM>(&record)));
    }
    HWND manager = nullptr;
    std::vector<LRESULT> answers;
};

class AlarmRoadTest : public analysis_testing::FormulaTablesTest {
protected:
    void SetUp() override {
        FormulaTablesTest::SetUp();
        stocks = analysis_testing::MemoryStocks(4);
        formulas.Add("CLOSES", "X:C;");
        host = std::make_unique<AlarmHostWindow>();
        for (const auto& stock : stocks)
            host->host.known.push_back(stock.get());
        host->host.answer = [this](WPARAM code, LPARAM argument) -> LRESULT {
            if (code == compile_code::StartAlarms)
                StartCalculation(*reinterpret_cast<std::vector<AlarmCalcData*>*>(argument));
            return 0;
        };
    }
    void TearDown() override {
        manager.reset();
        if (worker.joinable())
            worker.join();
        calculation.reset();
        host.reset();
        FormulaTablesTest::TearDown();
    }

    // The calculation runs on a thread of its own until its clock stops it; the window serving
    // messages in the meantime takes the hits.
    void StartCalculation(const std::vector<AlarmCalcData*>& set) {
        calculation = std::make_unique<AlarmCalculation>(set, bars, formulas, forwarder, clock);
        clock.calculation = calculation.get();
        clock.first = set.front();
        forwarder.manager = manager->GetSafeHwnd();
        worker = std::thread([this] {
            calculation->RunAlarmCalculation();
            done = true;
            ::PostMessage(manager->GetSafeHwnd(), WM_NULL, 0, 0);
        });
    }
    void ServeUntilDone() {
        MSG msg;
        while (!done && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        worker.join();
        RunUntilIdle();
    }

    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    analysis_testing::MemoryBars bars;
    analysis_testing::MemoryFormulas formulas;
    OnePassClock clock;
    HitForwarder forwarder;
    std::unique_ptr<AlarmCalculation> calculation;
    std::thread worker;
    std::atomic<bool> done{false};
    std::unique_ptr<AlarmHostWindow> host;
    std::unique_ptr<CDlgAlarmMan> manager;
};

// Instruments A to D last close at 5 to 8: "X above 6" holds for C and D.
TEST_F(AlarmRoadTest, HitsOfTheProgramsCalculationReachTheHitList) {
    manager = std::make_unique<CDlgAlarmMan>(host->Handle(), nullptr);
    manager->Center().ChangeDefinitions([&] {
        auto alarm = std::make_unique<CAdvancedAlarmData>();
        alarm->name = "突破";
        for (const auto& stock : stocks)
            alarm->instruments.push_back(stock.get());
        auto condition = std::make_unique<SingleSelCondition>();
        condition->formulaName = "CLOSES";
        condition->type = 1;
        condition->lineName = "X";
        condition->compare.kind = 0;
        condition->compare.operand1 = "6";
        alarm->SetFormulaCondition(condition.release());
        manager->Center().Alarms().push_back(std::move(alarm));
    });
    manager->ShowWindow(SW_SHOW);
    RunUntilIdle();

    Press(manager->GetSafeHwnd(), CDlgAlarmMan::kStartButton);
    ServeUntilDone();

    const AlarmHitList& hits = manager->Center().Hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->code, stocks[2]->code);
    EXPECT_EQ(hits[1]->code, stocks[3]->code);
    for (const auto& hit : hits) {
        EXPECT_STREQ(hit->alarmName, "突破");
        EXPECT_EQ(hit->alarmIndex, 0);
        EXPECT_NE(hit->description.Find("CLOSES"), -1) << hit->description.GetString();
    }
    EXPECT_EQ(manager->HitRows().GetItemCount(), 2);
    EXPECT_EQ(manager->Center().Alarms()[0]->hitCount, 2);
    EXPECT_EQ(forwarder.answers.size(), 2u);
    EXPECT_EQ(manager->Center().PassCaption(), "预警管理 - 共进行1次计算");

    Press(manager->GetSafeHwnd(), CDlgAlarmMan::kStartButton);
    EXPECT_FALSE(manager->Center().IsRunning());
}

} // namespace
