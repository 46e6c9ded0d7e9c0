// "ZOV_GET_ZOVMAIN" at the page frame: the sub-codes of the main page's start after the login, the
// prompts and message boxes other parts ask for, and the files the server delivers.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/dialogs/dlg_byebye.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/usage_reports.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/process_texts.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/fake_comm_library.h"
#include "common/config/ini_file.h"
#include "common/config/page_load_flag.h"
#include "common/messages/received_file_record.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_box.h"
#include "platform/window/window_test_support.h"

#include <string>
#include <vector>

using namespace platform::testing;
using platform::ModalKind;

namespace {

constexpr UINT kFrameNotice = 2024;
constexpr UINT kCodeChangeNotice = 41438;

// A page frame that notes the messages it is sent and the request containers it sends.
class StartingFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const UINT start = messages::GetMainWindowMessage();
        if (message == start)
            trace.push_back("sub" + std::to_string(wParam - start) + "/" + std::to_string(lParam));
        else if (message == messages::CompileDataMessage())
            trace.push_back("compile" + std::to_string(wParam) + "/" + std::to_string(lParam));
        else if (message == kFrameNotice || message == kCodeChangeNotice)
            trace.push_back("notice" + std::to_string(message));
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    void SendRequest(const BYTE*, int, DWORD, int) override { ++containers; }
    std::vector<std::string> trace;
    int containers = 0;
};

// A page that asks for the quotes of one instrument.
class AskingPage : public CViewCutPage {
public:
    BYTE* MakeAsk(StockUserInfo**, BYTE serial, int*, int, std::vector<StockUserInfo*>*,
                  AskPacketList* packets, std::vector<int>* lengths) override {
        AskPacket packet(28, 0);
        packet[0] = 0x01;
        packet[1] = 0x02;
        packet[2] = serial;
        packet[16] = 1;
        packet[20] = 0x01;
        packet[21] = 0x11;
        std::memcpy(packet.data() + 22, "600000", 6);
        if (packets != nullptr)
            packets->push_back(packet);
        if (lengths != nullptr)
            lengths->push_back(static_cast<int>(packet.size()));
        return nullptr;
    }
};

class FrameStartTest : public frame_testing::PageFrameTest<CMDIFrameWnd, StartingFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<AskingPage>();
        SetPageLoadComplete(1);
        services.Fill(OpenPromptSink, [this](const CString& text, int) { prompts.emplace_back(text); });
        frame->trace.clear();
    }
    void TearDown() override {
        SetAlarmListWindow(nullptr);
        GetCommDataManager().RemoveAllChannels();
        GetPublicData()->m_davudiRarEvir.m_values.RemoveAll();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
    }
    LRESULT Ask(UINT subCode, LPARAM argument = 0) {
        const UINT start = messages::GetMainWindowMessage();
        return frame->SendMessage(start, start + subCode, argument);
    }
    // The grade wizard (the information connection's command) counted each time it comes up.
    static void CountGradeWizards(CommandRunnerSet& runners, int* wizards) {
        runners.Add(kInfoConnectCommand, [wizards](const CommandContext&) {
            ++*wizards;
            return CommandResult::Taken;
        });
    }
    bool HasTimer(UINT_PTR offset) {
        return ::KillTimer(frame->m_hWnd,
                           reinterpret_cast<UINT_PTR>(static_cast<CUOChildFrame*>(frame)) + offset);
    }

    AskingPage* page = nullptr;
    std::vector<std::string> prompts;
    ModalAnswers answers;
    ServiceSet services;
};

