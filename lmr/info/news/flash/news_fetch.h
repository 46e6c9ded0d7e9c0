#pragma once
// The news search entry points of the news feed browser. The browser starts a search on its timer
// and cancels its pending ones when it is cleared. Starting performs no search and makes no fetch, so
// the browser never holds a pending one; cancelling is complete for the fetches a search would make.
#include "lmr/info/news/flash/rss_detail_info.h"

#include <mutex>
#include <vector>

class CWnd;

// What the browser asks for: the reply comes to the window with the message ("ZOV Comm Data").
struct NewsFetchRequest {
    LONG serial = 0;
    CString address;
    // A 16-bit value of the browser in "%x" form.
    CString browserValue;
    HWND window = nullptr;
    UINT message = 0;
    CWnd* browser = nullptr;
};

// A search under way: the items fetched so far and whether it is still wanted. A worker filling the
// fetch tests the counter under the same lock that cancelling takes.
struct NewsFetch {
    std::vector<CFeedItem*> items;
    std::mutex lock;
    // 0 once the fetch is no longer wanted.
    LONG active = 0;
};

// Null for every request: no fetch is made.
NewsFetch* StartNewsFetch(const NewsFetchRequest* request);
// 0 for a null fetch; else the fetch is marked no longer active, under its lock, and 1.
int CancelNewsFetch(NewsFetch* fetch);
