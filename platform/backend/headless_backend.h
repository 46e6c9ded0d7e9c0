#pragma once
// The backend without a display: top-level windows live only in memory and input is injected.
#include <map>
#include <mutex>
#include <vector>

#include "platform/window/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    struct NativeWindow {
        bool shown = false;
        RECT rect{};
        std::string title;
        bool keptAbove = false;
        bool fullScreen = false;
        bool attention = false;
        // Window coordinates; empty: the whole window shows.
        std::vector<RECT> shape;
    };
    // A sound asked for; a stop is kept as a request with an empty path.
    struct SoundRequest {
        std::string path; // native
        DWORD flags = 0;
        bool operator==(const SoundRequest&) const = default;
    };

    const char* Name() const override { return "headless"; }
    SIZE ScreenSize() const override { return SIZE{1920, 1080}; }
    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void WindowShown(HWND hwnd, bool shown) override;
    void WindowPlaced(HWND hwnd, const RECT& screenRect) override;
    void WindowTitle(HWND hwnd, const std::string& gbkTitle) override;
    void WindowKeptAbove(HWND hwnd, bool above) override;
    void WindowFullScreen(HWND hwnd, bool fullScreen) override;
    void WindowShaped(HWND hwnd, const std::vector<RECT>& shape) override;
    void WindowAttention(HWND hwnd, bool attention) override;
    void CursorChanged(HCURSOR cursor) override;
    void SurfaceChanged(HWND, const RECT&) override {}
    // No other program shares the clipboard: our program's own copy is all there is.
    void PublishClipboard(const ClipboardContents&) override {}
    bool ClipboardForeign() override { return false; }
    std::optional<std::string> ReadForeignClipboard(UINT) override { return std::nullopt; }
    // The shown top-level windows' surfaces over a black screen, in z-order.
    std::shared_ptr<BitmapObject> CaptureScreen() override;
    bool PlaySoundFile(const std::string& nativePath, DWORD flags) override;
    void StopSound() override;
    void NotifyIconShown(const NotifyIconState& icon) override;
    void NotifyIconRemoved(HWND window, UINT id) override;
    bool NotifyIconInTray(HWND window, UINT id) const override;

    // What a user would see of a top-level window; false when it has none.
    bool Native(HWND hwnd, NativeWindow* out) const;
    HCURSOR Cursor() const;
    // Every cursor shown since the process started, oldest first: a cursor shown only while an
    // operation runs is seen here afterwards.
    std::vector<HCURSOR> Cursors() const;
    // Every sound asked for since the process started, oldest first.
    std::vector<SoundRequest> Sounds() const;
    // The notification-area icons shown now, in the order they were added.
    std::vector<NotifyIconState> NotifyIcons() const;
    // A click on a shown icon as the tray reports it: the icon's callback message posted to its
    // window with the mouse message (WM_LBUTTONDOWN...). False when no such icon is shown.
    bool ClickNotifyIcon(HWND window, UINT id, UINT mouseMessage);
    // Whether the screen has a tray that shows the icons (it has one unless a test takes it away).
    void SetTrayPresent(bool present);

private:
    mutable std::mutex mutex_;
    std::map<HWND, NativeWindow> windows_;
    HCURSOR cursor_ = nullptr;
    std::vector<HCURSOR> cursors_;
    std::vector<SoundRequest> sounds_;
    std::vector<NotifyIconState> notifyIcons_;
    bool trayPresent_ = true;
};

} // namespace platform
