// The desktop of a walk at a real desktop: starts an X server with a window manager, runs the
// command on it and ends with the command's status (128 + the signal that ended it), the desktop
// going with it. The command's output goes to the output file.
//     WalkDesktop OUTPUT_FILE PROGRAM [ARGUMENTS...]
// Terminated itself (the walk's time limit), it ends the command first.
#include "platform/testing/desktop_session.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stopping = 0;

void OnStop(int) {
    g_stopping = 1;
}

// How often the launcher looks whether the command ended or it was asked to stop.
constexpr int kLookMs = 500;

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    std::signal(SIGTERM, &OnStop);
    std::signal(SIGINT, &OnStop);
    platform::testing::DesktopSession desktop;
    if (!desktop.Ready()) {
        std::fprintf(stderr, "no desktop: %s\n", desktop.Failure().c_str());
        return 2;
    }
    platform::testing::DesktopSession::Launch launch;
    launch.program = argv[2];
    launch.arguments = std::vector<std::string>(argv + 3, argv + argc);
    launch.output = argv[1];
    const int pid = desktop.Start(launch);
    if (pid < 0) {
        std::fprintf(stderr, "%s did not start\n", argv[2]);
        return 2;
    }
    for (;;) {
        if (std::optional<int> status = desktop.WaitForExit(pid, kLookMs))
            return *status;
        if (g_stopping)
            return desktop.Stop(pid);
    }
}
