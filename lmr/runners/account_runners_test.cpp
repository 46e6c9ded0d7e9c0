// The coin ledger as the program meets it: the account service's ledger records reach the main
// window as "ZOV Comm Data" 1035, and with the program's runners in place they fill one window.
#include "lmr/runners/account_runners.h"

#include "lmr/account/dlg_bk_zixun_info.h"
#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/account/info_service_login.h"
#include "lmr/account/jib_bi_detail.h"
#include "lmr/account/prompt_list_file.h"
#include "lmr/account/wep_dlg_srv_condition.h"
#include "lmr/account/zixun_user_grade.h"
#include "lmr/frame/dialogs/dlg_agreement.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/publish/info_modify.h"
#include "lmr/info/publish/info_publish_openers.h"
#include "lmr/info/publish/info_send.h"
#include "lmr/info/web/html_info_dlg.h"
#include "lmr/runners/demo_quotes_channel_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/loop_wait_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/messages/coin_ledger_test_support.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bourse_trend_files.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"
#include "platform/base/registry.h"
#include "platform/base/resting_state.h"
#include "platform/controls/combo_box.h"
#include "platform/testing/desktop_applications.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_account_files.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_attachment.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using views_testing::RunLoopUntil;

using namespace coin_ledger_testing;

// Runs the coin tests against a real main window with one logging page in it. The runners are put
// in place for each test, so what a record does shows in two spots: the windows the runners open,
// and the messages logged in frame->seen. A record taken by the runners answers 1; one that
// reaches the page answers 7.
class AccountRunnersTest
    : public frame_testing::PageFrameTest<CMainFrame, main_frame_testing::LoggingPageFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The logging page has to be the active child before a record is sent, because the main
        // window passes what it does not take itself to that page.
        main->MDIActivate(frame);
        RegisterAccountRunners(runners);
    }
    void TearDown() override {
        // The ledger is a window of its own that outlives the message that opened it, so it is
        // closed here, while the main window it belongs to still exists. A test that opened none
        // gets null and skips this.
        if (CJibBiDetail* ledger = OpenCoinLedger())
            ledger->DestroyWindow();
        // One test has already cleared the set by the time it gets here, so clearing an empty set
        // must stay harmless.
        runners.Clear();
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // Passes the bare address of the bytes, without a length; for a ledger the receiver reads the
    // length out of the record. SendMessage returns only after the record is handled, so a
    // temporary vector in the caller's expression lives long enough. Posting the message instead
    // would leave a dangling pointer.
    LRESULT Send(const std::vector<BYTE>& record) {
        return main->SendMessage(messages::CommDataMessage(), CMainFrame::kCoinRecordCode,
                                 reinterpret_cast<LPARAM>(record.data()));
    }
    // The coin records the page heard.
    size_t PageHeard() const {
        size_t heard = 0;
        // Each comparison adds 0 or 1, so other messages the page logged do not count.
        for (const auto& seen : frame->seen)
            heard +=
                seen.message == messages::CommDataMessage() && seen.wParam == CMainFrame::kCoinRecordCode;
        return heard;
    }
    CommandRunnerSet runners;
};

