#include "platform/testing/test_environment.h"

#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/base/self_exit.h"
#include "platform/gdi/text_api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace platform::testing {
namespace {

std::string g_root;
// The folder the program started in: a test may change the current folder into its own temporary
// folder, which is removed when the test ends, and later tests (child processes above all) must not
// inherit a deleted current folder.
std::string g_startFolder;

// The test program's own process: a child forked by a test shares the test's state but not this.
pid_t g_testProcess = 0;

// A test that runs only as the child process of another test, which looks at how it ended.
bool RunsAsChildOfATest(const ::testing::TestInfo& test) {
    const std::string suite = test.test_suite_name(), name = test.name();
    return name.rfind("DISABLED_", 0) == 0 ||
           (suite.size() > 5 && suite.compare(suite.size() - 5, 5, "Child") == 0);
}

// A test that ends its own process has not finished; the exit code its code chose (often 0) must not
// make the run count as passed.
void FailATestThatEndsItsProcess(int exitCode) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test || getpid() != g_testProcess || RunsAsChildOfATest(*test))
        return;
    std::fprintf(stderr, "\n%s.%s ended the test program (exit code %d) before it finished\n",
                 test->test_suite_name(), test->name(), exitCode);
    std::fflush(stderr);
    _exit(1);
}

void FailATestThatExits() {
    FailATestThatEndsItsProcess(-1);
}

// The registry folder between tests and after the last one: what the program's objects that live for
// the whole process store as they end (the settings object at exit) must not bring a finished test's
// folder back. It goes when the test program ends, after those objects.
constexpr char kTestFolderPrefix[] = "/tmp/lmr-test-";
std::string g_idleFolder;

void removeIdleFolder() {
    std::error_code ec;
    if (getpid() == g_testProcess && !g_idleFolder.empty())
        std::filesystem::remove_all(g_idleFolder, ec);
}

void MakeIdleFolder() {
    std::string pattern = std::string(kTestFolderPrefix) + "XXXXXX";
    if (const char* made = mkdtemp(pattern.data())) {
        g_idleFolder = made;
        std::atexit(removeIdleFolder);
    }
}

void UseIdleRegistryFolder() {
    if (!g_idleFolder.empty())
        setenv("LMR_REGISTRY_DIR", (g_idleFolder + "/registry").c_str(), 1);
}

class FolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        g_testProcess = getpid();
        std::string pattern = std::string(kTestFolderPrefix) + "XXXXXX";
        const char* made = mkdtemp(pattern.data());
        g_root = made ? made : "/tmp";
        std::filesystem::create_directories(g_root + "/program");
        std::filesystem::create_directories(g_root + "/registry");
        SetProgramFolderOverride(g_root + "/program/");
        setenv("LMR_REGISTRY_DIR", (g_root + "/registry").c_str(), 1);
        // Tests that compare pixels exactly switch antialiasing off; every test starts with the
        // program's own text.
        SetTextAntialiasing(true);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ec;
        std::filesystem::current_path(g_startFolder, ec);
        if (ec)
            std::filesystem::current_path("/", ec);
        if (g_root.rfind(kTestFolderPrefix, 0) == 0)
            std::filesystem::remove_all(g_root, ec);
        SetProgramFolderOverride("");
        UseIdleRegistryFolder();
    }
};

// The runtime folder (registered message numbers, handle blocks) lives as long as the test program,
// as it lives as long as a user's session: numbers a test program's modules keep must stay valid for
// every test. The children a test starts share it.
constexpr char kRuntimeFolderPrefix[] = "/tmp/lmr-run-";
std::string g_runtimeFolder;

void removeRuntimeFolder() {
    std::error_code ec;
    if (getpid() == g_testProcess)
        std::filesystem::remove_all(g_runtimeFolder, ec);
}

// A test program started by a test (a child run) keeps its parent's folder.
void UseRuntimeFolderOfTheRun() {
    const char* inherited = getenv("XDG_RUNTIME_DIR");
    if (inherited && std::string(inherited).rfind(kRuntimeFolderPrefix, 0) == 0)
        return;
    std::string pattern = std::string(kRuntimeFolderPrefix) + "XXXXXX";
    if (const char* made = mkdtemp(pattern.data())) {
        g_runtimeFolder = made;
        setenv("XDG_RUNTIME_DIR", made, 1);
        std::atexit(removeRuntimeFolder);
    }
}

} // namespace

void InstallFolderPerTest() {
    std::error_code ec;
    g_startFolder = std::filesystem::current_path(ec).string();
    g_testProcess = getpid();
    UseRuntimeFolderOfTheRun();
    MakeIdleFolder();
    UseIdleRegistryFolder();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
    SetSelfExitWatcher(FailATestThatEndsItsProcess);
    std::atexit(FailATestThatExits);
}

std::string TestRootFolder() {
    return g_root;
}
std::string TestProgramFolder() {
    return g_root + "/program/";
}
std::string TestRegistryFolder() {
    return g_root + "/registry/";
}
std::string InProgramFolder(const std::string& relative) {
    return TestProgramFolder() + relative;
}

std::string WriteTestFile(const std::string& relative, const std::string& content) {
    std::string path = NativePath(InProgramFolder(relative));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string ReadTestFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

} // namespace platform::testing
