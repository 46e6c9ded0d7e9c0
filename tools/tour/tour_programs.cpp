/*
 * Collects program starts and opener targets through two platform listeners and turns them into
 * text for the report. The listeners append to lists guarded by one mutex; the Take methods empty
 * those lists. Each start taken then goes through Follow, which waits for its end, terminates it
 * if need be and closes its handle. Since runs are followed one after the other, a step that
 * starts several programs can wait for each in turn.
 */
#include "tools/tour/tour_programs.h"

#include "tools/tour/tour_clock.h"

#include "platform/base/kernel_objects.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

// The real time a started program is given to show that it runs: long enough for a sanitized
// program to come up, short enough for the walk.
constexpr auto kRunTime = std::chrono::seconds(3);
constexpr auto kEndTime = std::chrono::seconds(5);
constexpr auto kLookPause = std::chrono::milliseconds(20);

bool Ended(HANDLE process) {
    return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// Waits for the process to end for up to the time, the program's messages served meanwhile.
bool WaitForEnd(HANDLE process, std::chrono::steady_clock::duration time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (!Ended(process)) {
        // The end is looked for before the deadline. False also comes back early, when
        // ServeUntilQuiet fails.
        if (std::chrono::steady_clock::now() > until || !ServeUntilQuiet())
            return false;
        std::this_thread::sleep_for(kLookPause);
    }
    return true;
}

} // namespace

ProgramWatch::ProgramWatch(std::string programFolder) : programFolder_(std::move(programFolder)) {
    // The process is opened as it starts, before its starter closes its own handles: the handle
    // keeps the child's exit code after it has ended.
    platform::SetProgramStartListener([this](const platform::ProgramStart& start) {
        const HANDLE process = start.pid != 0 ? OpenProcess(PROCESS_ALL_ACCESS, FALSE, start.pid) : nullptr;
        std::lock_guard lock(mutex_);
        started_.push_back({start, process});
    });
    // Returning true reports the target as opened, though it is only noted here.
    platform::SetShellOpener([this](const std::string& target) {
        std::lock_guard lock(mutex_);
        opened_.push_back(target);
        return true;
    });
}

// The listeners capture this, so they go before the members they write to. Handles of starts
// nobody took are closed here.
ProgramWatch::~ProgramWatch() {
    platform::SetProgramStartListener(nullptr);
    platform::SetShellOpener(nullptr);
    for (const Started& started : started_)
        if (started.process != nullptr)
            CloseHandle(started.process);
}

std::vector<std::string> ProgramWatch::TakeOpened() {
    std::lock_guard lock(mutex_);
    return std::exchange(opened_, {});
}

std::vector<ProgramRun> ProgramWatch::TakeRuns() {
    std::vector<Started> started;
    {
        std::lock_guard lock(mutex_);
        // The list is swapped out so that Follow runs without the lock: it waits for seconds and
        // serves messages, and a start heard meanwhile needs the same mutex. Such a start stays
        // for the next call.
        started = std::exchange(started_, {});
    }
    std::vector<ProgramRun> runs;
    for (const Started& one : started)
        runs.push_back(Follow(one));
    return runs;
}

ProgramRun ProgramWatch::Follow(const Started& started) const {
    const platform::ProgramStart& start = started.start;
    ProgramRun run;
    // With the folder "/p/", "/p/bin/x" becomes "bin/x"; an empty folder leaves the path whole.
    run.program =
        start.path.rfind(programFolder_, 0) == 0 ? start.path.substr(programFolder_.size()) : start.path;
    // The first argument is skipped, so a list of one counts as no arguments.
    if (start.arguments.size() > 1)
        run.arguments.assign(start.arguments.begin() + 1, start.arguments.end());
    if (start.pid == 0) {
        run.failed = true;
        run.ending = "it could not start (error " + std::to_string(start.error) + ")";
        return run;
    }
    const HANDLE process = started.process;
    if (process == nullptr) {
        run.ending = "it ran and ended by itself";
        return run;
    }
    if (WaitForEnd(process, kRunTime)) {
        DWORD status = 0;
        GetExitCodeProcess(process, &status);
        run.failed = status != 0;
        run.ending = "it ran and ended by itself (status " + std::to_string(status) + ")";
    } else {
        TerminateProcess(process, 0);
        // The result is ignored: after kEndTime the handle is closed either way, and failed stays
        // false.
        WaitForEnd(process, kEndTime);
        run.ending = "it ran and the tour ended it";
    }
    CloseHandle(process);
    return run;
}

std::string DescribeRun(const ProgramRun& run) {
    std::string text = "started program " + run.program;
    if (run.arguments.empty()) {
        text += " with no arguments";
    } else {
        text += " with arguments";
        for (size_t i = 0; i < run.arguments.size(); ++i)
            text += (i == 0 ? " " : ", ") + run.arguments[i];
    }
    return text + ", " + run.ending;
}
