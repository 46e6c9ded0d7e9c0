#include "lmr/info/news/flash/news_fetch.h"

NewsFetch* StartNewsFetch(const NewsFetchRequest*) {
    return nullptr;
}

int CancelNewsFetch(NewsFetch* fetch) {
    if (fetch == nullptr)
        return 0;
    std::lock_guard guard(fetch->lock);
    fetch->active = 0;
    return 1;
}
