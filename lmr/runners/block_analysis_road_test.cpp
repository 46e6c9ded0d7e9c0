// The formula library's block analysis as a user runs it in the program, offline over the demo
// market's store: 公式 > 板块分析 opens the window with its item list, 开始分析 calculates the item for
// every instrument of every block through the page frame and the program's calculator, and the
// window's table shows each block's mean once the statistics are complete.
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/selection_calculator.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/list_view.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The block analysis window's controls.
constexpr int kAnalysisList = 1104;
constexpr UINT kStartButton = 7036;
constexpr int kFirstItemColumn = 2;

class BlockAnalysisRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::GenerateDemoStore();
        // One item: the close's five-day mean, averaged over each block's instruments.
        const CString items = GetUserPath(kUserPathSettings, 0) + "blockanalyse.def";
        std::ofstream(platform::NativePath(static_cast<LPCSTR>(items)), std::ios::binary)
            << "[五日均价]\n;MA\n0-0\n";
        // The program's calculator, as the program's main puts it in place around the application.
        calculator.emplace(bars, formulas, &CollectRangeStocks);
        services.Fill(FormulaCalculator, *calculator);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        calculator.reset();
        ProgramRoadTest::TearDown();
        // The settings the program's start read stay the process's.
        ResetPublicData();
    }
    static std::string CellText(HWND list, int row, int column) {
        char text[128] = {};
        LVITEM item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    platform::testing::FakeClock clock;
    LocalStoreBars bars;
    SharedFormulaTable formulas;
    std::optional<SelectionCalculator> calculator;
    ServiceSet services;
};

TEST_F(BlockAnalysisRoadTest, StartingTheAnalysisFillsEveryBlocksMeanOnceTheStatisticsEnd) {
    GetActiveChildFrame()->SendMessage(WM_COMMAND, kFormulaToolCommand, 0);
    platform::testing::RunUntilIdle();
    HWND window = ::FindWindow(nullptr, "板块分析 ");
    ASSERT_NE(window, nullptr) << "the library's block analysis is open";
    HWND list = ::GetDlgItem(window, kAnalysisList);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0) << "the blocks of every block are listed";

    platform::testing::ModalAnswers answers;
    ::SendMessage(window, WM_COMMAND, kStartButton, 0);
    EXPECT_TRUE(answers.Requests().empty()) << (answers.Requests().empty() ? "" : answers.Requests()[0].text);
    ASSERT_TRUE(frame_testing::RunProgramUntil([&] {
        return StatisticsProgressSlot().Get() == nullptr &&
               ::IsWindowEnabled(::GetDlgItem(window, kStartButton));
    })) << "the statistics end and the window takes its buttons back";
    const int rows = static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    int valued = 0;
    for (int row = 0; row < rows; ++row)
        valued += std::atof(CellText(list, row, kFirstItemColumn).c_str()) > 0 ? 1 : 0;
    EXPECT_GT(valued, 0) << "blocks with instruments show their mean";
    ::SendMessage(window, WM_CLOSE, 0, 0);
    platform::testing::RunUntilIdle();
}

} // namespace
