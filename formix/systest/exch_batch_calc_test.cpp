/*
 * Tests the batch driver with a real worker thread, an in-memory host and a recorder window that
 * passes notifications back to OnCalcNotify. Each test starts a batch and pumps messages in
 * RunUntil until it is finished or stopped. The tests then check the notification log and the
 * stored runs.
 */
#include "formix/systest/exch_batch_calc.h"

#include "formix/systest/exch_test_support.h"

namespace {

using systest_testing::MemoryExchHost;
using systest_testing::NotifyRecorder;

class ExchBatchTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // SetParam and the runs write to these engine values outside the fixture, so they are
        // reset before and after each test.
        ExchValues() = ExchEngineValues();
        first.SetName("FIRST");
        first.kind = FormulaKindSystem;
        first.AddParam("N", tradetest_testing::FormulaParameter(2, 1, 10, 1));
        second.SetName("SECOND");
        second.kind = FormulaKindSystem;
        MemoryExchHost::SignalAt(host.Add(0x1101, "600000", std::vector<LONG>(15, 1000)), {1});
        MemoryExchHost::SignalAt(host.Add(0x1101, "600001", std::vector<LONG>(15, 1200)), {2});
        batch = std::make_unique<CExchBatchCalc>(host, "");
        batch->Notifier().window = recorder.hwnd;
        batch->Notifier().message = NotifyRecorder::kMessage;
        TExchBuy buy;
        // A barCount below 1 would end the run with kExchEndNoDays.
        buy.barCount = 30;
        // The text begins with a digit, so the worker reads it as the constant 0.5 and not as a
        // line name.
        buy.compare.operand1 = "0.5";
        batch->SetParam(buy);
        batch->selectedFormulas.Add(&first);
        batch->selectedFormulas.Add(&second);
        batch->batchStocks.Add(&host.instruments[0]->info);
        batch->extraStock = &host.instruments[1]->info;
        recorder.onNotify = [this](const systest_testing::Notification& n) {
            batch->OnCalcNotify(n.code, n.value);
        };
    }
    void TearDown() override {
        // The driver goes first: its destructor stops the worker while the host, recorder and
        // formulas still exist.
        batch.reset();
        ExchValues() = ExchEngineValues();
    }
    bool Has(WPARAM code) const {
        for (const auto& n : recorder.log) {
            if (n.code == code)
                return true;
        }
        return false;
    }
    // The worker's notifications are sent messages, delivered while this thread is inside
    // PeekMessage.
    void RunUntil(WPARAM a, WPARAM b) {
        while (!Has(a) && !Has(b)) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            // The awaited code may have arrived during the pumping above. Without this second
            // check the endless wait could begin with no message left to end it.
            if (!Has(a) && !Has(b))
                MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        }
    }

    MemoryExchHost host;
    NotifyRecorder recorder;
    CExpression first;
    CExpression second;
    std::unique_ptr<CExchBatchCalc> batch;
};

TEST_F(ExchBatchTest, EachFormulaKeepsItsBestRun) {
    batch->StartBatch();
    RunUntil(kExchNotifyBatchFinished, kExchNotifyBatchStopped);
    EXPECT_EQ(recorder.log.front().code, kExchNotifyBatchStarted);
    EXPECT_EQ(recorder.log.back().code, kExchNotifyBatchFinished);
    // The first formula narrows its parameter to 1..7: seven runs, the best by id is the last.
    const TExchCaclResult* best = batch->BestResultOf("FIRST");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->id, 6);
    // Ids count from 0, so the seventh run has id 6 and the value 7.
    EXPECT_EQ(best->ValuesText(), "(7)");
    EXPECT_EQ(best->dealFlows.Count(), 2); // the batch's instrument and the extra one
    const TExchCaclResult* other = batch->BestResultOf("SECOND");
    ASSERT_NE(other, nullptr);
    // SECOND has no parameters, so it is run once and its result gets id 0.
    EXPECT_EQ(other->id, 0);
    // OnCalcNotify clears the driver's results after copying the best one, which stays readable.
    EXPECT_EQ(batch->ResultCount(), 0);
}

TEST_F(ExchBatchTest, ASecondBatchReplacesTheStoredRuns) {
    batch->StartBatch();
    RunUntil(kExchNotifyBatchFinished, kExchNotifyBatchStopped);
    ASSERT_EQ(batch->BestResultOf("FIRST")->dealFlows.Count(), 2);
    // Otherwise RunUntil would find the first batch's end in the log and return at once.
    recorder.log.clear();
    batch->extraStock = nullptr;
    batch->criterion = kCriterionTradeCount;
    batch->StartBatch();
    RunUntil(kExchNotifyBatchFinished, kExchNotifyBatchStopped);
    const TExchCaclResult* best = batch->BestResultOf("FIRST");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->dealFlows.Count(), 1) << "the second batch's run, on its one instrument";
    // Every run trades once: the first of equal trade counts is kept.
    EXPECT_EQ(best->id, 0);
}

// The stop is asked inside a notification, so StopBatch returns without waiting for the worker.
// When the stopped run ends, RunNext finds the batch state 0 and sends kExchNotifyBatchStopped, so
// SECOND is not started.
TEST_F(ExchBatchTest, AStopEndsTheBatch) {
    recorder.onNotify = [this](const systest_testing::Notification& n) {
        if (n.code == kExchNotifyProgress)
            batch->StopBatch();
        batch->OnCalcNotify(n.code, n.value);
    };
    batch->StartBatch();
    RunUntil(kExchNotifyBatchFinished, kExchNotifyBatchStopped);
    EXPECT_TRUE(Has(kExchNotifyBatchStopped));
    EXPECT_FALSE(Has(kExchNotifyBatchFinished));
    EXPECT_EQ(batch->BestResultOf("FIRST"), nullptr);
    EXPECT_EQ(batch->BestResultOf("SECOND"), nullptr);
}

} // namespace
