#include "lmr/frame/started_processes.h"

#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/base/resting_state.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Handles, not ids: a handle keeps the process apart from a later one that reuses its id.
struct StartedProcesses {
    std::mutex mutex;
    std::vector<HANDLE> handles;
};

StartedProcesses& Started() {
    static auto* started = new StartedProcesses;
    return *started;
}

std::vector<HANDLE> TakeHandles() {
    std::lock_guard lock(Started().mutex);
    return std::exchange(Started().handles, {});
}

void CloseHandles(const std::vector<HANDLE>& handles) {
    for (HANDLE handle : handles)
        ::CloseHandle(handle);
}

const platform::RestingState kStartedProcessesState(
    "started processes",
    [] {
        std::lock_guard lock(Started().mutex);
        return Started().handles.empty() ? std::string()
                                         : std::to_string(Started().handles.size()) + " processes kept";
    },
    [] { CloseHandles(TakeHandles()); });

} // namespace

void RegisterStartedProcess(DWORD processId) {
    HANDLE handle = ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (handle == nullptr)
        return;
    std::lock_guard lock(Started().mutex);
    Started().handles.push_back(handle);
}

void EndStartedProcesses() {
    const std::vector<HANDLE> handles = TakeHandles();
    for (HANDLE handle : handles) {
        DWORD exitCode = 0;
        // A helper the user already closed is left alone; a failure to end one does not stop the rest.
        if (::GetExitCodeProcess(handle, &exitCode) && exitCode == STILL_ACTIVE)
            ::TerminateProcess(handle, 0);
    }
    CloseHandles(handles);
}
