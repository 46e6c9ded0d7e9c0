#pragma once
// A worker thread that runs one job at a time: a start while a job runs is refused, and the wait
// for a job's end serves the caller's messages, since jobs report to windows of that thread.
#include <atomic>
#include <functional>
#include <thread>

class SingleJobThread {
public:
    SingleJobThread() = default;
    SingleJobThread(const SingleJobThread&) = delete;
    SingleJobThread& operator=(const SingleJobThread&) = delete;
    ~SingleJobThread();

    // Runs the job on the thread; false, with nothing started, while a job still runs.
    bool Start(std::function<void()> job);
    bool IsRunning() const { return m_running.load(); }
    // Whether a thread is still to be joined (a job ran since the last wait).
    bool HasThread() const { return m_thread.joinable(); }
    void Wait();

private:
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};