TEST_F(AccountRunnersTest, TwoLedgerRecordsFillOneWindowUnderTheMainWindow) {
    // The first record brings two entries and the second one more for the same account, so the one
    // window must end with 2 + 1 = 3 rows. Row 2 is then the entry of the second record, which
    // shows that it was added and did not replace the first two.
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

// A coin notice as the communication library hands it on: padded to its whole size.
std::vector<BYTE> CoinNoticeRecord(int32_t kind, int32_t balance, const std::string& text) {
    // The zero fill ends the text for the reader when it is shorter than its field. The copy below
    // does not check the length, so callers must keep the text within kCoinNoticeTextLength bytes.
    std::vector<BYTE> record(kCoinNoticeLength, 0);
    WriteField<int32_t>(record.data(), kCoinRecordKindOffset, kind);
    WriteField<int32_t>(record.data(), kCoinBalanceOffset, balance);
    std::memcpy(record.data() + kCoinNoticeTextOffset, text.data(), text.size());
    return record;
}

// Sends two notices in turn through the same message: kind kCoinBalanceKind must change the
// settings and open the message pop-up, and kind 4 must open only the error page. The order
// matters, as the second half checks that the balance set by the first is still there.
TEST_F(AccountRunnersTest, ANewBalanceIsKeptAndShownAndAFailedCoinOperationShowsItsErrorPage) {
    CPublicData* settings = GetPublicData();
    // The settings object is shared by the whole process, so the balance is set to a known value
    // first and cleared again at the end, together with the text.
    settings->m_coinBalance = 0;
    EXPECT_EQ(Send(CoinNoticeRecord(kCoinBalanceKind, 1250, "购买成功")), 1);
    EXPECT_EQ(settings->m_coinBalance, 1250);
    EXPECT_STREQ(settings->m_coinText, "购买成功");
    CHtmlInfoDlg* notice = GetMessagePopup();
    ASSERT_NE(notice, nullptr) << "the service's text in the message pop-up";
    EXPECT_STREQ(notice->GetMessageText(), "购买成功");
    EXPECT_EQ(GetCoinErrorPopup(), nullptr);

    // A full text field ends at the field, not past it.
    const std::string overlong(kCoinNoticeTextLength, 'x');
    // The text fills its field completely and leaves no zero byte in it, so the reader has to stop
    // by the field's length. The record also carries a balance of 0, which would replace the 1250
    // if kind 4 were handled like a new balance.
    EXPECT_EQ(Send(CoinNoticeRecord(4, 0, overlong)), 1);
    CHtmlInfoDlg* error = GetCoinErrorPopup();
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->GetMessageText(), overlong.c_str());
    // Find gives -1 when the name does not occur, so this only asks that the page's path contains
    // it.
    EXPECT_NE(error->GetPagePath().Find("PopJinBiError.htm"), -1) << error->GetPagePath();
    EXPECT_EQ(settings->m_coinBalance, 1250) << "a failure leaves the balance";
    EXPECT_EQ(PageHeard(), 0u);
    settings->m_coinBalance = 0;
    settings->m_coinText.Empty();
}

// The counterpart to the tests above: with the set cleared, the same record opens no window, is
// logged once by the page and brings back the page's answer 7 instead of 1.
TEST_F(AccountRunnersTest, WithoutTheRunnersTheLedgerIsThePagesAsBefore) {
    runners.Clear();
    EXPECT_EQ(Send(LedgerRecord("8001", {kMonthly})), 7);
    EXPECT_EQ(OpenCoinLedger(), nullptr);
    EXPECT_EQ(PageHeard(), 1u);
}

TEST_F(AccountRunnersTest, TheSystemMenusReservationOpensTheInformationDialogInReservationMode) {
    // The answer has to be set up before the command is sent, because DoModal does not return
    // until the dialog is closed. The action reads the title while the dialog is open, and
    // IDCANCEL then closes it.
    platform::testing::ModalAnswers answers;
    CString title;
    answers.Act(
        platform::ModalKind::Dialog, [&](HWND dialog) { CWnd::FromHandle(dialog)->GetWindowText(title); },
        IDCANCEL, CDlgBKZiXunInfo::kTemplateId);
    // Sent to the main window as a menu would send it, so the way from the command to the runner
    // is tested too.
    main->SendMessage(WM_COMMAND, kAccountInfoCommand, 0);
    EXPECT_EQ("预约功能申请", title);
}

} // namespace

