/*
 * Runs a private desktop for a test: an Xvfb server, openbox on it, and the programs the test
 * starts, all as child processes with their logs or settings under one temporary folder. The
 * constructor works in a fixed order, folder, server, connection, window manager, and stops at the
 * first failure, kept in failure_. Programs stay in programs_ until their exit is collected, and
 * the destructor takes everything down in reverse.
 */
#include "platform/testing/desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// A child process that ends with the test however the test ends.
// Its standard input is the input descriptor, or nothing.
int spawn(const std::vector<std::string>& argv, const std::string& folder,
          const std::vector<std::pair<std::string, std::string>>& environment, const std::string& output,
          int keepFd = -1, int input = -1) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The signal setting survives exec. Linux ties it to the thread that forked, so a child
    // started from a short-lived thread ends with that thread.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setpgid(0, 0); // the program and what it starts end together
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    unsetenv("LMR_DISPLAY");
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        _exit(126);
    const int in = input >= 0 ? input : open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in >= 0)
        dup2(in, 0);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    // Without this the child would inherit the test's other descriptors, its X connection among
    // them. Descriptors 0 to 2 are already in place.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when exec failed; _exit skips the exit handlers copied from the test process.
    _exit(127);
}

// The exit code as Stop reports it, or nothing while the process runs.
std::optional<int> reaped(int pid, bool wait) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    if (r == 0)
        return std::nullopt;
    if (r < 0)
        return -1;
    // A signal's number is added to 128, so a program ended by SIGTERM (15) gives 143. An exit can
    // be collected once; a second call gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the child still runs (an ended one stays to be collected).
bool alive(int pid) {
    siginfo_t info{};
    // WNOWAIT leaves the exit status for reaped. si_pid stays 0 while the child has not ended.
    return pid > 0 && waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

} // namespace

DesktopSession::DesktopSession(SIZE screen) : size_(screen) {
    char folder[] = "/tmp/lmr-desktop-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        failure_ = "no folder for the desktop";
        return;
    }
    home_ = folder;
    startServer();
    if (failure_.empty())
        startWindowManager();
}

DesktopSession::~DesktopSession() {
    // Works on a copy, since Stop removes entries from programs_.
    for (int pid : std::vector<int>(programs_))
        Stop(pid);
    // The connection goes before its server does.
    Close();
    for (int pid : {managerPid_, serverPid_})
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    if (!home_.empty()) {
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
}

void DesktopSession::startServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = "no pipe";
        return;
    }
    const std::string size = std::to_string(size_.cx) + "x" + std::to_string(size_.cy) + "x24";
    serverPid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size, "-nolisten",
                        "tcp", "-br", "-noreset"},
                       home_, {}, home_ + "/xvfb.log", fds[1]);
    // With our copy closed, a server that dies early ends the read below at once instead of
    // running into the timeout.
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, kDesktopWaitMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        failure_ = "Xvfb did not start (is it installed?)";
        return;
    }
    displayName_ = ":" + number;
    failure_ = Open(displayName_);
}

void DesktopSession::startWindowManager() {
    // The manager's own files stay in the desktop's folder.
    managerPid_ = spawn({"openbox", "--sm-disable"}, home_,
                        {{"DISPLAY", displayName_},
                         {"HOME", home_},
                         {"XDG_CONFIG_HOME", home_ + "/config"},
                         {"XDG_CACHE_HOME", home_ + "/cache"}},
                        home_ + "/openbox.log");
    // Stops waiting early if the manager ends, then asks again which of the two happened.
    if (!WaitUntil([&] { return WindowManagerRunning() || !alive(managerPid_); }) || !WindowManagerRunning())
        failure_ = "openbox did not start (is it installed?)";
}

int DesktopSession::Start(const Launch& launch) {
    if (!Ready())
        return -1;
    std::vector<std::string> argv{launch.program};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    auto environment = launch.environment;
    // Added last, so it overrides a DISPLAY given in the launch.
    environment.emplace_back("DISPLAY", displayName_);
    // The program's input stays open while it runs: some of ours end when theirs closes.
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return -1;
    const int pid = spawn(argv, launch.folder, environment, launch.output, -1, input[0]);
    close(input[0]);
    if (pid <= 0) {
        close(input[1]);
        return -1;
    }
    programs_.push_back(pid);
    // The write end is kept here until forget closes it.
    inputs_[pid] = input[1];
    return pid;
}

bool DesktopSession::Running(int pid) const {
    return alive(pid);
}

std::optional<int> DesktopSession::WaitForExit(int pid, int waitMs) {
    auto it = std::find(programs_.begin(), programs_.end(), pid);
    if (it == programs_.end())
        return -1;
    std::optional<int> code;
    WaitUntil([&] { return (code = reaped(pid, false)).has_value(); }, waitMs);
    if (code)
        forget(pid);
    return code;
}

int DesktopSession::Stop(int pid, int waitMs) {
    if (std::find(programs_.begin(), programs_.end(), pid) == programs_.end())
        return -1;
    // Only the program itself is asked first, so it can shut down its own children.
    kill(pid, SIGTERM);
    if (std::optional<int> code = WaitForExit(pid, waitMs)) {
        kill(-pid, SIGTERM); // what it started and left behind
        return *code;
    }
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    forget(pid);
    // The blocking wait always yields a value, 137 after SIGKILL.
    return *reaped(pid, true);
}

void DesktopSession::forget(int pid) {
    // The pid must be listed; both callers check that first.
    programs_.erase(std::find(programs_.begin(), programs_.end(), pid));
    if (auto it = inputs_.find(pid); it != inputs_.end()) {
        close(it->second);
        inputs_.erase(it);
    }
}

} // namespace platform::testing
