/*
 * Records what the window layer reports in memory, under one mutex, and hands copies back through
 * the query methods. Screen capture composes the visible windows' surfaces into one bitmap, and a
 * click on an icon becomes a message posted to its window. The end of the file picks the process's
 * backend: a registered factory gets its chance when a display is configured, and this in-memory
 * one is the fallback. The pick happens on the first CurrentBackend call and then stays, so a
 * factory has to be registered before it.
 */
#include "platform/backend/headless_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_table.h"

namespace platform {

// Assigning a fresh record, not just inserting one, drops any state left under a handle that is
// used again.
void HeadlessBackend::WindowCreated(HWND hwnd) {
    std::lock_guard lock(mutex_);
    windows_[hwnd] = NativeWindow{};
}

void HeadlessBackend::WindowDestroyed(HWND hwnd) {
    std::lock_guard lock(mutex_);
    windows_.erase(hwnd);
}

// Like the setters below, this goes through operator[], which adds a default record for a handle
// not seen yet, so no order against WindowCreated is needed.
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

void HeadlessBackend::WindowKeptAbove(HWND hwnd, bool above) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].keptAbove = above;
}

void HeadlessBackend::WindowShaped(HWND hwnd, const std::vector<RECT>& shape) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].shape = shape;
}

void HeadlessBackend::WindowFullScreen(HWND hwnd, bool fullScreen) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].fullScreen = fullScreen;
}

void HeadlessBackend::WindowAttention(HWND hwnd, bool attention) {
    std::lock_guard lock(mutex_);
    windows_[hwnd].attention = attention;
}

void HeadlessBackend::CursorChanged(HCURSOR cursor) {
    std::lock_guard lock(mutex_);
    cursor_ = cursor;
    cursors_.push_back(cursor);
}

// Copies the whole record under the lock, so the caller's view can't change under it. On false,
// out is left untouched.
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

std::vector<HCURSOR> HeadlessBackend::Cursors() const {
    std::lock_guard lock(mutex_);
    return cursors_;
}

std::shared_ptr<BitmapObject> HeadlessBackend::CaptureScreen() {
    const SIZE screen = ScreenSize();
    auto shot = std::make_shared<BitmapObject>(screen.cx, screen.cy, 32);
    std::vector<HWND> order = TopLevelWindows();
    shot->BeginAccess();
    // Painted from the bottom of the z-order up, so a window covers the ones below it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!IsWindowVisible(*it))
            continue;
        RECT r{};
        GetWindowRect(*it, &r);
        auto surface = WindowSurface(*it);
        std::vector<RECT> parts;
        {
            // The lock covers only the copy of the shape. mutex_ isn't recursive, so it is not
            // held across the calls into the window layer.
            std::lock_guard lock(mutex_);
            parts = windows_[*it].shape;
        }
        // A shaped window shows only its region's rectangles.
        if (parts.empty())
            parts.push_back(RECT{0, 0, surface->Width(), surface->Height()});
        surface->BeginAccess();
        for (const RECT& part : parts) {
            // Clips the part to the window, its surface and the screen. A 200 pixel wide window at
            // left -50 with a part from 0 to 200 gives left 0 and right 150. The copy then starts
            // 50 pixels into the surface row and takes 150.
            const int left = std::max<LONG>({r.left + part.left, r.left, 0});
            const int right = std::min<LONG>({r.left + part.right, r.left + surface->Width(), screen.cx});
            const int bottom = std::min<LONG>({r.top + part.bottom, r.top + surface->Height(), screen.cy});
            for (int y = std::max<LONG>({r.top + part.top, r.top, 0}); y < bottom; ++y)
                if (left < right)
                    std::copy_n(surface->Row(y - r.top) + (left - r.left), right - left, shot->Row(y) + left);
        }
        surface->EndAccess();
    }
    shot->EndAccess();
    return shot;
}

