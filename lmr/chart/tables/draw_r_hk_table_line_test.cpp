/*
 * Checks how the related-securities table turns a static record into pages of texts, a footer and
 * a click message. Most tests write the static data first and build the table afterwards, because
 * the table reads the record while its stock is being set. One test skips the store and passes raw
 * bytes, to control exactly where the record ends. Texts are read from the stored items or from
 * the visible cells, and drawing is checked by counting pixels of one ink.
 */
#include "lmr/chart/tables/draw_r_hk_table_line.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "common/formula/output_line.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

constexpr COLORREF kLinePaper = RGB(1, 2, 3);
// Has to equal the ink of the palette entry that Draw selects for the footer, or the pixel counts
// below find nothing.
constexpr COLORREF kFooterColour = RGB(0, 90, 90);

class RelatedListTest : public HKTableTest {
protected:
    void SetUp() override {
        HKTableTest::SetUp();
        // A fatal assertion in the base set-up ends that function alone, so the failure has to be
        // tested before going on.
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 12; ++i)
            codes.push_back(MakeBlankPaddedCode(kHKWarrantMarket, std::to_string(20000 + i).c_str()));
        // The first code is replaced by one that the stock tables know, so a click on it can find
        // a security.
        codes[0] = MakeBlankPaddedCode(kHKWarrantMarket, "123456");
    }
    std::unique_ptr<CDrawRHKTableLine> Table() {
        auto table = std::make_unique<CDrawRHKTableLine>(RECT{0, 0, 240, 200});
        table->SetView(&panelView);
        table->BuildCells(&panelView, 3);
        // Reads the static record at this point, so a test has to write its data before calling
        // Table().
        table->SetStocks(stock, 1, &panelView);
        table->SetRect(RECT{0, 0, 240, 200}, &panelView);
        return table;
    }
    // The item texts of every page, down the columns, trailing empties left out.
    static std::vector<std::string> Items(const CDrawRHKTableLine& table) {
        std::vector<std::string> out;
        const int rows = 3;
        for (int page = 0; page < table.GetPageCount(); ++page)
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < rows; ++row)
                    out.emplace_back(table.GetItems()[static_cast<size_t>(page * 12 + row * 4 + column)].GetString());
        // An empty item between two texts is kept and would show up as a failure.
        while (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }
    RECT Cell(const CDrawRHKTableLine& table, int column, int row) {
        RECT r{};
        EXPECT_TRUE(table.GetCellRect(column, row, &r));
        return r;
    }
    BOOL Click(CDrawRHKTableLine& table, int column, int row) {
        const RECT r = Cell(table, column, row);
        // Rows include the header, so row 0 hits the arrows and row 1 the first text. The result
        // says whether an arrow took the click.
        return table.OnLButtonDown(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2, &panelView);
    }

    std::vector<CodeInfo> codes;
};

TEST_F(RelatedListTest, StocksAndCallsFillTheColumnsOfTheFirstPage) {
    // Two stocks and five calls: two headings and seven codes give nine texts, which fill three
    // columns of three. The empty third group has no heading.
    WriteHKStatic({{stock->code, 500, 0, 0, "长和系", {2, 5, 0}, {codes.begin(), codes.begin() + 7}}});
    auto table = Table();
    EXPECT_EQ("[港股-相关股票页]", std::string(table->GetHelpText().GetString()));
    EXPECT_EQ((std::vector<std::string>{"~ 股票", "~ 123456", "~ 20001 ", "` 认购证", "` 20002 ", "` 20003 ",
                                        "` 20004 ", "` 20005 ", "` 20006 "}),
              Items(*table));
    EXPECT_EQ(1, table->GetPageCount());
    // Columns 0-2 of the shown page: the first row of each column starts a group or continues it.
    EXPECT_EQ("~ 股票", std::string(table->GetCellText(0, 1).GetString()));
    EXPECT_EQ("` 认购证", std::string(table->GetCellText(1, 1).GetString()));
    EXPECT_EQ("` 20004 ", std::string(table->GetCellText(2, 1).GetString()));
    EXPECT_EQ("长和系", std::string(table->GetFooter().GetString()));
}

TEST_F(RelatedListTest, ThirteenTextsTakeASecondPage) {
    // One heading and twelve codes make 13 texts, one more than a page holds.
    WriteHKStatic({{stock->code, 500, 0, 0, "", {0, 0, 12}, codes}});
    auto table = Table();
    EXPECT_EQ(2, table->GetPageCount());
    EXPECT_EQ("^ 认沽证", Items(*table)[0]);
    EXPECT_EQ("^ 20011 ", Items(*table).back());
    // Column 3 of the header holds the arrow to the next page.
    EXPECT_TRUE(Click(*table, 3, 0)) << ">>>";
    EXPECT_EQ(1, table->GetCurrentPage());
    // Text 12 is the first one of the second page, so it lands in column 0, right below the
    // header.
    EXPECT_EQ("^ 20011 ", std::string(table->GetCellText(0, 1).GetString()));
}

