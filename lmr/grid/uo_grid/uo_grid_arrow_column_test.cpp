/*
 * Checks how a grid table paints its picture column, 10076, and answers clicks on it. The fixture
 * writes a bitmap of one colour as the picture, so counting pixels of that colour in a cell tells
 * whether the picture was drawn there. A frame window registered as the active child frame keeps
 * the commands that clicks post, and the tests compare these, the pixels or the fitted widths with
 * what they expect.
 */
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/keeping_windows_test_support.h"

#include "platform/testing/test_environment.h"

#include <string>

namespace {

using platform::testing::Click;
using platform::testing::RunUntilIdle;

constexpr COLORREF kPictureColour = RGB(255, 0, 255);

// A 24-bit picture of one colour, as a BMP file holds it.
std::string SolidBmp(int width, int height, COLORREF colour) {
    // Each BMP row is padded to a multiple of four bytes: a width of 32 gives 96, a width of 3
    // gives 9 rounded up to 12.
    const int rowBytes = (width * 3 + 3) & ~3;
    // A 14-byte file header and a 40-byte info header come before the pixels, 54 bytes together;
    // fields not written below stay zero, which for the compression field means none.
    std::string bmp(54 + rowBytes * height, '\0');
    auto put32 = [&bmp](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>(value >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * rowBytes + x * 3);
            // A BMP pixel is stored blue, green, red, the reverse of the order RGB() takes.
            bmp[at] = static_cast<char>(GetBValue(colour));
            bmp[at + 1] = static_cast<char>(GetGValue(colour));
            bmp[at + 2] = static_cast<char>(GetRValue(colour));
        }
    return bmp;
}

class ArrowColumnTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        platform::testing::WriteTestFile("res/28597.bmp", SolidBmp(32, 32, kPictureColour));
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(&frame); });
        MakeColumns({10047, 10058, 10076, 10049}, 3);
        ShowTable(500, 200);
        arrow = Table()->FindColumnIndex(10076);
        Table()->SetColumnWidth(arrow, 44);
        Table()->SetRowHeights(24, 1, 3);
        // Rows 1 and 2 differ only in the exclamation mark, so a picture in one and not the other
        // is due to it.
        Table()->SetItemText(1, arrow, "1");
        Table()->SetItemText(2, arrow, "!1");
        Paint();
    }
    void TearDown() override {
        frame.DestroyWindow();
        GridTableTest::TearDown();
    }
    RECT Cell(int row) {
        RECT rect{};
        EXPECT_TRUE(Table()->GetCellRect(row, arrow, &rect));
        return rect;
    }

    // The page frame: keeps the commands posted to it.
    CommandKeepingWindow frame;
    int arrow = -1;
    ServiceSet services;
};

TEST_F(ArrowColumnTest, ThePictureSitsAtTheCellsLeftUnlessTheTextIsBlanked) {
    ASSERT_GE(arrow, 0);
    EXPECT_GT(CountInCell(1, arrow, kPictureColour), 0);
    EXPECT_EQ(0, CountInCell(2, arrow, kPictureColour)) << "an exclamation mark blanks the picture";
    EXPECT_EQ(0, CountInCell(0, arrow, kPictureColour)) << "not in the header";
    const RECT cell = Cell(1);
    EXPECT_EQ(kPictureColour, platform::WindowPixel(Table()->m_hWnd, {cell.left, cell.top + 3}));
    EXPECT_NE(kPictureColour, platform::WindowPixel(Table()->m_hWnd, {cell.left, cell.top + 2}));
    // A 32-wide picture starting at the cell's left edge ends at x 31, so x 33 is past it.
    EXPECT_NE(kPictureColour, platform::WindowPixel(Table()->m_hWnd, {cell.left + 33, cell.top + 5}));
    // A cell redrawn alone keeps the picture inside it.
    Table()->RedrawCell(1, arrow);
    RunUntilIdle();
    EXPECT_EQ(0, CountInCell(2, arrow, kPictureColour));
}

TEST_F(ArrowColumnTest, ItsHalvesOpenTheTechnicalAnalysisAndTheIntradayTrend) {
    const RECT cell = Cell(1);
    // Offsets 4 and 20 lie in the left and right half of the 32-wide picture; 38 is past it but
    // still inside the 44-wide column.
    for (const auto& [x, expected] : std::vector<std::pair<int, std::vector<WPARAM>>>{
             {4, {30012}}, {20, {30013}}, {38, {}}}) {
        frame.kept.clear();
        Click(Table()->m_hWnd, {cell.left + x, cell.top + 5});
        RunUntilIdle();
        EXPECT_EQ(expected, frame.kept) << "at " << x;
    }
    frame.kept.clear();
    RECT price;
    ASSERT_TRUE(Table()->GetCellRect(1, Table()->FindColumnIndex(10049), &price));
    Click(Table()->m_hWnd, {price.left + 4, price.top + 5});
    RunUntilIdle();
    EXPECT_TRUE(frame.kept.empty()) << "another column opens nothing";
}

TEST_F(ArrowColumnTest, FittingGivesThePictureSixCharactersAndTheCodeNine) {
    // Every column asks for 4 first, so the 6 and 9 expected below differ from what was asked.
    for (INT_PTR i = 0; i < Table()->GetColumns().GetSize(); ++i)
        Table()->GetColumns()[i]->wantedWidth = 4;
    Table()->FitColumnsToWidth();
    EXPECT_EQ(6, Table()->GetColumnDescriptor(arrow)->GetWidthChars());
    EXPECT_EQ(9, Table()->GetColumnDescriptor(Table()->FindColumnIndex(10058))->GetWidthChars());
}

} // namespace
