#pragma once
// The backend on an X11 display through GTK 3. Every top-level window is a GTK window without
// decorations (our own non-client area is drawn into the surface) that shows the window's backing
// surface; pop-ups (menus, drop-downs, tips) are GTK pop-up windows, placed exactly where the
// window system puts them. GTK runs on one thread, the GTK thread, whose message loop waits
// inside GLib; the other threads hand their windows' changes to it.
#include <gtk/gtk.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/gst_sound_player.h"
#include "platform/window/backend.h"

namespace platform {

class GtkBackend : public Backend {
public:
    // One per top-level window; lives on the GTK thread.
    struct NativeWindow {
        GtkBackend* backend = nullptr;
        HWND hwnd = nullptr;
        GtkWidget* widget = nullptr;
        bool popup = false; // placed and stacked by us alone; the window manager never focuses it
        GtkIMContext* im = nullptr;
        // Text the input method committed while it was given a key (see the key handler).
        bool filtering = false;
        std::string committed;
        // Where we asked the display to put the window since it last reported it where we have it:
        // a report of one of these is ours arriving late, anything else the display's own move.
        std::vector<POINT> placing;
        // The native window of another process's window that this one is shown inside (0: the
        // screen's), and that window's corner on the screen.
        uint64_t host = 0;
        POINT hostOrigin{};
    };

    GtkBackend();
    ~GtkBackend() override;

    const char* Name() const override { return "gtk"; }
    SIZE ScreenSize() const override { return screen_; }
    std::vector<RECT> Monitors() const override;
    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void WindowShown(HWND hwnd, bool shown) override;
    void WindowPlaced(HWND hwnd, const RECT& screenRect) override;
    void WindowTitle(HWND hwnd, const std::string& gbkTitle) override;
    void WindowKeptAbove(HWND hwnd, bool above) override;
    void WindowFullScreen(HWND hwnd, bool fullScreen) override;
    void WindowRaised(HWND hwnd) override;
    uint64_t NativeHandle(HWND topLevel) const override;
    void WindowHosted(HWND hwnd, uint64_t host, POINT hostOrigin) override;
    void WindowActivated(HWND hwnd) override;
    void WindowShaped(HWND hwnd, const std::vector<RECT>& shape) override;
    void WindowOpacity(HWND hwnd, BYTE alpha) override;
    void WindowAttention(HWND hwnd, bool attention) override;
    void CursorChanged(HCURSOR cursor) override;
    void SurfaceChanged(HWND topLevel, const RECT& surfaceRect) override;
    // The display's own chooser, on the GTK thread only.
    std::optional<FileChooserResult> ChooseFiles(HWND owner, const FileChooserRequest& request) override;
    void PublishClipboard(const ClipboardContents& contents) override;
    bool ClipboardForeign() override;
    // Asks the other program on the GTK thread only; elsewhere there is no answer.
    std::optional<std::string> ReadForeignClipboard(UINT format) override;
    // The root window's pixels, read on the GTK thread (black elsewhere).
    std::shared_ptr<BitmapObject> CaptureScreen() override;
    bool PlaySoundFile(const std::string& nativePath, DWORD flags) override;
    void StopSound() override;
    // A GtkStatusIcon per icon; many desktops show none, and nothing depends on it being seen.
    struct TrayIcon;
    void NotifyIconShown(const NotifyIconState& icon) override;
    void NotifyIconRemoved(HWND window, UINT id) override;
    bool NotifyIconInTray(HWND window, UINT id) const override;

    // The GTK window of a top-level window (GTK thread only; null when it has none).
    GtkWidget* WidgetOf(HWND hwnd) const;
    // The fixed container over a top-level window's surface that embedded widgets (web views) are
    // put into, made on first use (GTK thread; null for a window without a widget). Its children
    // never make the window larger than we placed it: the window's size is ours alone.
    GtkWidget* ChildLayerOf(HWND topLevel) const;
    // The status icon of a notification-area icon (GTK thread only; null when it has none).
    GtkStatusIcon* TrayIconOf(HWND window, UINT id) const;

    // The window manager gave a window the keyboard (GTK thread), or mapped one.
    void FocusedByDisplay(const NativeWindow& native);
    void Mapped(const NativeWindow& native);
    // The display reports the window at a screen point (GTK thread).
    void PlacedByDisplay(NativeWindow& native, POINT at);
    // The focus asked for the window (any window for null) is no longer waited for.
    void ForgetFocusAsked(HWND hwnd);
    // A key or a click of the user's on one of our windows (GTK thread).
    void UserActed();

    // What the clipboard callbacks of GTK need.
    ClipboardContents PublishedClipboard() const;
    void ClipboardTaken(unsigned generation);

private:
    void create(HWND hwnd, bool popup, bool utility, HWND owner);
    NativeWindow* find(HWND hwnd) const;
    GdkCursor* cursorFor(HCURSOR cursor);

    void askForFocus(const NativeWindow& native);
    bool keepsProgramsChoice(const NativeWindow& native);
    void place(NativeWindow& native, const RECT& r);

    SIZE screen_{};
    // The window we last asked the window manager to focus, until it has: focus changes it reports
    // meanwhile are older than the program's own choice (GTK thread only).
    HWND focusAsked_ = nullptr;
    // A window holding the keyboard was hidden, and the manager's own pick of the window to take it
    // may still come; until then or the user's next key or click (GTK thread only).
    bool fallbackDue_ = false;
    std::map<HWND, std::unique_ptr<NativeWindow>> windows_; // GTK thread only
    mutable std::mutex handlesMutex_;
    std::map<HWND, uint64_t> handles_; // the native windows' ids, for any thread
    HCURSOR cursor_ = nullptr;
    std::map<HCURSOR, GdkCursor*> cursors_;
    mutable std::mutex clipboardMutex_;
    ClipboardContents published_;
    std::atomic<unsigned> clipboardGeneration_{0};
    std::atomic<bool> clipboardOwned_{false};
    GstSoundPlayer sound_;
    std::map<std::pair<HWND, UINT>, std::shared_ptr<TrayIcon>> trayIcons_; // GTK thread only
};

// The virtual-key code of a GDK key event (0 when there is none).
UINT VirtualKeyOf(const GdkEventKey* event);

} // namespace platform
