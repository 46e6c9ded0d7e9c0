// 公式 > 选股系统 as a user runs it in the program, offline over the demo market's store: the picking
// window opens on its first formula, 换手率, with its line; a value typed and 执行选股 pick the
// instruments whose last day's turnover is above it, and the program shows them as the block
// "条件选股".
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/program_selection_sources.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_block_manager.h"
#include "lmr/tools/blocks/pickers_test_support.h"

#include "common/config/block_file.h"
#include "common/formula/formula_definition.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/program_loop_test_support.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::testing::DialogItemText;

using runners_testing::IndicatorRankingRoadTest;
using PickCodes = std::vector<std::string>;

constexpr UINT kPickingTemplate = 175;
constexpr int kLineList = 1351;
constexpr int kFirstValue = 1258;
constexpr int kStatusLine = 7117;
constexpr int kCapitalField = 11157;

std::string PickCode(const CodeInfo& code) {
    return std::string(code.code, strnlen(code.code, sizeof code.code));
}

struct Turnover {
    std::string code;
    double percent;
};

// The volume of the last day up to the date against the tradable capital (in hundreds of shares, as
// the finance table keeps it), for every instrument of the window's default range that has both.
std::vector<Turnover> LastDayTurnovers(LONG date) {
    StockArea shanghai{"上证Ａ股", 0x1101};
    StockArea shenzhen{"深证Ａ股", 0x1201};
    CArray<StockArea*, StockArea*> range;
    range.Add(&shanghai);
    range.Add(&shenzhen);
    LocalStoreBars bars;
    std::vector<Turnover> turnovers;
    for (StockUserInfo* stock : CollectRangeStocks(range)) {
        std::vector<StockDay> days;
        const HisFinanceData* finance = FindFinanceData(&stock->code);
        if (finance == nullptr || !bars.LoadBars(*stock, PeriodDay, date, days) || days.empty())
            continue;
        const double capital = GetFinanceFieldValue(finance, kCapitalField) * 100;
        if (capital > 0)
            turnovers.push_back({PickCode(stock->code), days.back().volume / capital * 100});
    }
    return turnovers;
}

class StockPickingRoadTest : public IndicatorRankingRoadTest {
protected:
    // The report in front on the page the user is in, once it lists instruments.
    CUOGridTable* ShownReportGrid() {
        for (CUOGridTable* grid : runners_testing::WindowsUnder<CUOGridTable>(GetActiveChildFrame()))
            if (grid->IsWindowVisible() && grid->GetRowCount() > grid->GetFixedRowCount())
                return grid;
        return nullptr;
    }
};

TEST_F(StockPickingRoadTest, TheFirstFormulaWithAValuePicksTheInstrumentsWhoseTurnoverIsAboveIt) {
    // The window picks on today's date.
    const CTime now = CTime::GetCurrentTime();
    std::vector<Turnover> turnovers =
        LastDayTurnovers(now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay());
    ASSERT_GT(turnovers.size(), 2u) << "the demo's instruments carry bars and capital";
    std::sort(turnovers.begin(), turnovers.end(),
              [](const Turnover& a, const Turnover& b) { return a.percent < b.percent; });
    char value[32];
    std::snprintf(value, sizeof value, "%.4f", turnovers[turnovers.size() / 2].percent);
    PickCodes expected;
    for (const Turnover& turnover : turnovers)
        if (turnover.percent > std::strtod(value, nullptr))
            expected.push_back(turnover.code);
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());

    std::string formula, line, status;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            HWND tree = runners_testing::FindTreeIn(dialog);
            ASSERT_NE(tree, nullptr);
            auto* selected = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
            formula = runners_testing::ItemText(tree, selected);
            line = DialogItemText(dialog, kLineList);
            // The user types the value and presses 执行选股.
            ::SetDlgItemText(dialog, kFirstValue, value);
            ::SendMessage(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            ASSERT_TRUE(frame_testing::RunProgramUntil([&] {
                if (::IsWindow(dialog))
                    status = DialogItemText(dialog, kStatusLine);
                return status.rfind("选股完成!", 0) == 0 || !::IsWindowVisible(dialog);
            })) << "the run ends";
        },
        IDCANCEL, kPickingTemplate);
    Command(kStockPickingCommand);
    ASSERT_TRUE(frame_testing::RunProgramUntil([&] { return answers.Pending() == 0; }))
        << "the picking window opened";
    EXPECT_EQ(formula.rfind("换手率", 0), 0u) << formula;
    EXPECT_EQ(line, "换手率") << "the line list names the formula's one line";

    // The picks as the window wrote them, in the block the program shows.
    PickCodes written;
    for (const BlockFileEntry& entry : LoadBlockFile("条件选股").entries)
        written.push_back(PickCode(entry.code));
    std::sort(written.begin(), written.end());
    EXPECT_EQ(expected, written) << "above " << value;
    EXPECT_LT(written.size(), turnovers.size());

    CUOGridTable* grid = nullptr;
    ASSERT_TRUE(frame_testing::RunProgramUntil([&] {
        grid = ShownReportGrid();
        return grid != nullptr;
    })) << "the picks are shown; the window said: "
        << status;
    // The report lists the picks, a page of them at a time.
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
        const StockUserInfo* stock = grid->GetStockByRow(row);
        ASSERT_NE(stock, nullptr);
        EXPECT_TRUE(std::binary_search(expected.begin(), expected.end(), PickCode(stock->code)))
            << PickCode(stock->code) << " is not a pick";
    }
}

