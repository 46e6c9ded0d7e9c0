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
#include <map>
#include <string>
#include <vector>

#include "platform/testing/desktop_connection.h"

namespace platform::testing {

class DesktopSession : public DesktopConnection {
public:
    explicit DesktopSession(SIZE screen = SIZE{1920, 1080});
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Whether the X server and the window manager run; why not when they do not.
    bool Ready() const { return Connected() && failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    const std::string& DisplayName() const { return displayName_; }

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

private:
    void startServer();
    void startWindowManager();
    void forget(int pid);

    SIZE size_;
    std::string failure_;
    std::string displayName_;
    std::string home_;
    int serverPid_ = -1;
    int managerPid_ = -1;
    std::vector<int> programs_;
    std::map<int, int> inputs_; // a program's process id: the writing end of its standard input
};

} // namespace platform::testing
