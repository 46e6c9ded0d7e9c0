// The keys and the mouse on the quote report as a user works them in the running program, offline
// over the demo market's store: each key comes through the program's own message loop, whose
// windows translate it before it is dispatched, and reaches the report's grid or its command through
// the page frame's routing.
#include "lmr/runners/program_runners.h"

#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/uo_grid_ctrl.h"
#include "lmr/grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_report.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/program_loop_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;

class ReportKeysRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::GenerateDemoStore();
        // The shipped start page: the technical analysis, from which the user opens 沪深报价.
        WriteIniString("启动首页", "定制页面", "技术分析",
                       GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
        RegisterProgramRunners(runners);
        // The report pages get their table hosts, and the tables their page frames and menus, as the
        // program's start gives them.
        InstallTableHosts(services);
        GridFrameHooks& grids = GetGridFrameHooks();
        services.Fill(grids.activeChildFrame, [] { return static_cast<CWnd*>(GetActiveChildFrame()); });
        services.Fill(grids.childFrameOf, [](const CWnd* window) -> CWnd* {
            for (HWND at = window != nullptr ? window->m_hWnd : nullptr; at != nullptr; at = ::GetParent(at))
                if (auto* frame = dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(at)))
                    return frame;
            return nullptr;
        });
        services.Fill(grids.trackSkinnedPopupMenu,
                      [](CWnd* frame, CMenu* menu, int x, int y, UINT flags, int style) {
                          return static_cast<BOOL>(TrackSkinnedPopupMenu(frame, menu, x, y, flags, style));
                      });
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(RunProgramUntil([] {
            CViewCutPage* page =
                GetActiveChildFrame() != nullptr ? GetActiveChildFrame()->GetCurrentPage() : nullptr;
            return page != nullptr && page->GetCurrentStock(0) != nullptr;
        })) << "the start page's chart";
        app->m_pMainWnd->SendMessage(WM_COMMAND, kStockQuotesCommand, 0);
        PumpAsTheProgram();
        report = dynamic_cast<CViewReport*>(GetActiveChildFrame()->GetCurrentPage());
        ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
        grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
        ASSERT_NE(grid, nullptr) << "the report shows its grid";
        ASSERT_TRUE(RunProgramUntil([&] { return grid->GetTotalRows() > 2 * RowsShown(); }))
            << "more instruments than two pages show";
        report->SetFocus();
        PumpAsTheProgram();
    }
    void TearDown() override {
        Stop();
        runners.Clear();
        services.Clear();
        ProgramRoadTest::TearDown();
        FreeColumnDictionary();
        ResetPublicData();
        platform::BringStatesToRest();
    }
    int RowsShown() const { return grid->GetRowsPerSection() * grid->GetDisplayParam().sectionCount; }
    static void Tap(UINT key) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
        PumpAsTheProgram();
    }
    // A chord as a hand plays it: the modifier held while the key goes down and up.
    static void Chord(UINT modifier, UINT key) {
        for (const auto& [vk, down] : {std::pair{modifier, true}, std::pair{key, true}, std::pair{key, false},
                                       std::pair{modifier, false}}) {
            platform::InjectKey(vk, down);
            PumpAsTheProgram();
        }
    }

    CommandRunnerSet runners;
    ServiceSet services;
    CViewReport* report = nullptr;
    CUOGridCtrl* grid = nullptr;
};

TEST_F(ReportKeysRoadTest, TheArrowAndPageKeysMoveTheReportsSelection) {
    Tap(VK_DOWN);
    const int first = grid->GetFocusDataRow();
    struct Case {
        const char* keys;
        UINT key;
        int moves; // data rows, 0: a page's rows
    };
    for (const Case& c : {Case{"Down", VK_DOWN, 1}, Case{"PageDown", VK_NEXT, 0}, Case{"Up", VK_UP, -1},
                          Case{"PageUp", VK_PRIOR, 0}}) {
        SCOPED_TRACE(c.keys);
        const int before = grid->GetFocusDataRow();
        Tap(c.key);
        const int after = grid->GetFocusDataRow();
        if (c.moves != 0)
            EXPECT_EQ(after - before, c.moves);
        else
            EXPECT_GE(std::abs(after - before), grid->GetRowsPerSection()) << before << " to " << after;
    }
    EXPECT_EQ(grid->GetFocusDataRow(), first) << "a page down and back";
}

TEST_F(ReportKeysRoadTest, ARightClickOnTheReportShowsItsMenu) {
    CRect rect;
    grid->GetWindowRect(&rect);
    const POINT row{rect.left + 60, rect.top + 60};
    ModalAnswers answers;
    answers.Return(ModalKind::Menu, 0);
    platform::InjectMouse(WM_RBUTTONDOWN, row);
    platform::InjectMouse(WM_RBUTTONUP, row);
    PumpAsTheProgram();
    ASSERT_EQ(answers.Requests().size(), 1u) << "one menu comes up";
    EXPECT_EQ(answers.Requests()[0].kind, ModalKind::Menu);
}

TEST_F(ReportKeysRoadTest, TheMenusKeysOnTheQuoteReportOpenTheirWindows) {
    struct Case {
        const char* keys;
        UINT modifier;
        UINT key;
        const char* caption;
    };
    // Alt+Enter first asks, in the program's own message box, before the screen goes full.
    for (const Case& c :
         {Case{"Ctrl+F 公式管理", VK_CONTROL, 'F', ""}, Case{"Ctrl+I 选择指标", VK_CONTROL, 'I', ""},
          Case{"Ctrl+S 选择合约", VK_CONTROL, 'S', ""},
          Case{"Alt+Enter 全屏显示", VK_MENU, VK_RETURN, "提示"}}) {
        SCOPED_TRACE(c.keys);
        report->SetFocus();
        PumpAsTheProgram();
        ModalAnswers answers;
        answers.Return(ModalKind::Dialog, IDCANCEL);
        Chord(c.modifier, c.key);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].kind, ModalKind::Dialog);
        EXPECT_EQ(answers.Requests()[0].caption.rfind(c.caption, 0), 0u) << answers.Requests()[0].caption;
    }
}

} // namespace
