/*
 * Checks the table from two sides: its state after set-up, scrolling, key presses and new stocks,
 * and what it paints on an off-screen canvas. A test builds a table, calls Setup with column and
 * row formats, fills in items and texts, and then queries or draws it. Painted values are read
 * from a list kept by a subclass, which hooks the virtual text call, while fills and frames are
 * checked by pixel colour. Captions bypass that hook, so they are tested through RowCaptionText
 * instead.
 */
#include "lmr/chart/tables/draw_r_table.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "common/stock/blank_padded_code.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A table that keeps what it draws: each value text with its colour and box.
class RecordingTable : public CDrawRTable {
public:
    using CDrawRTable::CDrawRTable;
    struct Drawn {
        std::string text;
        COLORREF colour;
        RECT box;
    };
    // Notes the text colour at the moment of the call, then passes the call on so that the pixels
    // are painted too.
    int DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format) override {
        drawn.push_back({text.GetString(), dc->GetTextColor(), *rect});
        return CDrawRTable::DrawCellText(dc, text, count, rect, format);
    }
    // Returns the first match, so records left from an earlier Draw can hide later ones. The
    // pointer is valid until drawn next changes.
    const Drawn* Find(const std::string& text) const {
        for (const Drawn& d : drawn)
            if (d.text == text)
                return &d;
        return nullptr;
    }
    std::vector<Drawn> drawn;
};

// Lets a test switch the newest row's flash on and off between two draws.
class FlashView : public RecordingUOView {
public:
    BOOL IsUpdateMarkOn() override { return updateMark; }
    BOOL updateMark = FALSE;
};

StockUserInfo Stock(WORD market, const char* code, const char* name) {
    StockUserInfo stock;
    stock.code = MakeBlankPaddedCode(market, code);
    std::strncpy(stock.name, name, sizeof(stock.name) - 1);
    return stock;
}

// Right-aligned unless told otherwise, with no caption and no colour entries.
TableLine Column(int size, WORD style, WORD align = 2) {
    return TableLine(size, "", style, align, nullptr, nullptr, 0);
}

TableLine Row(const char* caption, WORD style, int size = 0) {
    return TableLine(size, caption, style, 0, nullptr, nullptr, 0);
}

TableLinePen Pen() {
    return TableLinePen{PS_SOLID, 1, 1, TableColour("横线"), TableColour("竖线")};
}

// Colours and fonts are looked up by name in the chart settings, so these have to be ready before
// a test body runs.
class RTableTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareChartSettings(); }
};

} // namespace

TEST_F(RTableTest, OneRowFormatFillsTheHeightAndGrowsTheTexts) {
    RecordingTable table(RECT{0, 0, 120, 100});
    table.Setup(0, 2, 1, 1, "右边小图数字字体", Pen(), {Column(0, 0x800 | 0x200), Column(0, 0x800 | 0x200)},
                {Row("", 0x200, 20)}, nullptr);
    // The single 20 pixel row format repeats over the height: 100 / 20 is 5 rows, and two columns
    // make 10 cells. At height 200 both numbers double.
    EXPECT_EQ(5, table.GetRowCount());
    EXPECT_EQ(10, table.GetCellCount());
    table.SetRect(RECT{0, 0, 120, 200}, nullptr);
    EXPECT_EQ(10, table.GetRowCount());
    EXPECT_EQ(20, table.GetCellCount());
    RECT cell{};
    ASSERT_TRUE(table.GetCellRect(1, 9, &cell));
    EXPECT_EQ(180, cell.top);
    EXPECT_EQ(200, cell.bottom);
    // cell still holds the box of row 9, so the zero width below shows that a failed call resets
    // the rectangle as well.
    EXPECT_FALSE(table.GetCellRect(1, 10, &cell));
    EXPECT_EQ(0, cell.right - cell.left);
}

