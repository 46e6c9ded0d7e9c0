// The page frame's side of the data jobs: it starts the job a data tool hands over and answers the
// job's start report with the flag the job polls, so the user can stop a running job.
#include "lmr/frame/data_job_worker.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/config/download_data_msg_param.h"
#include "platform/window/message_box.h"

namespace {

constexpr WPARAM kJobProgress = 2;
constexpr WPARAM kInstallJob = 4;
constexpr WPARAM kGenerateJob = 5;

} // namespace

LRESULT CUOChildFrame::OnDownloadDataMessage(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case kJobProgress: {
        const auto* report = reinterpret_cast<const DownloadDataMsgParam*>(lParam);
        if (report == nullptr || report->state != kInstallStart)
            return 0;
        DataJobBusyFlag().store(1);
        return reinterpret_cast<LRESULT>(&DataJobBusyFlag());
    }
    case kInstallJob:
    case kGenerateJob:
        StartDownloadWorker(reinterpret_cast<DataInstallRequest*>(lParam));
        return 0;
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
