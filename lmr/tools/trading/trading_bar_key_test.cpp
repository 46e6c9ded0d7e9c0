// The title bar's F12 entry: it hides a shown trading bar; it shows a hidden one, offers the login
// to a user not logged in to trading and tells the trading program its bar is visible again.
#include "lmr/tools/trading/trading_bar_key.h"
#include "lmr/tools/trading/trading_bar_test_support.h"

#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace trading_testing;
using platform::testing::ModalAnswers;

namespace {

TEST_F(TradingBarTest, F12ShowsTheHiddenBarOffersTheLoginAndTellsTheProgramThenHidesIt) {
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    main->ShowControlBar(bar, FALSE, FALSE);
    auto* page = new RecordingPageFrame;
    ASSERT_TRUE(page->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 600, 400), main));
    main->MDIActivate(page);
    const auto logins = [&] {
        return std::count(page->commands.begin(), page->commands.end(), kUserLoginCommand);
    };

    WriteProgramFile(kConfigFile, "[ServerInfo0]\r\nMobile=\r\nNickName=\r\n");
    {
        ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDYES);
        ToggleTradingBarByKey();
        EXPECT_TRUE(bar->IsWindowVisible());
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, "您还未登录账号,是否先行登录");
        EXPECT_EQ(logins(), 1) << "the login goes to the active page frame";
        EXPECT_EQ(trading->commands, std::vector<UINT>{2035});

        ToggleTradingBarByKey();
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_EQ(answers.Requests().size(), 1u) << "hiding asks nothing";
        EXPECT_EQ(trading->commands, std::vector<UINT>{2035});
    }
    WriteProgramFile(kConfigFile, "[ServerInfo0]\r\nNickName=小王\r\n");
    ModalAnswers answers;
    ToggleTradingBarByKey();
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(answers.Requests().empty()) << "a logged-in user is not asked";
    EXPECT_EQ(logins(), 1);
    EXPECT_EQ(trading->commands, (std::vector<UINT>{2035, 2035}));
}

TEST_F(TradingBarTest, F12MakesTheBarTheFirstTimeAndAUserWhoSaysNoStillSeesIt) {
    EXPECT_EQ(FindTradingBar(), nullptr);
    ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDNO);
    ToggleTradingBarByKey();
    CDlgToolBarInfoXiaDan* bar = FindTradingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(answers.Requests().size(), 1u);
}

} // namespace
