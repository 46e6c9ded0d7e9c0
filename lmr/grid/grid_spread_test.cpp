// The F2 price distribution: levels from the day's ticks and pushed quotes, and the split share bar
// read back from the painted grid.
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_spread.h"

namespace {

using Row = std::vector<std::string>;

constexpr COLORREF kRise = RGB(250, 20, 20);
constexpr COLORREF kFall = RGB(20, 250, 20);
constexpr COLORREF kVolume = RGB(20, 20, 250);
constexpr COLORREF kBarBottom = RGB(128, 0, 0);

class SpreadTest : public DetailGridTest {
protected:
    void SetUp() override {
        DetailGridTest::SetUp();
        UseColours({{9, kRise}, {10, kFall}, {34, kVolume}});
    }
    CGridSpread* ShowDay() {
        CGridSpread* grid = ShowDetail<CGridSpread>(stock, kDetailPriceLevels, 500, 200);
        // 10.00 at the bid (inside), 10.01 at the ask, 10.00 at the ask (outside).
        Deliver(grid, TickAnswer(grid, {DetailTick(1, 0, 10000, 1000, 10000, 10010),
                                        DetailTick(2, 0, 10010, 1500, 10000, 10010),
                                        DetailTick(3, 0, 10000, 1700, 9990, 10000)}));
        return grid;
    }
};

TEST_F(SpreadTest, EachTradedPriceIsARowHighestFirstWithItsShareOfTheDay) {
    CGridSpread* grid = ShowDay();
    const std::initializer_list<WORD> ids = {11066, 11067, 11069};
    ASSERT_EQ(3, grid->GetRowCount());
    EXPECT_EQ((Row{"+10.01", "+5", "29.41  "}), RowTexts(1, ids));
    EXPECT_EQ((Row{" 10.00", "+12", "70.59  "}), RowTexts(2, ids));
    const PriceLevel& ten = grid->GetLevels().Levels()[1];
    EXPECT_EQ(1000u, ten.inside);
    EXPECT_EQ(200u, ten.outside);

    // A pushed quote at a new price midway between bid and ask opens a level: 301 split 150 inside,
    // 151 outside.
    DetailQuote quote{4, 0, 301, 10020, 2001, 10010, 10030};
    Deliver(grid, StockPush(stock, quote));
    ASSERT_EQ(4, grid->GetRowCount());
    EXPECT_EQ((Row{"+10.02", "+3", "15.04  "}), RowTexts(1, ids));
    EXPECT_EQ(150u, grid->GetLevels().Levels()[0].inside);
    EXPECT_EQ(151u, grid->GetLevels().Levels()[0].outside);
}

TEST_F(SpreadTest, TheShareBarSplitsInsideAndOutsideVolumeWithTheShareAfterIt) {
    CGridSpread* grid = ShowDay();
    Paint();
    const int share = grid->FindColumnIndex(11069);
    RECT cell;
    // 10.00: inside 10 lots and outside 2 of the busiest 12: the whole bar area.
    ASSERT_TRUE(grid->GetCellRect(2, share, &cell));
    const int area = static_cast<int>(cell.right - cell.left) - CGridSpread::kShareTextRoom;
    const int insideEnd = static_cast<int>(cell.left) + area * 10 / 12;
    const int top = static_cast<int>(cell.top) + 2;
    const int bottom = static_cast<int>(cell.bottom) - 3;
    auto pixel = [&](int x, int y) { return platform::WindowPixel(grid->m_hWnd, {x, y}); };
    EXPECT_EQ(kFall, pixel(cell.left + 1, top));
    const COLORREF low = pixel(cell.left + 1, bottom);
    EXPECT_NEAR(128, GetRValue(low), 12);
    EXPECT_LT(GetGValue(low), 40);
    EXPECT_EQ(kFall, pixel(insideEnd - 1, top));
    // Two pixels apart, the outside part in the rise colour.
    EXPECT_NE(kFall, pixel(insideEnd + 1, top));
    EXPECT_EQ(kRise, pixel(insideEnd + 2, top));
    const int outsideEnd = insideEnd + 2 + area * 2 / 12;
    EXPECT_EQ(kRise, pixel(outsideEnd - 1, top));
    EXPECT_NE(kRise, pixel(outsideEnd + 1, top));
    // The share's text begins five pixels after the bar.
    int firstText = -1;
    for (int x = outsideEnd; x < cell.right && firstText < 0; ++x)
        for (int y = static_cast<int>(cell.top); y < cell.bottom; ++y)
            if (pixel(x, y) == kVolume) {
                firstText = x;
                break;
            }
    EXPECT_GE(firstText, outsideEnd + 5);
    EXPECT_LT(firstText, outsideEnd + 12);

    // Prices in the colour their marker names.
    RECT price;
    ASSERT_TRUE(grid->GetCellRect(1, grid->FindColumnIndex(11066), &price));
    int risePixels = 0;
    for (int y = price.top; y < price.bottom; ++y)
        for (int x = price.left; x < price.right; ++x)
            risePixels += pixel(x, y) == kRise;
    EXPECT_GT(risePixels, 10);

    // 10.01: no inside volume, the outside part starts at the cell's edge, 5 of 12 long.
    ASSERT_TRUE(grid->GetCellRect(1, share, &cell));
    EXPECT_EQ(kRise, pixel(cell.left, cell.top + 2));
    EXPECT_EQ(kRise, pixel(cell.left + area * 5 / 12 - 1, cell.top + 2));
    EXPECT_NE(kRise, pixel(cell.left + area * 5 / 12 + 1, cell.top + 2));
}

TEST_F(SpreadTest, ItsColumnsStayInPlaceAndTheShareSortsByVolume) {
    CGridSpread* grid = ShowDay();
    for (WORD id : {11066, 11067, 11069})
        EXPECT_FALSE(grid->CanDragCell(0, grid->FindColumnIndex(id))) << id;
    // A click on the share's header sorts nothing; the sort by share orders by volume.
    grid->OnFixedRowClick(CCellID(0, grid->FindColumnIndex(11069)), -1);
    EXPECT_FALSE(grid->IsSorted());
    grid->SetSortColumn(grid->FindColumnIndex(11069), FALSE);
    grid->SortByColumn(11069);
    EXPECT_EQ((Row{" 10.00", "+10.01"}), (Row{RowTexts(1, {11066})[0], RowTexts(2, {11066})[0]}));
}

} // namespace
