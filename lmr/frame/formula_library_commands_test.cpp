// The formula commands as the real formula library answers them: the picking commands open the
// library's picking windows, which the library names in the selection slot while they run and which
// get the calculations through the page frame; the alarm system command keeps the library's alarm
// manager as the judge of hits.
#include "lmr/frame/api_compile.h"
#include "lmr/frame/formula_calc_test_support.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_notify_test_support.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

#include "common/config/block_file.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform::testing;

namespace {

// The library's own dialog templates.
constexpr UINT kConditionPicking = 175;
constexpr UINT kIndicatorPicking = 7081;
constexpr UINT kIntelligentPicking = 7082;
constexpr UINT kIntelligentReportHost = 10078;
constexpr int kBlockAnalysisTabs = 1080;
constexpr int kManagerFindButton = 7003;

// The shown top-level window holding a child of that id.
HWND ShownWindowWithChild(int childId) {
    struct Search {
        int id;
        HWND found;
    } search{childId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (::IsWindowVisible(window) && ::GetDlgItem(window, s->id) != nullptr)
                s->found = window;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class FormulaLibraryCommandsTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ASSERT_EQ(GetApiCompile().Load(), 1);
        // The library talks to the window it was opened with; here the page frame itself.
        GetApiCompile().OpenCompile(frame->m_hWnd, nullptr, 2);
        services.Fill(FormulaCalculator, calculator);
    }
    void TearDown() override {
        GetApiCompile().CloseCompile(0);
        RunUntilIdle();
        PageFrameTest::TearDown();
    }
    CommandResult Run(UINT id) { return frame->RunMenuCommand(id, {CommandSource::Kind::Menu, nullptr}); }

    frame_testing::RecordingCalculator calculator;
    ServiceSet services;
};

TEST_F(FormulaLibraryCommandsTest, ThePickingCommandsOpenTheLibrarysPickingWindowsNamedInTheSelectionSlot) {
    const struct {
        UINT command;
        UINT window;
    } cases[] = {
        {kStockPickingCommand, kConditionPicking},
        {kCustomPickingCommand, kConditionPicking},
        {kIndicatorPickingCommand, kIndicatorPicking},
    };
    for (const auto& c : cases) {
        ModalAnswers answers;
        HWND named = nullptr;
        HWND shown = nullptr;
        answers.Act(platform::ModalKind::Dialog, [&](HWND dialog) {
            shown = dialog;
            named = LiveWindowOf(StockSelectionWindowSlot());
        });
        EXPECT_EQ(Run(c.command), CommandResult::Taken) << c.command;
        ASSERT_EQ(answers.Requests().size(), 1u) << c.command;
        EXPECT_EQ(answers.Requests()[0].templateId, c.window) << c.command;
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(named, shown) << c.command << ": the running window is in the slot";
        EXPECT_EQ(StockSelectionWindowSlot(), nullptr) << c.command << ": and gone with it";
    }
}

TEST_F(FormulaLibraryCommandsTest, TheIndicatorChoiceIsCaptionedWithTheCommandsTitle) {
    for (UINT command : {kChooseIndicatorCommand, kIndicatorPopupCommand}) {
        ModalAnswers answers;
        CString caption;
        answers.Act(platform::ModalKind::Dialog,
                    [&](HWND dialog) { CWnd::FromHandle(dialog)->GetWindowText(caption); });
        EXPECT_EQ(Run(command), CommandResult::Taken) << command;
        EXPECT_EQ(answers.Requests().size(), 1u) << command;
        EXPECT_EQ(caption, CString("请选择技术指标")) << command;
    }
}

TEST_F(FormulaLibraryCommandsTest, TheIntelligentPickingGetsItsReportAndItsBatchThroughThePageFrame) {
    ModalAnswers answers;
    HWND picking = nullptr;
    CRect client;
    HWND reportPlace = nullptr;
    answers.Act(platform::ModalKind::Dialog, [&](HWND dialog) {
        picking = dialog;
        ::GetClientRect(dialog, &client);
        reportPlace = ::GetDlgItem(dialog, kIntelligentReportHost);
    });
    EXPECT_EQ(Run(kPickingToolCommand), CommandResult::Taken);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].templateId, kIntelligentPicking);
    ASSERT_NE(picking, nullptr);
    // The report went into the window's report place, as large as the window's client area.
    ASSERT_NE(calculator.gridParent, nullptr);
    ASSERT_NE(reportPlace, nullptr);
    EXPECT_EQ(calculator.gridParent, reportPlace);
    EXPECT_EQ(CRect(calculator.gridArea), client);
    // The batch reports its end to the picking window, and is ended when that window goes.
    ASSERT_EQ(calculator.started.size(), 1u);
    EXPECT_EQ(calculator.reportTo, picking);
    EXPECT_EQ(calculator.batchEnds, 1);
}