namespace {

// The account windows against the demo market, through the communication library itself.
class AccountDemoTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    // Prepares a page on which commands run against the demo server. The base set-up comes first
    // because it provides the program folder and the frame that the later steps use.
    void SetUp() override {
        PageFrameTest::SetUp();
        // The program loads this library by file name from its own folder. Without options
        // copy_file throws if the target exists, so the folder must not hold a Recv.so from an
        // earlier test.
        std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
        AddPage<CViewCutPage>();
        SetPageLoadComplete(1);
        RegisterAccountRunners(runners);
        // Handles the modal windows that a test has not answered itself. The texts of message
        // boxes are kept in order in boxes, so a test can compare all it was told, or check that
        // nothing was said.
        answers.Otherwise([this](const platform::ModalRequest& request, HWND) {
            if (request.kind == platform::ModalKind::MessageBox)
                boxes.push_back(request.text);
        });
    }
    // Undoes the set-up from the outside in: the channels go first, so no more quotes come in
    // while the minute files are closed and the markets they belong to are freed.
    void TearDown() override {
        runners.Clear();
        GetCommDataManager().RemoveAllChannels();
        // The quotes of a test's instruments went into their markets' minute files.
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // Channel 1 connected to the demo.
    bool ConnectToTheDemo() {
        frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd);
        // A fatal failure inside a helper function ends only that helper, not the test. Turning it
        // into a result lets the caller stop with ASSERT_TRUE.
        return !HasFatalFailure();
    }
    // The demo user logged in to the information service, channel 1 connected to the demo.
    bool ConnectAsTheDemoUser() {
        // The login bytes stay in a named string because the call gets only their address and
        // size. If the login is not accepted with 1, the && leaves the connection out.
        const std::string login = DemoInfoServiceLogin();
        return ApplyInfoServiceLogin(reinterpret_cast<const BYTE*>(login.data()), login.size()) == 1 &&
               ConnectToTheDemo();
    }
    // Fills in both fields and presses OK the way the button itself would, with its identifier,
    // BN_CLICKED and its window handle. The dialog has handled the click when this returns, but an
    // answer from the server still needs the message loop to run.
    void Submit(CWnd* dialog, const char* phone, const char* email) {
        dialog->SetDlgItemText(CDlgBKZiXunInfo::kPhoneEdit, phone);
        dialog->SetDlgItemText(CDlgBKZiXunInfo::kEmailEdit, email);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDOK)->m_hWnd));
    }

    DemoQuoteServer quotes{SharedDemoModel()};
    CommandRunnerSet runners;
    platform::testing::ModalAnswers answers;
    std::vector<std::string> boxes;
};

// The whole exchange happens inside the action, while RunCommandRunner waits for the dialog to
// close. The results go into shown and boxes and are compared afterwards.
TEST_F(AccountDemoTest, TheDemosServicesAreListedAndAReservationIsTaken) {
    ASSERT_TRUE(ConnectToTheDemo());
    CString shown;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND handle) {
            auto* dialog = static_cast<CDlgBKZiXunInfo*>(CWnd::FromHandle(handle));
            // The tree is filled by the server's answer, so the loop must run until both entries
            // are there. A failed ASSERT here leaves only the lambda; the dialog is still
            // cancelled and the checks after it still run.
            ASSERT_TRUE(RunLoopUntil([&] { return dialog->Tree().GetCount() == 2; }));
            dialog->GetDlgItemText(CDlgBKZiXunInfo::kMainText, shown);
            Submit(dialog, "010-1234567", "a@bc.d");
            RunLoopUntil([&] { return !boxes.empty(); });
            Submit(dialog, "010-1234567", "ab@c.d");
            RunLoopUntil([&] { return boxes.size() == 2; });
        },
        IDCANCEL, CDlgBKZiXunInfo::kTemplateId);
    RunCommandRunner({kAccountInfoCommand, frame, nullptr, CommandSource{}});
    EXPECT_EQ("名称: 盘后点评 \r\n说明: 每个交易日收盘后的市场点评", shown);
    EXPECT_EQ((std::vector<std::string>{"请填写正确的邮箱地址,以便我们的工作人员及时与你联系",
                                        "预约成功,我们的工作人员将尽快与您联系"}),
              boxes);
}

