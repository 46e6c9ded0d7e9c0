#include "common/config/news_scroll_mode.h"

#include <atomic>

namespace {

std::atomic<const LONG*> g_newsScrollMode{nullptr};

} // namespace

void RegisterNewsScrollMode(const LONG* mode) {
    g_newsScrollMode = mode;
}

int IsNewsScrollMode(LONG mode) {
    const LONG* current = g_newsScrollMode;
    return current && *current == mode ? 1 : 0;
}
