// The one waiting window of the data jobs at the page frame: the job's reports shown in it, Stop
// asking the job to stop, and the help download putting its own window in its place.
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/data_job_worker.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "common/config/download_data_msg_param.h"
#include "common/config/fake_comm_library.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// A page frame that notes the types of the requests it sends.
class RequestingFrame : public CUOChildFrame {
public:
    // Nothing is passed on to the base class, so no request leaves the frame. The type is the
    // first WORD of the data; anything shorter than a request head is not noted.
    void SendRequest(const BYTE* data, int length, DWORD, int) override {
        if (length >= static_cast<int>(sizeof(AskDataHead)))
            sent.push_back(ReadField<WORD>(data, 0));
    }
    // The upgrade command is counted and ends here, so the check itself does not run; every other
    // message takes the frame's normal way.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == kQuietUpgradeCommand) {
            ++upgradeChecks;
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<WORD> sent;
    int upgradeChecks = 0;
};

class FrameDataJobsTest : public frame_testing::PageFrameTest<CMDIFrameWnd, RequestingFrame> {
protected:
    // The waiting window and the busy flag belong to the process, not to the frame. Left as they
    // are, they would make the next test begin with a job that seems to be running.
    void TearDown() override {
        DataJobProgressSlot().Close();
        DataJobBusyFlag().store(0);
        GetCommDataManager().RemoveAllChannels();
        PageFrameTest::TearDown();
    }
    // Sends a report the way a job does, with wParam 2 for progress. The report can live on the
    // stack because SendMessage returns only after the frame has handled it.
    LRESULT Report(LONG state, LONG total = 0, LONG current = 0) {
        DownloadDataMsgParam report;
        report.state = state;
        report.value = total;
        report.current = current;
        return frame->SendMessage(messages::DownloadDataMessage(), 2, reinterpret_cast<LPARAM>(&report));
    }
    static CString Status() {
        CString text;
        // Without a window the text stays empty, so a missing window cannot pass for one that
        // shows a status.
        if (CProgressDlg* dialog = DataJobProgressSlot().Get())
            dialog->GetDlgItemText(CProgressDlg::kStatusLine, text);
        return text;
    }
};

TEST_F(FrameDataJobsTest, AJobsReportsShowInOneWaitingWindowThatGoesWithTheEnd) {
    EXPECT_EQ(Report(1), 0);
    EXPECT_EQ(DataJobProgressSlot().Get(), nullptr) << "no window before the start";
    // The start is answered with the address of the flag itself, which the job goes on to poll;
    // the other reports are answered with 0.
    EXPECT_EQ(Report(0), reinterpret_cast<LRESULT>(&DataJobBusyFlag()));
    EXPECT_EQ(DataJobBusyFlag().load(), 1);
    CProgressDlg* window = DataJobProgressSlot().Get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Status(), "准备...");
    Report(1);
    EXPECT_EQ(Status(), "进行中...");
    // Hidden on purpose: the counted report that follows must bring the window back as well as
    // change its text.
    window->ShowWindow(SW_HIDE);
    // The total comes before the current step here, while the text shows the step first: 3 of 8, a
    // done share of 0.375.
    Report(5, 8, 3);
    EXPECT_EQ(Status(), "进行中: 3 / 8");
    EXPECT_TRUE(window->IsWindowVisible()) << "a counted step shows the window again";
    // With a total of 0 the share is set to 0 without a division, and the text still shows both
    // numbers.
    Report(4, 0, 0);
    EXPECT_EQ(Status(), "进行中: 0 / 0") << "a job without a total divides nothing";
    Report(0);
    EXPECT_EQ(DataJobProgressSlot().Get(), window) << "a second start keeps the live window";
    Report(2);
    EXPECT_EQ(DataJobProgressSlot().Get(), nullptr);
    EXPECT_EQ(frame->SendMessage(messages::DownloadDataMessage(), 2, 0), 0) << "no report";
}

TEST_F(FrameDataJobsTest, StopInTheWaitingWindowAsksTheJobToStop) {
    Report(0);
    CProgressDlg* window = DataJobProgressSlot().Get();
    ASSERT_NE(window, nullptr);
    // The button runs the stop callback given when the window was opened. It sets the flag to 0,
    // which the job sees at its next poll, and the window goes without waiting for the job's end
    // report.
    window->SendMessage(WM_COMMAND, CProgressDlg::kStopButton, 0);
    EXPECT_EQ(DataJobBusyFlag().load(), 0);
    EXPECT_EQ(DataJobProgressSlot().Get(), nullptr);
}

TEST_F(FrameDataJobsTest, TheHelpDownloadAsksForTheFileAndTellsTheUserItRuns) {
    CWinApp app{"测试"};
    FakeCommLibrary comm;
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(frame->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    manager.ConnectChannel(1, FALSE, 0, nullptr, 0);
    ASSERT_NE(manager.FindConnectedChannel(1), nullptr);
    // A data job's window is put aside for the download's.
    Report(0);
    CProgressDlg* jobWindow = DataJobProgressSlot().Get();
    ASSERT_NE(jobWindow, nullptr);
    // The handle is kept because the dialog object may be gone after the download takes over; a
    // window handle can still be asked about then, a pointer cannot.
    const HWND jobHandle = jobWindow->m_hWnd;

    // Connecting may already have sent requests through the frame; they are dropped so that the
    // list compared below holds the download's alone.
    frame->sent.clear();
    ModalAnswers answers;
    // The yes is laid ready beforehand, since the question is modal and would otherwise hold up
    // the command.
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    frame->SendMessage(WM_COMMAND, kHelpTopicsCommand, 0);
    ASSERT_EQ(answers.Requests().size(), 1u) << "only the question";
    EXPECT_EQ(frame->sent, std::vector<WORD>{0x0506}) << "the file request";
    EXPECT_FALSE(::IsWindow(jobHandle));
    ASSERT_NE(DataJobProgressSlot().Get(), nullptr);
    EXPECT_EQ(Status(), "正在下载帮助，正常情况下请别退出...");
    manager.RemoveAllChannels();
    comm.TakeCalls();
}

} // namespace

TEST_F(FrameDataJobsTest, TheDownloadServiceAsksForTheQuietUpgradeCheck) {
    // This message is answered with 1, unlike the progress reports without a flag to hand out, and
    // the frame sends itself the upgrade command before it returns.
    EXPECT_EQ(frame->SendMessage(messages::DownloadDataMessage(), 9, 0), 1);
    EXPECT_EQ(frame->upgradeChecks, 1);
}

TEST_F(FrameDataJobsTest, AFetchedInstallerIsStampedAndLoggedButNeverStarted) {
    const std::string installer = WriteTestFile("Setup.EXE", "#!/bin/sh\ntouch ran\n");
    std::filesystem::permissions(installer, std::filesystem::perms::owner_all);
    // Two days back is far enough that the new stamp is later than the old one, however coarse the
    // file system's clock is.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(installer, old);
    EXPECT_EQ(Report(9), 0);
    // Lets work that was posted rather than done at once take place before the checks, so a
    // delayed start would show as well.
    RunUntilIdle();
    EXPECT_GT(std::filesystem::last_write_time(installer), old);
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("ran")));
    EXPECT_TRUE(::IsWindow(frame->m_hWnd)) << "the program keeps running";
    const std::string log =
        ReadTestFile(platform::NativePath(std::string(GetUserPath(kUserPathSettings, 0) + "runlog.dat")));
    EXPECT_NE(log.find("Setup.EXE"), std::string::npos);
}
