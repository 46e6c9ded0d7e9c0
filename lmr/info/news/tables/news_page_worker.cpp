/*
 * Runs page requests one at a time on a background thread: Queue copies a request in, Take hands
 * out the oldest, and Run builds its query and fetches it. The lock guards the queue and the stop
 * flag between both threads.
 */
#include "lmr/info/news/tables/news_page_worker.h"

#include <chrono>

namespace {
// The worker looks at its queue this often even when nobody wakes it.
constexpr auto kWakeInterval = std::chrono::milliseconds(100);
} // namespace

NewsPageWorker::NewsPageWorker(NewsWebClient& client, QueryBuilder buildQuery)
    : m_client(client), m_buildQuery(std::move(buildQuery)) {}

NewsPageWorker::~NewsPageWorker() {
    Stop();
}

void NewsPageWorker::Start() {
    // A second Start does nothing while the thread exists; after Stop has joined it, a new one can
    // begin.
    if (m_thread.joinable())
        return;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void NewsPageWorker::Queue(const NewsTableRequest& request) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_queue.push_back(std::make_unique<NewsTableRequest>(request));
    }
    m_wake.notify_one();
}

void NewsPageWorker::Stop() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<NewsTableRequest> NewsPageWorker::Take() {
    std::unique_lock<std::mutex> hold(m_lock);
    m_wake.wait_for(hold, kWakeInterval, [this] { return m_stop || !m_queue.empty(); });
    // Null means either a stop or an idle interval, so Run checks the stop flag itself on each
    // round.
    if (m_stop || m_queue.empty())
        return nullptr;
    std::unique_ptr<NewsTableRequest> request = std::move(m_queue.front());
    m_queue.pop_front();
    return request;
}

void NewsPageWorker::Run() {
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_stop)
                return;
        }
        std::unique_ptr<NewsTableRequest> request = Take();
        if (request == nullptr)
            continue;
        CString query;
        // The lock is not held here, so Queue never waits for a fetch.
        if (m_buildQuery(*request, query))
            m_client.Fetch(request.get(), query);
    }
}
