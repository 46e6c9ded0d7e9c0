#include "common/config/shell_link_helper.h"

#include "common/config/config_test_support.h"
#include "common/config/process_snapshot.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/modules.h"
#include "platform/base/processes.h"
#include "platform/base/threads.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The test program's own executable, where the system started it from (the program folder the
// test environment names is another).
CString OwnPath() {
    return platform::WindowsPathFromNative(std::filesystem::read_symlink("/proc/self/exe").string()).c_str();
}

CString OwnFileName() {
    const CString path = OwnPath();
    return path.Mid(path.ReverseFind('\\') + 1);
}

TEST(ProcessListTest, TheListHoldsThisProcessWithItsPathAndAWindowsName) {
    std::unique_ptr<CProcessList> list(CreateProcessList());
    ASSERT_TRUE(list->Fill());
    bool found = false;
    while (CProcessEntry* entry = list->Next()) {
        if (entry->m_id != ::GetCurrentProcessId())
            continue;
        found = true;
        EXPECT_STREQ(OwnPath(), entry->m_path);
        EXPECT_EQ(OwnFileName() + ".exe", entry->m_name) << "a name without an extension gets \".exe\"";
        EXPECT_NE(nullptr, entry->m_handle);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(nullptr, list->Next());
    ASSERT_TRUE(list->Fill());
    EXPECT_NE(nullptr, list->Next()) << "a new fill starts from the first entry";
}

TEST(ShellLinkHelperTest, AProcessIsFoundByItsExactPathFirstThenByItsFileName) {
    CShellLinkHelper helper;
    CString upper = OwnFileName() + ".exe";
    upper.MakeUpper();
    struct Case {
        CString path;
        bool exact;
        bool found;
        bool self;
    };
    const Case cases[] = {
        {OwnPath(), true, true, true},
        {OwnPath(), false, true, true},
        {"c:\\tools\\" + upper, false, true, false},
        {"c:\\tools\\" + upper, true, false, false},
        {"c:\\tools\\" + OwnFileName(), false, false, false},
        {"c:\\tools\\no_such_program_here.exe", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.exact ? " exact" : ""));
        const DWORD id = helper.FindProcessByPath(c.path, c.exact);
        EXPECT_EQ(c.found, id != 0);
        // Other shards of this test program run the same file at the same time: the process found
        // is one of this program, not necessarily this one, and a shard found may have ended since.
        if (c.self) {
            std::error_code error;
            const auto found = std::filesystem::read_symlink("/proc/" + std::to_string(id) + "/exe", error);
            if (!error) {
                EXPECT_EQ(std::filesystem::read_symlink("/proc/self/exe"), found);
            }
        }
    }
    CString target = "unchanged";
    EXPECT_FALSE(helper.ResolveShortcut("c:\\a.lnk", target));
    EXPECT_STREQ("unchanged", target);
}

TEST(ShellLinkHelperTest, TheCommandLineQuotesAFileWithBlanks) {
    struct Case {
        const char* file;
        const char* parameters;
        const char* line;
    };
    const Case cases[] = {
        {"C:\\Program Files\\x.exe", "/5", "\"C:\\Program Files\\x.exe\" /5"},
        {"C:\\Tools\\x.exe", "/5", "C:\\Tools\\x.exe /5"},
        {"C:\\a\tb\\x.exe", "", "\"C:\\a\tb\\x.exe\""},
        {"x.exe", "", "x.exe"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.line, CShellLinkHelper::BuildCommandLine(c.file, c.parameters)) << c.file;
}

TEST(ShellLinkHelperTest, OnlyExecutablesStartAndOnlyWebAddressesGoToTheOpener) {
    UseTestProgramFolder();
    CShellLinkHelper helper;
    {
        platform::testing::ShellOpenRecorder shell;
        platform::testing::WriteTestFile("notes.txt", "text");
        EXPECT_EQ(-1, helper.Launch(GetAppPath() + "notes.txt", "", "")) << "no associated program";
        EXPECT_EQ(-1, helper.Launch(GetAppPath() + "missing.exe", "/5", ""));
        EXPECT_EQ(-1, helper.Launch("https://127.0.0.1:8080/a.htm", "", ""));
        EXPECT_EQ(-1, helper.Launch("file:///etc/passwd", "", ""));
        EXPECT_EQ(std::vector<std::string>{"https://127.0.0.1:8080/a.htm"}, shell.Opened());
    }

    const std::string script = platform::testing::WriteTestFile("quick.sh", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(0, ::chmod(script.c_str(), 0700));
    const int id = helper.Launch(GetAppPath() + "quick.sh", "", GetAppPath());
    ASSERT_GT(id, 0);
    if (HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(id))) {
        ::WaitForSingleObject(process, INFINITE);
        ::CloseHandle(process);
    }
}

UINT ShareMessage() {
    static const UINT message = ::RegisterWindowMessage("AllProgramShareMsg");
    return message;
}

// Windows that answer "AllProgramShareMsg" with 1, and windows that answer it with 0.
LRESULT CALLBACK SharingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ShareMessage())
        return 1;
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}
LRESULT CALLBACK SilentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ShareMessage())
        return 0;
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

class ProcessWindowTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const auto& [name, proc] :
             {std::pair{"SharingClass", &SharingProc}, std::pair{"SilentClass", &SilentProc}}) {
            WNDCLASS wc{};
            wc.lpfnWndProc = proc;
            wc.lpszClassName = name;
            platform::testing::RegisterTestClass(&wc);
        }
    }
    void TearDown() override {
        platform::testing::DestroyTestWindows();
        WindowTest::TearDown();
    }
    HWND Make(const char* className, const char* title, DWORD style = WS_POPUP | WS_VISIBLE) {
        HWND hwnd = platform::testing::CreateTestWindow(className, style);
        ::SetWindowText(hwnd, title);
        return hwnd;
    }
};

TEST_F(ProcessWindowTest, AProcessWithoutWindowsHasNoneToFindShowOrActivate) {
    CShellLinkHelper helper;
    const DWORD nobody = 0x7FFFFFF0;
    EXPECT_EQ(nullptr, helper.FindProcessWindow(nobody, 0, nullptr));
    EXPECT_EQ(nullptr, helper.ShowProcessWindow(nobody));
    EXPECT_FALSE(helper.ActivateProcessWindow(nobody));
}

TEST_F(ProcessWindowTest, TheWindowsAreSoughtByClassTitleAndTheirAnswer) {
    const DWORD self = ::GetCurrentProcessId();
    CShellLinkHelper helper;
    HWND silentTitled = Make("SilentClass", "无应答");
    HWND untitled = Make("SharingClass", "");
    EXPECT_EQ(nullptr, helper.FindProcessWindow(self, 0, nullptr)) << "untitled, or not answering";
    EXPECT_EQ(silentTitled, helper.FindProcessWindow(self, CShellLinkHelper::kNoShareAnswer, nullptr));
    EXPECT_EQ(untitled, helper.FindProcessWindow(self, CShellLinkHelper::kNoTitle, nullptr));
    EXPECT_EQ(untitled, helper.FindProcessWindow(self, 0, "sharingclass")) << "the class is enough";
    EXPECT_EQ(silentTitled, helper.FindProcessWindow(self, 3, "SILENTCLASS"));
    EXPECT_EQ(nullptr, helper.FindProcessWindow(self, 0, "SilentClass"));
    HWND titled = Make("SharingClass", "主窗口");
    EXPECT_EQ(titled, helper.FindProcessWindow(self, 0, nullptr));
    // A child window is never a program's window.
    HWND child =
        platform::testing::CreateTestWindow("SharingClass", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, titled);
    ::SetWindowText(child, "子窗口");
    EXPECT_EQ(titled, helper.FindProcessWindow(self, 0, nullptr));
}

TEST_F(ProcessWindowTest, ShowingTakesAHiddenTitledWindowActivatingOnlyAVisibleOne) {
    const DWORD self = ::GetCurrentProcessId();
    CShellLinkHelper helper;
    HWND hidden = Make("SharingClass", "隐藏", WS_POPUP);
    EXPECT_FALSE(helper.ActivateProcessWindow(self));
    EXPECT_EQ(hidden, helper.ShowProcessWindow(self));
    EXPECT_TRUE(::IsWindowVisible(hidden));
    ::ShowWindow(hidden, SW_MINIMIZE);
    EXPECT_TRUE(helper.ActivateProcessWindow(self));
    EXPECT_FALSE(::IsIconic(hidden));
    EXPECT_EQ(hidden, ::GetActiveWindow());
}

} // namespace
