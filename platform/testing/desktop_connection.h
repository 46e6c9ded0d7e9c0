#pragma once
// A connection to a running X server, through which a driver works the programs on it as a user
// does: input goes in as X events through the XTest extension, the way a keyboard and mouse send
// them, never through the program's own input path; windows are found in the X server's tree; pictures
// are read back from the root window. The desktop tests get one with the desktop they start (see
// desktop_session.h); the walk at a desktop opens one on the display it runs on.
//
// Titles are GBK, as everywhere in our code; the X server holds them as UTF-8.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/win_geometry.h"

namespace platform::testing {

// How long a wait gives a program before it counts as never getting there.
constexpr int kDesktopWaitMs = 90000;
// How long a picture stays unchanged before it is taken as the one at rest.
constexpr int kDesktopStillMs = 1500;

// A window on the screen as the X server has it.
struct DesktopWindow {
    unsigned long id = 0; // the program's own X window (the client, not the manager's frame)
    std::string title;    // GBK
    RECT rect{};          // screen coordinates
    bool managed = true;  // false for pop-ups the manager leaves alone (menus, drop-downs, tips)
};

inline POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A window as a failure's message names it (UTF-8): its title, size, place and whether the manager
// keeps it.
std::string DescribeWindow(const DesktopWindow& window);

// A picture of the screen or a part of it, as the X server shows it.
class DesktopPicture {
public:
    DesktopPicture() = default;
    DesktopPicture(RECT area, std::vector<uint32_t> rgb) : area_(area), rgb_(std::move(rgb)) {}
    const RECT& Area() const { return area_; }
    int Width() const { return area_.right - area_.left; }
    int Height() const { return area_.bottom - area_.top; }
    bool Empty() const { return rgb_.empty(); }
    // The colour at a screen point inside the area (CLR_INVALID outside).
    COLORREF Pixel(POINT screenPt) const;
    // How many pixels of a screen rectangle (clipped to the area) have the colour.
    int Count(const RECT& screenRect, COLORREF colour) const;
    // How many pixels of a screen rectangle differ from the other picture's.
    int Differences(const DesktopPicture& other, const RECT& screenRect) const;
    bool WritePng(const std::string& path) const;

private:
    RECT area_{};
    std::vector<uint32_t> rgb_; // 0x00RRGGBB, row by row
};

class DesktopConnection {
public:
    DesktopConnection() = default;
    virtual ~DesktopConnection();
    DesktopConnection(const DesktopConnection&) = delete;
    DesktopConnection& operator=(const DesktopConnection&) = delete;

    // Connects to the X server of the display name (":3"); why not, when it could not (no server,
    // no XTest).
    std::string Open(const std::string& displayName);
    bool Connected() const { return display_ != nullptr; }
    void Close();
    SIZE ScreenSize() const { return screen_; }
    // Whether a window manager has taken the display.
    bool WindowManagerRunning() const;

    // The viewable top-level windows, lowest first, as the X server stacks them.
    std::vector<DesktopWindow> Windows() const;
    // The viewable windows inside a program's window as its children, lowest first: windows of other
    // programs put into it (the window manager leaves them alone).
    std::vector<DesktopWindow> WindowsInside(const DesktopWindow& window) const;
    // The highest viewable window whose title begins with the text.
    std::optional<DesktopWindow> FindWindow(const std::string& gbkTitle) const;
    std::optional<DesktopWindow> WaitForWindow(const std::string& gbkTitle,
                                               int waitMs = kDesktopWaitMs) const;
    // Waits until no viewable window's title begins with the text.
    bool WaitForWindowGone(const std::string& gbkTitle, int waitMs = kDesktopWaitMs) const;
    // Whether the X server's keyboard focus lies in the window or one of its children.
    bool HasKeyboard(const DesktopWindow& window) const;
    // Where the X server's keyboard focus lies, for a failure's message (UTF-8): the top-level window
    // holding it as DescribeWindow names it, or what else holds it (nothing, the root window, the
    // window under the pointer).
    std::string KeyboardHolder() const;
    // Waits until the highest window whose title begins with the text holds the keyboard focus: the
    // manager gives it back a moment after a window above it goes, as a user sees before typing on.
    bool WaitForKeyboard(const std::string& gbkTitle, int waitMs = kDesktopWaitMs) const;
    // Puts the X server's keyboard focus in the window, as the window manager does by itself when it
    // picks a window to hand the keyboard to: no key or click of the user's comes with it.
    void MoveKeyboardTo(const DesktopWindow& window);
    // The highest viewable window under a screen point.
    std::optional<DesktopWindow> WindowAt(POINT screenPt) const;
    // Polls the condition until it holds or the bound passes.
    bool WaitUntil(const std::function<bool()>& done, int waitMs = kDesktopWaitMs) const;

    // Input as X events, in the X server once these return; a click or a release once the server
    // has taken it (the buttons are up again). Buttons: 1 left, 2 middle, 3 right.
    void MoveTo(POINT screenPt);
    void Click(POINT screenPt, int button = 1);
    void RightClick(POINT screenPt) { Click(screenPt, 3); }
    void DoubleClick(POINT screenPt);
    // The left button held down at a point, and let go at another, for what happens in between.
    void Press(POINT screenPt);
    void Release(POINT screenPt);
    // Press at one point, move there in steps, release.
    void Drag(POINT from, POINT to, int steps = 8);
    // Notches of the wheel over the point: positive away from the user.
    void Wheel(POINT screenPt, int notches);
    // One chord, X key names joined by '+': "Return", "F5", "ctrl+x", "alt+F4", "shift+Tab".
    void Keys(const std::string& chord);
    // Plain ASCII text, key by key (capitals and symbols with Shift).
    void Type(const std::string& ascii);

    // Pictures from the X server: the whole screen, or a rectangle of it.
    DesktopPicture Picture() const;
    DesktopPicture Picture(const RECT& screenRect) const;
    // The picture of the rectangle once it has stayed unchanged for stillMs: what the last input
    // changed is drawn by then, even where a loaded machine let the program handle it late.
    // `still` tells whether that came within the bound.
    DesktopPicture PictureAtRest(const RECT& screenRect, bool* still = nullptr, int stillMs = kDesktopStillMs,
                                 int waitMs = kDesktopWaitMs) const;
    COLORREF Pixel(POINT screenPt) const {
        return Picture(RECT{screenPt.x, screenPt.y, screenPt.x + 1, screenPt.y + 1}).Pixel(screenPt);
    }

private:
    void key(unsigned long keysym, bool down);
    void flush();
    void waitForButtonsUp();

    void* display_ = nullptr; // Display*
    SIZE screen_{};
};

} // namespace platform::testing
