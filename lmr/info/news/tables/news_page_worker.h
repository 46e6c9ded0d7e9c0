#pragma once
// The workers of a news-table window. The window queues jobs on its own thread; the worker takes them
// in order and hands each to its task. The page worker's task builds the page's query and hands it to
// the web content client, which sends the result to the window (message 1054) and waits while the
// window fills its list; the avatar worker's task downloads an analyst's picture and posts it
// (message 1027). The queue is locked, as two threads touch it. Stop ends the worker and waits for
// it: the window's handle must be gone by then, so a result the worker is sending meets no window
// instead of a waiting thread.
#include "lmr/info/web/web_list_fetcher.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A page request with the news column it was asked for.
struct NewsTableRequest : NewsPageRequest {
    int key = -1;
};

template <typename Job> class NewsTableWorker {
public:
    // Runs on the worker's thread.
    using Task = std::function<void(Job& job)>;

    explicit NewsTableWorker(Task task) : m_task(std::move(task)) {}
    ~NewsTableWorker() { Stop(); }
    NewsTableWorker(const NewsTableWorker&) = delete;
    NewsTableWorker& operator=(const NewsTableWorker&) = delete;

    void Start() {
        if (m_thread.joinable())
            return;
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }
    void Queue(const Job& job) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_queue.push_back(std::make_unique<Job>(job));
        }
        m_wake.notify_one();
    }
    // Jobs not yet taken are dropped.
    void Stop() {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stop = true;
            m_queue.clear();
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    // The worker looks at its queue this often even when nobody wakes it.
    static constexpr std::chrono::milliseconds kWakeInterval{100};

    void Run() {
        for (;;) {
            std::unique_ptr<Job> job;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_wake.wait_for(hold, kWakeInterval, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop)
                    return;
                if (m_queue.empty())
                    continue;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            m_task(*job);
        }
    }

    Task m_task;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Job>> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};

// The page worker's task: the query of a request, or false to drop it, then the client's fetch.
using NewsPageWorker = NewsTableWorker<NewsTableRequest>;
inline NewsPageWorker::Task FetchPages(NewsWebClient& client,
                                       std::function<bool(const NewsTableRequest&, CString&)> buildQuery) {
    return [&client, buildQuery = std::move(buildQuery)](NewsTableRequest& request) {
        CString query;
        if (buildQuery(request, query))
            client.Fetch(&request, query);
    };
}
