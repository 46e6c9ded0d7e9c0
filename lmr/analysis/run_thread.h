#pragma once
// The thread an analysis run works on, with the two flags the run and its owner share: stop, which
// the owner raises and the run's loops read, and exited, which the run raises as its last step.
// Going, it stops the run and waits for it: an owner keeps it as its last member, so that the run's
// thread has ended before anything the run uses goes.
#include "lmr/analysis/sent_message_wait.h"

#include <atomic>
#include <functional>
#include <thread>

class RunThread {
public:
    RunThread() = default;
    RunThread(const RunThread&) = delete;
    RunThread& operator=(const RunThread&) = delete;
    ~RunThread() {
        Stop();
        Wait();
    }

    // Runs body on the thread, unless the thread was started before.
    void Start(std::function<void()> body) {
        if (!m_thread.joinable())
            m_thread = std::thread(std::move(body));
    }
    void Stop() { m_stop = true; }
    void Wait() {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Stopped() const { return m_stop; }
    const std::atomic<bool>& StopFlag() const { return m_stop; }

    // The run's last step: it touches nothing more, and a wait that serves sent messages looks again.
    void MarkExited() {
        m_exited = true;
        WakeSentMessageWaiters();
    }
    bool Exited() const { return m_exited; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_exited{false};
    std::thread m_thread;
};
