// The data and login runners as the system menu reaches them.
#include "lmr/runners/data_runners.h"

#include "lmr/account/property_page_login.h"
#include "lmr/account/web_login_state.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/dlg_finance_data.h"
#include "lmr/tools/data/user_tech_distribute.h"

#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using platform::ModalKind;

class DataRunnersTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDataRunners(runners); }
    void TearDown() override {
        runners.Clear();
        GetWebLoginState().loggedIn = 0;
    }
    static CommandResult Run(UINT id) {
        CommandContext context;
        context.id = id;
        return RunCommandRunner(context);
    }
    CommandRunnerSet runners;
};

TEST_F(DataRunnersTest, ALoginCancelledAfterAnEarlierLoginKeepsTheProgramRunning) {
    GetWebLoginState().loggedIn = 1;
    platform::testing::ModalAnswers answers;
    answers.Return(ModalKind::Dialog, IDCANCEL, CPropertyPageLogin::kTemplateId);
    EXPECT_EQ(CommandResult::Cancelled, Run(kUserLoginCommand));
    answers.Return(ModalKind::Dialog, IDOK, CPropertyPageLogin::kTemplateId);
    EXPECT_EQ(CommandResult::Taken, Run(kUserLoginCommand));
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(DataRunnersTest, TheDataCommandsOpenTheirWindows) {
    const struct {
        UINT id;
        platform::ModalKind kind;
        UINT templateId;
    } cases[] = {
        {kDataMaintenanceCommand, ModalKind::PropertySheet, 0},
        {kIndicatorDistributionCommand, ModalKind::Dialog, CUserTechDistribute::kTemplateId},
    };
    for (const auto& c : cases) {
        platform::testing::ModalAnswers answers;
        answers.Return(c.kind, IDCANCEL, c.templateId);
        EXPECT_EQ(CommandResult::Taken, Run(c.id)) << c.id;
        EXPECT_EQ(0u, answers.Pending()) << c.id;
        EXPECT_TRUE(answers.Unanswered().empty()) << c.id;
    }
}

// "财务/除权数据" chooses the instrument from the list of exchange stocks; "高级复权" shows the
// events of the page's instrument alone.
TEST_F(DataRunnersTest, AdvancedAdjustmentShowsTheEventsWithoutTheStockList) {
    for (const auto& [id, listed] :
         {std::pair{kFinanceDataCommand, true}, std::pair{kAdvancedAdjustCommand, false}}) {
        platform::testing::ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [listed = listed, id = id](HWND dialog) {
                EXPECT_EQ(::IsWindowVisible(::GetDlgItem(dialog, CDlgFinanceData::kStockList)) != FALSE,
                          listed)
                    << id;
            },
            IDCANCEL, CDlgFinanceData::kTemplateId);
        EXPECT_EQ(CommandResult::Taken, Run(id)) << id;
        EXPECT_TRUE(answers.Unanswered().empty()) << id;
    }
}

using DataRunnersDeathTest = DataRunnersTest;

TEST_F(DataRunnersDeathTest, ALoginCancelledBeforeAnyLoginEndsThisProcessAlone) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            platform::testing::ModalAnswers answers;
            answers.Return(ModalKind::Dialog, IDCANCEL, CPropertyPageLogin::kTemplateId);
            Run(kUserLoginCommand);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
