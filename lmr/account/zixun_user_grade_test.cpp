#include "lmr/account/zixun_user_grade.h"

#include "lmr/account/account_login_state.h"
#include "lmr/account/account_packet_test_support.h"
#include "lmr/frame/api_xia_dan.h"
#include "lmr/frame/trading_container_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/account_records_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::RunUntilIdle;

// Message boxes are answered and their texts gathered in boxes, so a test can check after the run
// both what was shown and that nothing else was.
class GradeWizardTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // Both application methods are allowed by default; a test that wants fewer overrides this
        // before RunWizard.
        CurrentAccountLogin().assetsApplicationAllowed = 1;
        CurrentAccountLogin().memberApplicationAllowed = 1;
        answers.Otherwise([this](const platform::ModalRequest& request, HWND) {
            if (request.kind == ModalKind::MessageBox)
                boxes.push_back(request.text);
        });
    }
    void TearDown() override { platform::BringStatesToRest(); }

    // Runs the wizard and acts inside it.
    void RunWizard(const std::function<void(CZiXunUserGrade&)>& act) {
        // The action is registered first because RunModal does not return until the dialog has
        // ended. It is tied to the wizard's template, so message boxes still go to the collector
        // from SetUp.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND handle) {
                act(*static_cast<CZiXunUserGrade*>(CWnd::FromHandle(handle)));
                // The wizard posts its boxes to itself. Draining the queue here lets them appear
                // before IDCANCEL ends the dialog; without it boxes could miss them.
                RunUntilIdle();
            },
            IDCANCEL, CZiXunUserGrade::kTemplateId);
        CZiXunUserGrade wizard(nullptr);
        wizard.RunModal(nullptr, 0);
    }
    // Wraps a table as a successful answer: the 0 is the return code, where a refusal has a
    // negative one.
    static std::string Answer(DWORD requester, int16_t function, const peers::AccountTable& table) {
        return AccountServicePacket(requester,
                                    peers::AccountAnswerData(function, peers::AccountTableText(table), 0, 1));
    }
    static LRESULT Deliver(CZiXunUserGrade& wizard, const std::string& packet) {
        return DeliverWholePacket(wizard, packet);
    }
    // Three grades, G1 to G3, with yearly, half-yearly and quarterly fees of 30, 20 and 10. The
    // headings stand in the order that the wizard's field numbers count from 0, such as the name
    // at 4 and the agreement at 12.
    static peers::AccountTable Grades() {
        peers::AccountTable table{{"l_depart_no", "l_rank_no", "c_index_type", "l_rank_type", "vc_rank_name",
                                   "en_index_max", "en_index_min", "en_rank_fee", "en_rank_fee1",
                                   "en_rank_fee2", "en_rank_fee3", "l_rank_ts", "vc_agreement",
                                   "en_commision", "l_level"},
                                  {}};
        for (const char* grade : {"1", "2", "3"})
            table.rows.push_back({"1", grade, "1", "3", std::string("G") + grade, "9", "0", "30", "20", "10",
                                  "0", "1", "协议\x03第二行", "0", grade});
        return table;
    }
    // One row for each case: title 1 gives the full mark, title 0 the titles-only mark, and the
    // two-character site "B9" is dropped.
    static peers::AccountTable Columns() {
        return {{"l_depart_no", "l_rank_no", "vc_rank_name", "l_service_no", "l_title", "vc_service_name",
                 "vc_kind_link", "vc_service_site", "vc_service_type", "vc_service_content"},
                {{"1", "1", "", "7", "1", "C7", "", "A", "1", "seven"},
                 {"1", "2", "", "8", "0", "C8", "", "B", "1", "eight"},
                 {"1", "3", "", "9", "1", "C9", "", "B9", "1", "nine"}}};
    }
    // Names G2 with number 2 as the grade the tests expect. The literal is split after \x02
    // because a hex escape takes in every hex digit that follows, and the next character is a 3.
    static peers::AccountTable ApplyCheck() {
        return {{"vc_answer", "vc_applicate_rank"},
                {{"1", "1|5|x\x02"
                       "3|2|G2"}}};
    }
    // Hands the wizard the notification a list view sends its parent, so a click on a cell can be
    // tested without a mouse. Row and column count from 0.
    static void SendNotify(CZiXunUserGrade& wizard, UINT listId, UINT code, int row, int column) {
        NMLISTVIEW item{};
        item.hdr.hwndFrom = wizard.GetDlgItem(listId)->m_hWnd;
        item.hdr.idFrom = listId;
        item.hdr.code = code;
        item.iItem = row;
        item.iSubItem = column;
        wizard.SendMessage(WM_NOTIFY, listId, reinterpret_cast<LPARAM>(&item));
    }

    platform::testing::ModalAnswers answers;
    std::vector<std::string> boxes;
};

