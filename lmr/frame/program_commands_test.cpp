// The commands that start other programs or open the left-hand menu's page, as the frame runs them.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/started_processes.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/views/command_noting_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/testing/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace platform::testing;

namespace {

// Stands in for the multi-information view, which lives above the frame and is known to it by name.
class CViewMutiInfo : public CommandNoting<CWnd> {
    // The macro records the class name as text, so it must stay spelled exactly as the string
    // BringNewsFlashForward looks for.
    DECLARE_DYNCREATE(CViewMutiInfo)
};
IMPLEMENT_DYNCREATE(CViewMutiInfo, CWnd)

// Bounds for a helper that never runs, not a measurement.
constexpr int kHelperWaitRounds = 3000;

class ProgramCommandTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    // Ends the helpers that StartHelper registered before the base class takes the windows down.
    void TearDown() override {
        EndStartedProcesses();
        PageFrameTest::TearDown();
    }
    // A program that leaves a mark with its arguments in the program folder when it runs.
    static void WriteMarkingProgram(const std::string& path, const char* mark) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The script writes its argument count, so a start without arguments leaves "0\n". The
        // temporary stream closes at the end of this statement, so the script is complete before
        // it can run.
        std::ofstream(path) << "#!/bin/sh\necho \"$#\" > '" << InProgramFolder(mark) << "'\n";
        ::chmod(path.c_str(), 0755);
    }
    static std::string AwaitMark(const char* mark) {
        // 3000 rounds of Sleep(10) ask for 30 seconds in all. After that the empty result fails
        // the caller's comparison.
        for (int round = 0; round < kHelperWaitRounds; ++round) {
            // The shell creates the file before echo fills it, so an empty text means not yet
            // written.
            const std::string text = ReadTestFile(InProgramFolder(mark));
            if (!text.empty())
                return text;
            ::Sleep(10);
        }
        return std::string();
    }
};

TEST_F(ProgramCommandTest, TheScreenAnnotationProgramStartsFromItsFolderWithoutArguments) {
    // Written without an extension although StartInkpane names Inkpane.exe, so the test also
    // covers finding the program under its bare name.
    WriteMarkingProgram(platform::NativePath(static_cast<LPCSTR>(GetUserPath(49, 0) + "Inkpane\\Inkpane")),
                        "inkpane.ran");
    frame->SendMessage(WM_COMMAND, 30092, 0);
    EXPECT_EQ(AwaitMark("inkpane.ran"), "0\n");
}

TEST_F(ProgramCommandTest, TheCalculatorIsTheFirstOneInstalled) {
    const std::string bin = InProgramFolder("bin");
    WriteMarkingProgram(bin + "/kcalc", "kcalc.ran");
    WriteMarkingProgram(bin + "/xcalc", "xcalc.ran");
    // Copied into a string, since setenv may invalidate the pointer getenv returned. With PATH
    // reduced to bin, a calculator installed on the machine cannot be found.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", bin.c_str(), 1);
    // SendMessage returns after the command has run, so the search is over before PATH is
    // restored.
    frame->SendMessage(WM_COMMAND, 29815, 0);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(AwaitMark("kcalc.ran"), "0\n");
    // Read after kcalc's mark has arrived. StartCalculator stops at the first program found, so
    // xcalc must leave none.
    EXPECT_EQ(ReadTestFile(InProgramFolder("xcalc.ran")), "");
}

TEST_F(ProgramCommandTest, TheSideMenuSelectsItsLastEntryAndMakesItsPageTheStartPage) {
    std::string menu = "[左侧菜单]\r\n";
    // All ten entries begin with the flag 1, so the test sees nine of them cleared as well as the
    // last one kept.
    for (int i = 0; i < 10; ++i)
        menu += std::to_string(i) + "=页面" + std::to_string(i) + ",图标,1,尾\r\n";
    WriteTestFile("Setting\\TopTitleButton.cfg", menu);
    frame->SendMessage(WM_COMMAND, 30101, 0);
    const CString file = GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg";
    for (int i = 0; i < 10; ++i) {
        const std::string expected = "页面" + std::to_string(i) + ",0,尾";
        // The rewritten entry has lost its icon field: "页面0,图标,1,尾" reads back as "页面0,0,尾".
        EXPECT_EQ(ReadIniText("左侧菜单", std::to_string(i).c_str(), "", file),
                  (i == 9 ? "页面9,1,尾" : expected.c_str()))
            << i;
    }
    EXPECT_EQ(ReadIniText("启动首页", "定制页面", "", FilterMenuPath()), "页面9");
}

TEST_F(ProgramCommandTest, TheNewsFlashZoomOpensTheFirstEntryAndBringsItsNewsFlashTabsForward) {
    // Entry 0 starts as the selected one. The command selects key 1, so the start page must change
    // to 悬浮盘.
    WriteTestFile("Setting\\TopTitleButton.cfg", "[左侧菜单]\r\n0=首页,图标,1,尾\r\n1=悬浮盘,图标,0,尾\r\n");
    CWnd holder;
    ASSERT_TRUE(holder.Create(AfxRegisterWndClass(0), "holder", WS_CHILD, CRect(0, 0, 100, 100), frame, 1));
    CViewMutiInfo multiInfo;
    // A grandchild of the frame, because EnumChildWindows also visits the children of child
    // windows.
    ASSERT_TRUE(multiInfo.Create(AfxRegisterWndClass(0), "multi", WS_CHILD, CRect(0, 0, 50, 50), &holder, 2));
    frame->SendMessage(WM_COMMAND, 30100, 0);
    EXPECT_EQ(ReadIniText("启动首页", "定制页面", "", FilterMenuPath()), "悬浮盘");
    // Comparing the whole vector also catches a second delivery, which would add another 30100.
    EXPECT_EQ(multiInfo.commands, std::vector<UINT>{30100}) << "told once, down through its holder";
    // Destroys the child window too, while both C++ objects still exist.
    holder.DestroyWindow();
}

} // namespace