TEST_F(RelatedListTest, CountsReachOnlyTheCodesInsideTheRecord) {
    const struct {
        SHORT counts[3];
        size_t codes;
        size_t texts;
    } cases[] = {
        {{9, 0, 0}, 2, 3},
        {{-4, 2, 0}, 2, 3},
        {{1, 1, -1}, 2, 4},
        {{0, 0, 0}, 0, 0},
    };
    // The same table serves all cases, so a list left over from the case before would raise the
    // number of texts.
    auto table = Table();
    for (const auto& c : cases) {
        // A record that ends right after its codes.
        std::vector<BYTE> record(CDrawRHKTableLine::kCodesAt + 8 * c.codes);
        std::memcpy(record.data() + CDrawRHKTableLine::kCountsAt, c.counts, sizeof c.counts);
        std::memcpy(record.data() + CDrawRHKTableLine::kCodesAt, codes.data(), 8 * c.codes);
        table->ShowRelatedCodes(record.data(), static_cast<int>(record.size()));
        EXPECT_EQ(c.texts, Items(*table).size()) << c.counts[0] << " " << c.counts[1] << " " << c.counts[2];
    }
}

TEST_F(RelatedListTest, AFooterIsCutWithoutSplittingACharacter) {
    // 39 single bytes, then a double-byte character that would end past the 40th byte.
    const std::string footer = std::string(39, 'a') + "长";
    WriteHKStatic({{stock->code, 500, 0, 0, footer, {}, {}}});
    auto table = Table();
    // The 40-byte field would end on the first half of the last character, so that half is dropped
    // too and 39 bytes remain.
    EXPECT_EQ(std::string(39, 'a'), std::string(table->GetFooter().GetString()));
}

TEST_F(RelatedListTest, ACodeOpensItsSecurityAndAHeaderDoesNothing) {
    WriteHKStatic({{stock->code, 500, 0, 0, "", {0, 2, 0}, {codes.begin(), codes.begin() + 2}}});
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CWinApp program{"测试"};
    // The table posts to the application's main window, and without one the click would be
    // ignored.
    program.m_pMainWnd = &main;
    auto table = Table();
    // Guards the test's own data: if the lookup failed, the click below would post nothing for the
    // wrong reason.
    ASSERT_NE(nullptr, FindStockByCode("123456", 0, SearchByCode | SearchNoDefault, FALSE));
    ASSERT_EQ("` 123456", std::string(table->GetCellText(0, 2).GetString()));
    MSG msg{};
    EXPECT_FALSE(Click(*table, 0, 1)) << "the group header";
    // The return value is the same for a heading and a code, so the message queue has to tell them
    // apart.
    EXPECT_FALSE(PeekMessage(&msg, main.GetSafeHwnd(), 0, 0, PM_REMOVE));
    EXPECT_FALSE(Click(*table, 0, 2)) << "123456";
    // Takes the message out of the queue, so that the last check can expect an empty one.
    ASSERT_TRUE(PeekMessage(&msg, main.GetSafeHwnd(), messages::CompileDragDataMessage(),
                            messages::CompileDragDataMessage(), PM_REMOVE));
    EXPECT_EQ(4096u, msg.wParam);
    // The parameter is the address of the table's static record, which stays readable after the
    // click has returned.
    const auto* param = reinterpret_cast<const PageOpenParam*>(msg.lParam);
    EXPECT_TRUE(param->code == codes[0]);
    // Row 3 holds 20001, for which the lookup finds no security.
    EXPECT_FALSE(Click(*table, 0, 3)) << "a code the stock tables do not know";
    EXPECT_FALSE(PeekMessage(&msg, main.GetSafeHwnd(), 0, 0, PM_REMOVE));
    program.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

TEST_F(RelatedListTest, WithoutAStaticRecordTheListIsEmptyAndBothArrowsAreDisabled) {
    auto table = Table();
    // This test writes no static data, so the table takes the path for a missing record.
    EXPECT_TRUE(Items(*table).empty());
    EXPECT_TRUE(table->GetFooter().IsEmpty());
    constexpr COLORREF kDisabledArrow = RGB(10, 10, 250);
    ASSERT_NO_FATAL_FAILURE(SetChartInks({{"不可翻页箭头色", kDisabledArrow}}));
    ChartCanvas canvas(260, 220, kLinePaper);
    table->Draw(&canvas.dc, &panelView);
    const RECT header = Cell(*table, 0, 0);
    // The outer quarters of the header hold the two arrows. Even an empty list draws both, in the
    // ink for a page that cannot be turned.
    EXPECT_GT(CountColourIn(canvas, RECT{0, header.top, 59, header.bottom}, kDisabledArrow), 0);
    EXPECT_GT(CountColourIn(canvas, RECT{180, header.top, 240, header.bottom}, kDisabledArrow), 0);
}

TEST_F(RelatedListTest, TheFooterIsWrittenBelowTheList) {
    WriteHKStatic({{stock->code, 500, 0, 0, "FOOTER", {}, {}}});
    auto table = Table();
    ChartCanvas canvas(260, 220, kLinePaper);
    table->Draw(&canvas.dc, &panelView);
    // With three content rows the footer starts in row 4, and its text two pixels below the top of
    // that row.
    const RECT footer = Cell(*table, 0, 4);
    EXPECT_GT(CountColourIn(canvas, RECT{0, footer.top + 2, 240, 200}, kFooterColour), 0);
    // The same ink must be absent from the list area, which shows that the footer did not spill
    // upwards.
    EXPECT_EQ(0, CountColourIn(canvas, RECT{0, Cell(*table, 0, 1).top, 240, footer.top - 1}, kFooterColour));
}

} // namespace
