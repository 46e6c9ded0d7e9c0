#pragma once
// Where windows appear. The window system tells the backend about its top-level windows; the
// backend reports the screen and feeds input back through the functions of input_api.h.
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/file_chooser.h"
#include "platform/window/win_geometry.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual SIZE ScreenSize() const = 0;
    // Top-level windows only, called on the window's own thread.
    virtual void WindowCreated(HWND hwnd) = 0;
    virtual void WindowDestroyed(HWND hwnd) = 0;
    virtual void WindowShown(HWND hwnd, bool shown) = 0;
    virtual void WindowPlaced(HWND hwnd, const RECT& screenRect) = 0;
    virtual void WindowTitle(HWND hwnd, const std::string& gbkTitle) = 0;
    virtual void CursorChanged(HCURSOR cursor) = 0;
    // Runs the display's own file or folder chooser modally; no value when there is none, and the
    // caller shows its own dialog instead.
    virtual std::optional<FileChooserResult> ChooseFiles(HWND owner, const FileChooserRequest& request) {
        (void)owner;
        (void)request;
        return std::nullopt;
    }
};

// The process's backend: the one registered for a display when a display is there and LMR_DISPLAY
// is not "headless", else the headless one.
Backend& CurrentBackend();
using BackendFactory = std::unique_ptr<Backend> (*)();
// The display backend registers itself here when it is linked in; returns true.
bool RegisterDisplayBackend(BackendFactory factory);

} // namespace platform
