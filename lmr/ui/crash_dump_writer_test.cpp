#include "lmr/ui/crash_dump_writer.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

namespace {

namespace pt = platform::testing;

// A page no one may touch: writing to it is a real fault at a known address (the child shares it).
void* InaccessiblePage() {
    static void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return page;
}

std::string Hex(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return text;
}

// Runs a child that installs the filter and dies of the signal (SIGSEGV by a write to the page); the
// child's end as waitpid saw it.
int CrashChild(int signal) {
    void* page = InaccessiblePage();
    const pid_t child = fork();
    if (child == 0) {
        InstallCrashDumpFilter();
        if (signal == SIGSEGV)
            *static_cast<volatile int*>(page) = 1;
        raise(signal);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

class CrashDumpTest : public pt::WindowTest {
protected:
    std::string DumpPath() const { return pt::InProgramFolder("MyDump.dmp"); }
};

TEST_F(CrashDumpTest, ACrashLeavesItsReportAndASecondReplacesIt) {
    const int first = CrashChild(SIGSEGV);
    ASSERT_TRUE(WIFSIGNALED(first)) << "the process still ends by the signal";
    EXPECT_EQ(WTERMSIG(first), SIGSEGV);
    const std::string report = pt::ReadTestFile(DumpPath());
    const std::string head = "signal 11 SIGSEGV\naddress " + Hex(InaccessiblePage()) + "\nthread ";
    EXPECT_EQ(report.rfind(head, 0), 0u) << report;
    const size_t stack = report.find("backtrace:\n");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_NE(report.find("[0x", stack), std::string::npos) << "the frames follow";

    const int second = CrashChild(SIGABRT);
    ASSERT_TRUE(WIFSIGNALED(second));
    EXPECT_EQ(WTERMSIG(second), SIGABRT);
    const std::string replaced = pt::ReadTestFile(DumpPath());
    EXPECT_EQ(replaced.rfind("signal 6 SIGABRT\n", 0), 0u) << replaced;
    EXPECT_EQ(replaced.find("SIGSEGV"), std::string::npos);
}

TEST_F(CrashDumpTest, WhenTheReportCannotBeMadeNothingIsWrittenAndTheCrashGoesOn) {
    // A folder in the report's place cannot be removed or replaced by the handler.
    std::filesystem::create_directory(DumpPath());
    const int status = CrashChild(SIGSEGV);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(std::filesystem::is_directory(DumpPath()));
    EXPECT_TRUE(std::filesystem::is_empty(DumpPath()));
}

} // namespace
