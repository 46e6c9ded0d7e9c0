// The list commands of the block menu (报价 > 板块) as a user meets them in the running program,
// offline over the demo market's store. On the K-line page there are no rows to remove, move or
// export: the items show greyed, and a command sent all the same leaves the user's own selection as
// it was. On a market's report only the export is offered: removing a row there would write the
// market over the self-selected block. On the self-selected report every item works on its rows,
// and the block file on disk follows each change.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "common/config/block_file.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/menu_api.h"

#include <map>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;
using runners_testing::CodeText;
using runners_testing::ShownPage;

using Codes = std::vector<std::string>;

constexpr UINT kListCommands[] = {kRemoveFromSelfSelectCommand, kMoveToFrontCommand, kMoveToEndCommand,
                                  kExportListCommand};

class BlockMenuRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The list commands of the block menu, greyed or not, as the menu loop shows them once the
    // quote menu and its block menu opened.
    std::map<UINT, bool> GreyedListCommands() {
        std::map<UINT, bool> greyed;
        CWnd* main = app->m_pMainWnd;
        const HMENU bar = ::GetMenu(main->m_hWnd);
        const HMENU quote = OpenSubMenu(bar, "报价");
        const HMENU block = quote != nullptr ? OpenSubMenu(quote, "板块") : nullptr;
        if (block == nullptr)
            return greyed;
        CMenu* menu = CMenu::FromHandle(block);
        for (UINT id : kListCommands)
            if (const UINT state = menu->GetMenuState(id, MF_BYCOMMAND); state != 0xFFFFFFFF)
                greyed[id] = (state & MF_GRAYED) != 0;
        return greyed;
    }
    // The self-selected block as its file on disk holds it.
    static Codes SelfBlockOnDisk() {
        Codes codes;
        for (const BlockFileEntry& entry : LoadBlockFile(GetPublicData()->GetSelfBlockName()).entries)
            codes.push_back(CodeText(entry.code));
        return codes;
    }
    // The report page the user is on, once its grid shows rows.
    static CUOGridTable* ShownReportGrid() {
        auto* report = dynamic_cast<CViewReport*>(ShownPage());
        auto* grid = report != nullptr ? dynamic_cast<CUOGridTable*>(report->GetContentGrid()) : nullptr;
        if (grid == nullptr ||
            !RunProgramUntil([&] { return grid->GetRowCount() > grid->GetFixedRowCount(); }))
            return nullptr;
        return grid;
    }
    static Codes Rows(CUOGridTable* grid) {
        Codes codes;
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            if (const StockUserInfo* stock = grid->GetStockByRow(row))
                codes.push_back(CodeText(stock->code));
        return codes;
    }
    static void FocusRowOf(CUOGridTable* grid, const std::string& code) {
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            if (const StockUserInfo* stock = grid->GetStockByRow(row);
                stock != nullptr && CodeText(stock->code) == code)
                grid->SetFocusCell(row, grid->GetFixedColumnCount());
    }

};

