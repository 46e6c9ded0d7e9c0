// The list's worker: one thread per list, running a pass whenever the typed text changed. It reaches
// the list only by sending it messages, so the user-interface thread serves those messages while it
// waits for the worker to stop.
#include "formix/sprite/keyboard_data_list.h"

#include "platform/base/name_case.h"
#include "platform/window/message_api.h"

#include <chrono>

namespace {

constexpr auto kIdlePoll = std::chrono::milliseconds(100);
constexpr auto kStopPoll = std::chrono::milliseconds(1);

// Waits while busy holds; a peek serves the rows the worker sends this thread meanwhile.
template <class Busy> void ServeWorkerWhile(Busy busy) {
    while (busy()) {
        MSG msg;
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::sleep_for(kStopPoll);
    }
}

} // namespace

int CKeyboardDataList::SetSearchText(LPCSTR text) {
    {
        std::lock_guard lock(m_lock);
        if (platform::NamesEqualNoCase(m_text.GetString(), text ? text : ""))
            return 0;
    }
    m_done.store(1);
    CopyFormulas();
    {
        std::lock_guard lock(m_lock);
        m_text = text ? text : "";
        ++m_generation;
    }
    m_done.store(0);
    EnsureWorker();
    return 1;
}

CString CKeyboardDataList::GetSearchText() {
    std::lock_guard lock(m_lock);
    return m_text;
}

void CKeyboardDataList::EnsureWorker() {
    int expected = kWorkerNone;
    if (!m_workerState.compare_exchange_strong(expected, kWorkerStarting))
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_worker = std::thread([this] {
        try {
            WorkerLoop();
        } catch (...) {
            m_workerState.store(kWorkerEnded);
        }
        m_workerState.store(kWorkerNone);
    });
    while (m_workerState.load() == kWorkerStarting)
        std::this_thread::yield();
}

void CKeyboardDataList::WorkerLoop() {
    m_workerState.store(kWorkerRunning);
    while (m_workerState.load() != kWorkerStopping) {
        if (m_done.load()) {
            std::this_thread::sleep_for(kIdlePoll);
            continue;
        }
        RunOnePass();
    }
    m_workerState.store(kWorkerEnded);
}

KeyboardSnapshot CKeyboardDataList::TakeSnapshot() {
    std::lock_guard lock(m_lock);
    return m_snapshot;
}

void CKeyboardDataList::RunOnePass() {
    CString text;
    unsigned generation = 0;
    {
        std::lock_guard lock(m_lock);
        text = m_text;
        generation = m_generation;
    }
    if (text.IsEmpty()) {
        m_done.store(1);
        return;
    }
    const KeyboardSnapshot snapshot = TakeSnapshot();
    const HWND list = GetSafeHwnd();
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    CString upper = text;
    upper.MakeUpper();
    bool found = false;
    const StopCheck stop = [&] {
        if (m_done.load() || m_workerState.load() == kWorkerStopping)
            return true;
        std::lock_guard lock(m_lock);
        return m_generation != generation;
    };
    const RowSink add = [&](const KeyboardRow& row) {
        found = found || row.hasObject;
        ::SendMessage(list, kAddRowMessage, 0, reinterpret_cast<LPARAM>(&row));
    };
    if (!RunMatchPass(snapshot, upper, m_mask.load(), stop, add))
        return;
    if (found)
        ::SendMessage(list, kPassDoneMessage, 0, reinterpret_cast<LPARAM>(text.GetString()));
    std::lock_guard lock(m_lock);
    if (m_generation == generation)
        m_done.store(1);
}

void CKeyboardDataList::FinishPass() {
    ServeWorkerWhile([this] { return !IsIdle() && m_workerState.load() == kWorkerRunning; });
}

void CKeyboardDataList::StopWorker() {
    const auto alive = [this] {
        return m_workerState.load() != kWorkerNone && m_workerState.load() != kWorkerEnded;
    };
    if (alive()) {
        m_workerState.store(kWorkerStopping);
        // The worker may be waiting for this thread to take a row: serve what it sends meanwhile.
        ServeWorkerWhile(alive);
    }
    if (m_worker.joinable())
        m_worker.join();
}