// Walks through the wizard in one action: wait for the overview, copy its table, go to the second
// step, choose grade and period, and submit. What is compared later is copied out first, since the
// wizard is gone once RunCommandRunner returns.
TEST_F(AccountDemoTest, TheDemoUserAppliesForAGradeByMembershipThroughTheWizard) {
    ASSERT_TRUE(ConnectAsTheDemoUser());
    CString overviewTitle;
    DisplayTable matrix;
    CString application;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND handle) {
            auto* wizard = static_cast<CZiXunUserGrade*>(CWnd::FromHandle(handle));
            // Step 0 is reached only when the message loop has run for a while, so the title and
            // table must not be read before this.
            ASSERT_TRUE(RunLoopUntil([&] { return wizard->Step() == 0; }));
            wizard->GetDlgItemText(CZiXunUserGrade::kTitle, overviewTitle);
            matrix = wizard->MatrixTable();
            wizard->SendMessage(WM_COMMAND, CZiXunUserGrade::kNext, 0);
            ASSERT_EQ(1, wizard->Step());
            auto* methods = (&wizard->Combo(CZiXunUserGrade::kMethodCombo));
            EXPECT_EQ(2, methods->GetCount());
            EXPECT_EQ(CZiXunUserGrade::kMembershipMethod,
                      static_cast<int>(methods->GetItemData(methods->GetCurSel())));
            (&wizard->Combo(CZiXunUserGrade::kGradeCombo))->SelectString(-1, "高级会员");
            (&wizard->Combo(CZiXunUserGrade::kPeriodCombo))->SetCurSel(1);
            // Submitting asks a question and then shows the agreement, both modal and both inside
            // the SendMessage below. Their answers must be waiting by then. The question has its
            // own answer here, so its text is not among the boxes compared at the end.
            answers.Return(platform::ModalKind::MessageBox, IDYES);
            answers.Return(platform::ModalKind::Dialog, IDOK, CDlgAgreement::kTemplateId);
            wizard->SendMessage(WM_COMMAND, CZiXunUserGrade::kNext, 0);
            application = wizard->LastApplication();
            // The server's confirmation comes later through the message loop. Waiting for it keeps
            // the wizard open until the reply has been shown.
            RunLoopUntil([&] { return !boxes.empty(); });
        },
        IDCANCEL, CZiXunUserGrade::kTemplateId);
    RunCommandRunner({kInfoConnectCommand, frame, nullptr, CommandSource{}});
    EXPECT_EQ("等级对应服务明细表", overviewTitle);
    // Grades by their place in the answer, columns by their first appearance; the two-letter site's
    // column is not listed.
    const std::vector<std::vector<std::string>> expected = {
        {"", "要闻精选", "市场评论", "公司公告", "期货快讯"},
        {"普通会员", "●", "△", "※", "※"},
        {"高级会员", "●", "●", "△", "※"},
        {"至尊会员", "●", "●", "●", "●"},
    };
    // The sizes are asserted before any cell is read, for the rows here and for the columns in the
    // loop, so a shorter table fails the test instead of being read past its end.
    ASSERT_EQ(expected.size(), matrix.size());
    for (size_t row = 0; row < expected.size(); ++row) {
        ASSERT_EQ(static_cast<INT_PTR>(expected[row].size()), matrix[row].GetSize());
        for (size_t column = 0; column < expected[row].size(); ++column)
            EXPECT_EQ(expected[row][column], matrix[row][static_cast<INT_PTR>(column)].GetString())
                << row << "," << column;
    }
    // The leading 10 and 1 match what follows: ten column names, then one row of ten values in the
    // same order, so l_depart_no is 10000, vc_user_no is 8001 and en_rank_fee is 700. It is
    // written with commas for reading; the next step turns every one into the byte 1 that really
    // separates the fields, the last one included.
    std::string sent = "10,1,l_depart_no,vc_user_no,c_fee_type,en_rank_fee,c_application_type,vc_origin_rank,"
                       "vc_rank_no,c_state,c_service_type,l_action_in,10000,8001,3,700,3,2,2,2,2,1,";
    std::replace(sent.begin(), sent.end(), ',', '\x01');
    EXPECT_EQ(sent, application.GetString());
    EXPECT_EQ((std::vector<std::string>{"恭喜您已成功升级高级会员等级，下次登陆时自动生效。"}), boxes);
}

