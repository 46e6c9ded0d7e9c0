// The external program page in a page frame: the program of its settings section started once with
// the page's window handle, the window it reports taken in and fitted, and its end on request, with
// the page or with every page.
#include "lmr/info/web/view_extern_exe_page.h"

#include "lmr/info/web/web_test_support.h"

#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/base/profile.h"
#include "platform/testing/poll_until.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace web_testing;

class ExternExePageTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        frame->GetPageDefinition().name = "pad";
    }
    void TearDown() override {
        EndAllExternalPrograms();
        WebViewTest::TearDown();
    }
    // A program of the page's folder that writes its arguments and then waits.
    static std::string WriteProgram(const char* name) {
        const std::string script = WriteTestFile(std::string("ExternExeProgram\\pad\\") + name,
                                                 "#!/bin/sh\necho \"$@\" > \"$0.args\"\nexec sleep 60\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }
    static void WriteSection(const char* fileName, const char* param) {
        const CString settings = ExternalProgramSettingsFile();
        WritePrivateProfileString("pad", "FileName", fileName, settings);
        WritePrivateProfileString("pad", "Param", param, settings);
    }
    CViewExternExePage* MakePage() {
        return MakeChild<CViewExternExePage>(frame, CRect(0, 0, 400, 300), 0xE900);
    }
    static bool Runs(DWORD id) {
        HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
        if (process == nullptr)
            return false;
        DWORD code = 0;
        const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        ::CloseHandle(process);
        return running;
    }
};

TEST_F(ExternExePageTest, ASectionWithoutAUsableFileNameStartsNothing) {
    WriteProgram("tool");
    for (const char* fileName : {"", "..\\pad\\tool", "sub\\tool", "missing"}) {
        WriteSection(fileName, "");
        CViewExternExePage* page = MakePage();
        EXPECT_FALSE(page->StartProgram()) << fileName;
        page->UpdateWindow();
        EXPECT_EQ(page->GetProcessId(), 0u) << fileName;
        EXPECT_EQ(ExternalProgramCount(), 0) << fileName;
        page->DestroyWindow();
    }
}

TEST_F(ExternExePageTest, TheProgramStartsOnceWithItsParametersAndThePagesHandle) {
    const std::string program = WriteProgram("tool");
    WriteSection("tool", "-mode 2");
    CViewExternExePage* page = MakePage();
    ASSERT_TRUE(page->StartProgram());
    const DWORD id = page->GetProcessId();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(page->GetProgramPath(), GetUserPath(49, 0) + "pad\\tool");
    page->Invalidate();
    page->UpdateWindow();
    EXPECT_TRUE(page->StartProgram());
    EXPECT_EQ(page->GetProcessId(), id) << "a running program is not started again";
    EXPECT_EQ(ExternalProgramCount(), 1);
    ASSERT_TRUE(platform::testing::PollUntil([&] { return std::filesystem::exists(program + ".args"); }));
    ASSERT_TRUE(
        platform::testing::PollUntil([&] { return std::filesystem::file_size(program + ".args") > 0; }));
    std::ifstream in(program + ".args");
    std::string arguments;
    std::getline(in, arguments);
    EXPECT_EQ(arguments,
              "-mode 2 /" + std::to_string(static_cast<int>(reinterpret_cast<INT_PTR>(page->m_hWnd))));
}

TEST_F(ExternExePageTest, AReportedWindowIsTakenInAndFittedAndEndingHidesItOnce) {
    WriteProgram("tool");
    WriteSection("tool", "");
    CViewExternExePage* page = MakePage();
    ASSERT_TRUE(page->StartProgram());
    const DWORD id = page->GetProcessId();
    CWnd program;
    ASSERT_TRUE(program.CreateEx(0, AfxRegisterWndClass(0), "外部程序", WS_POPUP | WS_VISIBLE,
                                 CRect(0, 0, 50, 50), nullptr, 0));
    const uint32_t handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(program.m_hWnd));
    COPYDATASTRUCT report{CViewExternExePage::kWindowReport, sizeof handle, const_cast<uint32_t*>(&handle)};
    EXPECT_EQ(page->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&report)), 1);
    EXPECT_EQ(page->GetEmbeddedWindow(), program.m_hWnd);
    EXPECT_EQ(::GetParent(program.m_hWnd), page->m_hWnd);
    EXPECT_EQ(program.GetStyle() & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_CHILD));
    page->MoveWindow(0, 0, 360, 240);
    CRect content;
    page->GetContentRect(&content);
    CRect placed;
    program.GetWindowRect(&placed);
    page->ScreenToClient(&placed);
    EXPECT_EQ(placed, content);

    EXPECT_EQ(page->SendMessage(CViewExternExePage::kEndProgramMessage, 0, 0), 0);
    EXPECT_FALSE(program.IsWindowVisible());
    EXPECT_EQ(page->GetEmbeddedWindow(), nullptr);
    EXPECT_EQ(page->GetProcessId(), 0u);
    EXPECT_EQ(ExternalProgramCount(), 0);
    ASSERT_TRUE(platform::testing::PollUntil([&] { return !Runs(id); }));
    program.ShowWindow(SW_SHOW);
    EXPECT_EQ(page->SendMessage(CViewExternExePage::kEndProgramMessage, 0, 0), 0);
    EXPECT_TRUE(program.IsWindowVisible()) << "a second request finds nothing to end";
    program.DestroyWindow();
}

