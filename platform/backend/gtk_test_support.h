#pragma once
// Tests of real GTK windows: an X server of the test's own (Xvfb), a fixture that switches the
// process to the GTK backend on it (or skips when it cannot), and the screen read back.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/backend/screen_capture.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/backend.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/window_test_support.h"

namespace platform::testing {

// An X server for this process, started on the first display number it finds free and stopped
// when the process ends (GTK keeps its connection until then).
class Xvfb {
public:
    static const Xvfb& Get() {
        static Xvfb server;
        return server;
    }
    bool Running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& Display() const { return display_; }
    const std::string& Failure() const { return failure_; }

    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) {
            failure_ = "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM); // gone with the test, however it ends
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   "-br", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            failure_ = "Xvfb did not start";
        else
            display_ = ":" + number;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

// The display backend is chosen once for the life of a process, and every other test runs headless:
// a test on the display runs alone in its process (its suite's name ends in OwnProcess, so that
// CTest gives it one) and skips itself among others.
class GtkWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
            GTEST_SKIP() << "a test on the display runs in a process of its own";
        const Xvfb& x = Xvfb::Get();
        if (!x.Running())
            GTEST_SKIP() << "no X server for the GTK backend: " << x.Failure();
        setenv("DISPLAY", x.Display().c_str(), 1);
        setenv("LMR_DISPLAY", "x11", 1);
        setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        // Keys are simulated as core X events, which GTK only hears without the input extension.
        setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (std::strcmp(platform::CurrentBackend().Name(), "gtk") != 0)
            GTEST_SKIP() << "the process already runs headless";
    }

    // Serves messages and GTK until the condition holds (at most half a minute: a loaded machine
    // running the tests in parallel is slow to map and draw windows).
    static bool Until(const std::function<bool()>& done) { return platform::PumpUntil(done, 30000); }
};

inline COLORREF ScreenPixel(int x, int y) {
    HBITMAP shot = platform::CaptureScreen();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, shot);
    const COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(shot);
    return pixel;
}

} // namespace platform::testing
