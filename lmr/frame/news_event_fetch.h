#pragma once
// The page frame's fetch of the important news events of the instrument its K-line pane shows, from
// the operator's news-event service ("urlconfig.ini" [kline] "events", the code appended). One fetch
// runs at a time on a background thread; an instrument asked for meanwhile waits for it, and only
// the latest one asked for is kept. The events of an instrument are fetched once a session: the
// K-line groups them anew for each period.
#include "lmr/chart/kline/news_event_marks.h"
#include "lmr/frame/single_job_thread.h"

#include "platform/base/cstring.h"
#include "platform/window/win_messages.h"

#include <map>
#include <string>
#include <vector>

// The fetch reports to its window with this message: wParam 0 with lParam the NewsEventAnswer
// (sent and waited for, so the record stays the fetch's), then wParam 1 when the fetch is over.
inline constexpr UINT kNewsEventAnswerMessage = WM_USER + 102;
inline constexpr WPARAM kNewsEventsArrived = 0;
inline constexpr WPARAM kNewsEventFetchOver = 1;
// The largest answer taken.
inline constexpr size_t kNewsEventAnswerMaxBytes = 1u << 20;

struct NewsEventAnswer {
    CString code;
    std::vector<NewsEventInfo> events;
};

// The service's address of the instrument's events; empty when no service is set.
CString NewsEventAddress(const CString& code);

class NewsEventFetcher {
public:
    explicit NewsEventFetcher(HWND window) : m_window(window) {}
    NewsEventFetcher(const NewsEventFetcher&) = delete;
    NewsEventFetcher& operator=(const NewsEventFetcher&) = delete;

    // The instrument's events when this session fetched them; otherwise null, and a fetch of them
    // is started (or waits for the running one).
    const std::vector<NewsEventInfo>* EventsOf(const CString& code);
    // Keeps an answer that arrived; false once stopping, when nothing is to be shown any more.
    bool Keep(const NewsEventAnswer& answer);
    // The running fetch is over: the instrument asked for meanwhile is fetched.
    void FetchOver();
    // Drops what waits and waits for the running fetch, serving this thread's messages meanwhile.
    void Stop();

private:
    void FetchWanted();

    HWND m_window;
    SingleJobThread m_fetch;
    CString m_wanted;
    bool m_stopping = false;
    std::map<std::string, std::vector<NewsEventInfo>> m_known;
};
