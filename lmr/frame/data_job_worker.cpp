#include "lmr/frame/data_job_worker.h"
#include "lmr/frame/serve_messages_while.h"

#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

struct DataJob {
    std::thread thread;
    std::atomic<bool> running{false};
};

DataJob& Job() {
    static DataJob job;
    return job;
}

void JoinFinishedJob() {
    DataJob& job = Job();
    if (job.thread.joinable() && !job.running.load())
        job.thread.join();
}

const platform::RestingState kDataJobState(
    "data job worker",
    [] { return Job().thread.joinable() ? std::string("a data job thread") : std::string(); },
    [] {
        DataJobBusyFlag().store(0);
        WaitForDataJob();
    });

} // namespace

InstallContinueFlag& DataJobBusyFlag() {
    static InstallContinueFlag flag{0};
    return flag;
}

bool IsDataJobRunning() {
    return Job().running.load();
}

bool StartDataJob(HWND frame, const DataInstallRequest& request) {
    DataJob& job = Job();
    if (job.running.load())
        return false;
    JoinFinishedJob();
    auto copy = std::make_unique<DataInstallRequest>(request);
    if (copy->window == nullptr || !::IsWindow(copy->window))
        copy->window = frame;
    job.running.store(true);
    job.thread = std::thread([owned = std::move(copy)]() mutable {
        InstallDataFiles(owned.get());
        Job().running.store(false);
    });
    return true;
}

void WaitForDataJob() {
    ServeMessagesWhile(Job().running);
    JoinFinishedJob();
}
