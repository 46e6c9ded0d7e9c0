// The quote menu's report commands as a user meets them in the running program, offline over the
// demo market's store: on the K-line page, which has no report grid, 类型切换, 设置显示字段... and
// 大字报价 show greyed; on the quote report they are offered, 类型切换 switches the report between its
// stock and finance column sets and 设置显示字段... opens the field settings.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/grid/hx_table_colume.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"

#include <map>
#include <string>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

class QuoteMenuRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The report commands of the quote menu, greyed or not, as the menu shows them once it opened.
    std::map<UINT, bool> GreyedReportCommands() {
        std::map<UINT, bool> greyed;
        CWnd* main = app->m_pMainWnd;
        CMenu* bar = CMenu::FromHandle(::GetMenu(main->m_hWnd));
        for (int i = 0; bar != nullptr && i < static_cast<int>(bar->GetMenuItemCount()); ++i) {
            CMenu* popup = bar->GetSubMenu(i);
            if (popup == nullptr ||
                platform::MenuItemName(bar->m_hMenu, static_cast<UINT>(i)).rfind("报价", 0) != 0)
                continue;
            main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), i);
            PumpAsTheProgram();
            for (UINT id : {kReportTypeCommand, kGridFieldsCommand, kLargeFontCommand})
                if (const UINT state = popup->GetMenuState(id, MF_BYCOMMAND); state != 0xFFFFFFFF)
                    greyed[id] = (state & MF_GRAYED) != 0;
        }
        return greyed;
    }
};

TEST_F(QuoteMenuRoadTest, OnTheKLinePageTheReportCommandsAreGreyed) {
    ASSERT_EQ(dynamic_cast<CViewReport*>(ShownPage()), nullptr) << "the start page is the K-line";
    const std::map<UINT, bool> greyed = GreyedReportCommands();
    for (UINT id : {kReportTypeCommand, kGridFieldsCommand, kLargeFontCommand}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(greyed.count(id), 1u) << "the quote menu holds the item";
        EXPECT_TRUE(greyed.at(id));
    }
}

TEST_F(QuoteMenuRoadTest, OnTheQuoteReportTheReportCommandsWorkOnItsGrid) {
    Command(kStockQuotesCommand);
    auto* report = dynamic_cast<CViewReport*>(ShownPage());
    ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
    auto* grid = dynamic_cast<CUOGridTable*>(report->GetLinkedTableWnd());
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(RunProgramUntil([&] { return grid->GetTotalRows() > 1; })) << "the report's rows";
    for (const auto& [id, isGreyed] : GreyedReportCommands()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(isGreyed);
    }

    // 类型切换 goes to the report as its Tab key: the report switches between the shipped column
    // sets of stocks and of finance figures and shows that set's columns.
    const auto hasColumn = [&](WORD id) {
        for (int i = 0; i < grid->GetColumnCount(); ++i)
            if (auto* column = static_cast<hxTableColume*>(grid->GetColumn(i));
                column != nullptr && column->GetColumnId() == id)
                return true;
        return false;
    };
    constexpr WORD kTotalAssetsColumn = 11172;
    constexpr WORD kPriceColumn = 10049;
    struct Shown {
        const char* set;
        bool finance;
    };
    for (const Shown& shown : {Shown{"股票", false}, Shown{"财务", true}, Shown{"股票", false}}) {
        SCOPED_TRACE(shown.set);
        Command(kReportTypeCommand);
        EXPECT_EQ(grid->GetColumnSetName(), shown.set);
        EXPECT_EQ(hasColumn(kTotalAssetsColumn), shown.finance);
        EXPECT_EQ(hasColumn(kPriceColumn), !shown.finance);
    }

    // 设置显示字段... opens the grid's field settings.
    ModalAnswers answers;
    answers.Return(ModalKind::Dialog, IDCANCEL);
    Command(kGridFieldsCommand);
    ASSERT_EQ(answers.Requests().size(), 1u) << "one dialog comes up";
    EXPECT_EQ(answers.Requests()[0].kind, ModalKind::Dialog);
}

} // namespace
