#pragma once
// The news-flash view's fetcher: one news-catch context for the life of the view, asking for the
// first page (mode 1) or the page before the cursor (mode 2) and turning the answer into records.
// A fetch blocks its thread; the view runs it on its worker.
#include "lmr/info/news/flash/flash_news_item.h"

#include <cstdint>
#include <memory>
#include <vector>

class NewsCatchClient;

// The format of the fetch cursor and the client's time.
constexpr char kCursorFormat[] = "%Y-%m-%d %H:%M:%S";
// Seconds as local time in the format; the program's clock's now.
CString FlashTimeText(const char* format, int64_t seconds);
int64_t FlashNowSeconds();

struct NewsPage {
    // The cursor to continue from: "" after a failed call, an unreadable answer or an empty list.
    CString cursor;
    std::vector<FlashNewsRecord> records;
};

// The key of a request: the MD5 of the service word followed by the client's time text.
CString NewsCatchKey(const CString& serviceWord, const CString& clientTime);
// "Address" of "kuaixun" in "urlconfig.ini", else port 8930 of the news-catch host setting, else "".
CString NewsCatchEndpoint();

class QuickInfoFetcher {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kMorePage = 2;

    QuickInfoFetcher();
    ~QuickInfoFetcher();
    QuickInfoFetcher(const QuickInfoFetcher&) = delete;
    QuickInfoFetcher& operator=(const QuickInfoFetcher&) = delete;

    void CreateSoapContext();
    void DestroySoapContext();
    NewsPage FetchNews(const CString& cursor, int mode);

private:
    std::unique_ptr<NewsCatchClient> client_;
};
