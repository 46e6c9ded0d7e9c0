// The linked A/B/H analysis as a user opens it in the program, online to the demo market on
// loopback: the menu command reaches the window through the page frame's routing, one window for
// the process that closing only hides; its lines come from the settings file on disk, its names and
// share capital from what the market gave the program, and its quote request is answered.
#include "lmr/runners/online_demo_road_test_support.h"

#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/unite/dlg_unite_analysis.h"
#include "lmr/tools/unite/unite_analysis_window.h"

#include "common/config/comm_data_manager.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class UniteAnalysisRoadTest : public runners_testing::OnlineDemoProgramRoadTest {
protected:
    // The market's first instrument of the class, as a section's keys of the line file.
    static std::string ShareKeys(char letter, DemoClass cls) {
        for (const DemoInstrument& instrument : SharedDemoModel().Instruments())
            if (instrument.cls == cls && !instrument.isIndex)
                return std::string(1, letter) + "-Type=" + std::to_string(instrument.market) + "\r\n" +
                       letter + "-Code=" + instrument.code + "\r\n";
        ADD_FAILURE() << "the market has no such instrument";
        return {};
    }
    static void WriteLines(const std::string& text) {
        const std::filesystem::path path = platform::NativePath(UniteStockFilePath().GetString());
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static HWND ShownAnalysis() {
        const HWND window = ::FindWindow(nullptr, "联动分析");
        return window != nullptr && ::IsWindowVisible(window) ? window : nullptr;
    }
    static std::string Cell(CDlgUniteAnalysis& window, int row, const char* caption) {
        for (size_t c = 0; c < window.ColumnCount(); ++c)
            if (window.Column(c).caption == caption)
                return window.List().GetItemText(row, static_cast<int>(c)).GetString();
        return "no column";
    }
};

TEST_F(UniteAnalysisRoadTest, TheMenuCommandShowsOneWindowThatClosingOnlyHides) {
    WriteLines("[0]\r\n" + ShareKeys('A', DemoClass::ExchangeStock));
    Command(kJointAnalysisCommand);
    const HWND first = ShownAnalysis();
    ASSERT_NE(first, nullptr) << "公式 > 联动分析 shows the window";
    ::SendMessage(first, WM_CLOSE, 0, 0);
    platform::testing::PumpAsTheProgram();
    EXPECT_TRUE(::IsWindow(first));
    EXPECT_EQ(ShownAnalysis(), nullptr) << "closed, the window is only hidden";
    Command(kJointAnalysisCommand);
    EXPECT_EQ(ShownAnalysis(), first) << "the command shows the same window again";
    runners.Clear();
    platform::testing::PumpAsTheProgram();
    EXPECT_FALSE(::IsWindow(first)) << "the program's end destroys it";
    EXPECT_EQ(FindUniteAnalysis(), nullptr);
}

TEST_F(UniteAnalysisRoadTest, ItsLinesComeFromTheFileAndItsQuoteRequestIsAnswered) {
    ASSERT_TRUE(frame_testing::RunProgramUntil([] {
        return GetCommDataManager().FindConnectedChannel(1) != nullptr;
    })) << "the program is online";
    WriteLines("[0]\r\n" + ShareKeys('A', DemoClass::ExchangeStock) +
               ShareKeys('H', DemoClass::HongKongStock) + "[1]\r\n" +
               ShareKeys('H', DemoClass::HongKongStock));
    Command(kJointAnalysisCommand);
    CDlgUniteAnalysis* window = FindUniteAnalysis();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->List().GetItemCount(), 2);
    const StockUserInfo* a = nullptr;
    for (const DemoInstrument& instrument : SharedDemoModel().Instruments())
        if (instrument.cls == DemoClass::ExchangeStock && !instrument.isIndex) {
            const CodeInfo key = MakeCode(instrument.market, instrument.code);
            a = GetStockUserInfo(&key, FALSE);
            break;
        }
    ASSERT_NE(a, nullptr) << "the market's tables reached the program";
    EXPECT_EQ(Cell(*window, 0, "A股名称"), a->GetName().GetString());
    EXPECT_EQ(Cell(*window, 1, "A股名称"), "");
    // The share capital of the A share's financial record, which the market's store carries.
    const HisFinanceData* finance = FindFinanceData(&a->code);
    ASSERT_NE(finance, nullptr);
    CString total;
    total.Format("%f", GetFinanceFieldValue(finance, 11151));
    EXPECT_EQ(Cell(*window, 0, "总股本"), total.GetString());
    EXPECT_EQ(Cell(*window, 1, "总股本"), "") << "no A share, no figures";
    EXPECT_TRUE(frame_testing::RunProgramUntil([window] { return window->AnswersSeen() > 0; }))
        << "the market answered the window's own request";
    EXPECT_EQ(Cell(*window, 0, "A股价"), "") << "the answer fills no cell";
}

} // namespace