TEST_F(FormulaLibraryCommandsTest, TheBlockAnalysisGetsEveryBlockAndTheBlockTypesAsItsTabs) {
    WriteTestFileAt(GetBlockFolder() + "block.def", "[地区]\r\n上海=\r\n[行业]\r\n银行=\r\n");
    EXPECT_EQ(Run(kFormulaToolCommand), CommandResult::Taken);
    HWND analysis = ShownWindowWithChild(kBlockAnalysisTabs);
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(::SendMessage(::GetDlgItem(analysis, kBlockAnalysisTabs), TCM_GETITEMCOUNT, 0, 0), 3)
        << "所有板块, 地区, 行业";
    ::DestroyWindow(analysis);
    RunUntilIdle();
}

// "不复权" only changes how the chart adjusts its prices: no window of the library comes up.
TEST_F(FormulaLibraryCommandsTest, TheUnadjustedChartOpensNoWindowOfTheLibrary) {
    AddPage<CViewCutPage>();
    EXPECT_EQ(Run(kNoAdjustCommand), CommandResult::Taken);
    RunUntilIdle();
    EXPECT_EQ(ShownWindowWithChild(kBlockAnalysisTabs), nullptr);
}

TEST_F(FormulaLibraryCommandsTest, TheFormulaManagerCommandShowsTheLibrarysManager) {
    EXPECT_EQ(ShownWindowWithChild(kManagerFindButton), nullptr) << "made hidden when the library was opened";
    EXPECT_EQ(Run(kFormulaManagerCommand), CommandResult::Taken);
    EXPECT_NE(ShownWindowWithChild(kManagerFindButton), nullptr);
}

TEST_F(FormulaLibraryCommandsTest, TheAlarmSystemIsTheLibrarysAlarmManagerWhichJudgesTheHits) {
    EXPECT_EQ(AlarmSystemWindowSlot(), nullptr);
    EXPECT_EQ(Run(kAlarmSystemCommand), CommandResult::Taken);
    HWND manager = LiveWindowOf(AlarmSystemWindowSlot());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(::IsWindowVisible(manager));
    // Hidden, the refresh request shows it again through the same command.
    ::ShowWindow(manager, SW_HIDE);
    frame->SendMessage(messages::CompileDataMessage(), compile_code::RefreshAlarms, 0);
    EXPECT_EQ(LiveWindowOf(AlarmSystemWindowSlot()), manager) << "the one manager";
    EXPECT_TRUE(::IsWindowVisible(manager));
}

// Opened from a page frame, the library asks that frame for the program's tables: a formula the
// program holds is one the library finds.
TEST_F(FormulaLibraryCommandsTest, TheLibraryOpenedFromAPageFrameSharesTheProgramsFormulas) {
    auto* formula = new CExpression;
    formula->name = "HOSTMA";
    formula->kind = 1;
    CExpValue held(formula);
    ASSERT_NE(AddFormula(GetPublicData()->m_formulaTable, "HOSTMA", &held), nullptr);
    CExpression* found = GetApiCompile().FindExpression("HOSTMA");
    RemoveFormula(GetPublicData()->m_formulaTable, "HOSTMA", formula);
    EXPECT_EQ(found, formula);
}

} // namespace

TEST_F(FormulaLibraryCommandsTest, TimedTaskDataAnswersGoBackToTheLibraryWhichTakesThemQuietly) {
    for (const WORD type : {0x010C, 0x0A0F, 0x0A10, 0x040C, 0x1400})
        for (const DWORD requester : {1u, 2u, 3u}) {
            std::string answer(24, '\0');
            std::memcpy(answer.data(), &type, sizeof type);
            std::memcpy(answer.data() + 4, &requester, sizeof requester);
            ModalAnswers answers;
            DeliverWholePacket(*frame, answer);
            EXPECT_TRUE(answers.Requests().empty()) << type << " from " << requester;
            EXPECT_EQ(ShownWindowWithChild(kManagerFindButton), nullptr);
        }
}