// 23 items in two groups need 12 rows per group: 0 to 11 on the left and 12 to 22 on the right. A
// sideways key thus moves by 12, from 3 to 15. From 13 it would reach 25, beyond the last item,
// and so goes to 1.
TEST_F(RTableTest, RowFormatsInGroupsFixTheRowsAndTheKeysMoveAcrossGroups) {
    std::vector<TableLine> rows(23, Row("x", 0x200 | 0x800));
    RecordingTable table(RECT{0, 0, 200, 300});
    table.Setup(CDrawRTable::kCellSelection | CDrawRTable::kFormatsByRow, 1, 3, 2, "右边小图数字字体", Pen(),
                {Column(0, 0x800 | 0x100)}, rows, nullptr);
    table.SetItemCount(23);
    EXPECT_EQ(12, table.GetRowCount());
    // The style was not passed to Setup; the table has set it by itself.
    EXPECT_TRUE(table.HasStyle(CDrawRTable::kFixedRows));
    const struct {
        int from;
        UINT key;
        BOOL handled;
        int to;
    } cases[] = {
        {13, VK_RIGHT, TRUE, 1},   // last group wraps to the first group's same row
        {22, VK_RIGHT, TRUE, 10},  // beyond the data rows wraps as well
        {3, VK_RIGHT, TRUE, 15},   // first group to the second
        {3, VK_LEFT, TRUE, 3},     // first group stays
        {15, VK_LEFT, TRUE, 3},    // second group back to the first
        {0, VK_UP, FALSE, 0},      // nothing above the first row
        {5, VK_UP, TRUE, 4},
        {22, VK_RETURN, FALSE, 22},
    };
    for (const auto& c : cases) {
        // Selects the start row afresh, so no case depends on where the previous one ended.
        table.SelectCell(table.CellIndex(0, c.from), nullptr);
        EXPECT_EQ(c.handled, table.OnKeyDown(c.key, 1, 0, nullptr)) << c.from << " key " << c.key;
        EXPECT_EQ(c.to, table.GetSelectedCell().y) << c.from << " key " << c.key;
    }
    RECT right{};
    ASSERT_TRUE(table.GetCellRect(0, 12, &right));
    // Item 12 opens the second group, which starts at half of the 200 pixels.
    EXPECT_EQ(100, right.left);
}

TEST_F(RTableTest, ColumnsWidenToTheirCaptionAndTheStretchColumnTakesTheRest) {
    RecordingTable table(RECT{0, 0, 300, 40});
    TableLine wide(0, "一个很长很长的标题", 0x200, 0, nullptr, nullptr, 0);
    TableLine rest = Column(0, 0x100 | 0x200);
    // The other two columns take more than 80 of the 300 pixels, so less than 220 would be left
    // and the minimum of 250 applies.
    rest.minSize = 250;
    table.Setup(0, 3, 1, 1, "右边小图数字字体", Pen(), {wide, Column(40, 0x200), rest}, {Row("", 0x200, 20)},
                nullptr);
    const TableLine* first = table.ColumnFormat(0);
    EXPECT_GT(first->size, 40);
    EXPECT_EQ(250, table.ColumnFormat(2)->size) << "not less than its minimum";
    RECT a{}, c{};
    table.GetCellRect(0, 0, &a);
    table.GetCellRect(2, 0, &c);
    EXPECT_EQ(first->size - 5, a.right - a.left);
    EXPECT_EQ(250 - 10, c.right - c.left) << "the last of three columns is 10 pixels narrower";
    RECT fitted{};
    table.GetRect(&fitted);
    // The sum is above 300, so the table has widened its own rectangle to hold the columns.
    EXPECT_EQ(first->size + 40 + 250 + 1, fitted.right - fitted.left) << "cells plus the group inset";
}

