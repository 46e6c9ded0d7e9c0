/*
 * Runs the range dialog modally against a small owner window and checks what it ticks, shows,
 * sends and stores. The action passed to Run works on the open dialog, reading the first ticks
 * before it clicks rows and presses OK. RangeOwner supplies the starting range and records the one
 * sent back, while the favourites test reads the user's definitions file instead.
 */
#include "lmr/tools/blocks/dlg_inclued_stock.h"

#include "lmr/tools/blocks/blocks_test_support.h"

#include "lmr/analysis/formula_calc.h"

#include "common/formula/stock_area.h"
#include "common/stock/bourse_registry.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace blocks_testing;
using pickers_testing::Rows;
using Range = CArray<StockArea*, StockArea*>;

// The window that opens the range choice: it hands over its range and writes down the new one.
class RangeOwner : public CWnd {
public:
    // Plays the owner's side of the exchange. An empty range is answered with null, the case in
    // which the dialog ticks nothing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage() && wParam == 3)
            return reinterpret_cast<LRESULT>(current.GetSize() > 0 ? &current : nullptr);
        if (message == messages::CompileDataMessage() && wParam == 1) {
            // Names and codes are copied out at once, because the dialog frees the areas soon
            // after this message returns.
            const auto* range = reinterpret_cast<const Range*>(lParam);
            for (INT_PTR i = 0; i < range->GetSize(); ++i)
                received.emplace_back(std::string(range->GetAt(i)->name), range->GetAt(i)->code);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Holds plain pointers to areas that are locals of the test, so nothing here frees them.
    Range current;
    std::vector<std::pair<std::string, LONG>> received;
};

class RangeChoiceTest : public BlockDialogTest {
protected:
    void SetUp() override {
        BlockDialogTest::SetUp();
        // The dialog talks to its owner with SendMessage, so a real window is needed; it is
        // created without WS_VISIBLE.
        owner.CreateEx(0, "Static", "范围", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        // The kind's name and market are taken from the registry, so the expectations follow its
        // data instead of repeating it.
        const CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
        ASSERT_NE(shanghai, nullptr);
        kindName = CString(shanghai->kinds[0].name).GetString();
        kindMarket = shanghai->kinds[0].market;
    }
    void TearDown() override {
        owner.DestroyWindow();
        platform::BringStatesToRest();
        BlockDialogTest::TearDown();
    }
    // Ticks the row as the user does: a click anywhere on it.
    static void Tick(CListCtrl& list, const char* text) {
        // The row is scrolled into view first, since a click needs a row that is on screen.
        list.EnsureVisible(pickers_testing::RowOf(list, text), FALSE);
        Choose(list, text);
    }
    // Reads the image index that the dialog uses as its tick, 1 meaning ticked, and returns the
    // names in row order.
    static std::vector<std::string> Ticked(CListCtrl& list) {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = row;
            list.GetItem(&item);
            if (item.iImage == 1)
                rows.emplace_back(list.GetItemText(row, 0).GetString());
        }
        return rows;
    }
    RangeOwner owner;
    std::string kindName;
    WORD kindMarket = 0;
};

TEST_F(RangeChoiceTest, TheOwnersRangeTicksItsRowsAndOkHandsTheNewRangeOver) {
    // An area ticks the row its text begins with.
    StockArea kind{CString((kindName + "全部").c_str()), kindMarket};
    StockArea bank{"银行", -1};
    // One character short of the row "银行", so it must tick nothing.
    StockArea other{"银", -1};
    owner.current.Add(&kind);
    owner.current.Add(&bank);
    owner.current.Add(&other);
    CDlgIncluedStock dialog(&owner);
    std::vector<std::string> ticked;
    std::string shown;
    ASSERT_EQ(Run(dialog,
                  [&] {
                      // Has to be read before the click on "华东", which adds a tick of its own.
                      ticked = Ticked(dialog.List());
                      Tick(dialog.List(), "华东");
                      CString text;
                      dialog.GetDlgItemText(CDlgIncluedStock::kTickedText, text);
                      shown = text.GetString();
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(ticked, (std::vector<std::string>{kindName, "银行"}));
    EXPECT_EQ(shown, kindName + ";华东;银行;") << "in row order";
    // The new range is made from the rows and not from the old areas: the kind comes back without
    // its "全部" suffix, and "银" is gone. Blocks carry -1 as their code.
    EXPECT_EQ(owner.received, (std::vector<std::pair<std::string, LONG>>{
                                  {kindName, kindMarket}, {"华东", -1}, {"银行", -1}}));
    // Every instrument of the range once.
    std::set<std::string> codes;
    // Confirming the range rebuilt this list. insert reports false for a code already in the set,
    // so an instrument listed twice fails the test.
    const auto& list = CFormulaCalc::CodeList();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        EXPECT_TRUE(codes.insert(std::string(list[i]->code.code, 6)).second) << list[i]->code.code;
}

TEST_F(RangeChoiceTest, OkWithNothingTickedAsksAgainAndHandsNothingOver) {
    CDlgIncluedStock dialog(&owner);
    // IDCANCEL shows that the press on OK did not end the dialog by itself.
    EXPECT_EQ(Run(dialog, [&] { Press(dialog, IDOK); }), IDCANCEL);
    EXPECT_TRUE(owner.received.empty());
    ASSERT_FALSE(answers.Requests().empty());
    EXPECT_EQ(answers.Requests().back().text, "对不起，您还没有选取分类，请重新选择！");
}

TEST_F(RangeChoiceTest, TheFavouritesAreTheTickedBlocksRewrittenInRowOrder) {
    CDlgIncluedStock dialog(&owner);
    // Set before Run, because the rows are filled for the mode when the dialog opens.
    dialog.m_mode = CDlgIncluedStock::kFavouritesMode;
    std::vector<std::string> ticked;
    std::vector<std::string> rows;
    ASSERT_EQ(Run(dialog,
                  [&] {
                      ticked = Ticked(dialog.List());
                      Tick(dialog.List(), "银行");
                      rows = Rows(dialog.List());
                      Press(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(ticked, std::vector<std::string>{"关注一"});
    // The expected keys are picked from the rows as displayed, so the test holds whichever of the
    // two blocks is listed first.
    std::vector<std::string> expected;
    for (const std::string& row : rows)
        if (row == "关注一" || row == "银行")
            expected.push_back(row);
    EXPECT_EQ(Keys("常用板块", UserDefinitions()), expected);
}

} // namespace
