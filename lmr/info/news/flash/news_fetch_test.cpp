// The news search entry points: no search starts whatever the request, and a fetch cancelled is no
// longer active, with its lock free again for the worker that fills it.
#include "lmr/info/news/flash/news_fetch.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(NewsFetchTest, StartingMakesNoFetchForAnyRequest) {
    NewsFetchRequest empty;
    NewsFetchRequest full;
    full.serial = 7;
    full.address = "http://127.0.0.1/search?q=%C9%CF%BA%A3";
    full.browserValue = "1f";
    full.message = 0xC123;
    const NewsFetchRequest* requests[] = {nullptr, &empty, &full};
    for (const NewsFetchRequest* request : requests)
        EXPECT_EQ(nullptr, StartNewsFetch(request));
}

TEST(NewsFetchTest, CancellingMarksTheFetchInactiveUnderItsLock) {
    EXPECT_EQ(0, CancelNewsFetch(nullptr));
    NewsFetch fetch;
    fetch.active = 3;
    // The worker holds the lock while it tests the counter; cancelling waits for it.
    std::unique_lock held(fetch.lock);
    int result = -1;
    std::thread cancel([&] { result = CancelNewsFetch(&fetch); });
    EXPECT_EQ(3, fetch.active) << "nothing is written while the worker holds the lock";
    held.unlock();
    cancel.join();
    EXPECT_EQ(1, result);
    std::lock_guard again(fetch.lock);
    EXPECT_EQ(0, fetch.active);
}

} // namespace
