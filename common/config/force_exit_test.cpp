#include "common/config/force_exit.h"

#include "common/config/api_communication.h"
#include "common/config/child_process_test_support.h"
#include "platform/base/file_functions.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

constexpr const char* kModeVariable = "LMR_FORCE_EXIT_CHILD";
constexpr const char* kLogVariable = "LMR_FORCE_EXIT_LOG";

CString windowsPath(const std::string& native) {
    return CString(platform::WindowsPathFromNative(native).c_str());
}

// The stamped line format: "[yyyy-mm-dd hh:mm:ss] " before the text, CRLF after it.
bool isStampedLine(const std::string& line, const std::string& text) {
    static const std::string shape = "[0000-00-00 00:00:00] ";
    if (line.size() != shape.size() + text.size() + 2 || line.compare(shape.size(), text.size(), text) != 0 ||
        line.compare(line.size() - 2, 2, "\r\n") != 0)
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? !isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i])
            return false;
    return true;
}

// The body of the child processes the tests below start; it does nothing in a normal run.
TEST(ForceExitChild, Run) {
    const char* mode = getenv(kModeVariable);
    if (!mode)
        GTEST_SKIP() << "runs only as a child of the forced-exit tests";
    SetForceExitLogFile(windowsPath(getenv(kLogVariable)));
    if (std::string(mode) == "sleep") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        _exit(3);
    }
    SetCommLibraryName("Missing.dll");
    CApiCommunication api;
    _exit(42);
}

// Where the children's output goes, shown when a test fails.
std::string errorFile() {
    return InProgramFolder("children.err");
}

// A child running program with the given mode.
class ChildRun : public SpawnedProcess {
public:
    ChildRun(const std::string& program, const char* mode, const std::string& log) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(std::string(kModeVariable) + "=" + mode);
        env.push_back(std::string(kLogVariable) + "=" + log);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string name = program, filter = "--gtest_filter=ForceExitChild.Run";
        char* argv[] = {name.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both outputs, so that a child whose own test failed says why in the parent's report.
        posix_spawn_file_actions_addopen(&actions, 1, errorFile().c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    pid_t pid() const { return m_pid; }
    int wait() { return reap(-1); }
    // Waits until the process runs the program (its exec has happened).
    bool runs(const std::string& program) const { return runsProgram(program); }
};

std::string childReport(int status, const std::string& log) {
    return "status " + std::to_string(status) + ", log \"" + platform::testing::Utf8(ReadTestFile(log)) +
           "\", errors:\n" + ReadTestFile(errorFile());
}

std::string selfProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

// A copy of the test program under the test's own folder: the copies a test starts there are the
// only other copies of "this program", whatever else runs in parallel.
std::string privateCopy() {
    std::string copy = InProgramFolder("copy/lmr");
    std::filesystem::create_directories(InProgramFolder("copy"));
    std::filesystem::copy_file(selfProgram(), copy);
    return copy;
}

TEST(ForceExit, AMissingLibraryEndsTheProcessAndLogsIt) {
    std::string log = InProgramFolder("force.log");
    ChildRun child(selfProgram(), "missing", log);
    ASSERT_GT(child.pid(), 0);
    pid_t pid = child.pid();
    int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status)) << childReport(status, log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << childReport(status, log);
    EXPECT_TRUE(isStampedLine(ReadTestFile(log), "成功关闭 nProcess:" + std::to_string(pid)))
        << childReport(status, log);
}

// Ending itself, the program leaves another running copy of it alone.
TEST(ForceExit, AnotherCopyOfTheProgramKeepsRunning) {
    std::string program = privateCopy();
    std::string log = InProgramFolder("force.log");
    ChildRun sleeper(program, "sleep", log);
    ASSERT_TRUE(sleeper.runs(program));
    ChildRun ender(program, "missing", log);
    pid_t pid = ender.pid();
    int status = ender.wait();
    ASSERT_TRUE(WIFEXITED(status)) << childReport(status, log);
    EXPECT_TRUE(isStampedLine(ReadTestFile(log), "成功关闭 nProcess:" + std::to_string(pid)))
        << childReport(status, log);
    EXPECT_EQ(0, kill(sleeper.pid(), 0));
    int sleeperStatus = 0;
    EXPECT_EQ(0, waitpid(sleeper.pid(), &sleeperStatus, WNOHANG));
}

TEST(AppendStampedLine, WritesTheStampTheTextAndCrLf) {
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 5);
    std::string path = InProgramFolder("run.log");
    AppendStampedLine("abcdef", 3, windowsPath(path));
    clock.SetLocal(2026, 12, 31, 23, 59, 59);
    AppendStampedLine("第二行", 6, windowsPath(path));
    EXPECT_GBK_EQ("[2026-03-02 09:30:05] abc\r\n[2026-12-31 23:59:59] 第二行\r\n", ReadTestFile(path));
}

TEST(AppendStampedLine, EmptiesTheFileOnlyPastThreeMebibytes) {
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 5);
    const std::string line = "[2026-03-02 09:30:05] x\r\n";
    struct Case {
        size_t size;
        bool emptied;
    };
    for (const Case& c : {Case{3145728, false}, Case{3145729, true}, Case{4194304, true}}) {
        SCOPED_TRACE(c.size);
        std::string path = InProgramFolder("big.log");
        std::ofstream(path, std::ios::trunc).close();
        std::filesystem::resize_file(path, c.size);
        AppendStampedLine("x", 1, windowsPath(path));
        std::string content = ReadTestFile(path);
        EXPECT_EQ(content.size(), (c.emptied ? 0 : c.size) + line.size());
        EXPECT_EQ(content.substr(content.size() - line.size()), line);
    }
}

TEST(AppendStampedLine, WritesNothingWithoutTextLengthOrPath) {
    std::string path = InProgramFolder("none.log");
    CString target = windowsPath(path);
    AppendStampedLine(nullptr, 3, target);
    AppendStampedLine("abc", 0, target);
    AppendStampedLine("abc", -1, target);
    AppendStampedLine("abc", 3, "");
    AppendStampedLine("abc", 3, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