// The wizard asks the trading container for its window when the program folder holds the library,
// and goes on without one when it does not.
TEST_F(GradeWizardTest, TheWizardTakesTheTradingContainersWindowWhenTheLibraryIsThere) {
    // The absent case has to come first: the copied library stays in the program folder for the
    // rest of the test.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present)
            std::filesystem::copy_file(FAKE_BIZ_CONTNR_PATH,
                                       platform::testing::InProgramFolder("BizContnr.so"));
        // Starts as a value neither case expects, so the check also fails if the action never ran.
        HWND container = reinterpret_cast<HWND>(-1);
        RunWizard([&](CZiXunUserGrade&) { container = TheApiXiaDan().m_hContainerWindow; });
        EXPECT_EQ(container, present ? reinterpret_cast<HWND>(0x5000) : nullptr);
    }
}

// The container's answer to the reply window it was given: command 54 and the assets at byte 8.
void AnswerAssets(double assets) {
#pragma pack(push, 1)
    // Two DWORDs and a double make 16 bytes, with the double at byte 8. The length goes in wParam
    // and the address in lParam; SendMessage returns only after the window has handled it, so a
    // local record lives long enough.
    struct {
        DWORD command;
        DWORD argument;
        double value;
    } answer{54, 0, assets};
#pragma pack(pop)
    ::SendMessage(TheApiXiaDan().m_hReplyWindow, messages::KwemtorMessage(), sizeof answer,
                  reinterpret_cast<LPARAM>(&answer));
}

// Find gives -1 for no match and 0 for a match at the very start, hence the comparison with 0.
bool Carries(const CString& request, const char* value) {
    return request.Find(value) >= 0;
}

