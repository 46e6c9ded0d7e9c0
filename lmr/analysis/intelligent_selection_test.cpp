/*
 * Runs the batch over ten instruments held in memory and reads the resulting file back, both
 * through the profile functions and as plain text. The run's thread reports its end to a real
 * window, whose procedure counts the messages; RunToEnd uses that count as its sign to finish. The
 * request, the conditions and the formulas are set up once in SetUp and read in place by the run,
 * so they must outlive it.
 */
#include "lmr/analysis/intelligent_selection.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "lmr/analysis/selection_run_fixture.h"

#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <gtest/gtest.h>

namespace {

// The picking window: counts the batch's end.
struct BatchWindow {
    // Static because the window procedure has no object to reach; the count lasts from test to
    // test, so SetUp puts it back to 0.
    static int& Ends() {
        static int ends = 0;
        return ends;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == messages::CompileDataMessage() && wParam == IntelligentBatchEnded) {
            ++Ends();
            // A message sent from another thread is handled inside GetMessage without making it
            // return. The posted WM_NULL does make it return, so a waiting loop can look at its
            // condition again.
            PostMessage(hwnd, WM_NULL, 0, 0);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

class IntelligentSelectionTest : public analysis_testing::SelectionRunTest {
protected:
    void SetUp() override {
        SelectionRunTest::SetUp();
        UseTestProgramFolder();
        OpenReportWindow("IntelligentPicker", BatchWindow::Proc);
        BatchWindow::Ends() = 0;
        HoldStocks(analysis_testing::MemoryStocks(10));
        // Last closes are 5 ... 14.
        formulas.Add("高于12", "C>12;");
        formulas.Add("低于7", "C<7;");
        formulas.Add("从不", "C<0;");
        request.options = PickBatch;
        request.combined = &batch;
        request.endDate = 20260306;
        auto* group = new UnionSelConditionSub;
        group->name = "批量选股";
        // The first name comes twice on purpose: the second run must add neither another section
        // nor the same codes again.
        for (const char* name : {"高于12", "低于7", "从不", "高于12"}) {
            auto* condition = new SingleSelCondition;
            condition->formulaName = name;
            condition->type = 2;
            condition->compare.kind = 8;
            group->conditions.Add(condition);
        }
        batch.subs.Add(group);
    }
    std::vector<std::string> Keys(const char* section) {
        char buffer[1024] = {};
        // A null key name asks for the names of all keys in the section, each ended by a zero. The
        // loop steps from one name to the next by its length plus 1.
        const DWORD length =
            GetPrivateProfileString(section, nullptr, "", buffer, sizeof buffer, IntelligentSelectPath());
        std::vector<std::string> keys;
        for (const char* key = buffer; key < buffer + length && *key; key += std::strlen(key) + 1)
            keys.push_back(key);
        return keys;
    }
    static void RunToEnd(IntelligentSelectionRun& run) {
        SelectionRunTest::RunToEnd(run, [] { return BatchWindow::Ends() != 0; });
    }

    UnionSelCondition batch;
};

TEST_F(IntelligentSelectionTest, EachConditionsPicksGetASectionAndTheWindowIsToldOnce) {
    // Leaves a section from an earlier batch in the file, to show that it does not survive.
    platform::testing::WriteTestFile("Setting\\IntelligentSelect.ini", "[旧公式]\r\n600001=\r\n");
    IntelligentSelectionRun run(request, stocks, bars, formulas, window);
    RunToEnd(run);
    // Four conditions ran, but the end is told once for the whole batch.
    EXPECT_EQ(BatchWindow::Ends(), 1);
    EXPECT_EQ(Keys("高于12"), (std::vector<std::string>{"60000I", "60000J"}));
    EXPECT_EQ(Keys("低于7"), (std::vector<std::string>{"60000A", "60000B"}));
    EXPECT_EQ(Keys("从不"), std::vector<std::string>{});
    EXPECT_EQ(Keys("旧公式"), std::vector<std::string>{}) << "the file is rewritten whole";
    const std::string text =
        platform::testing::ReadTestFile(platform::NativePath(IntelligentSelectPath().GetString()));
    // Fixes the exact form: sections in the order their formulas were first listed, CRLF line
    // ends, and a heading even for the formula that picked nothing.
    EXPECT_EQ(text, "[高于12]\r\n60000I=\r\n60000J=\r\n[低于7]\r\n60000A=\r\n60000B=\r\n[从不]\r\n");
}

TEST_F(IntelligentSelectionTest, AnEmptyBatchStillWritesTheFileAndEnds) {
    // Declared before the run, so it is destroyed after it; the run reads the conditions through
    // the request and keeps no copy.
    UnionSelCondition none;
    request.combined = &none;
    IntelligentSelectionRun run(request, stocks, bars, formulas, window);
    RunToEnd(run);
    EXPECT_EQ(BatchWindow::Ends(), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::NativePath(IntelligentSelectPath().GetString())), "");
    // Empty contents alone say little about whether a file was written, so its existence is
    // checked too.
    EXPECT_NE(GetFileAttributes(IntelligentSelectPath()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
