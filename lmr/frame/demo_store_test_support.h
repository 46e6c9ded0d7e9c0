#pragma once
// Test support of this folder: the demo market's local store, written into the test's program
// folder by the demo market's own program, as the program finds it on an offline start, and the
// demo market's server for an online one.
#include "common/config/config_test_support.h"
#include "platform/base/processes.h"
#include "platform/base/sync.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace frame_testing {

using platform::testing::InProgramFolder;

// Writing years of bars takes a while on a loaded machine.
inline constexpr DWORD kDemoStoreWaitMs = 300000;

// Copies the demo market's program into the program folder and lets it write its store there.
inline void GenerateDemoStore() {
    std::filesystem::copy_file(DEMO_MARKET_PATH, InProgramFolder("demo_market"),
                               std::filesystem::copy_options::skip_existing);
    std::string commandLine = "demo_market --generate-only --seed 7 --date 20261216";
    STARTUPINFO startup{};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcess(InProgramFolder("demo_market").c_str(), commandLine.data(), nullptr, nullptr,
                              FALSE, 0, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, kDemoStoreWaitMs), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    ASSERT_EQ(code, 0u);
}

// The demo market's server, started from the program folder with its walk live and made the current
// quotes server; it ends when its input closes.
class DemoServerProcess {
public:
    bool Start(const std::string& folder) {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            close(input[1]);
            close(output[0]);
            if (chdir(folder.c_str()) == 0)
                execl("./demo_market", "demo_market", "--seed", "7", "--date", "20261216", "--live",
                      "--write-settings", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        FILE* announced = fdopen(output[0], "r");
        unsigned port = 0;
        const bool listening = announced != nullptr && std::fscanf(announced, "port %u", &port) == 1;
        if (announced != nullptr)
            std::fclose(announced);
        return pid_ > 0 && listening && port != 0;
    }
    ~DemoServerProcess() {
        if (input_ >= 0)
            close(input_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

} // namespace frame_testing
