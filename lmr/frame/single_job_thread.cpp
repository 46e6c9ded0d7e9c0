#include "lmr/frame/single_job_thread.h"

#include "platform/window/message_api.h"

#include <chrono>

SingleJobThread::~SingleJobThread() {
    if (m_thread.joinable())
        m_thread.join();
}

bool SingleJobThread::Start(std::function<void()> job) {
    // The flag is taken before the thread starts, so two starts at the same moment cannot both run.
    bool idle = false;
    if (!m_running.compare_exchange_strong(idle, true))
        return false;
    // The last job cleared the flag as its final act: its thread is ending.
    if (m_thread.joinable())
        m_thread.join();
    m_thread = std::thread([this, job = std::move(job)] {
        job();
        m_running.store(false);
    });
    return true;
}

void SingleJobThread::Wait() {
    while (m_running.load()) {
        MSG message{};
        if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (m_thread.joinable())
        m_thread.join();
}
