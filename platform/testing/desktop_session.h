#pragma once
// A desktop of the test's own, on which a test works whole programs as a user does: an X server
// (Xvfb) with a window manager (openbox); input goes in as X events through the XTest extension, the
// way a keyboard and mouse send them, never through the program's own input path; windows are found
// in the X server's tree by their titles; pictures are read back from the X server's root window.
//
//     platform::testing::DesktopSession desktop;            // 1920x1080, openbox running
//     ASSERT_TRUE(desktop.Ready()) << desktop.Failure();
//     const int pid = desktop.Start({.program = "./probe", .folder = folder});
//     auto dialog = desktop.WaitForWindow("信息提示");      // GBK title, polled with a bound
//     desktop.Click(Centre(dialog->rect));
//     desktop.Keys("ctrl+x");  desktop.Type("600000");  desktop.Keys("Return");
//     desktop.Picture().WritePng(path);
//     desktop.Stop(pid);
//
// Every wait polls until its condition holds, with a bound generous enough for a loaded machine
// running the sanitized tree; the bound is a limit for a program that never gets there, never a
// measurement. Titles are GBK, as everywhere in our code; the X server holds them as UTF-8.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/win_geometry.h"

namespace platform::testing {

// How long a wait gives a program before it counts as never getting there.
constexpr int kDesktopWaitMs = 90000;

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

class DesktopSession {
public:
    explicit DesktopSession(SIZE screen = SIZE{1920, 1080});
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Whether the X server and the window manager run; why not when they do not.
    bool Ready() const { return display_ != nullptr && failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    const std::string& DisplayName() const { return displayName_; }
    SIZE ScreenSize() const { return screen_; }

    // A program on this desktop: its standard output and error go to the output file (appended),
    // its standard input stays open until it is stopped, the environment adds to the test's (DISPLAY
    // set to this desktop, LMR_DISPLAY removed so that our programs take the display). Returns the
    // process id, or -1.
    struct Launch {
        std::string program;
        std::vector<std::string> arguments{};
        std::string folder{};
        std::vector<std::pair<std::string, std::string>> environment{};
        std::string output = "/dev/null";
    };
    int Start(const Launch& launch);
    bool Running(int pid) const;
    // Asks the program to end (SIGTERM), waits for it within the bound and kills it past that.
    // Returns its exit code, 128 + the signal that ended it, or -1 for a process not started here.
    int Stop(int pid, int waitMs = kDesktopWaitMs);
    // Waits for the program to end by itself; its exit code as Stop gives it, or nothing when it
    // runs on past the bound.
    std::optional<int> WaitForExit(int pid, int waitMs = kDesktopWaitMs);

    // The viewable top-level windows, lowest first, as the X server stacks them.
    std::vector<DesktopWindow> Windows() const;
    // The highest viewable window whose title begins with the text.
    std::optional<DesktopWindow> FindWindow(const std::string& gbkTitle) const;
    std::optional<DesktopWindow> WaitForWindow(const std::string& gbkTitle,
                                               int waitMs = kDesktopWaitMs) const;
    // Waits until no viewable window's title begins with the text.
    bool WaitForWindowGone(const std::string& gbkTitle, int waitMs = kDesktopWaitMs) const;
    // The highest viewable window under a screen point.
    std::optional<DesktopWindow> WindowAt(POINT screenPt) const;
    // Polls the condition until it holds or the bound passes.
    bool WaitUntil(const std::function<bool()>& done, int waitMs = kDesktopWaitMs) const;

    // Input as X events. Buttons: 1 left, 2 middle, 3 right.
    void MoveTo(POINT screenPt);
    void Click(POINT screenPt, int button = 1);
    void RightClick(POINT screenPt) { Click(screenPt, 3); }
    void DoubleClick(POINT screenPt);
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
    COLORREF Pixel(POINT screenPt) const {
        return Picture(RECT{screenPt.x, screenPt.y, screenPt.x + 1, screenPt.y + 1}).Pixel(screenPt);
    }

private:
    void startServer();
    void startWindowManager();
    bool windowManagerRunning() const;
    void key(unsigned long keysym, bool down);
    void flush();
    void forget(int pid);

    SIZE screen_;
    std::string failure_;
    std::string displayName_;
    std::string home_;
    void* display_ = nullptr; // Display*
    int serverPid_ = -1;
    int managerPid_ = -1;
    std::vector<int> programs_;
    std::map<int, int> inputs_; // a program's process id: the writing end of its standard input
};

} // namespace platform::testing
