// The coin ledger as the program meets it: the account service's ledger records reach the main
// window as "ZOV Comm Data" 1035, and with the program's runners in place they fill one window.
#include "lmr/runners/account_runners.h"

#include "lmr/account/dlg_bk_zixun_info.h"
#include "lmr/account/jib_bi_detail.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/coin_ledger_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

namespace {

using namespace coin_ledger_testing;

class AccountRunnersTest
    : public frame_testing::PageFrameTest<CMainFrame, main_frame_testing::LoggingPageFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        main->MDIActivate(frame);
        RegisterAccountRunners(runners);
    }
    void TearDown() override {
        if (CJibBiDetail* ledger = OpenCoinLedger())
            ledger->DestroyWindow();
        runners.Clear();
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    LRESULT Send(const std::vector<BYTE>& record) {
        return main->SendMessage(messages::CommDataMessage(), CMainFrame::kCoinRecordCode,
                                 reinterpret_cast<LPARAM>(record.data()));
    }
    // The coin records the page heard.
    size_t PageHeard() const {
        size_t heard = 0;
        for (const auto& seen : frame->seen)
            heard +=
                seen.message == messages::CommDataMessage() && seen.wParam == CMainFrame::kCoinRecordCode;
        return heard;
    }
    CommandRunnerSet runners;
};

TEST_F(AccountRunnersTest, TwoLedgerRecordsFillOneWindowUnderTheMainWindow) {
    EXPECT_EQ(Send(LedgerRecord("8001", {kMonthly, kLevel2})), 1);
    EXPECT_EQ(Send(LedgerRecord("8001", {kLevel2})), 1);
    platform::testing::RunUntilIdle();
    CJibBiDetail* ledger = OpenCoinLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->GetParent(), main);
    CString title;
    ledger->GetWindowText(title);
    EXPECT_STREQ(title, "账号 \"8001\" 金币消费明细");
    ASSERT_EQ(ledger->List().GetItemCount(), 3);
    EXPECT_EQ(ledger->List().GetCellText(2, CJibBiDetail::kItemName), "深度行情");
    EXPECT_EQ(PageHeard(), 0u) << "the page hears nothing of it";
}

TEST_F(AccountRunnersTest, WithoutTheRunnersTheLedgerIsThePagesAsBefore) {
    runners.Clear();
    EXPECT_EQ(Send(LedgerRecord("8001", {kMonthly})), 7);
    EXPECT_EQ(OpenCoinLedger(), nullptr);
    EXPECT_EQ(PageHeard(), 1u);
}

TEST_F(AccountRunnersTest, TheSystemMenusReservationOpensTheInformationDialogInReservationMode) {
    platform::testing::ModalAnswers answers;
    CString title;
    answers.Act(
        platform::ModalKind::Dialog, [&](HWND dialog) { CWnd::FromHandle(dialog)->GetWindowText(title); },
        IDCANCEL, CDlgBKZiXunInfo::kTemplateId);
    main->SendMessage(WM_COMMAND, kAccountInfoCommand, 0);
    EXPECT_EQ("预约功能申请", title);
}

} // namespace
