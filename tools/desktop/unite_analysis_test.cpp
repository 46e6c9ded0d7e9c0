// 公式 > 联动分析 on a real desktop: the menu opens the linked analysis over the chart, the cross of
// its caption puts it away with its columns saved, and the menu brings it back.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using desktop_testing::ChooseMenuCommand;
using desktop_testing::Market;
using platform::testing::DesktopWindow;

// 公式 on the bar, and 联动分析 below its eighteen commands and two separators.
constexpr POINT kFormulaMenu{248, 15};
constexpr POINT kLinkedAnalysisItem{273, 432};

class UniteAnalysisOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(UniteAnalysisOwnProcess, TheMenuOpensItAndItsCrossPutsItAway) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    std::ofstream(std::filesystem::path(lmr->Folder()) / "program/Setting/UniteAnalyseStock.ini",
                  std::ios::binary)
        << "[0]\r\nA-Type=4353\r\nA-Code=600000\r\n";

    DesktopWindow analysis;
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(kFormulaMenu, kLinkedAnalysisItem, "联动分析", analysis));
    desktop.Click(desktop_testing::CaptionCrossOf(analysis.rect));
    EXPECT_TRUE(desktop.WaitForWindowGone("联动分析"));
    EXPECT_FALSE(lmr->ReadProgramFile("Setting/UniteAnalyseColName.def").empty())
        << "closing saved the columns";

    ASSERT_TRUE(ChooseMenuCommand(desktop, main, kFormulaMenu, kLinkedAnalysisItem));
    EXPECT_TRUE(desktop.WaitForWindow("联动分析")) << "the menu shows it again";
    EXPECT_TRUE(lmr->Running());
}

} // namespace
