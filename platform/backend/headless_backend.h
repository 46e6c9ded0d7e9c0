#pragma once
// The backend without a display: top-level windows live only in memory and input is injected.
#include <map>
#include <mutex>

#include "platform/backend/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    struct NativeWindow {
        bool shown = false;
        RECT rect{};
        std::string title;
    };

    const char* Name() const override { return "headless"; }
    SIZE ScreenSize() const override { return SIZE{1920, 1080}; }
    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void WindowShown(HWND hwnd, bool shown) override;
    void WindowPlaced(HWND hwnd, const RECT& screenRect) override;
    void WindowTitle(HWND hwnd, const std::string& gbkTitle) override;
    void CursorChanged(HCURSOR cursor) override;

    // What a user would see of a top-level window; false when it has none.
    bool Native(HWND hwnd, NativeWindow* out) const;
    HCURSOR Cursor() const;

private:
    mutable std::mutex mutex_;
    std::map<HWND, NativeWindow> windows_;
    HCURSOR cursor_ = nullptr;
};

} // namespace platform
