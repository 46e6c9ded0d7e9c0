// The page frame's side of the data jobs: it starts the job a data tool hands over, answers the
// job's start report with the flag the job polls, so the user can stop a running job, and shows the
// job's reports in the one waiting window of the process. The same message brings the notices of
// the main window's pop-up prompt.
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/data_job_worker.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/tables/command_ids.h"

#include "common/config/code_text_item.h"
#include "common/config/download_data_msg_param.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/window/message_box.h"

#include <filesystem>
#include <string>

namespace {

constexpr WPARAM kJobProgress = 2;
constexpr WPARAM kInstallJob = 4;
constexpr WPARAM kGenerateJob = 5;
// A notice for the main window's pop-up prompt: an alarm's report, an error.
constexpr WPARAM kPromptNotice = 8;
// The download service asks for the quiet upgrade check.
constexpr WPARAM kUpgradeCheck = 9;

// The states of a job's report beside the start and the end.
constexpr LONG kJobRunning = 1;
constexpr LONG kJobCounted = 4;
// The download service fetched a new installer.
constexpr LONG kInstallerFetched = 9;

// The installer is stamped as fetched now but never started: nothing here can check who signed it,
// and a program that runs what it downloaded unchecked can be made to run anything.
void NoteFetchedInstaller() {
    const CString installer = GetAppPath() + "Setup.EXE";
    const std::string path = platform::NativePath(static_cast<LPCSTR>(installer));
    std::error_code error;
    if (std::filesystem::exists(path, error))
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
    WriteRunLog("下载的安装程序未运行：无法校验其签名 " + installer);
}

void StopDataJob() {
    DataJobBusyFlag().store(0);
}

// The report's state in the waiting window; the start answers the flag the job polls.
LRESULT ShowDataJobReport(const DownloadDataMsgParam& report) {
    ProgressWindowSlot& progress = DataJobProgressSlot();
    switch (report.state) {
    case kInstallStart:
        progress.Open("准备...", CProgressDlg::kModeBatch, {nullptr, &StopDataJob});
        DataJobBusyFlag().store(1);
        return reinterpret_cast<LRESULT>(&DataJobBusyFlag());
    case kJobRunning:
        progress.ShowStatus("进行中...");
        return 0;
    case kInstallFinished:
        progress.ShowStatus("终止...");
        progress.Close();
        return 0;
    case kInstallerFetched:
        NoteFetchedInstaller();
        return 0;
    case kJobCounted:
    case kInstallWorking: {
        CProgressDlg* dialog = progress.Get();
        if (dialog == nullptr)
            return 0;
        if (!dialog->IsWindowVisible())
            dialog->ShowWindow(SW_SHOW);
        CString text;
        text.Format("进行中: %i / %i", static_cast<int>(report.current), static_cast<int>(report.value));
        const float done =
            report.value > 0 ? static_cast<float>(static_cast<double>(report.current) / report.value) : 0.0f;
        progress.Show(text, done);
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace

LRESULT CUOChildFrame::OnDownloadDataMessage(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case kJobProgress: {
        const auto* report = reinterpret_cast<const DownloadDataMsgParam*>(lParam);
        return report != nullptr ? ShowDataJobReport(*report) : 0;
    }
    case kInstallJob:
    case kGenerateJob:
        StartDownloadWorker(reinterpret_cast<DataInstallRequest*>(lParam));
        return 0;
    case kPromptNotice:
        if (const auto* notice = reinterpret_cast<const CodeTextItem*>(lParam))
            ShowOpenPrompt(notice->strText, 0);
        return 0;
    case kUpgradeCheck:
        SendMessage(WM_COMMAND, kQuietUpgradeCommand, 0);
        return 1;
    default:
        return 0;
    }
}

void CUOChildFrame::StartDownloadWorker(DataInstallRequest* request) {
    if (request == nullptr)
        return;
    if (IsDataJobRunning()) {
        if (::MessageBox(m_hWnd, "当前正在处理...，是否终止？", "提示：",
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
            DataJobBusyFlag().store(0);
        return;
    }
    StartDataJob(m_hWnd, *request);
}
