// The data and login runners as the system menu reaches them.
#include "lmr/runners/data_runners.h"

#include "lmr/account/dlg_login.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/web_login_state.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/dlg_finance_data.h"
#include "lmr/tools/data/user_tech_distribute.h"
#include "lmr/views/shared_ex_rights_dialog.h"

#include "common/config/comm_data_manager.h"
#include "common/config/fake_comm_library.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

using platform::ModalKind;

class DataRunnersTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDataRunners(runners); }
    void TearDown() override {
        runners.Clear();
        GetWebLoginState() = WebLoginState();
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

// With no account service configured, start-up goes on without signing in; turning the login
// command down later leaves the program running.
TEST_F(DataRunnersTest, ALoginCancelledAfterAStartWithoutAccountKeepsTheProgramRunning) {
    std::filesystem::remove(
        platform::NativePath(platform::testing::InProgramFolder("Setting\\UserSeting\\urlconfig.ini")));
    CPropertyPageLogin startUp(CPropertyPageLogin::kModeStartUp);
    ASSERT_EQ(CPropertyPageLogin::kContinueWithoutAccount, startUp.DoModal());
    platform::testing::ModalAnswers answers;
    answers.Return(ModalKind::Dialog, IDCANCEL, CPropertyPageLogin::kTemplateId);
    EXPECT_EQ(CommandResult::Cancelled, Run(kUserLoginCommand));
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
        {kLoginAgainCommand, ModalKind::Dialog, CDlgLogin::kTemplateId},
    };
    for (const auto& c : cases) {
        platform::testing::ModalAnswers answers;
        answers.Return(c.kind, IDCANCEL, c.templateId);
        EXPECT_EQ(CommandResult::Taken, Run(c.id)) << c.id;
        EXPECT_EQ(0u, answers.Pending()) << c.id;
        EXPECT_TRUE(answers.Unanswered().empty()) << c.id;
    }
}

// "财务/除权数据" chooses the instrument from the list of exchange stocks in a dialog of its own.
TEST_F(DataRunnersTest, FinanceDataChoosesTheInstrumentFromTheStockList) {
    platform::testing::ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, CDlgFinanceData::kStockList)));
        },
        IDCANCEL, CDlgFinanceData::kTemplateId);
    EXPECT_EQ(CommandResult::Taken, Run(kFinanceDataCommand));
    EXPECT_TRUE(answers.Unanswered().empty());
}

// "高级复权" shows the events of one instrument in one window that stays open beside the pages:
// asked again, the same window comes up, with no dialog of its own in between.
TEST_F(DataRunnersTest, AdvancedAdjustmentIsOneWindowShownAgainWithoutTheStockList) {
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(CommandResult::Taken, Run(kAdvancedAdjustCommand));
    CWnd* shown = SharedExRightsDialog().get();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(::IsWindow(shown->m_hWnd));
    EXPECT_TRUE(shown->IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(shown->m_hWnd, CDlgFinanceData::kStockList)));
    CString caption;
    shown->GetWindowText(caption);
    EXPECT_STREQ(caption, "高级复权");

    shown->ShowWindow(SW_HIDE);
    EXPECT_EQ(CommandResult::Taken, Run(kAdvancedAdjustCommand));
    EXPECT_EQ(SharedExRightsDialog().get(), shown) << "the window made first";
    EXPECT_TRUE(shown->IsWindowVisible());
    EXPECT_TRUE(answers.Requests().empty()) << "nothing modal";
    SharedExRightsDialog().reset();
}

class ReinitialiseDataTest : public main_menu_testing::MainMenuTest<> {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // The initialisation connects through the communication library, as in the program.
        std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
        RegisterDataRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        MainMenuTest::TearDown();
        platform::BringStatesToRest();
    }
    CommandRunnerSet runners;
};

// Each re-initialisation drops the received intraday files, replaces the frame's initialising
// connection and starts the frame over as after a login.
TEST_F(ReinitialiseDataTest, EachTimeTheTemporaryDataGoAndANewInitialisationStarts) {
    const std::filesystem::path received =
        platform::NativePath((GetUserPath(18, 0) + "4352.fen").GetString());
    const UINT message = messages::GetMainWindowMessage();
    HWND before = nullptr;
    for (int round = 0; round < 2; ++round) {
        std::filesystem::create_directories(received.parent_path());
        std::ofstream(received) << "trend";
        frame->seen.clear();
        EXPECT_EQ(frame->RunMenuCommand(kReinitDataCommand, {CommandSource::Kind::Menu, nullptr}),
                  CommandResult::Taken);
        platform::testing::RunUntilIdle();
        EXPECT_FALSE(std::filesystem::exists(received)) << round;
        ASSERT_NE(frame->GetDataInitDialog(), nullptr) << round;
        const HWND now = frame->GetDataInitDialog()->m_hWnd;
        EXPECT_TRUE(::IsWindow(now)) << round;
        EXPECT_FALSE(before != nullptr && ::IsWindow(before)) << "the earlier one is gone";
        before = now;
        const bool restarted = std::any_of(frame->seen.begin(), frame->seen.end(), [&](const auto& seen) {
            return seen.message == message && seen.wParam == message + main_offset::AfterLogin;
        });
        EXPECT_TRUE(restarted) << round;
    }
}

class CommSettingsTest : public main_menu_testing::MainMenuTest<> {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        RegisterDataRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        GetCommDataManager().RemoveAllChannels();
        MainMenuTest::TearDown();
    }
    CommandRunnerSet runners;
};

// "通讯设置...": the settings confirmed for the same site change nothing else; without a main
// connection the settings do not come at all.
TEST_F(CommSettingsTest, ConfirmedSettingsOfTheSameSiteNeitherReconnectNorAskForALogin) {
    platform::testing::ModalAnswers answers;
    EXPECT_EQ(frame->RunMenuCommand(kCommSettingsCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_TRUE(answers.Requests().empty());
    FakeCommLibrary comm;
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    GetCommDataManager().AddChannels(main->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    comm.TakeCalls();
    frame->commands.clear();
    EXPECT_EQ(frame->RunMenuCommand(kCommSettingsCommand, {CommandSource::Kind::Menu, nullptr}),
              CommandResult::Taken);
    EXPECT_NE(comm.TakeCalls().find("ZovSetCommOptions"), std::string::npos) << "the settings were shown";
    EXPECT_TRUE(answers.Requests().empty()) << "no login";
    EXPECT_TRUE(frame->commands.empty()) << "no reconnection";
}

using IndicatorDistributionTest = CommSettingsTest;

// The system menu's "用户指标分配..." opens the assignment dialog through the frame's routing.
TEST_F(IndicatorDistributionTest, TheSystemMenuItemOpensTheAssignmentDialog) {
    CMenu* system = Bar()->GetSubMenu(0);
    ASSERT_NE(system, nullptr);
    bool listed = false;
    main_menu_testing::VisitCommands(system, [&](CMenu* popup, int position, UINT id) {
        listed = listed || (id == kIndicatorDistributionCommand &&
                            main_menu_testing::CaptionOf(popup, position) == "用户指标分配...");
    });
    EXPECT_TRUE(listed);
    platform::testing::ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            CString caption;
            CWnd::FromHandle(dialog)->GetWindowText(caption);
            EXPECT_STREQ(caption, "用户指标分配(仅当日有效)");
        },
        IDCANCEL, CUserTechDistribute::kTemplateId);
    main->SendMessage(WM_COMMAND, kIndicatorDistributionCommand, 0);
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(0u, answers.Pending());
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
