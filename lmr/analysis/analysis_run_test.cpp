// The run's column list made from a job, and what the requesting window hears when there is
// nothing to do.
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/formula_tables_fixture.h"

#include "common/formula/formula_definition.h"
#include "common/formula/selection_conditions.h"
#include "common/messages/registered_messages.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Stands in for the formula table with a map that the test fills. The lookup handed to
// MakeAnalysisRunJob is a static function without an object, so the map has to be static too.
class RunJobTest : public analysis_testing::FormulaTablesTest {
protected:
    // The key joins name and kind: KD of kind 1 is found under "KD#1", while kind 4 looks for
    // "KD#4" and gives null.
    static CExpression* Lookup(const CString& name, int kind) {
        auto found = Formulas().find(std::string(name) + "#" + std::to_string(kind));
        return found == Formulas().end() ? nullptr : found->second;
    }
    static std::map<std::string, CExpression*>& Formulas() {
        static std::map<std::string, CExpression*> formulas;
        return formulas;
    }
    void TearDown() override {
        // The map outlives the test, but its pointers lead to expressions on the test body's
        // stack, so they are dropped here.
        Formulas().clear();
        FormulaTablesTest::TearDown();
    }
};

TEST_F(RunJobTest, ConditionFormulasGiveOneColumnPerOutputLine) {
    CExpression indicator;
    indicator.SetName("KD");
    // T is assigned with := and gives no output line, yet it still takes statement number 1, so D
    // is statement 2 in the expected list.
    ASSERT_EQ(0, indicator.Compile("K:MA(C,3);T:=K*2;D:MA(K,3);"));
    Formulas()["KD#1"] = &indicator;

    AnalysisExtraColumn open{11585, "开盘价", nullptr, {1}, nullptr};
    AnalysisExtraColumn unknown{11590, "无此公式", nullptr, {}, nullptr};
    // The null entry must leave no trace: the expected columns go straight from 11590 to 11591.
    std::vector<AnalysisExtraColumn*> columns{&open, &unknown, nullptr};
    SingleSelCondition kd;
    kd.formulaName = "KD";
    kd.type = 1;
    SingleSelCondition again;
    again.formulaName = "KD";
    again.type = 1;
    SingleSelCondition missing;
    missing.formulaName = "NOSUCH";
    missing.type = 1;
    SingleSelCondition otherKind;
    otherKind.formulaName = "KD";
    otherKind.type = 4;
    CArray<SingleSelCondition*, SingleSelCondition*> conditions;
    for (SingleSelCondition* condition : {&kd, &missing, &otherKind, &again})
        conditions.Add(condition);
    // The two lists travel as untyped pointers, so their order counts: extra columns first,
    // conditions second.
    void* lists[2] = {&columns, &conditions};
    CalcJobParam job{};
    job.flags = kCalcJobWithProgress | kCalcJobExactExRights;
    job.beginDate = 20240101;
    job.endDate = 20240301;
    job.columnLists = lists;

    // NOSUCH and KD of kind 4 find no formula and add nothing. New ids start one past the highest
    // extra id, here 11590 + 1.
    const AnalysisRunJob run = MakeAnalysisRunJob(job, {}, Lookup);
    EXPECT_TRUE(run.exactExRights);
    EXPECT_EQ(20240101, run.beginDate);
    EXPECT_EQ(20240301, run.endDate);
    const struct {
        int id;
        const char* caption;
        int statement;
    } expected[] = {
        {11585, "开盘价", -1}, {11590, "无此公式", -1}, {11591, "KD.K", 0}, {11592, "KD.D", 2},
        // The same caption keeps its id.
        {11591, "KD.K", 0},    {11592, "KD.D", 2},
    };
    ASSERT_EQ(std::size(expected), run.columns.size());
    for (size_t i = 0; i < run.columns.size(); ++i) {
        EXPECT_EQ(expected[i].id, run.columns[i].columnId) << i;
        EXPECT_EQ(CString(expected[i].caption), run.columns[i].caption) << i;
        EXPECT_EQ(expected[i].statement, run.statements[i]) << i;
    }

    // Ids end at the last extra-column id: outputs past it get no column.
    open.columnId = 11723;
    // New ids follow the highest id, not the last one listed: KD.K gets 11723 + 1 = 11724, and
    // KD.D would need 11725 and is dropped both times. That leaves the two extra columns and KD.K
    // twice.
    const AnalysisRunJob crowded = MakeAnalysisRunJob(job, {}, Lookup);
    ASSERT_EQ(4u, crowded.columns.size());
    EXPECT_EQ(11724, crowded.columns[2].columnId);
    EXPECT_EQ(11724, crowded.columns[3].columnId) << "the second KD.K again";
}

// A window that keeps the "Compile Data" codes it is sent.
class RunListener : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage())
            codes.push_back(static_cast<int>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> codes;
};

class RunEndTest : public platform::testing::WindowTest {};

TEST_F(RunEndTest, AnEmptyListOrAStopStillEndsWithFive) {
    RunListener listener;
    ASSERT_TRUE(listener.CreateEx(0, nullptr, "run", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // A job without stocks does not even send the opening 30, only the closing 5.
    AnalysisRun empty(AnalysisRunJob{}, listener.m_hWnd);
    empty.Run();
    EXPECT_EQ(std::vector<int>{5}, listener.codes);

    listener.codes.clear();
    AnalysisRunJob job;
    // The job holds pointers into this array, so it has to outlive both runs below.
    StockUserInfo stocks[3] = {};
    job.stocks = {&stocks[0], &stocks[1], &stocks[2]};
    AnalysisRun stopped(job, listener.m_hWnd);
    // A stop that comes before Run is not lost: the opening 30 still goes out, then 5 with no 4
    // between them.
    stopped.Stop();
    stopped.Run();
    EXPECT_EQ((std::vector<int>{30, 5}), listener.codes);
    EXPECT_TRUE(stopped.Exited());

    listener.codes.clear();
    // The stop belongs to the run object and not to the job, so a new run on the same job goes
    // through all three stocks and sends one 4 for each.
    AnalysisRun whole(job, listener.m_hWnd);
    whole.Run();
    EXPECT_EQ((std::vector<int>{30, 4, 4, 4, 5}), listener.codes) << "instruments without bars still report";
    listener.DestroyWindow();
}

} // namespace