bool HeadlessBackend::PlaySoundFile(const std::string& nativePath, DWORD flags) {
    std::lock_guard lock(mutex_);
    // Nothing is played: the request is only recorded, and the answer is success whether or not
    // the file exists.
    sounds_.push_back(SoundRequest{nativePath, flags});
    return true;
}

void HeadlessBackend::StopSound() {
    std::lock_guard lock(mutex_);
    sounds_.push_back(SoundRequest{});
}

std::vector<HeadlessBackend::SoundRequest> HeadlessBackend::Sounds() const {
    std::lock_guard lock(mutex_);
    return sounds_;
}

void HeadlessBackend::NotifyIconShown(const NotifyIconState& icon) {
    std::lock_guard lock(mutex_);
    // Window and id together identify an icon. A repeat overwrites the entry in place, so it keeps
    // its position in the list.
    auto same = std::find_if(notifyIcons_.begin(), notifyIcons_.end(), [&](const NotifyIconState& shown) {
        return shown.window == icon.window && shown.id == icon.id;
    });
    if (same != notifyIcons_.end())
        *same = icon;
    else
        notifyIcons_.push_back(icon);
}

void HeadlessBackend::NotifyIconRemoved(HWND window, UINT id) {
    std::lock_guard lock(mutex_);
    std::erase_if(notifyIcons_,
                  [&](const NotifyIconState& shown) { return shown.window == window && shown.id == id; });
}

bool HeadlessBackend::NotifyIconInTray(HWND window, UINT id) const {
    std::lock_guard lock(mutex_);
    return trayPresent_ &&
           std::any_of(notifyIcons_.begin(), notifyIcons_.end(), [&](const NotifyIconState& shown) {
               return shown.window == window && shown.id == id;
           });
}

void HeadlessBackend::SetTrayPresent(bool present) {
    std::lock_guard lock(mutex_);
    trayPresent_ = present;
}

std::vector<NotifyIconState> HeadlessBackend::NotifyIcons() const {
    std::lock_guard lock(mutex_);
    return notifyIcons_;
}

bool HeadlessBackend::ClickNotifyIcon(HWND window, UINT id, UINT mouseMessage) {
    // The message number is copied out so that the post happens after the lock is released.
    UINT callbackMessage = 0;
    {
        std::lock_guard lock(mutex_);
        auto shown = std::find_if(notifyIcons_.begin(), notifyIcons_.end(), [&](const NotifyIconState& icon) {
            return icon.window == window && icon.id == id;
        });
        if (shown == notifyIcons_.end())
            return false;
        callbackMessage = shown->callbackMessage;
    }
    return ::PostMessage(window, callbackMessage, id, mouseMessage) != FALSE;
}

namespace {

// A static inside a function is set up on first use, so factories can register from other files'
// static initialisers in any order.
BackendFactory& displayFactory() {
    static BackendFactory factory = nullptr;
    return factory;
}

std::unique_ptr<Backend> chooseBackend() {
    const char* display = getenv("LMR_DISPLAY");
    // Headless is chosen when it is asked for by name or when DISPLAY is unset. A factory that
    // returns null also falls through to the headless backend.
    bool headless = (display && std::strcmp(display, "headless") == 0) || !getenv("DISPLAY");
    if (!headless && displayFactory())
        if (auto backend = displayFactory()())
            return backend;
    return std::make_unique<HeadlessBackend>();
}

} // namespace

// The last registration wins. The constant result lets a caller run this as the initialiser of a
// variable.
bool RegisterDisplayBackend(BackendFactory factory) {
    displayFactory() = factory;
    return true;
}

Backend& CurrentBackend() {
    static Backend* backend = chooseBackend().release(); // lives as long as the windows it shows
    return *backend;
}

namespace {

// The comma expression runs the registration during static initialisation. The backend is looked
// up inside the lambda, so it is created when the query runs and not by building the lambda.
[[maybe_unused]] const bool g_screenSizeAnswered =
    (SetScreenSizeQuery([] { return CurrentBackend().ScreenSize(); }), true);

} // namespace

} // namespace platform
