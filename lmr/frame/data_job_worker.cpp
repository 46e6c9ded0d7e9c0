/*
 * Keeps one job thread, created on first use, that starting, asking and waiting all share, so a
 * second job is refused while one runs.
 */
#include "lmr/frame/data_job_worker.h"
#include "lmr/frame/single_job_thread.h"

#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

#include <memory>

namespace {

SingleJobThread& Job() {
    static SingleJobThread job;
    return job;
}

const platform::RestingState kDataJobState(
    "data job worker", [] { return Job().HasThread() ? std::string("a data job thread") : std::string(); },
    [] {
        // The flag is cleared before the wait, or the wait would last for the job's whole run.
        DataJobBusyFlag().store(0);
        WaitForDataJob();
    });

} // namespace

InstallContinueFlag& DataJobBusyFlag() {
    static InstallContinueFlag flag{0};
    return flag;
}

bool IsDataJobRunning() {
    return Job().IsRunning();
}

bool StartDataJob(HWND frame, const DataInstallRequest& request) {
    if (Job().IsRunning())
        return false;
    // The callable shares ownership, so the copy lives as long as the job needs it.
    auto copy = std::make_shared<DataInstallRequest>(request);
    if (copy->window == nullptr || !::IsWindow(copy->window))
        copy->window = frame;
    return Job().Start([copy] { InstallDataFiles(copy.get()); });
}

void WaitForDataJob() {
    Job().Wait();
}
