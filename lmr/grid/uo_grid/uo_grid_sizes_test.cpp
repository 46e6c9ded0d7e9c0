/*
 * Checks the grid's sizing on a real window with four rows and two added columns. One test
 * switches the large font on and off and expects widths to follow the characters, not the pixels;
 * the other compares the header height of a one-line and a two-line caption. Expected sizes are
 * measured from the settings' fonts at run time, so no pixel values are tied to a machine's fonts.
 */
#include "common/config/config_test_support.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/settings/public_data.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr short kDynamicFontId = 2007;
constexpr short kLargeFontId = 2024;

class GridSizesTest : public GridWindowTest {
protected:
    // The added columns appear as grid columns 1 and 2 but sit at columns[0] and columns[1], so
    // the two indexes differ by one throughout the tests.
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGridOnBuiltInSettings(400, 300);
        FillRows(4);
        grid->AddColumns({new TestColumn(10049, "现价"), new TestColumn(10057, "涨幅%")});
    }
    // The width of a character of a settings font, as the grid counts it: the extent of "0".
    int CharWidth(short fontId) {
        CClientDC dc(grid);
        platform::ScopedSelect select(dc, GridSettingsFont(fontId)->GetSafeHandle());
        TEXTMETRIC metrics;
        EXPECT_TRUE(CUOGridCtrl::GetCharMetrics(&dc, &metrics));
        return metrics.tmAveCharWidth;
    }
    int HeightOfA(short fontId) {
        CClientDC dc(grid);
        platform::ScopedSelect select(dc, GridSettingsFont(fontId)->GetSafeHandle());
        SIZE extent{};
        GetTextExtentPoint32(dc, "A", 1, &extent);
        return extent.cy;
    }
};

TEST_F(GridSizesTest, ColumnsKeepTheirWidthInCharactersThroughTheLargeFontAndBack) {
    // The large font made twice as high, so that its characters are plainly wider.
    CFont* largeFont = GridSettingsFont(kLargeFontId);
    LOGFONT log{};
    largeFont->GetLogFont(&log);
    // Doubling keeps the sign, which tells a character height from a cell height; a height of 0
    // means the default and could not be doubled, so 19 stands in.
    log.lfHeight = 2 * (log.lfHeight != 0 ? log.lfHeight : 19);
    // The font is rebuilt inside the same CFont object, so the grid, which asks the settings for
    // it, gets the bigger one.
    largeFont->DeleteObject();
    largeFont->CreateFontIndirect(&log);
    const int normal = CharWidth(kDynamicFontId);
    const int large = CharWidth(kLargeFontId);
    ASSERT_GT(large, normal) << "the large font is wider, or the test shows nothing";
    // A width in pixels is kept in whole characters, rounded up.
    ASSERT_TRUE(grid->SetColumnWidth(1, 10 * normal - 1));
    EXPECT_EQ(10, grid->columns[0]->GetWidthChars());

    grid->ToggleLargeFont();
    EXPECT_TRUE(grid->IsLargeFont());
    EXPECT_EQ(10 * large, grid->GetColumnWidth(1));
    EXPECT_EQ(7 * large, grid->GetColumnWidth(2));
    const int row = HeightOfA(kLargeFontId) + 4;
    for (int r = 1; r < grid->GetRowCount(); ++r)
        EXPECT_EQ(row, grid->GetRowHeight(r)) << r;
    EXPECT_EQ(grid->GetRowHeightForText(0), grid->GetRowHeight(0)) << "the header fits its captions again";
    for (auto [r, c] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{3, 2}})
        EXPECT_EQ(GridSettingsFont(kLargeFontId), grid->GetCellFont(r, c)) << r << "," << c;

    grid->ToggleLargeFont();
    EXPECT_FALSE(grid->IsLargeFont());
    // One pixel more than was set: the width comes back from the ten whole characters.
    EXPECT_EQ(10 * normal, grid->GetColumnWidth(1));
    EXPECT_EQ(HeightOfA(kDynamicFontId) + 4, grid->GetRowHeight(1));
    EXPECT_EQ(GridSettingsFont(kDynamicFontId), grid->GetCellFont(2, 1));
}

TEST_F(GridSizesTest, ATwoLineCaptionDoublesTheHeaderAndAddsFour) {
    const int single = grid->GetRowHeightForText(0) - 4;
    grid->columns[1] = std::make_unique<TestColumn>(10057, "涨幅%", kDefaultItemMask | kColumnTwoLineCaption);
    // Replacing columns[1] destroyed the old descriptor, so the header cell has to point to the
    // new one.
    grid->GetCell(0, 2)->data = static_cast<GridColumnDescriptor*>(grid->columns[1].get());
    // One 4 lies between the two lines, the other is the margin every header gets: a line of 16
    // makes 40.
    EXPECT_EQ(2 * single + 4 + 4, grid->GetRowHeightForText(0));
    EXPECT_EQ(0, grid->GetRowHeightForText(grid->GetRowCount()));
}

} // namespace
