#pragma once
// The assembled program tree on a desktop of the test's own: a fresh program folder made from the
// tree the build assembled, the demo market started in it as tools/run_lmr.sh starts it, and lmr
// started against it with the GTK backend, as a user starts it. Input and pictures go through the
// desktop (see platform/testing/desktop_session.h).
//
//     DesktopSession desktop;
//     DesktopProgram lmr(desktop);
//     auto main = lmr.MainWindow();        // the main window, once it is up and its start is over
//     desktop.Keys("F5"); ...
//     EXPECT_EQ(lmr.Stop(), 0);
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/desktop_session.h"

namespace desktop_testing {

using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;
using platform::testing::kDesktopWaitMs;

constexpr int kStartWaitMs = 4 * kDesktopWaitMs;

// The cross of a caption the program draws: at the top right corner of its window.
inline POINT CaptionCrossOf(const RECT& window) {
    return POINT{window.right - 14, window.top + 12};
}

// Chooses a command of the main window's menu bar with the mouse, as a user does: a click on the
// bar's item, and once its menu is up, a click on the command. The points are the main window's
// own (x from its left, y from its top); false when the menu never came up.
bool ChooseMenuCommand(DesktopSession& desktop, const DesktopWindow& main, POINT barItem, POINT command);

// A window that is up now and was not among those before; with `unmanaged`, only one the window
// manager leaves alone (a menu, a drop-down, a tip).
std::optional<DesktopWindow> NewWindow(const DesktopSession& desktop,
                                       const std::vector<DesktopWindow>& before, bool unmanaged = false);

// The pop-ups a live start shows in the screen's corners, by their sizes: the strategy reminder,
// the pushed item, the system message, the real-time commentary and, minutes after the start, the
// advert. Each has its close cross (for the system message its "关闭" link, for the advert the
// close corner of its page) where a caption's cross lies, at the top right.
struct CornerPopUpKind {
    const char* what;
    SIZE size;
};
inline constexpr CornerPopUpKind kCornerPopUpKinds[] = {
    {"strategy reminder", {300, 200}},    {"pushed item", {304, 114}}, {"system message", {305, 121}},
    {"real-time commentary", {200, 220}}, {"advert", {470, 258}},
};
// The kind of a window by its size; null for any other window.
const CornerPopUpKind* CornerPopUpKindOf(const DesktopWindow& window);

// A pop-up the manager leaves alone that was not up before, with nothing above its middle, and none
// of the corner pop-ups (which may come at the same moment on a live start): the keyboard sprite as
// a user sees it come up in front.
std::optional<DesktopWindow> NewPopUpInFront(const DesktopSession& desktop,
                                             const std::vector<DesktopWindow>& before);

// What the program has of the market: the demo market live (its notices and adverts come and go
// as a signed-in user's do), only the local store the demo market writes (the program starts
// offline, still and quiet, on its instruments), or nothing.
enum class Market { kLive, kStored, kNone };

class DesktopProgram {
public:
    struct Options {
        // The switches of an offline start are none.
        std::vector<std::string> arguments{"/StartAutoConnect"};
        Market market = Market::kLive;
        // The start-up notice and the report's help overlay stay away, as for a user who has seen
        // them ("3日内不再显示").
        bool quietStart = true;
    };
    explicit DesktopProgram(DesktopSession& desktop) : DesktopProgram(desktop, Options{}) {}
    DesktopProgram(DesktopSession& desktop, Options options);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    bool Started() const { return pid_ > 0 && failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // The program folder (native path, no trailing '/').
    const std::string& Folder() const { return folder_; }
    bool Running() const { return desktop_.Running(pid_); }

    // The main window once it is mapped; the start's own modal (the tip of the day) is still up. A
    // sanitized start on a loaded machine takes minutes.
    std::optional<DesktopWindow> MainWindow(int waitMs = kStartWaitMs) const;
    // Puts the start's pop-ups away as a user does, with the cross of each caption, until the tip of
    // the day (when the program ships tips and no earlier call put it away) has come and gone and no
    // titled window but the main window has shown for a few seconds; false when that never comes
    // within the bound.
    bool SettleStart(int waitMs = kStartWaitMs);
    // A file of the program folder, by its path there ("Setting/BasicParamSet.cfg"); empty when absent.
    std::string ReadProgramFile(const std::string& path) const;
    // What the program wrote on its standard output and error.
    std::string Output() const;
    // Ends the program as the desktop's end of session does, then the demo market; the program's
    // exit code.
    int Stop();

private:
    bool prepareFolder(bool quietStart);
    bool startDemoMarket();
    bool writeStore();

    DesktopSession& desktop_;
    std::vector<std::pair<std::string, std::string>> environment_;
    std::string failure_;
    std::string folder_;
    int demoPid_ = -1;
    int pid_ = -1;
    // The start's one tip of the day has been put away: a later settling does not wait for it.
    bool dayTipGone_ = false;
};

} // namespace desktop_testing
