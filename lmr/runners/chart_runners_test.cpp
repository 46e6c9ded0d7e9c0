// The drawing-tool palette and the line property sheet as the program installs them: the drawing
// bar command shows and hides the one palette over the main window, and the line commands reach it.
#include "lmr/runners/chart_runners.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/chart/draw_line_tool.h"
#include "lmr/views/line_property_sheet.h"

#include "common/stock/stock_user_info.h"

#include "platform/skin/paint_manager.h"

#include <filesystem>

namespace {

// Adds the chart runners to the main-menu fixture, so a test sends the command through the frame's
// own menu path and then examines the real palette window.
class ChartRunnersTest : public main_menu_testing::MainMenuTest<> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting/UserSeting"));
        // The skin files are copied before the base fixture starts, so they are in place by the
        // time a toggle builds the palette.
        shipped_files_testing::CopyShippedFolder("skin");
        MainMenuTest::SetUp();
        RegisterChartRunners(runners);
    }
    void TearDown() override {
        // The runners leave the set while the base fixture's windows still exist.
        runners.Clear();
        MainMenuTest::TearDown();
        // The line switches and the skin path outlive the fixture, so both go back to their
        // defaults for the next test.
        GetDrawLineSwitches() = DrawLineSwitches{};
        DuiLib::CPaintManagerUI::SetResourcePath("");
    }
    CommandResult ToggleBar() {
        const CommandResult result =
            frame->RunMenuCommand(kDrawingBarCommand, {CommandSource::Kind::Accelerator, nullptr});
        // The pending messages are worked off first, so a caller can check visibility straight
        // after the call.
        platform::testing::RunUntilIdle();
        return result;
    }
    CommandRunnerSet runners;
};

TEST_F(ChartRunnersTest, TheDrawingBarCommandShowsAndHidesTheOnePalette) {
    EXPECT_EQ(ToggleBar(), CommandResult::Taken);
    CDrawLineTool* palette = CDrawLineTool::GetPalette();
    ASSERT_NE(palette, nullptr);
    CWnd* window = main->GetDrawToolWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    // For an owned popup window GetParent returns the owner, so this holds without the palette
    // being a child window.
    EXPECT_EQ(::GetParent(window->m_hWnd), main->m_hWnd) << "a tool window over the main window";
    ToggleBar();
    EXPECT_FALSE(window->IsWindowVisible());
    ToggleBar();
    EXPECT_EQ(CDrawLineTool::GetPalette(), palette) << "made once for the run";
    EXPECT_TRUE(window->IsWindowVisible());
}

TEST_F(ChartRunnersTest, TheLineCommandsSwitchThePalettesHighlightOff) {
    ToggleBar();
    CDrawLineTool* palette = CDrawLineTool::GetPalette();
    ASSERT_NE(palette, nullptr);
    DuiLib::CControlUI* line = palette->GetManager().FindControl("Line");
    ASSERT_NE(line, nullptr);
    POINT middle{(line->GetPos().left + line->GetPos().right) / 2,
                 (line->GetPos().top + line->GetPos().bottom) / 2};
    platform::testing::Click(palette->GetHWND(), middle);
    platform::testing::RunUntilIdle();
    // The click must first have made the button current, or the null check after the switch-off
    // would prove nothing.
    ASSERT_EQ(palette->GetCurrentButton(), line);
    SwitchOffDrawToolBarHighlight();
    EXPECT_EQ(palette->GetCurrentButton(), nullptr);
    EXPECT_EQ(line->GetBkColor(), CDrawLineTool::kNormal);
}

} // namespace
