// The K-line pane's cross cursor on a day of the demo market: the rows of the detail box by market
// class, the notice for the bar under the cursor, the chip distribution that follows it, switching
// the cross on and off, and the figure lookups.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/tables/draw_box.h"

#include <climits>

using namespace kline_demo;

namespace {

// The fixture calls the row builder directly with made-up records, so the rows can be checked for
// market classes other than the one of the demo instrument.
class KLineCursorTest : public KLineDemoTest {
protected:
    // The detail-box rows of a record for an instrument of the market word.
    std::vector<std::string> Rows(const CursorBarRecord& record, WORD market, DWORD* flags) {
        // The market word is changed on a copy, so the shared demo instrument keeps its own.
        StockUserInfo other = *stock;
        other.code.market = market;
        pane->SetStock(&other);
        CStringArray rows;
        pane->CursorBoxRows(record, &rows, flags);
        // The pane gets its instrument back before the local copy goes out of scope.
        pane->SetStock(stock);
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            out.push_back(rows[i].GetString());
        return out;
    }
    // The numbers are chosen for easy checking: the close is 200 above the previous 10000, which
    // is 2 percent, and the span from 9800 to 10500 is 7 percent.
    static CursorBarRecord Record(DWORD date, DWORD volume) {
        CursorBarRecord record;
        record.date = date;
        record.open = 10000;
        record.high = 10500;
        record.low = 9800;
        record.close = 10200;
        record.amount = 123456;
        record.volume = volume;
        record.priceLike = 10100;
        record.previousClose = 10000;
        return record;
    }
};

TEST_F(KLineCursorTest, TheBoxRowsShowTheDateAndLargeVolumesInTenThousandsAndHundredMillions) {
    MakePane();
    struct Case {
        DWORD date;
        DWORD volume;
        const char* dateRow;
        const char* volumeRow;
    } cases[] = {
        {20240105, 1234567890, "+24-01-05", "+12亿"},
        {3401020931u, 1234567, "+02-09:31", "+123万"},
        // Six digits take no divisor of the box; the house format writes them in 万 itself.
        {20240105, 999999, "+24-01-05", "+100.00万"},
    };
    for (const Case& c : cases) {
        DWORD flags = 0;
        const std::vector<std::string> rows = Rows(Record(c.date, c.volume), 0x1101, &flags);
        // The count is fixed by the class: seven rows up to the percent, then amplitude, volume,
        // amount, settlement, the amount in words, the percent again and the turnover. This makes
        // 14 and puts the volume at index 8.
        ASSERT_GE(rows.size(), 14u);
        EXPECT_EQ(c.dateRow, rows[0]);
        EXPECT_EQ(c.volumeRow, rows[8]) << c.volume;
        EXPECT_EQ("123456", rows[9]) << "the amount as it is";
        EXPECT_EQ("+1亿", rows[11]) << "thousands of the currency in 亿 of it";
        EXPECT_EQ(rows[6], rows[12]) << "the change in percent once more";
        // The low four bits of 0x1101 are 1, so neither the net value row nor its flag is added.
        EXPECT_EQ(CCutBase::kBoxDocked, flags);
    }
}

TEST_F(KLineCursorTest, ForexBoxesHaveNoVolumeAndFuturesShowTheOpenInterest) {
    MakePane();
    DWORD flags = 0;
    const std::vector<std::string> forex = Rows(Record(20240105, 5000), 0x8100, &flags);
    EXPECT_EQ(CCutBase::kBoxDocked | 0x40, flags);
    EXPECT_EQ(9u, forex.size()) << "date, four prices, change, percent, amplitude and percent again";
    // The open interest stands at index 11, where the other class has its amount in words. No
    // turnover row follows, so the list ends with the percent at index 12.
    const std::vector<std::string> futures = Rows(Record(20240105, 5000), 0x4101, &flags);
    EXPECT_EQ(CCutBase::kBoxDocked | 0x100, flags);
    EXPECT_EQ("+5000", futures[8]);
    EXPECT_EQ("123456", futures[11]) << "the open interest as a plain number";
    CursorBarRecord first = Record(20240105, 5000);
    first.previousClose = 0;
    EXPECT_EQ(futures.size() - 1, Rows(first, 0x4101, &flags).size()) << "the first bar has no amplitude";
}

TEST_F(KLineCursorTest, TheCursorBarIsHandedToTheBoxAndTheLinkedViews) {
    MakePane();
    // The cross option has to be on for the second call with the same bar to refresh anything.
    GetPublicData()->SetOptionBits(CCutBase::kCrossOption, 0);
    // Three from the end, so the bar has one before it for the previous close and the index below
    // it is valid for the held move.
    const int index = BarCount() - 3;
    pane->OnCursorIndex(index, 100, &view);
    EXPECT_EQ(index, pane->m_nCursorIndex);
    ASSERT_EQ(std::vector<int>{index}, view.cursorIndexes);
    const CursorBarRecord& record = view.cursorBars.back();
    EXPECT_EQ(Bar(index).date, record.date);
    EXPECT_EQ(Bar(index).high, record.high);
    EXPECT_EQ(Bar(index).volume, record.volume);
    EXPECT_EQ(Bar(index).settlement, record.priceLike);
    EXPECT_EQ(Bar(index - 1).close, record.previousClose);
    // The cast relies on the pane's figures being K-line figures.
    for (CUODrawObj* figure : pane->m_arFigures)
        EXPECT_EQ(index, static_cast<CDrawTechKLine*>(figure)->cursorIndex);
    ASSERT_NE(nullptr, pane->m_pInfoBox);
    pane->OnCursorIndex(index, 100, &view);
    EXPECT_EQ(2u, view.cursorIndexes.size()) << "the same bar only refreshes what is shown";
    // While a figure's drawing-line tracking holds the cursor, the first move only lets go.
    view.AddCutStyle(0x10000, TRUE);
    pane->OnCursorIndex(index - 1, 100, &view);
    EXPECT_EQ(index, pane->m_nCursorIndex);
    // The hold is used up by that one move, so a further move would take the cursor along.
    EXPECT_EQ(0u, view.TestCutStyle(0x10000));
}

// This covers the separate figure, so the option that draws the distribution inside the main
// figure must be off.
TEST_F(KLineCursorTest, TheChipDistributionFollowsTheCursorOnDayChartsOnly) {
    CDrawTechKLine cost;
    view.costFigure = &cost;
    MakePane();
    GetPublicData()->SetOptionBits(CCutBase::kCrossOption | kMoveCostShown, 0);
    pane->OnCursorIndex(BarCount() - 2, 100, &view);
    // The addresses are compared: the cost figure reads the pane's own bars.
    EXPECT_EQ(pane->m_pMainData, cost.stockData);
    EXPECT_EQ(BarCount() - 2, cost.cursorIndex);
    pane->m_nPeriod = 7;
    // The null holder and -1 would stand for the main holder and the cursor's bar, but off day
    // charts the figure is emptied before either is looked at.
    pane->RefreshCostDistribution(nullptr, -1);
    EXPECT_EQ(nullptr, cost.stockData) << "cleared off day charts";
    GetPublicData()->ClearOptionBits(kMoveCostShown, 0);
    // The view still points at the local cost figure, so the pane is destroyed while that figure
    // exists.
    pane.reset();
}

TEST_F(KLineCursorTest, TheCrossCursorSwitch) {
    MakePane();
    pane->m_nCursorIndex = 10;
    // The argument 1 goes past the active figure's own properties and reaches the switch; 0 would
    // be passed to the figure.
    pane->EditProperties(1, 0);
    EXPECT_EQ(1, pane->GetCursorMode());
    EXPECT_EQ(-1, pane->m_nCursorIndex) << "switching on forgets the bar";
    EXPECT_TRUE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0));
    // The bar was forgotten by the first call, so the open-editor branch can't take this one and
    // the cross is switched off.
    pane->EditProperties(1, 0);
    EXPECT_EQ(-1, pane->GetCursorMode()) << "switched off";
    EXPECT_FALSE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0));
}

