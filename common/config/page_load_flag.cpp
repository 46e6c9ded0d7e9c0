#include "common/config/page_load_flag.h"

#include <atomic>

namespace {

std::atomic<int> g_pageLoadComplete{0};

} // namespace

void SetPageLoadComplete(int nLoaded) {
    g_pageLoadComplete = nLoaded;
}

int GetPageLoadComplete() {
    return g_pageLoadComplete;
}
