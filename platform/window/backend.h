#pragma once
// Where windows appear. The window system tells the backend about its top-level windows; the
// backend reports the screen and feeds input back through the functions of input_injection.h.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/win_geometry.h"
#include "platform/window/file_chooser.h"

namespace platform {

class BitmapObject;

// An icon of our program in the notification area (Shell_NotifyIcon): the window that receives its
// callback message, the icon's id, the message, the picture and the tip (GBK).
struct NotifyIconState {
    HWND window = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::string tip;
    bool operator==(const NotifyIconState&) const = default;
};

// What our program put on the clipboard: bytes by clipboard format (CF_TEXT as GBK with its
// terminating zero, private formats as their owner wrote them).
using ClipboardContents = std::map<UINT, std::string>;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual SIZE ScreenSize() const = 0;
    // The monitors in screen coordinates, the primary one first.
    virtual std::vector<RECT> Monitors() const { return {RECT{0, 0, ScreenSize().cx, ScreenSize().cy}}; }
    // Top-level windows only, called on the window's own thread.
    virtual void WindowCreated(HWND hwnd) = 0;
    virtual void WindowDestroyed(HWND hwnd) = 0;
    virtual void WindowShown(HWND hwnd, bool shown) = 0;
    virtual void WindowPlaced(HWND hwnd, const RECT& screenRect) = 0;
    virtual void WindowTitle(HWND hwnd, const std::string& gbkTitle) = 0;
    // Kept above the display's other windows (WS_EX_TOPMOST), or no longer.
    virtual void WindowKeptAbove(HWND hwnd, bool above) {
        (void)hwnd;
        (void)above;
    }
    // Covering the whole screen, panels included (a window maximised without a caption), or no longer.
    virtual void WindowFullScreen(HWND hwnd, bool fullScreen) {
        (void)hwnd;
        (void)fullScreen;
    }
    // Shown only inside these rectangles of the window (window coordinates), or whole again when
    // there are none (SetWindowRgn).
    virtual void WindowShaped(HWND hwnd, const std::vector<RECT>& shape) {
        (void)hwnd;
        (void)shape;
    }
    // Drawn at this opacity of 255 over what lies behind it (a layered window).
    virtual void WindowOpacity(HWND hwnd, BYTE alpha) {
        (void)hwnd;
        (void)alpha;
    }
    // Brought above the display's other windows of its band (SetWindowPos to the top).
    virtual void WindowRaised(HWND hwnd) { (void)hwnd; }
    // The display's own handle of a top-level window (an X window id), through which another of our
    // processes puts a window of its own inside it; 0 when there is none. Any thread.
    virtual uint64_t NativeHandle(HWND topLevel) const {
        (void)topLevel;
        return 0;
    }
    // A top-level window of ours shown inside the native window host of another of our processes
    // (its NativeHandle), whose top-left corner is at hostOrigin on the screen: the window is still
    // placed in screen coordinates, moves and stacks with its host and is cut off at its edges. A
    // host of 0 makes it a window of the screen again.
    virtual void WindowHosted(HWND hwnd, uint64_t host, POINT hostOrigin) {
        (void)hwnd;
        (void)host;
        (void)hostOrigin;
    }
    // Made the active window by the program: the display gives it the keyboard too.
    virtual void WindowActivated(HWND hwnd) { (void)hwnd; }
    // Asking for the user's attention (FlashWindowEx), or no longer.
    virtual void WindowAttention(HWND hwnd, bool attention) {
        (void)hwnd;
        (void)attention;
    }
    virtual void CursorChanged(HCURSOR cursor) = 0;
    // Painting changed a rectangle of a top-level window's backing surface (surface coordinates):
    // the display shows it again.
    virtual void SurfaceChanged(HWND topLevel, const RECT& surfaceRect) = 0;
    // Runs the display's own file or folder chooser modally; no value when there is none, and the
    // caller shows its own dialog instead.
    virtual std::optional<FileChooserResult> ChooseFiles(HWND owner, const FileChooserRequest& request) {
        (void)owner;
        (void)request;
        return std::nullopt;
    }

    // The clipboard. Our program keeps its own copy of what it put there and hands it to the
    // display when it closes the clipboard after changing it; while another program owns the
    // display's clipboard (Foreign), reads go to the display.
    virtual void PublishClipboard(const ClipboardContents& contents) = 0;
    virtual bool ClipboardForeign() = 0;
    // The other program's data in one format (no value when it has none).
    virtual std::optional<std::string> ReadForeignClipboard(UINT format) = 0;

    // The whole screen as a user sees it, as a colour bitmap of ScreenSize().
    virtual std::shared_ptr<BitmapObject> CaptureScreen() = 0;

    // Plays a sound file (native path); flags are PlaySound's SND_ASYNC and SND_LOOP. A new sound
    // ends the one playing. False when the file cannot be played.
    virtual bool PlaySoundFile(const std::string& nativePath, DWORD flags) = 0;
    virtual void StopSound() = 0;

    // The notification-area icons: one added or changed, one removed. A click on an icon reaches
    // its window as the callback message (wParam the id, lParam the mouse message). Displays
    // without a tray show nothing and nothing may depend on the icon being seen.
    virtual void NotifyIconShown(const NotifyIconState& icon) { (void)icon; }
    virtual void NotifyIconRemoved(HWND window, UINT id) {
        (void)window;
        (void)id;
    }
    // Whether the icon is seen in a tray. A desktop without one answers false: a window hidden
    // there could not be found again.
    virtual bool NotifyIconInTray(HWND window, UINT id) const {
        (void)window;
        (void)id;
        return true;
    }
};

// The process's backend: the one registered for a display when a display is there and LMR_DISPLAY
// is not "headless", else the headless one.
Backend& CurrentBackend();
using BackendFactory = std::unique_ptr<Backend> (*)();
// The display backend registers itself here when it is linked in; returns true.
bool RegisterDisplayBackend(BackendFactory factory);

} // namespace platform