TEST_F(FrameStartTest, ASubCodeThatNamesNothingChangesNothing) {
    for (UINT subCode : {1u, 3u, 103u, 106u, 114u, 139u, 203u, 999u}) {
        EXPECT_EQ(Ask(subCode), 0) << subCode;
    }
    EXPECT_EQ(frame->trace.size(), 8u) << "only the asking itself";
    EXPECT_EQ(frame->containers, 0);
    EXPECT_TRUE(answers.Requests().empty());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(FrameStartTest, APromptIsQueuedWhenItHasATextAndTheRecordIsFreedAlways) {
    EXPECT_EQ(Ask(5, reinterpret_cast<LPARAM>(new OpenPromptRecord{new CString("有新的公告")})), 1);
    EXPECT_EQ(Ask(5, reinterpret_cast<LPARAM>(new OpenPromptRecord{new CString("")})), 1);
    EXPECT_EQ(Ask(5, reinterpret_cast<LPARAM>(new OpenPromptRecord{})), 0);
    EXPECT_EQ(Ask(5, 0), 0);
    EXPECT_EQ(prompts, (std::vector<std::string>{"有新的公告"}));
}

TEST_F(FrameStartTest, AWarningTextIsShownInAWarningBox) {
    answers.Return(ModalKind::MessageBox, IDOK);
    Ask(107, reinterpret_cast<LPARAM>(new CString("服务器即将维护")));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "服务器即将维护");
    EXPECT_EQ(answers.Requests()[0].type & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(FrameStartTest, TheGradeWizardComesUnlessTheUserTurnedItOff) {
    int wizards = 0;
    CommandRunnerSet runners;
    CountGradeWizards(runners, &wizards);
    const CString quillmere = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    Ask(108);
    Ask(109, 0);
    EXPECT_EQ(wizards, 2);
    WriteIniInt("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 1, quillmere);
    Ask(108);
    Ask(109, reinterpret_cast<LPARAM>(new CString("新的级别")));
    EXPECT_EQ(wizards, 2);
    EXPECT_TRUE(answers.Requests().empty()) << "the notice shows nothing";
    EXPECT_EQ(ReadIniIntDefault("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 0, quillmere), 1);
}

TEST_F(FrameStartTest, AGradeNoticeWaitsForTheUserWhoMayStopTheReminders) {
    int wizards = 0;
    CommandRunnerSet runners;
    CountGradeWizards(runners, &wizards);
    const CString quillmere = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    const auto tickDoNotRemind = [](HWND dialog) {
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CDlgByebye::kDoNotShowAgainId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CDlgByebye::kDoNotShowAgainId)));
    };
    const struct {
        const char* label;
        INT_PTR result;
        bool stopReminders;
        int wizards;
        int stored;
    } cases[] = {
        {"confirmed", IDOK, false, 1, 0},
        {"cancelled", IDCANCEL, false, 0, 0},
        {"confirmed, no more reminders", IDOK, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteIniInt("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 0, quillmere);
        wizards = 0;
        std::string shownText;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                shownText = platform::testing::DialogItemText(dialog, CDlgByebye::kMessageId);
                if (c.stopReminders)
                    tickDoNotRemind(dialog);
            },
            c.result, CDlgByebye::kTemplateId);
        Ask(109, reinterpret_cast<LPARAM>(new CString("新的级别")));
        EXPECT_EQ(shownText.rfind("新的级别", 0), 0u) << shownText;
        EXPECT_EQ(wizards, c.wizards);
        EXPECT_EQ(ReadIniIntDefault("GradeAutoUpdatePrompt", "AutoUpdatePrompt", -1, quillmere), c.stored);
    }
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(FrameStartTest, AReceivedNameListFillsTheNameList) {
    const std::string bytes = "a=b\r\nc";
    const ReceivedFileRecord record{"DavudiRarEvir.ini", static_cast<LONG>(bytes.size()),
                                    reinterpret_cast<const BYTE*>(bytes.data())};
    EXPECT_EQ(Ask(113, reinterpret_cast<LPARAM>(&record)), 0);
    CString value;
    EXPECT_EQ(GetPublicData()->m_davudiRarEvir.m_values.GetCount(), 1);
    EXPECT_TRUE(GetPublicData()->m_davudiRarEvir.m_values.Lookup("a", value));
    EXPECT_EQ(value, "b");
}

TEST_F(FrameStartTest, TheLoginStartsTheMainPageWithItsNoticesAlarmListAndRequests) {
    FakeClock clock;
    const CString userSettings = GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
    CreateDirectoriesForFile(userSettings, TRUE);
    WriteIniString("行情预警", "Alarm", "1", userSettings);
    CWnd list;
    CommandRunnerSet runners;
    int listsMade = 0;
    runners.Add(kAlarmListCommand, [&](const CommandContext& context) {
        ++listsMade;
        EXPECT_EQ(context.frame, frame);
        EXPECT_EQ(context.source.kind, CommandSource::Kind::Code) << "not the menu item";
        list.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 1, 1), frame, 1);
        SetAlarmListWindow(&list);
        return CommandResult::Taken;
    });
    CUOChildFrame::SetPendingNotice(TRUE);
    Ask(102);
    EXPECT_EQ(frame->trace,
              (std::vector<std::string>{"sub102/0", "sub201/1", "sub202/1", "notice2024", "notice41438"}));
    EXPECT_EQ(listsMade, 1);
    EXPECT_EQ(GetAlarmListWindow(), &list);
    AdvanceClock(clock, kAskCoalesceMillis);
    EXPECT_EQ(frame->containers, 1) << "one batch";
    // The keep-alive timer runs 5 seconds.
    EXPECT_TRUE(HasTimer(CUOChildFrame::kKeepAliveTimer));

    // A second login makes no second list, and the notice was told once.
    frame->trace.clear();
    Ask(102);
    EXPECT_EQ(listsMade, 1);
    EXPECT_EQ(frame->trace[1], "sub202/1");
    list.DestroyWindow();
    HasTimer(CUOChildFrame::kKeepAliveTimer);
    AdvanceClock(clock, kAskCoalesceMillis);
}

TEST_F(FrameStartTest, TheUserIdReportRepeatsEveryFiveSecondsUntilTheServerAnswersIt) {
    FakeClock clock;
    LoginUnionId() = "u-77";
    Ask(102);
    AdvanceClock(clock, kAskCoalesceMillis);
    const int afterStart = frame->containers;
    for (int round = 1; round <= 2; ++round) {
        AdvanceClock(clock, CUOChildFrame::kKeepAliveMillis);
        AdvanceClock(clock, kAskCoalesceMillis);
        EXPECT_EQ(frame->containers, afterStart + round) << "unanswered: sent again";
    }
    SetUserIdAcknowledged(true);
    AdvanceClock(clock, CUOChildFrame::kKeepAliveMillis);
    AdvanceClock(clock, kAskCoalesceMillis);
    EXPECT_EQ(frame->containers, afterStart + 2) << "answered: no more";
    EXPECT_FALSE(HasTimer(CUOChildFrame::kKeepAliveTimer));

    // A new login starts the reports again; without a web login nothing goes and nothing repeats.
    LoginUnionId() = "";
    Ask(102);
    EXPECT_FALSE(IsUserIdAcknowledged());
    AdvanceClock(clock, kAskCoalesceMillis);
    const int afterSecondStart = frame->containers;
    AdvanceClock(clock, CUOChildFrame::kKeepAliveMillis);
    AdvanceClock(clock, kAskCoalesceMillis);
    EXPECT_EQ(frame->containers, afterSecondStart);
    EXPECT_FALSE(HasTimer(CUOChildFrame::kKeepAliveTimer));
}

TEST_F(FrameStartTest, ThePendingNoticeReachesTheAlarmListOnlyForALoggedInAccount) {
    CWnd list;
    list.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 1, 1), frame, 1);
    SetAlarmListWindow(&list);
    Ask(201, 1);
    EXPECT_EQ(frame->trace, (std::vector<std::string>{"sub201/1"})) << "nobody logged in";
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    FakeCommLibrary comm;
    GetCommDataManager().AddChannels(frame->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    std::strcpy(GetCommDataManager().GetConnection(1)->Record().szUser, "user");
    frame->trace.clear();
    Ask(201, 0);
    Ask(201, 1);
    EXPECT_EQ(frame->trace, (std::vector<std::string>{"sub201/0", "sub201/1", "compile43/-1"}));
    list.DestroyWindow();
    frame->trace.clear();
    Ask(201, 1);
    EXPECT_EQ(frame->trace, (std::vector<std::string>{"sub201/1"})) << "the list went";
}

TEST_F(FrameStartTest, TheAlarmNoticeTimerOfASplitPageTellsTheFrameOnce) {
    FakeClock clock;
    frame->SetPageId(static_cast<int>(kSplitPageId));
    Ask(102);
    EXPECT_FALSE(HasTimer(CUOChildFrame::kKeepAliveTimer));
    CWnd list;
    list.CreateEx(0, "Static", "", WS_CHILD, CRect(0, 0, 1, 1), frame, 1);
    SetAlarmListWindow(&list);
    frame->trace.clear();
    AdvanceClock(clock, 5000);
    AdvanceClock(clock, 5000);
    EXPECT_EQ(frame->trace, (std::vector<std::string>{"compile43/-1"}));
    list.DestroyWindow();
    AdvanceClock(clock, kAskCoalesceMillis);
}

} // namespace
