// The ranking menu of the report tabs as a user picks from it in the running program, offline over
// the demo market's store: the menu the "排名" tab drops down lists the rankings the table settings
// stored, and the item chosen comes back through the page frame's routing to the report's grid.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/grid/report_menus.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/market_tab_menu.h"
#include "lmr/views/view_report.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"

#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;

constexpr int kRankingTab = 128;
constexpr WORD kChangeRatioColumn = 10057;
constexpr WORD kAmplitudeColumn = 10070;

class RankingMenuRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        // What the table settings store: 涨幅% both ways, 振幅 both ways.
        WriteRankItem("10057", {kChangeRatioColumn, 27321, 27322, "涨幅%", "涨幅%升"});
        WriteRankItem("10070", {kAmplitudeColumn, 27323, 27324, "振幅", "振幅升"});
        Command(kStockQuotesCommand);
        report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
        ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
        grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(RunProgramUntil([&] { return grid->GetTotalRows() > grid->GetFixedRowCount(); }));
    }
    // The "排名" tab's menu, read as it comes up and answered with the command of one of its items.
    std::vector<std::string> PickRanking(UINT command) {
        std::vector<std::string> shown;
        ModalAnswers answers;
        answers.Act(
            ModalKind::Menu,
            [&](HWND popup) {
                auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
                for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                    if (::GetMenuItemID(menu, i) == command)
                        shown.push_back(platform::MenuItemName(menu, static_cast<UINT>(i)));
            },
            command);
        CRect rect;
        grid->GetWindowRect(&rect);
        EXPECT_EQ(ShowMarketTabMenu(GetActiveChildFrame(), POINT{rect.left + 40, rect.bottom - 10},
                                    kRankingTab, 0, CString()),
                  1);
        PumpAsTheProgram();
        EXPECT_EQ(answers.Requests().size(), 1u) << "one menu comes up";
        return shown;
    }
    WORD SortColumnId() const {
        const GridColumnDescriptor* column =
            grid->GetSortColumn() >= 0 ? grid->GetColumnDescriptor(grid->GetSortColumn()) : nullptr;
        return column != nullptr ? column->GetColumnId() : 0;
    }

    CViewReport* report = nullptr;
    CUOGridCtrl* grid = nullptr;
};

TEST_F(RankingMenuRoadTest, ARankingPickedFromTheMenuSortsTheReportByItsColumnFirst) {
    struct Case {
        const char* item;
        UINT command;
        WORD column;
        bool ascending;
    };
    for (const Case& c : {Case{"1、涨幅%", 27321, kChangeRatioColumn, false},
                          Case{"4、振幅升", 27324, kAmplitudeColumn, true},
                          Case{"3、振幅", 27323, kAmplitudeColumn, false}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(PickRanking(c.command), std::vector<std::string>{c.item}) << "the menu names the item";
        EXPECT_EQ(SortColumnId(), c.column);
        EXPECT_EQ(grid->IsSortAscending() != 0, c.ascending);
        EXPECT_EQ(grid->GetSortColumn(), grid->GetFixedColumnCount()) << "the ranking column comes first";
    }
}

} // namespace