TEST_F(ExternExePageTest, TheProgramsRightClickReportBecomesThePagesOwnRightClick) {
    // The page notes the right-button presses that reach it.
    auto* page = new platform::testing::MessageCountingWindow<CViewExternExePage>(WM_RBUTTONDOWN);
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 0xE900));
    COPYDATASTRUCT report{CViewExternExePage::kRightClickReport, 0, nullptr};
    EXPECT_EQ(page->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&report)), 1);
    EXPECT_EQ(page->count, 0) << "posted, not sent";
    RunUntilIdle();
    EXPECT_EQ(page->count, 1);
    COPYDATASTRUCT other{77, 0, nullptr};
    EXPECT_EQ(page->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)), 0);
    page->DestroyWindow();
}

TEST_F(ExternExePageTest, EndingAllEndsThePagesProgramsButNotAStrangerOfTheSameName) {
    const std::string program = WriteProgram("tool");
    WriteSection("tool", "");
    CViewExternExePage* page = MakePage();
    ASSERT_TRUE(page->StartProgram());
    const DWORD id = page->GetProcessId();
    std::string line = "\"" + program + "\"";
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION stranger{};
    ASSERT_TRUE(::CreateProcess(platform::WindowsPathFromNative(program).c_str(), line.data(), nullptr,
                                nullptr, FALSE, 0, nullptr, nullptr, &startup, &stranger));
    EndAllExternalPrograms();
    EXPECT_EQ(ExternalProgramCount(), 0);
    EXPECT_TRUE(platform::testing::PollUntil([&] { return !Runs(id); }));
    EXPECT_TRUE(Runs(stranger.dwProcessId));
    ::TerminateProcess(stranger.hProcess, 0);
    ::CloseHandle(stranger.hThread);
    ::CloseHandle(stranger.hProcess);
    page->DestroyWindow();
}

TEST_F(ExternExePageTest, AProgramOnThePlatformReportsItsWindowAndLivesInThePageUntilItEnds) {
    const std::string program = InProgramFolder("ExternExeProgram/pad/peer");
    std::filesystem::create_directories(std::filesystem::path(program).parent_path());
    std::filesystem::copy_file(LMR_EXTERN_PAGE_PEER, program,
                               std::filesystem::copy_options::overwrite_existing);
    WriteSection("peer", "");
    CViewExternExePage* page = MakePage();
    ASSERT_TRUE(page->StartProgram());
    const DWORD id = page->GetProcessId();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, nullptr);
    const bool embedded = platform::PumpUntil(
        [&] {
            return page->GetEmbeddedWindow() != nullptr &&
                   ::GetParent(page->GetEmbeddedWindow()) == page->m_hWnd;
        },
        60000);
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(embedded);
    CRect content;
    page->GetContentRect(&content);
    page->ClientToScreen(&content);
    CRect placed;
    ::GetWindowRect(page->GetEmbeddedWindow(), &placed);
    EXPECT_EQ(placed, content) << "fitted to the page";
    page->SendMessage(CViewExternExePage::kEndProgramMessage, 0, 0);
    EXPECT_TRUE(platform::testing::PollUntil([&] { return !Runs(id); }));
    EXPECT_EQ(ExternalProgramCount(), 0);
}

} // namespace
