#pragma once
// The page worker of a news-table window. The window queues page requests on its own thread; the
// worker takes them in order, builds each one's query and hands it to the web content client, which
// sends the result to the window (message 1054) and waits while the window fills its list. The queue
// is locked, as two threads touch it. Stop ends the worker and waits for it: the window's handle must
// be gone by then, so a result the worker is sending meets no window instead of a waiting thread.
#include "lmr/info/web/web_list_fetcher.h"

#include <atomic>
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

class NewsPageWorker {
public:
    // The query of a request, or false to drop it; called on the worker's thread.
    using QueryBuilder = std::function<bool(const NewsTableRequest& request, CString& query)>;
    NewsPageWorker(NewsWebClient& client, QueryBuilder buildQuery);
    ~NewsPageWorker();
    NewsPageWorker(const NewsPageWorker&) = delete;
    NewsPageWorker& operator=(const NewsPageWorker&) = delete;

    void Start();
    void Queue(const NewsTableRequest& request);
    // Requests not yet taken are dropped.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

private:
    void Run();
    std::unique_ptr<NewsTableRequest> Take();

    NewsWebClient& m_client;
    QueryBuilder m_buildQuery;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<NewsTableRequest>> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};
