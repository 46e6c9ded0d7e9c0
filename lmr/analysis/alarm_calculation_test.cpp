#include "lmr/analysis/alarm_calculation.h"

#include "common/formula/formula_definition.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/formula_tables_fixture.h"
#include "lmr/analysis/selection_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using analysis_testing::CloseLineFormulas;

// Instrument k closes at k on its one bar.
class AlarmBars : public SelectionBarProvider {
public:
    bool LoadBars(const StockUserInfo& stock, int, LONG, std::vector<StockDay>& bars) override {
        ++loads;
        StockDay day{};
        day.date = 20260302;
        day.close = stock.code.code[5] - '0';
        bars.push_back(day);
        return true;
    }
    int loads = 0;
};

// Time that moves only when the calculation sleeps; onSleep may stop the run.
class StepClock : public AlarmClock {
public:
    DWORD Now() override { return now; }
    void Sleep(DWORD ms) override {
        sleeps.push_back(ms);
        now += ms;
        if (onSleep)
            onSleep();
    }
    DWORD now = 1000;
    std::vector<DWORD> sleeps;
    std::function<void()> onSleep;
};

class HitLog : public AlarmHitReceiver {
public:
    void OnAlarmHit(const AlarmHit& hit) override {
        hits.push_back({hit.alarmIndex, hit.stock});
        descriptions.push_back(hit.description);
    }
    std::vector<std::pair<int, const StockUserInfo*>> hits;
    std::vector<CString> descriptions;
};

class AlarmCalculationTest : public analysis_testing::FormulaTablesTest {
protected:
    void SetUp() override {
        FormulaTablesTest::SetUp();
        formulas = std::make_unique<CloseLineFormulas>();
        analysis_testing::SetCloseAboveFourAlarm(condition, request);
    }
    void TearDown() override {
        formulas.reset();
        FormulaTablesTest::TearDown();
    }
    StockUserInfo* Stock(int close) {
        auto stock = std::make_unique<StockUserInfo>();
        std::memcpy(stock->code.code, "60000", 5);
        stock->code.code[5] = static_cast<char>('0' + close);
        m_stocks.push_back(std::move(stock));
        return m_stocks.back().get();
    }

    std::unique_ptr<CloseLineFormulas> formulas;
    SingleSelCondition condition;
    StockPickRequest request;
    AlarmBars bars;
    StepClock clock;
    HitLog log;
    std::vector<std::unique_ptr<StockUserInfo>> m_stocks;
};

TEST_F(AlarmCalculationTest, PassesHitInOrderAndSleepTheRestOfThePeriod) {
    AlarmCalcData alarm;
    alarm.request = &request;
    alarm.instruments = {Stock(5), Stock(3), Stock(7)};
    alarm.active = 1;
    alarm.period = 5;
    AlarmCalcData off;
    off.request = &request;
    off.instruments = {Stock(9)};
    AlarmCalculation calc({&alarm, &off}, bars, *formulas, log, clock);
    // Stop at the first sleep after the second pass: the wait for the third.
    clock.onSleep = [&] {
        if (alarm.passCount == 2)
            calc.Stop();
    };
    calc.Start();
    calc.Wait();
    EXPECT_EQ(alarm.passCount, 2);
    EXPECT_EQ(off.passCount, 0);
    EXPECT_EQ(alarm.firstEntry, 0);
    EXPECT_EQ(alarm.endEntry, 3);
    EXPECT_EQ(off.firstEntry, 3);
    EXPECT_EQ(off.endEntry, 4);
    const std::vector<std::pair<int, const StockUserInfo*>> pass = {{0, m_stocks[0].get()},
                                                                    {0, m_stocks[2].get()}};
    ASSERT_EQ(log.hits.size(), 4u);
    EXPECT_EQ(std::vector(log.hits.begin(), log.hits.begin() + 2), pass);
    EXPECT_EQ(std::vector(log.hits.begin() + 2, log.hits.end()), pass);
    EXPECT_EQ(log.descriptions[0], CString("[]技术指标:CLOSES指标线X大于4")) << "the condition that held";
    // Three instruments: steps of 50 ms; the pass took 150 ms of its 5 s, the rest is slept.
    DWORD firstPass = 0;
    size_t i = 0;
    for (; i < clock.sleeps.size() && firstPass < 5000; ++i)
        firstPass += clock.sleeps[i];
    EXPECT_EQ(firstPass, 5000u);
    EXPECT_EQ(clock.sleeps[0], 50u);
    EXPECT_EQ(bars.loads, 6) << "the inactive alarm is never evaluated, and no third pass starts";
    EXPECT_EQ(clock.sleeps.size(), i + 3 + 1) << "the second pass's three steps, then one slice of the wait";
}

TEST_F(AlarmCalculationTest, StepsFollowTheInstrumentCountWithinBounds) {
    AlarmCalcData alarm;
    alarm.request = &request;
    for (int i = 0; i < 700; ++i)
        alarm.instruments.push_back(Stock(1));
    alarm.active = 1;
    AlarmCalculation calc({&alarm}, bars, *formulas, log, clock);
    DWORD slept = 0;
    clock.onSleep = [&] {
        slept += clock.sleeps.back();
        if (bars.loads == 2)
            calc.Stop();
    };
    calc.RunAlarmCalculation();
    EXPECT_EQ(slept, 500u + 50u) << "500 ms after the first instrument, stopped within the next slice";
    EXPECT_TRUE(log.hits.empty());
}

// The library's alarm requests carry only the alarm bit: the formula condition runs when there is
// one, else the combined condition.
TEST_F(AlarmCalculationTest, AnAlarmRequestRunsItsFormulaConditionElseItsCombinedOne) {
    UnionSelCondition combined;
    auto* group = new UnionSelConditionSub;
    group->byte1 = 1;
    auto* member = new SingleSelCondition;
    member->CopyFrom(&condition);
    member->compare.operand1 = "6";
    group->conditions.Add(member);
    combined.subs.Add(group);
    struct Case {
        const char* what;
        SingleSelCondition* single;
        UnionSelCondition* combined;
        std::vector<int> picked; // the closes of the instruments hit
    };
    const Case cases[] = {
        {"formula condition", &condition, nullptr, {5, 7}},
        {"both: the formula condition", &condition, &combined, {5, 7}},
        {"combined condition", nullptr, &combined, {7}},
        {"none", nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        StockPickRequest alarmRequest;
        alarmRequest.options = PickByAlarm;
        alarmRequest.single = c.single;
        alarmRequest.combined = c.combined;
        AlarmCalcData alarm;
        alarm.request = &alarmRequest;
        alarm.instruments = {Stock(5), Stock(3), Stock(7)};
        alarm.active = 1;
        HitLog hits;
        AlarmCalculation calc({&alarm}, bars, *formulas, hits, clock);
        clock.onSleep = [&] {
            if (alarm.passCount == 1)
                calc.Stop();
        };
        calc.RunAlarmCalculation();
        std::vector<int> picked;
        for (const auto& hit : hits.hits)
            picked.push_back(hit.second->code.code[5] - '0');
        EXPECT_EQ(picked, c.picked) << c.what;
        if (!picked.empty()) {
            EXPECT_FALSE(hits.descriptions[0].IsEmpty()) << c.what;
        }
    }
}

} // namespace