TEST_F(RTableTest, SetStocksCopiesTheRecordsAndAskNamesTheInstrument) {
    RecordingUOView view;
    view.SetTickReferencePrice(1234);
    RecordingTable table(RECT{0, 0, 100, 40});
    table.Setup(0, 1, 1, 1, "右边小图数字字体", Pen(), {Column(0, 0x900)}, {Row("", 0x200, 20)}, &view);
    // Starts at -1 so that the 0 expected below must have been written by MakeAsk.
    int length = -1;
    EXPECT_EQ(nullptr, table.MakeAsk(nullptr, 7, &length, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, length);

    StockUserInfo pair[2] = {Stock(0x1101, "600000", "浦发银行"), Stock(0x1201, "000001", "平安银行")};
    table.SetStocks(pair, 2, &view);
    const StockUserInfo* copy = table.GetStockRecords();
    StockUserInfo other[2] = {Stock(0x1201, "000002", "万科A"), Stock(0x1201, "000001", "平安银行")};
    table.SetStocks(other, 2, &view);
    // Holds for an unchanged count of two; after the switch to one stock the test no longer
    // compares this pointer.
    EXPECT_EQ(copy, table.GetStockRecords()) << "same count reuses the copy";
    table.SetStocks(pair, 1, &view);
    EXPECT_EQ(1, table.GetStockCount());
    // The view began with 1234, so setting stocks has replaced its reference price.
    EXPECT_EQ(0x7FFFFFFF, view.GetTickReferencePrice());
    EXPECT_TRUE(table.IsForStock(&pair[0].code));
    // The second stock of the pair was left out by the count of 1.
    EXPECT_FALSE(table.IsForStock(&pair[1].code));

    StockUserInfo* asked = nullptr;
    // The caller owns the returned buffer, hence the array form of unique_ptr.
    std::unique_ptr<BYTE[]> ask(table.MakeAsk(&asked, 7, &length, 0, nullptr, nullptr, nullptr));
    // One 8 byte code starting at offset 20 ends at 28.
    ASSERT_EQ(28, length);
    // Copied out of the byte buffer, so the fields can be read without regard to its alignment.
    AskDataHead head{};
    std::memcpy(&head, ask.get(), sizeof(head));
    EXPECT_EQ(0x0201, head.type);
    EXPECT_EQ(7, head.serial);
    EXPECT_EQ(AskRequesterId(&table), head.key);
    EXPECT_EQ(1, head.count);
    EXPECT_EQ(0, std::memcmp(ask.get() + 20, &pair[0].code, 8));
    // The ask hands back the table's own record, not the caller's pair[0].
    EXPECT_EQ(table.GetStock(), asked);
}

TEST_F(RTableTest, MarkersChooseTheColourAndAreDrawnOnlyWhenKept) {
    ChartCanvas canvas(200, 80);
    RecordingTable table(RECT{0, 0, 200, 80});
    // The three formats differ by one bit at most: the second adds 0x8000 and the third 0x80, so
    // any difference in the result comes from that bit.
    table.Setup(CDrawRTable::kFormatsByRow, 1, 3, 1, "右边小图数字字体", Pen(), {Column(0, 0x900)},
                {Row("a", 0x200 | 0x800), Row("b", 0x200 | 0x800 | 0x8000), Row("c", 0x200 | 0x800 | 0x80)},
                nullptr);
    table.SetItemCount(3);
    // DrawCells prefers a format's value colour over the marker, so it is cleared to let the
    // marker decide.
    for (TableLine* row : {const_cast<TableLine*>(table.RowFormat(0)), const_cast<TableLine*>(table.RowFormat(1)),
                           const_cast<TableLine*>(table.RowFormat(2))})
        row->valueColour = nullptr;
    // The first two rows hold the same text, yet are recorded as "12.34" and "+12.34", which lets
    // Find tell them apart.
    table.SetCellText(0, 0, "+12.34");
    table.SetCellText(0, 1, "+12.34");
    table.SetCellText(0, 2, "+9.99");
    table.Draw(&canvas.dc, nullptr);
    ASSERT_NE(nullptr, table.Find("12.34"));
    EXPECT_EQ(ChartColor("上涨"), table.Find("12.34")->colour);
    ASSERT_NE(nullptr, table.Find("+12.34")) << "the kept marker is drawn";
    ASSERT_NE(nullptr, table.Find("9.99"));
    EXPECT_EQ(ChartColor("下跌"), table.Find("9.99")->colour) << "the fall bit wins over the marker";
    // Shows that the colour reached the canvas and not merely the record.
    EXPECT_GT(canvas.CountColour(ChartColor("上涨")), 0);
}

TEST_F(RTableTest, TheFirstShownTickRowCarriesTheLastFullTimeAndTheNewestRowFlashes) {
    // Gives the flash a colour of its own, so counting its pixels tells whether the fill was
    // painted.
    FindChartColor("个股报价闪烁涨颜色")->colour = RGB(77, 66, 55);
    FlashView view;
    ChartCanvas canvas(200, 100, RGB(1, 2, 3));
    RecordingTable table(RECT{0, 0, 200, 100});
    table.Setup(0, 2, 1, 1, "右边小图数字字体", Pen(),
                {TableLine(60, "", 0x200, 0, nullptr, nullptr, 0), TableLine(0, "", 0x200 | 0x100, 2, nullptr, nullptr, 0)},
                {Row("", 0x200, 20)}, &view);
    // The leading blank is the marker position and is cut when drawn, which is why the checks look
    // for "10:29" and "  .31s".
    const char* times[] = {" 10:29", "   .05s", "   .31s", " 10:30"};
    for (int i = 0; i < 4; ++i) {
        table.SetCellText(0, i, times[i]);
        table.SetCellText(1, i, "+10.50");
    }
    table.SetItemCount(4);
    // Puts the first full time above the visible rows. The top row is now "   .05s" and has to
    // borrow " 10:29" from the row before it.
    table.ScrollTo(&view, 0, 1);
    view.updateMark = TRUE;
    table.Draw(&canvas.dc, &view);
    ASSERT_FALSE(table.drawn.empty());
    EXPECT_EQ("10:29", table.drawn.front().text);
    EXPECT_EQ(ChartColor("右小图tick时间"), table.drawn.front().colour);
    EXPECT_NE(nullptr, table.Find("  .31s"));
    // Row 3 is the last of four items and its value is marked '+', so the rise variant of the
    // flash is expected.
    EXPECT_GT(canvas.CountColour(ChartColor("个股报价闪烁涨颜色")), 0);

    // A fresh canvas, since the first one still shows the flash.
    ChartCanvas quiet(200, 100, RGB(1, 2, 3));
    view.updateMark = FALSE;
    table.Draw(&quiet.dc, &view);
    EXPECT_EQ(0, quiet.CountColour(ChartColor("个股报价闪烁涨颜色")));
}

TEST_F(RTableTest, ProportionBarsKeepThirtyPixelsEachSide) {
    const struct {
        const char* text;
        // Out of 200 pixels, 3% is 6 and is raised to 30, 99% is 198 and is cut to 170, and 50%
        // stays at 100.
        int riseWidth;
    } cases[] = {{"+3%", 30}, {"+99%", 170}, {"+50%", 100}};
    for (const auto& c : cases) {
        ChartCanvas canvas(200, 30, RGB(1, 2, 3));
        RecordingTable table(RECT{0, 0, 200, 30});
        table.SetPercentBars(TRUE);
        table.Setup(CDrawRTable::kFormatsByRow, 1, 1, 1, "右边小图数字字体", Pen(), {Column(0, 0x900)},
                    {Row("", 0x200 | 0x800 | 0x01, 30)}, nullptr);
        table.SetItemCount(1);
        table.SetCellText(0, 0, c.text);
        table.Draw(&canvas.dc, nullptr);
        // The rise part is framed and filled in the rise colour from the right edge.
        int left = 200;
        // The bar begins 2 pixels below the row's top, so y 3 reads its fill just inside the upper
        // edge.
        while (left > 0 && canvas.At(left - 1, 3) == ChartColor("上涨"))
            --left;
        EXPECT_EQ(c.riseWidth, 200 - left) << c.text;
        EXPECT_EQ(ChartColor("下跌"), canvas.At(2, 3)) << c.text;
    }
}

TEST_F(RTableTest, PreviousCloseCaptionsFollowTheMarket) {
    const struct {
        WORD market;
        const char* first;
        // 0x4101 qualifies by its top digit. 0x5301 and 0x5101 share theirs, so they show that the
        // other lookup tells such markets apart.
        const char* second;
    } cases[] = {{0x4101, " 昨结算", " 昨收"}, {0x5301, " 昨结算", " 昨收"}, {0x5101, "昨收", " "},
                 {0x1101, "昨收", " "}};
    for (const auto& c : cases) {
        ChartCanvas canvas(200, 60);
        RecordingUOView view;
        RecordingTable table(RECT{0, 0, 200, 60});
        table.Setup(CDrawRTable::kFormatsByRow, 1, 2, 1, "右边小图数字字体", Pen(), {Column(0, 0x900)},
                    {Row("昨收", 0x200 | 0x800), Row("昨收2", 0x200 | 0x800)}, &view);
        // The code is the same for all cases, so the captions can depend on the market alone.
        StockUserInfo stock = Stock(c.market, "IF2401", "x");
        table.SetStocks(&stock, 1, &view);
        table.SetItemCount(2);
        EXPECT_EQ(CString(c.first), table.RowCaptionText(0)) << c.market;
        EXPECT_EQ(CString(c.second), table.RowCaptionText(1)) << c.market;
    }
}

TEST_F(RTableTest, TheQuoteBarDrawsItsPricesAndTwoButtons) {
    // Puts the shipped button folder in place before Setup, after which each button strip is
    // expected to hold one button.
    shipped_files_testing::CopyShippedFolder("ObjectButtomDir");
    RecordingUOView view;
    RecordingTable table(RECT{0, 0, 200, 120});
    table.SetQuoteBar(TRUE);
    table.Setup(CDrawRTable::kFormatsByRow, 1, 1, 1, "右边小图数字字体", Pen(), {Column(0, 0x900)},
                {Row("成交", 0x200 | 0x800)}, &view);
    ASSERT_EQ(1, table.SelfSelectButton().GetCount());
    ASSERT_EQ(1, table.AlarmButton().GetCount());
    table.SetView(&view);
    StockUserInfo stock = Stock(0x1101, "600000", "浦发银行");
    table.SetStocks(&stock, 1, &view);
    // Needed for drawing: a table without items leaves out its quote bar.
    table.SetItemCount(1);
    table.UpdateQuoteBar(&stock);
    EXPECT_EQ(CString("10"), table.SelfSelectButton().GetButton(0)->text1);
    EXPECT_EQ(CString("加入自选"), table.SelfSelectButton().GetButton(0)->tip);
    EXPECT_EQ(CString("价格预警"), table.AlarmButton().GetButton(0)->tip);

    const struct {
        const char* price;
        COLORREF colour;
    } cases[] = {{"+10.50", ChartColor("上涨")}, {"-9.50", ChartColor("下跌")}, {"", ChartColor("右小图秒数颜色")}};
    for (const auto& c : cases) {
        ChartCanvas canvas(200, 120, RGB(1, 2, 3));
        // Find returns the first match, so the records of the previous price have to go.
        table.drawn.clear();
        table.SetQuoteTexts(c.price, "0.50", "5.00%");
        table.Draw(&canvas.dc, &view);
        // The sign picks the colour and is not drawn. An empty price is still sent to
        // DrawCellText, so a record with empty text is expected.
        const std::string shown = *c.price == '\0' ? "" : std::string(c.price + 1);
        ASSERT_NE(nullptr, table.Find(shown)) << c.price;
        EXPECT_EQ(c.colour, table.Find(shown)->colour) << c.price;
        ASSERT_NE(nullptr, table.Find("5.00%"));
        // The self-select picture's grey border sits 7 pixels in, under the price line.
        const RECT& button = table.SelfSelectButton().GetButton(0)->rect;
        EXPECT_EQ(7, button.left);
        EXPECT_EQ(RGB(150, 150, 150), canvas.At(button.left, button.top + 5)) << c.price;
    }
}