TEST_F(BlockMenuRoadTest, WithoutAListOfTheUsersOnThePageTheEditingItemsAreGreyedAndChangeNothing) {
    const StockUserInfo* shown = ShownPage()->GetCurrentStock(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(WriteBlockFile(GetPublicData()->GetSelfBlockName(), {shown->code}));
    const Codes own = SelfBlockOnDisk();
    ASSERT_EQ(own, Codes{CodeText(shown->code)});

    struct Page {
        const char* name;
        UINT opening;
        bool exports;
    };
    for (const Page& page : {Page{"K-line", 0, false}, Page{"market report", kStockQuotesCommand, true}}) {
        SCOPED_TRACE(page.name);
        if (page.opening != 0)
            Command(page.opening);
        if (page.exports) {
            ASSERT_NE(ShownReportGrid(), nullptr) << "the market's rows";
        }
        const std::map<UINT, bool> greyed = GreyedListCommands();
        for (UINT id : kListCommands) {
            SCOPED_TRACE(id);
            ASSERT_EQ(greyed.count(id), 1u) << "the block menu holds the item";
            EXPECT_EQ(greyed.at(id), id != kExportListCommand || !page.exports);
        }
        // Sent all the same, from a key or a tool, the editing commands touch no one's block.
        for (UINT id : {kMoveToFrontCommand, kMoveToEndCommand, kRemoveFromSelfSelectCommand})
            Command(id);
        EXPECT_EQ(SelfBlockOnDisk(), own);
    }
}

TEST_F(BlockMenuRoadTest, OnTheSelfSelectedReportTheItemsEditItsBlockOnDiskAndExportIt) {
    // Three instruments of the market, picked from its report, make the user's own selection.
    Command(kStockQuotesCommand);
    CUOGridTable* market = ShownReportGrid();
    ASSERT_NE(market, nullptr);
    std::vector<CodeInfo> picked;
    std::vector<std::string> names;
    for (int row = market->GetFixedRowCount(); row < market->GetRowCount() && picked.size() < 3; ++row)
        if (const StockUserInfo* stock = market->GetStockByRow(row)) {
            picked.push_back(stock->code);
            names.emplace_back(stock->GetName());
        }
    ASSERT_EQ(picked.size(), 3u);
    ASSERT_TRUE(WriteBlockFile(GetPublicData()->GetSelfBlockName(), picked));
    const std::string a = CodeText(picked[0]), b = CodeText(picked[1]), c = CodeText(picked[2]);

    // The quote report shows the self-selected list as the frame opens a list of the market word of
    // the user's own selection.
    CUOChildFrame::OpenListInReportPage(kSelfSelectMarket);
    CUOGridTable* grid = ShownReportGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(RunProgramUntil([&] { return Rows(grid) == Codes{a, b, c}; })) << "the block's rows";
    for (const auto& [id, isGreyed] : GreyedListCommands()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(isGreyed);
    }

    struct Step {
        const char* item;
        UINT id;
        std::string focused;
        Codes after;
    };
    for (const Step& step : {Step{"移到最前", kMoveToFrontCommand, c, {c, a, b}},
                             Step{"移到最后", kMoveToEndCommand, a, {c, b, a}},
                             Step{"从自选中删除", kRemoveFromSelfSelectCommand, b, {c, a}}}) {
        SCOPED_TRACE(step.item);
        FocusRowOf(grid, step.focused);
        Command(step.id);
        EXPECT_EQ(Rows(grid), step.after);
        EXPECT_EQ(SelfBlockOnDisk(), step.after) << "the block file follows";
    }

    // 导出 writes the rows left, one line each, to the file the user names.
    const std::string native = platform::testing::InProgramFolder("own.txt");
    ModalAnswers answers;
    answers.Choose(ModalKind::SaveFile, {platform::WindowsPathFromNative(native)});
    Command(kExportListCommand);
    const auto line = [&](const CodeInfo& code, const std::string& name) {
        return std::to_string(static_cast<short>(code.market)) + " " + CodeText(code) + " " + name + "\r\n";
    };
    EXPECT_EQ(platform::testing::ReadTestFile(native), line(picked[2], names[2]) + line(picked[0], names[0]));
}

// A self-selected list longer than the report's page: 移到最后 turns to the last page, whose rows
// have never been shown, and their quotes come as for any page the user turns to.
TEST_F(BlockMenuRoadTest, MovingTheFirstRowToTheEndShowsTheLastPageWithItsQuotes) {
    Command(kStockQuotesCommand);
    CUOGridTable* market = ShownReportGrid();
    ASSERT_NE(market, nullptr);
    std::vector<CodeInfo> listed;
    for (INT_PTR i = 0; i < market->GetCodeList().GetSize(); ++i)
        if (const StockUserInfo* stock = market->GetCodeList()[i])
            listed.push_back(stock->code);
    ASSERT_TRUE(WriteBlockFile(GetPublicData()->GetSelfBlockName(), listed));

    CUOChildFrame::OpenListInReportPage(kSelfSelectMarket);
    CUOGridTable* grid = ShownReportGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsPaged() && grid->GetPageCount() > 1) << "the list needs more than one page";
    const std::string first = CodeText(listed.front());
    FocusRowOf(grid, first);
    Command(kMoveToEndCommand);
    ASSERT_EQ(grid->GetCurrentPage(), grid->GetPageCount() - 1) << "the page that shows it";
    ASSERT_EQ(CodeText(grid->GetFocusStock()->code), first);
    const int row = grid->GetFocusCell().row;
    const int price = grid->FindColumnIndex(10049);
    ASSERT_GE(price, 0);
    EXPECT_TRUE(RunProgramUntil([&] { return !grid->GetItemText(row, price).IsEmpty(); }))
        << "the moved instrument's price";
    EXPECT_TRUE(RunProgramUntil([&] { return !grid->GetItemText(grid->GetFixedRowCount(), price).IsEmpty(); }))
        << "the page's first row's price";
}

} // namespace
