// The keys and the mouse on the quote report as a user works them in the running program, offline
// over the demo market's store: each key comes through the program's own message loop, whose
// windows translate it before it is dispatched, and reaches the report's grid or its command through
// the page frame's routing.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"

#include <cstdlib>
#include <string>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;

class ReportKeysRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        Command(kStockQuotesCommand);
        report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
        grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
        ASSERT_NE(grid, nullptr) << "the report shows its grid";
        ASSERT_TRUE(RunProgramUntil([&] {
            return grid->GetTotalRows() >
                   2 * grid->GetRowsPerSection() * grid->GetDisplayParam().sectionCount;
        })) << "more instruments than two pages show";
        report->SetFocus();
        PumpAsTheProgram();
    }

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

namespace {

class ReportCaptionRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    static constexpr WORD kInverseRateColumn = 10077;
};

// The report's caption names its own market, whichever report the user came from, and a stock
// report shows no exchange-rate column.
TEST_F(ReportCaptionRoadTest, EachMarketsReportIsCaptionedWithItsMarketAndShowsStockColumns) {
    struct Case {
        const char* menu;
        UINT command;
        const char* caption;
    };
    for (const Case& c : {Case{"报价 > 深证A股", kShenzhenAReportCommand, "深圳Ａ股报价表"},
                          Case{"报价 > 上证A股", kShanghaiAReportCommand, "上海Ａ股报价表"},
                          Case{"报价 > 深证A股", kShenzhenAReportCommand, "深圳Ａ股报价表"}}) {
        SCOPED_TRACE(c.menu);
        Command(c.command);
        auto* report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(std::string(report->GetTitleText()), c.caption);
        EXPECT_NE(std::string(GetActiveChildFrame()->GetSubTitle()).find(c.caption), std::string::npos)
            << GetActiveChildFrame()->GetSubTitle();
        auto* grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
        ASSERT_NE(grid, nullptr);
        for (int col = 0; col < grid->GetColumnCount(); ++col)
            if (const GridColumnDescriptor* column = grid->GetColumnDescriptor(col)) {
                EXPECT_NE(column->GetColumnId(), kInverseRateColumn) << "反汇率";
            }
    }
}

} // namespace
