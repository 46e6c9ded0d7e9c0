#include "platform/backend/headless_backend.h"

#include <cstdlib>
#include <cstring>

namespace platform {

void HeadlessBackend::WindowCreated(HWND hwnd) {
    std::lock_guard lock(mutex_);
    windows_[hwnd] = NativeWindow{};
}

void HeadlessBackend::WindowDestroyed(HWND hwnd) {
    std::lock_guard lock(mutex_);
    windows_.erase(hwnd);
}

void HeadlessBackend::WindowShown(HWND hwnd, bool shown) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].shown = shown;
}

void HeadlessBackend::WindowPlaced(HWND hwnd, const RECT& screenRect) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].rect = screenRect;
}

void HeadlessBackend::WindowTitle(HWND hwnd, const std::string& gbkTitle) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].title = gbkTitle;
}

void HeadlessBackend::CursorChanged(HCURSOR cursor) {
    std::lock_guard lock(mutex_);
    cursor_ = cursor;
}

bool HeadlessBackend::Native(HWND hwnd, NativeWindow* out) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return false;
    *out = it->second;
    return true;
}

HCURSOR HeadlessBackend::Cursor() const {
    std::lock_guard lock(mutex_);
    return cursor_;
}

namespace {

BackendFactory& displayFactory() {
    static BackendFactory factory = nullptr;
    return factory;
}

std::unique_ptr<Backend> chooseBackend() {
    const char* display = getenv("LMR_DISPLAY");
    bool headless = (display && std::strcmp(display, "headless") == 0) || !getenv("DISPLAY");
    if (!headless && displayFactory())
        if (auto backend = displayFactory()())
            return backend;
    return std::make_unique<HeadlessBackend>();
}

} // namespace

bool RegisterDisplayBackend(BackendFactory factory) {
    displayFactory() = factory;
    return true;
}

Backend& CurrentBackend() {
    static Backend* backend = chooseBackend().release(); // lives as long as the windows it shows
    return *backend;
}

} // namespace platform
