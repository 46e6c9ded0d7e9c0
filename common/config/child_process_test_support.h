#pragma once
// A child process for the tests of this folder that look for running programs.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/cstring.h"
#include "platform/base/file_functions.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"

// A child process of a test: killed and reaped when it is dropped, unless a wait has reaped it.
class SpawnedProcess {
public:
    ~SpawnedProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

protected:
    // The exit status once the process has ended, which reaps it; unset is what a failed wait gives.
    int reap(int unset) {
        int status = unset;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        return status;
    }
    // Waits until the process runs the program at path: it shows its new program once exec has happened.
    bool runsProgram(const std::string& path) const {
        const std::string exe = "/proc/" + std::to_string(m_pid) + "/exe";
        return platform::testing::PollUntil([&] {
            std::error_code error;
            return std::filesystem::read_symlink(exe, error) == path;
        });
    }

    pid_t m_pid = 0;
};

// A real program of its own name in the test's program folder, running until the test ends it.
class Child : public SpawnedProcess {
public:
    explicit Child(const std::string& name) : m_path(platform::testing::InProgramFolder(name)) {
        std::filesystem::copy_file("/bin/sleep", m_path);
        std::string program = name;
        std::string seconds = "60";
        char* argv[] = {program.data(), seconds.data(), nullptr};
        // Without the test's output pipes, so a test that fails early is not kept waiting for it.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // A copy just written may still be open for writing in a child another thread forked.
        int error = ETXTBSY;
        platform::testing::PollUntil([&] {
            error = posix_spawn(&m_pid, m_path.c_str(), &actions, nullptr, argv, nullptr);
            return error != ETXTBSY;
        });
        if (error != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        if (m_pid > 0)
            runsProgram(m_path);
    }
    DWORD pid() const { return static_cast<DWORD>(m_pid); }
    CString windowsPath() const { return CString(platform::WindowsPathFromNative(m_path)); }
    // The child's exit status once it has ended; the child is then reaped.
    int wait() { return reap(0); }

private:
    std::string m_path;
};