TEST_F(KLineCursorTest, TheFigureLookups) {
    MakePane();
    CDrawTechKLine* kline = Main();
    CDrawTechKLine* volume = pane->FindFigureByID(CCutTechAnalysis::kVolumeFigureId);
    CDrawTechKLine* macd = pane->FindFigureByID(CCutTechAnalysis::kMacdFigureId);
    // The layout's main figure is pointed at the volume on purpose: a lookup that went by it would
    // return the volume figure below.
    pane->m_pMainFigure = volume;
    EXPECT_EQ(kline, pane->GetFigure(-1)) << "the figure of the main holder, whatever the layout says";
    EXPECT_EQ(macd, pane->GetFigure(static_cast<int>(CCutTechAnalysis::kMacdFigureId)));
    EXPECT_EQ(nullptr, pane->FindFigure(-1)) << "nothing drawn as selected";
    // With nothing selected the list order decides, and the volume figure comes before the MACD
    // one.
    EXPECT_EQ(volume, pane->GetFirstSubFigure()) << "the first shown figure but the main one";
    pane->SelectFigure(macd);
    EXPECT_EQ(macd, pane->FindFigure(-1));
    // Once selected, the MACD figure is preferred although the volume figure comes first in the
    // list.
    EXPECT_EQ(macd, pane->GetFirstSubFigure());
    const CPoint inMacd = macd->GetChartRect().CenterPoint();
    EXPECT_EQ(macd, pane->FigureAtPoint(0, inMacd.x, inMacd.y));
    // The same point with a nonzero skip finds nothing, so the null comes from the argument and
    // not from the place.
    EXPECT_EQ(nullptr, pane->FigureAtPoint(1, inMacd.x, inMacd.y));
    EXPECT_EQ(nullptr, pane->FigureAtPoint(0, -5, -5));
    // The pane gets its real main figure back before it is torn down.
    pane->m_pMainFigure = kline;
}

} // namespace
