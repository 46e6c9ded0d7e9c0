/*
 * Takes a snapshot of thread ids and loaded modules as a test starts and, as it ends, gathers one
 * line for each window, queue entry, new thread, new module, open file and state it finds left
 * over. Windows, queue and states are cleared along the way, and a list that is not empty becomes
 * a single failure of that test. New threads are those missing from the snapshot and from the
 * accepted set, and whose names match no library prefix.
 */
#include "platform/testing/leftover_check.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/modules.h"
#include "platform/base/resting_state.h"
#include "platform/base/threads.h"
#include "platform/testing/test_environment.h"
#include "platform/window/thread_queue.h"
#include "platform/window/window_api.h"
#include "platform/window/window_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {
namespace {

std::string describeWindow(HWND hwnd) {
    char cls[128] = "", text[128] = "";
    GetClassName(hwnd, cls, sizeof cls);
    GetWindowText(hwnd, text, sizeof text);
    return std::string("window of class \"") + cls + "\" titled \"" + text + "\"";
}

// Entries of /proc/self/task are named by thread id. With the error code, a folder that cannot be
// opened gives an empty set instead of an exception.
std::set<std::string> threadIds() {
    std::set<std::string> ids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec))
        ids.insert(entry.path().filename().string());
    return ids;
}

// A thread that ended after its id was listed gives an empty name, as its file can no longer be
// opened.
std::string threadName(const std::string& id) {
    std::ifstream in("/proc/self/task/" + id + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Threads that the platform or a library starts once for the life of the process (GLib's and GIO's
// workers) are not the test's doing.
bool isLibraryThread(const std::string& name) {
    // Compared with the start of the name only, so "pool-" covers a thread called "pool-1".
    static const char* const kNames[] = {kServiceThreadPrefix, "gmain", "gdbus", "pool-", "dconf worker", "gvfs",
                                         "threaded-ml"};
    for (const char* prefix : kNames)
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Made at first use and kept across tests, unlike the snapshot, which each test start replaces.
std::set<std::string>& AcceptedThreads() {
    static std::set<std::string> accepted;
    return accepted;
}

// A thread that was told to stop may still be on its way out for a moment after the test ends.
std::vector<std::string> threadsStartedSince(const std::set<std::string>& before) {
    std::vector<std::string> started;
    // Up to 200 looks 10 ms apart, so about two seconds. The list is rebuilt at each look: the
    // first empty one ends the wait, and otherwise the last one is reported.
    for (int attempt = 0; attempt < 200; ++attempt) {
        started.clear();
        for (const auto& id : threadIds())
            if (!before.count(id) && !AcceptedThreads().count(id) && !isLibraryThread(threadName(id)))
                started.push_back("thread " + id + " \"" + threadName(id) + "\"");
        if (started.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return started;
}

std::vector<std::string> filesOpenUnder(const std::string& folder) {
    std::vector<std::string> open;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        // A descriptor closed since it was listed sets ec and is skipped. With folder /tmp/x, the
        // target /tmp/x/program/a.txt is listed as /program/a.txt.
        if (!ec && target.rfind(folder, 0) == 0)
            open.push_back("open file " + target.substr(folder.size()));
    }
    return open;
}

// Compares paths, so a library released and loaded again from the same path does not count as new.
std::vector<std::string> modulesLoadedSince(const std::vector<std::string>& before) {
    std::vector<std::string> loaded;
    for (const auto& path : LoadedModulePaths())
        if (std::find(before.begin(), before.end(), path) == before.end())
            loaded.push_back("loaded library " + path);
    return loaded;
}

class LeftoverCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        threadsBefore_ = threadIds();
        modulesBefore_ = LoadedModulePaths();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        // Comes before the listing, so windows destroyed here are not reported.
        DestroyTestWindows();
        std::vector<std::string> left;
        for (HWND hwnd : TopLevelWindows()) {
            // Described first, because class and title can only be read while the window exists.
            left.push_back(describeWindow(hwnd));
            DestroyWindow(hwnd);
        }
        ThreadQueue& queue = CurrentQueue();
        for (auto& line : queue.Pending())
            left.push_back(line);
        // Dropped only after Pending was copied into the list, or there would be nothing to
        // report.
        queue.DropPending();
        for (auto& line : threadsStartedSince(threadsBefore_))
            left.push_back(line);
        for (auto& line : modulesLoadedSince(modulesBefore_))
            left.push_back(line);
        for (auto& line : filesOpenUnder(TestRootFolder()))
            left.push_back(line);
        for (auto& line : StatesAwayFromRest())
            left.push_back(line);
        // Resetting comes after StatesAwayFromRest for the same reason, and before the early
        // return so that it happens for every test.
        BringStatesToRest();
        if (left.empty())
            return;
        std::string report;
        for (const auto& line : left)
            report += "\n  " + line;
        // The test is still gtest's current one during OnTestEnd, so the failure counts against
        // it.
        ADD_FAILURE() << "the test left behind what the next test would meet:" << report;
    }

    std::set<std::string> threadsBefore_;
    std::vector<std::string> modulesBefore_;
};

} // namespace

// Covers only the ids running at the call; a thread started later needs another call.
void AcceptThreadsForTheProcess() {
    for (const auto& id : threadIds())
        AcceptedThreads().insert(id);
}

// gtest sends end events to listeners in reverse order of appending, and owns the listener from
// Append on.
void InstallLeftoverCheck() {
    // Appended after the per-test folder, so it runs before the folder is removed at the test's end.
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCheck);
}

} // namespace platform::testing