// The highest grade is asked with the user's average daily assets as the trading container tells
// them, and the container answers the wizard while it is open.
TEST_F(GradeWizardTest, TheContainersAssetsGoIntoTheApplyCheck) {
    platform::testing::FakeClock clock;
    frame_testing::StandInContainer container;
    // Answers from within the handling of command 54, so the figure is delivered before this
    // handler returns.
    container.onRecord = [](const frame_testing::StandInContainer::Record& record) {
        if (record.command == 54)
            AnswerAssets(12345.0);
        return LRESULT{0};
    };
    frame_testing::StandInContainerLibrary library(container.m_hWnd);
    frame_testing::StandInContainer loginWindow;
    // A reply window is in place before the wizard opens. The checks at the end show that it is
    // put back and that the figure did not go to it.
    TheApiXiaDan().m_hReplyWindow = loginWindow.m_hWnd;
    // The wizard asks the container only after a completed information login; the next test covers
    // the other case.
    CurrentAccountLogin().infoLoginState = kInfoLoginDone;
    CString asked;
    CString afterTimeLimit;
    RunWizard([&](CZiXunUserGrade& wizard) {
        RunUntilIdle();
        asked = wizard.LastApplyCheck();
        // Passes the whole waiting time. Were the timer still running, a second apply check
        // carrying -1.000000 would replace the first.
        clock.Advance(30000);
        RunUntilIdle();
        afterTimeLimit = wizard.LastApplyCheck();
    });
    // Fatal on failure, since the following lines read records[0].
    ASSERT_EQ(container.records.size(), 1u);
    EXPECT_EQ(container.records[0].length, 9u);
    // The request is 9 bytes: command 54 as a little-endian DWORD, then five zero bytes.
    EXPECT_EQ(container.records[0].bytes, (std::vector<BYTE>{54, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Carries(asked, "12345.000000")) << asked;
    EXPECT_EQ(afterTimeLimit, asked) << "the answer stopped the time limit";
    EXPECT_EQ(TheApiXiaDan().m_hReplyWindow, loginWindow.m_hWnd) << "the container answers where it did";
    EXPECT_TRUE(loginWindow.records.empty());
}

// A silent container leaves the service asked without the figure after 30 seconds; its late
// figure asks again. Without the information login the container is not asked at all.
TEST_F(GradeWizardTest, WithoutTheContainersFigureTheApplyCheckGoesWithoutIt) {
    platform::testing::FakeClock clock;
    frame_testing::StandInContainer container;
    frame_testing::StandInContainerLibrary library(container.m_hWnd);
    // The same steps run with and without the login. The container outlives both passes, so its
    // records are cleared at the start of each.
    for (const LONG loginState : {kInfoLoginDone, kInfoLoginNotTried}) {
        SCOPED_TRACE(loginState);
        container.records.clear();
        CurrentAccountLogin().infoLoginState = loginState;
        std::vector<CString> asked;
        RunWizard([&](CZiXunUserGrade& wizard) {
            RunUntilIdle();
            asked.push_back(wizard.LastApplyCheck());
            // Stops one millisecond short of the limit; the single millisecond added below reaches
            // 30000 and pins the exact moment.
            clock.Advance(29999);
            RunUntilIdle();
            asked.push_back(wizard.LastApplyCheck());
            clock.Advance(1);
            RunUntilIdle();
            asked.push_back(wizard.LastApplyCheck());
            if (loginState == kInfoLoginDone)
                AnswerAssets(777.0);
            // No draining is needed before this: AnswerAssets sends its message, so the new
            // request is already made when it returns.
            asked.push_back(wizard.LastApplyCheck());
        });
        ASSERT_EQ(asked.size(), 4u);
        if (loginState == kInfoLoginDone) {
            EXPECT_EQ(container.Commands(), std::vector<DWORD>{54});
            EXPECT_TRUE(asked[0].IsEmpty() && asked[1].IsEmpty()) << "the container has 30 seconds";
            // With no figure known the request carries -1, which the late 777 then replaces in a
            // second request.
            EXPECT_TRUE(Carries(asked[2], "-1.000000")) << asked[2];
            EXPECT_TRUE(Carries(asked[3], "777.000000")) << asked[3];
        } else {
            EXPECT_TRUE(container.records.empty());
            // Without the login there is nothing to wait for: the request goes out at once, and
            // the passing of 30 seconds adds no other.
            EXPECT_TRUE(Carries(asked[0], "-1.000000")) << asked[0];
            EXPECT_EQ(asked[3], asked[0]);
        }
    }
}

// Delivers the three answers in turn. The step moves from -1 to 0 only when both the column table
// and the highest grade are in.
TEST_F(GradeWizardTest, TheLoadedAnswersLeaveTheLoadingPageForTheMatrix) {
    RunWizard([&](CZiXunUserGrade& wizard) {
        CString title;
        wizard.GetDlgItemText(CZiXunUserGrade::kTitle, title);
        EXPECT_STREQ(title, "正在下载...等级对应服务明细表");
        const DWORD me = wizard.RequesterId();
        EXPECT_EQ(1, Deliver(wizard, Answer(me, 20012, Grades())));
        EXPECT_EQ(1, Deliver(wizard, Answer(me, 20037, Columns())));
        // The end of loading is a posted message, so the step may be read only after the queue is
        // drained.
        RunUntilIdle();
        EXPECT_EQ(-1, wizard.Step()) << "the highest grade is not known yet";
        EXPECT_EQ(1, Deliver(wizard, Answer(me, 20111, ApplyCheck())));
        RunUntilIdle();
        EXPECT_EQ(0, wizard.Step());
        EXPECT_STREQ(CurrentAccountLogin().highestApplicableRank, "G2\r\n2");
        const DisplayTable& matrix = wizard.MatrixTable();
        // One heading row and three grades; across, the grade name plus C7 and C8.
        ASSERT_EQ(matrix.size(), 4u);
        ASSERT_EQ(matrix[0].GetSize(), 3) << "the two-letter site is no column";
        EXPECT_STREQ(matrix[0][1], "C7");
        EXPECT_STREQ(matrix[1][1], "●");
        EXPECT_STREQ(matrix[2][2], "△");
        // G3 has a row only for C9, which is no column, so its cell under C8 keeps the initial
        // mark.
        EXPECT_STREQ(matrix[3][2], "※");
        EXPECT_EQ(3, wizard.Combo(CZiXunUserGrade::kGradeCombo).GetCount());
    });
    EXPECT_TRUE(boxes.empty());
}

// Tries three packets: one whose requester equals the packet type, one for the next requester
// number, and one of the wizard's own with a wrong length. The empty combo after the first two
// shows that neither was read.
TEST_F(GradeWizardTest, OnlyTheWizardsAnswersAreTakenAndAWrongLengthIsToldOnce) {
    RunWizard([&](CZiXunUserGrade& wizard) {
        const DWORD me = wizard.RequesterId();
        EXPECT_EQ(1, Deliver(wizard, Answer(0x0C0A, 20012, Grades()))) << "consumed";
        EXPECT_EQ(0, Deliver(wizard, Answer(me + 1, 20012, Grades()))) << "left for its owner";
        EXPECT_EQ(0, wizard.Combo(CZiXunUserGrade::kGradeCombo).GetCount());
        const std::string data = peers::AccountAnswerData(20012, peers::AccountTableText(Grades()), 0, 1);
        // Claims one byte more than the data has, which is enough to make the prefix disagree.
        const std::string prefixed = WithLengthPrefix(data, static_cast<DWORD>(data.size() + 1));
        EXPECT_EQ(1, Deliver(wizard, AccountServicePacket(me, prefixed)));
        EXPECT_EQ(3, wizard.Combo(CZiXunUserGrade::kGradeCombo).GetCount()) << "still read";
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"Worning!!!!"}));
}

TEST_F(GradeWizardTest, ARowOfTheFeeTableChoosesItsGradeAndPeriod) {
    RunWizard([&](CZiXunUserGrade& wizard) {
        Deliver(wizard, Answer(wizard.RequesterId(), 20012, Grades()));
        CComboBox& grades = wizard.Combo(CZiXunUserGrade::kGradeCombo);
        for (int row = 0; row < 3; ++row) {
            SendNotify(wizard, CZiXunUserGrade::kAssetsList, NM_CLICK, row, 0);
            // The combo holds the grades in reverse of the table: row 0 selects entry 2, row 2
            // selects entry 0.
            EXPECT_EQ(3 - row - 1, grades.GetCurSel()) << row;
        }
        // Column 3 of the fee table is the year. Column 0 is the grade name, so periods start at
        // column 1 and column 3 becomes period entry 2.
        SendNotify(wizard, CZiXunUserGrade::kFeeList, NM_CLICK, 0, 3);
        EXPECT_EQ(2, grades.GetCurSel());
        EXPECT_EQ(2, wizard.Combo(CZiXunUserGrade::kPeriodCombo).GetCurSel());
    });
}

TEST_F(GradeWizardTest, WithoutAnyMethodTheMethodPageRefusesEveryNext) {
    // Must be set before the wizard opens, as it overrides what SetUp allowed.
    CurrentAccountLogin().assetsApplicationAllowed = 0;
    CurrentAccountLogin().memberApplicationAllowed = 0;
    RunWizard([&](CZiXunUserGrade& wizard) {
        Deliver(wizard, Answer(wizard.RequesterId(), 20012, Grades()));
        EXPECT_EQ(0, wizard.Combo(CZiXunUserGrade::kMethodCombo).GetCount());
        // No column answer was delivered, so loading has not finished; Previous followed by Next
        // still brings the wizard to step 1, where the second Next is refused.
        wizard.SendMessage(WM_COMMAND, CZiXunUserGrade::kPrevious, 0);
        wizard.SendMessage(WM_COMMAND, CZiXunUserGrade::kNext, 0);
        EXPECT_EQ(1, wizard.Step());
        wizard.SendMessage(WM_COMMAND, CZiXunUserGrade::kNext, 0);
        EXPECT_EQ(1, wizard.Step()) << "refused";
    });
}

TEST_F(GradeWizardTest, TheAutomaticPromptIsWrittenAsTheBoxIsTicked) {
    const CString file = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    RunWizard([&](CZiXunUserGrade& wizard) {
        EXPECT_EQ(BST_CHECKED, wizard.IsDlgButtonChecked(CZiXunUserGrade::kAutoPrompt))
            << "a missing key reads 0";
        // CheckDlgButton changes the box without telling the dialog, so the command a click would
        // send follows by hand.
        wizard.CheckDlgButton(CZiXunUserGrade::kAutoPrompt, BST_UNCHECKED);
        wizard.SendMessage(WM_COMMAND, CZiXunUserGrade::kAutoPrompt, 0);
    });
    // The stored value is the reverse of the tick: unticked writes 1. The default of 0 means that
    // a 1 can only come from a written key.
    EXPECT_EQ(1, ReadIniIntDefault("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 0, file));
}

// A return code of -5 bypasses the table altogether, so the box shows the service's text alone,
// with no prefix naming the request.
TEST_F(GradeWizardTest, ARefusedOrFailedAnswerIsShownAndClosesTheWizard) {
    RunWizard([&](CZiXunUserGrade& wizard) {
        Deliver(wizard, AccountServicePacket(wizard.RequesterId(),
                                             peers::AccountAnswerData(20012, "坏的答复", -5, 1)));
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{"坏的答复"}));
}

} // namespace
