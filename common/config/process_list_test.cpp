#include "common/config/process_list.h"

#include "common/config/child_process_test_support.h"

#include "platform/base/cstring.h"
#include "platform/base/file_functions.h"
#include "platform/base/threads.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using platform::testing::InProgramFolder;

TEST(FindOtherInstanceTest, FindsAnotherProcessByPathWithoutRegardToCase) {
    Child child("Quillmere");
    ASSERT_NE(0u, child.pid());
    CString path = child.windowsPath();
    EXPECT_EQ(child.pid(), FindOtherInstance(path));
    CString upper = path;
    upper.MakeUpper();
    EXPECT_EQ(child.pid(), FindOtherInstance(upper));
    EXPECT_EQ(0u, FindOtherInstance(path + "x"));
    EXPECT_EQ(0u, FindOtherInstance(nullptr));
}

TEST(FindOtherInstanceTest, NeverAnswersWithTheCurrentProcess) {
    char self[4096];
    DWORD length = GetModuleFileName(nullptr, self, sizeof(self));
    ASSERT_GT(length, 0u);
    // Other test processes of this program may be running; this one is never the answer.
    EXPECT_NE(GetCurrentProcessId(), FindOtherInstance(self));
}

TEST(ListProcessesTest, CountThenWholeListHoldsARealChild) {
    Child child("Rorovozi");
    ASSERT_EQ(1, InitPSAPI());
    const PsapiBinding& psapi = GetPsapiBinding();

    int count = 0;
    ASSERT_EQ(1, ListProcesses(psapi, nullptr, 0, &count));
    ASSERT_GT(count, 1);
    std::vector<ProcessRecord> records(static_cast<size_t>(count) + 16);
    int filled = 0;
    ASSERT_EQ(1, ListProcesses(psapi, records.data(), static_cast<int>(records.size()), &filled));
    ASSERT_GT(filled, 1);
    bool found = false;
    for (int i = 0; i < filled; ++i) {
        if (records[i].dwProcessId != child.pid())
            continue;
        found = true;
        EXPECT_EQ(child.windowsPath(), CString(records[i].szModulePath));
        EXPECT_STREQ("Rorovozi", records[i].szFileName);
    }
    EXPECT_TRUE(found);

    ASSERT_EQ(1, ListProcesses(psapi, records.data(), 1, &filled));
    EXPECT_EQ(1, filled) << "never more than the capacity";

    FreePSAPI();
    EXPECT_EQ(0, ListProcesses(GetPsapiBinding(), nullptr, 0, &count)) << "nothing bound";
    EXPECT_EQ(1, InitPSAPI());
    FreePSAPI();
}

// A process list of our own choosing: the named system ids, an id that is not running, and more
// ids than the first buffer holds.
std::vector<DWORD> g_ids;
int g_enumCalls = 0;

BOOL enumChosenProcesses(DWORD* ids, DWORD cb, LPDWORD needed) {
    ++g_enumCalls;
    size_t fit = std::min<size_t>(g_ids.size(), cb / sizeof(DWORD));
    std::copy(g_ids.begin(), g_ids.begin() + static_cast<ptrdiff_t>(fit), ids);
    *needed = static_cast<DWORD>(fit * sizeof(DWORD));
    return TRUE;
}

TEST(ListProcessesTest, SystemIdsAreNamedAndUnreadableModulesStayEmpty) {
    Child child("Inkpane");
    ASSERT_EQ(1, InitPSAPI());
    PsapiBinding chosen = GetPsapiBinding();
    chosen.pfnEnumProcesses = &enumChosenProcesses;
    g_ids = {0, 8, child.pid(), 0x7FFFFFF0};
    while (g_ids.size() < 600)
        g_ids.push_back(0x7FFFFFF0);

    int count = 0;
    g_enumCalls = 0;
    ASSERT_EQ(1, ListProcesses(chosen, nullptr, 0, &count));
    EXPECT_EQ(600, count);
    EXPECT_EQ(3, g_enumCalls) << "1024, 2048 and 4096 bytes";

    std::vector<ProcessRecord> records(4);
    ASSERT_EQ(1, ListProcesses(chosen, records.data(), 4, &count));
    ASSERT_EQ(4, count);
    struct Expected {
        DWORD pid;
        CString path;
        const char* name;
    };
    const Expected expected[] = {
        {0, "", "System Idle Process"},
        {8, "", "System"},
        {child.pid(), child.windowsPath(), "Inkpane"},
        {0x7FFFFFF0, "", ""},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].pid, records[i].dwProcessId);
        EXPECT_EQ(expected[i].path, CString(records[i].szModulePath));
        EXPECT_STREQ(expected[i].name, records[i].szFileName);
    }
    FreePSAPI();
}

TEST(TerminateProcessByIdTest, EndsOnlyTheNamedProcess) {
    Child target("Target");
    Child bystander("Target2");
    EXPECT_EQ(1, TerminateProcessById(target.pid()));
    int status = target.wait();
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    EXPECT_EQ(0, kill(static_cast<pid_t>(bystander.pid()), 0)) << "the other child still runs";
    EXPECT_EQ(0, TerminateProcessById(0x7FFFFFF0)) << "no such process";
}

} // namespace