TEST_F(AccountDemoTest, AColumnsTitlesComeOverTheDownloadDialogsOwnConnectionToTheShower) {
    ASSERT_TRUE(quotes.Listening());
    // Channel 1 is not connected in this test. The dialog makes its own connection and finds the
    // demo's port through these settings, so they must be written before it opens.
    ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
    // As the prompt that was opened names its column.
    WriteIniString("_系统信息_", "要闻精选", "要闻精选\\要闻精选;要闻精选\\%s",
                   GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    std::vector<std::string> shown;
    // Puts each list into one line, "pattern;section;column;file count", so that it can be checked
    // after the call is over. The returned handle is kept in a variable for the length of the
    // test, as the shower is in place only while it is held.
    const ServiceHandle titleListShower = TitleListShower.Fill([&](const InfoTitleList& list) {
        shown.push_back(std::string(list.keyPattern) + ";" + list.section.GetString() + ";" +
                        list.column.GetString() + ";" + list.configFile.GetString() + " " +
                        std::to_string(list.entries->GetSize()));
    });
    CDlgDownloadAttachFile* dialog = OpenTitleListDownload("要闻精选", "_系统信息_");
    ASSERT_NE(dialog, nullptr);
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_STREQ(caption, "下载资讯标题");
    EXPECT_STREQ(dialog->m_itemName, "要闻精选");
    EXPECT_TRUE(RunLoopUntil([&] { return !shown.empty(); })) << "the demo's column news";
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests whether the text starts with this prefix. The number of titles
    // stands after the last space and is only required not to be 0, as it depends on the demo's
    // news.
    EXPECT_EQ(shown[0].rfind("%s特色资讯路径;_系统信息_;要闻精选;InfoTree.ini ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].substr(shown[0].rfind(' ') + 1), "0");
    platform::testing::RunUntilIdle();
    // The reply closed the dialog; a column with no entry in the tree file asks nothing.
    EXPECT_EQ(OpenTitleListDownload("无此栏目", "_系统信息_"), nullptr);
}

TEST_F(AccountDemoTest, AnAttachmentComesOverTheDownloadDialogsOwnConnectionAndOpens) {
    ASSERT_TRUE(quotes.Listening());
    ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
    // The attachment is written inside the test's folders, and what the desktop is handed is kept.
    const std::string tmp = platform::testing::InProgramFolder("tmp");
    std::filesystem::create_directories(tmp);
    const char* savedTmp = std::getenv("TMPDIR");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid after the environment changes. An unset variable becomes an empty string, which the
    // end of the test takes as the sign to unset it again.
    const std::string restoredTmp = savedTmp != nullptr ? savedTmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    std::vector<std::string> opened;
    // The file is read at the moment it is handed over, so the test compares its content and does
    // not depend on its path or on how long it stays on disk.
    platform::testing::ShellOpenRecorder shell{
        [&](const std::string& target) { opened.push_back(platform::testing::ReadTestFile(target)); }};
    // The desktop knows a program that opens text files.
    platform::testing::DesktopApplications desktop;
    desktop.InstallReaderFor("text/plain");

    // The slot is how the dialog tells its owner that it is gone: it points to the dialog while it
    // is open and becomes null when it closes. After that the dialog pointer must not be used any
    // more.
    CDlgDownloadAttachFile* slot = nullptr;
    auto* dialog = new CDlgDownloadAttachFile(nullptr, &slot, CDlgDownloadAttachFile::kAttachmentTemplate);
    dialog->m_caption = "下载附件";
    dialog->m_nameLabel = "附件名称";
    dialog->m_itemName = "说明.txt";
    // The request is 420 bytes, zero except for the code at offset 0 and the dialog's own
    // requester number at offset 4. The number comes from the dialog, so the dialog has to exist
    // before the request is filled in.
    std::vector<BYTE> request(420, 0);
    WriteField<WORD>(request.data(), 0, 0x0507);
    WriteField<DWORD>(request.data(), 4, dialog->RequesterId());
    dialog->SetRequest(request.data(), static_cast<int>(request.size()));
    slot = dialog;
    ASSERT_TRUE(dialog->CreateAndShow());
    CString result;
    dialog->GetDlgItemText(CDlgDownloadAttachFile::kResultLabel, result);
    // This text depends on the reader installed above for text/plain, as the attachment's name
    // ends in .txt.
    EXPECT_EQ("已经检测到相应软件,您可以直接下载阅读此文件.", result);
    EXPECT_TRUE(RunLoopUntil([&] { return slot == nullptr; })) << "the reply closes the dialog";
    EXPECT_EQ((std::vector<std::string>{kDemoAttachmentText}), opened);

    if (restoredTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", restoredTmp.c_str(), 1);
}

TEST_F(AccountDemoTest, TheSystemStockSelectionListsTheDemosStocksWithTheirPrices) {
    ASSERT_TRUE(WriteDemoAccountFiles());
    // The instruments the demo's conditions select, as the code tables of a login would list them.
    RegisterDemoMarkets();
    ASSERT_TRUE(ConnectToTheDemo());
    RunCommandRunner({kServerConditionsCommand, frame, nullptr, CommandSource{}});
    // The command opens a window that is not modal and returns at once, so the window is looked up
    // by its title. The cast gives null if no window has that title or if it is of another class.
    auto* window = dynamic_cast<WepDlgSrvCondition*>(CWnd::FromHandle(::FindWindow(nullptr, "系统选股")));
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(2, window->Tabs().GetItemCount());
    EXPECT_EQ(2, window->Conditions().GetItemCount());
    // The rows come first and their prices later, so there are two waits. Reading the price right
    // after the first could still find an empty cell.
    EXPECT_TRUE(RunLoopUntil([&] { return window->Stocks().GetItemCount() > 0; }));
    EXPECT_TRUE(RunLoopUntil(
        [&] { return !window->Stocks().GetItemText(0, WepDlgSrvCondition::kLatest).IsEmpty(); }));
    // The demo's prices walk on; its pushes carry them into the list.
    const CString answered = window->Stocks().GetItemText(0, WepDlgSrvCondition::kLatest);
    // Every check of the condition first moves the demo's prices one step on. A step may leave the
    // shown text as it was, so this goes on until the first row differs from the answer noted
    // above.
    EXPECT_TRUE(RunLoopUntil([&] {
        quotes.Step();
        return window->Stocks().GetItemText(0, WepDlgSrvCondition::kLatest) != answered;
    }));
    window->DestroyWindow();
}

TEST_F(AccountDemoTest, TheDemoKeepsThreePromptsBehindTheStatusBarsMessageIcon) {
    ASSERT_TRUE(WriteDemoAccountFiles());
    // The default is 0, so an entry that is not in the file fails just like one that is switched
    // off.
    for (const char* icon : {"Status_DispInfo", "Status_DispAlarm"})
        EXPECT_EQ(1, ReadIniIntDefault("状态条设置", icon, 0, GetAdvanceFileCfgPath())) << icon;
    const std::vector<PromptRecord> prompts = ReadPromptList(PromptListFile("127.0.0.1"));
    ASSERT_EQ(3u, prompts.size());
    EXPECT_EQ(CString("2024年01月05日10:00:00  机构内参：本周热点前瞻"), PromptLineText(prompts[0]));
}

TEST_F(AccountDemoTest, TheSystemStockPoolComesFromTheServerAsItsBlock) {
    ASSERT_TRUE(ConnectToTheDemo());
    // The pool command is run by the page, so the page is made the last active one before the
    // command is sent to it.
    SetLastActiveChildFrame(frame);
    frame->SendMessage(WM_COMMAND, kSystemStockPoolCommand, 0);
    const std::filesystem::path pool =
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(0, 0) + "系统股票池.BLK"));
    // The file can be there before its content is, so its size is checked as well. exists must
    // come first, because file_size throws for a file that is not there.
    EXPECT_TRUE(RunLoopUntil([&] {
        return std::filesystem::exists(pool) && std::filesystem::file_size(pool) > 4;
    })) << "the demo's pool of three stocks";
}

} // namespace

// Follows an article through both windows on one connection: first the author's, with the returned
// item, the attachments and the submission, then the maintenance window. Each step waits for its
// answer from the server, since the next one uses what it brought.
TEST_F(AccountDemoTest, TheDemoUserComposesASubmittedArticleAndReviewsTheDaysItems) {
    ASSERT_TRUE(ConnectAsTheDemoUser());
    SetLastActiveChildFrame(frame);

    CInfoSend* compose = OpenInfoCompose(frame);
    ASSERT_NE(compose, nullptr);
    auto* categories = static_cast<CComboBox*>(compose->GetDlgItem(CInfoSend::kCategoryBox));
    EXPECT_TRUE(RunLoopUntil([&] { return categories->GetCount() == 3; })) << "the demo's three categories";
    compose->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kRefresh, BN_CLICKED), 0);
    EXPECT_TRUE(RunLoopUntil([&] { return compose->ItemList().GetItemCount() == 3; }))
        << "the user's own items";
    CString returned;
    compose->GetDlgItemText(CInfoSend::kReturnedLabel, returned);
    EXPECT_NE(std::string(returned.GetString()).find("[个数:1]"), std::string::npos) << returned.GetString();
    // Finds the first item whose title contains the words, or null if there is none. The pointer
    // belongs to the window's list, so it is looked up again for each use, and the lambda must not
    // be called once the window is destroyed.
    const auto itemTitled = [&](const char* words) -> const tagZiXunInfoIndexNode* {
        for (int i = 0; i < compose->Items().GetCount(); ++i)
            if (compose->Items().GetAt(i)->record->Title().Find(words) >= 0)
                return compose->Items().GetAt(i);
        return nullptr;
    };
    // The returned item's reason file comes in and shows its text.
    ASSERT_NE(itemTitled("退回稿件"), nullptr);
    // Stands in for the list's own notice about an item; the item's address travels in LPARAM. The
    // ASSERT before it makes sure that it is not null.
    compose->SendMessage(kZovListNotify, 21, reinterpret_cast<LPARAM>(itemTitled("退回稿件")));
    EXPECT_TRUE(RunLoopUntil([&] {
        CString reason;
        compose->GetDlgItemText(CInfoSend::kReturnText, reason);
        return reason == "信息被[演示编辑][10000]退回：\r\n请补充数据来源后重新递交。";
    }));
    // The reviewed item's content names its two attachments, which come one after the other.
    ASSERT_NE(itemTitled("年度报告"), nullptr);
    compose->SendMessage(kZovListNotify, 21, reinterpret_cast<LPARAM>(itemTitled("年度报告")));
    // The order of the conditions matters: the second attachment is looked at only when there are
    // two. Checking the count alone would be too early, as the names are known before the files
    // have come in.
    EXPECT_TRUE(RunLoopUntil([&] {
        return compose->Attachments().size() == 2 && !compose->IsDownloading() &&
               compose->Attachments()[1]->IsDownloaded();
    }));
    // The wait above only notes a failure and lets the test go on, so the count is asserted before
    // the first entry is read.
    ASSERT_EQ(compose->Attachments().size(), 2u);
    EXPECT_STREQ(compose->Attachments()[0]->name, "年报摘要.txt");
    compose->SetDlgItemText(CInfoSend::kTitleBox, "演示标题");
    compose->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoSend::kSubmit, BN_CLICKED), 0);
    EXPECT_TRUE(RunLoopUntil([&] {
        CString title;
        compose->GetDlgItemText(CInfoSend::kTitleBox, title);
        return title.IsEmpty();
    })) << "the server's acknowledgement clears the form";
    compose->DestroyWindow();

    CInfoModify* review = OpenInfoMaintenance(frame);
    ASSERT_NE(review, nullptr);
    auto* reviewCategories = static_cast<CComboBox*>(review->GetDlgItem(CInfoModify::kCategoryBox));
    auto* authors = static_cast<CComboBox*>(review->GetDlgItem(CInfoModify::kAuthorBox));
    // The two boxes are filled by the server's answers. This category box ends with four entries,
    // one more than the three of the compose window.
    EXPECT_TRUE(RunLoopUntil([&] { return reviewCategories->GetCount() == 4 && authors->GetCount() == 2; }));
    review->SendMessage(WM_COMMAND, MAKEWPARAM(CInfoModify::kRefresh, BN_CLICKED), 0);
    EXPECT_TRUE(RunLoopUntil([&] { return review->ItemList().GetItemCount() == 3; })) << "the day's items";
    review->DestroyWindow();
    platform::testing::RunUntilIdle();
    // No message box may have come up in either window. The call to front() is made only when the
    // check fails, which is when the list has at least one text.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}