// 加入到板块... of the formula library's picking window: the program's block manager comes up over the
// selection result, and the block chosen with OK receives the instruments the result lists.
TEST_F(StockPickingRoadTest, ThePickedInstrumentsGoIntoTheBlockChosenInTheBlockManager) {
    CWnd* frame = GetActiveChildFrame();
    ASSERT_NE(frame, nullptr);
    // The library's picking window, with the window the result report goes into.
    CWnd picking;
    ASSERT_TRUE(picking.CreateEx(0, "Static", "选股", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    StockSelectionWindowSlot() = &picking;
    frame->SendMessage(messages::CompileDataMessage(), compile_code::SelectionGrid,
                       reinterpret_cast<LPARAM>(&picking));
    ASSERT_NE(LiveWindowOf(SelectionGridSlot()), nullptr) << "the result report is made";
    StockArea shanghai{"上证Ａ股", 0x1101};
    CArray<StockArea*, StockArea*> range;
    range.Add(&shanghai);
    CArray<StockUserInfo*, StockUserInfo*> picks;
    for (StockUserInfo* stock : CollectRangeStocks(range))
        if (picks.GetSize() < 3)
            picks.Add(stock);
    ASSERT_EQ(picks.GetSize(), 3);
    frame->SendMessage(messages::CompileDataMessage(), compile_code::RefillSelection,
                       reinterpret_cast<LPARAM>(&picks));

    std::string chosen;
    answers.Act(
        platform::ModalKind::Dialog,
        [&chosen](HWND window) {
            auto* manager = dynamic_cast<CDlgBlockManager*>(CWnd::FromHandlePermanent(window));
            ASSERT_NE(manager, nullptr);
            CListCtrl& blocks = manager->BlockList();
            ASSERT_GT(blocks.GetItemCount(), 0);
            chosen = blocks.GetItemText(0, 0).GetString();
            platform::testing::Click(blocks.m_hWnd, pickers_testing::RowCentre(blocks, 0));
            manager->SendMessage(WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgBlockManager::kTemplateId);
    frame->SendMessage(messages::CompileDataMessage(), compile_code::SelectionToBlock,
                       reinterpret_cast<LPARAM>(&picking));
    ASSERT_FALSE(chosen.empty()) << "the block manager came up";
    for (INT_PTR i = 0; i < picks.GetSize(); ++i)
        EXPECT_NE(GetPublicData()->BlockHasStock(chosen.c_str(), picks[i]), 0) << chosen;

    StockSelectionWindowSlot() = nullptr;
    picking.DestroyWindow();
    SelectionGridSlot() = nullptr;
}

} // namespace
