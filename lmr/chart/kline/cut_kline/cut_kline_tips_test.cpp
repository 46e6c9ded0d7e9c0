// The K-line pane's small services on a day of the demo market: the figure the cursor tips come
// from, the main chart's vertical zoom shared with its indicators, the point record, the instrument
// told to the view, the adjustment query, the right margin and the locate reset.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/drag_obj_manager.h"

using namespace kline_demo;

namespace {

// The fixture adds a shortcut to the members of the pane's first group. The cast is unchecked, so
// the index must name a K-line figure; the tests take 1 as the overlay and 2 as an indicator of
// the main chart.
class KLineTipsTest : public KLineDemoTest {
protected:
    CDrawTechKLine* Member(int i) const {
        return static_cast<CDrawTechKLine*>(pane->m_arGroups[0]->GetObject(i));
    }
};

TEST_F(KLineTipsTest, TheTipsOverAnOverlaysAreaComeFromTheFigureUnderIt) {
    MakePane();
    // Both stacking checks are preconditions: without a stacked member in the group, the
    // expectation below would not show that it leaves the cursor to the main chart.
    ASSERT_EQ(0, Member(0)->IsStacked());
    ASSERT_NE(0, Member(1)->IsStacked());
    const CPoint at = Main()->GetGraphics()->GetChartRect().CenterPoint();
    pane->m_pActiveFigure = nullptr;
    pane->UpdateCursorTips(at.x, at.y, -1);
    EXPECT_EQ(Main(), pane->m_pActiveFigure);
    pane->UpdateCursorTips(-50, -50, -1);
    EXPECT_EQ(Main(), pane->m_pActiveFigure) << "outside every figure the current one stays";
}

TEST_F(KLineTipsTest, TheMainZoomIsSharedButAnOverlaidInstrumentKeepsItsOwn) {
    MakePane();
    // The added data carries the test stock's own code, so what makes the overlay a separate
    // instrument here is its data object and not a different code.
    auto* other = new OverlayStockData(pane.get(), 0, &stock->code);
    pane->m_arData.push_back(other);
    CDrawTechKLine* overlay = Member(1);
    CDrawTechKLine* indicator = Member(2);
    overlay->SetStockData(other);
    overlay->fixedMin = 1;
    overlay->fixedMax = 2;
    Main()->fixedMin = 9000;
    Main()->fixedMax = 11000;
    pane->ShareMainZoom(0);
    EXPECT_EQ(9000, indicator->fixedMin);
    EXPECT_EQ(11000, indicator->fixedMax);
    EXPECT_EQ(1, overlay->fixedMin);
    EXPECT_EQ(2, overlay->fixedMax);
    // Dragging shares nothing until a value-axis drag is under way.
    Main()->fixedMin = 8000;
    // With argument 1 and axisPressed still 0, the new minimum of 8000 stays with the main chart
    // and the indicator keeps 9000.
    pane->ShareMainZoom(1);
    EXPECT_EQ(9000, indicator->fixedMin);
    Main()->axisPressed = 1;
    // The drag is set up by hand as 20 pixels from y 100 to y 80. The step moves the main chart's
    // own bounds first, so the indicator is compared with those fields and not with fixed numbers.
    pane->m_ptAxisDrag = POINT{10, 100};
    pane->m_ptLastMouse = POINT{10, 80};
    pane->ShareMainZoom(1);
    EXPECT_EQ(Main()->fixedMin, indicator->fixedMin) << "after the drag's step";
    EXPECT_EQ(Main()->fixedMax, indicator->fixedMax);
    EXPECT_EQ(10, pane->m_ptAxisDrag.x);
    EXPECT_EQ(80, pane->m_ptAxisDrag.y) << "the drag goes on from the last point";
    // Gives the overlay the pane's main data back, so it no longer refers to the added object when
    // the fixture is torn down.
    overlay->SetStockData(pane->m_pMainData);
}

// The value axis dragged as a user does: pressed, moved down twice and up once, released.
TEST_F(KLineTipsTest, DraggingTheValueAxisDownWidensTheMainRangeAndUpNarrowsItBack) {
    MakePane();
    const CRect axis = Main()->GetGraphics()->GetAxisRect(CGraphics::kLeftArea);
    const CPoint at = axis.CenterPoint();
    const double lo = Main()->GetVisibleMin();
    const double hi = Main()->GetVisibleMax();
    ASSERT_LT(lo, hi);
    // One zoom step is a hundredth of the range visible at the start, taken off one end and added
    // to the other: 9000 to 11000 would give a step of 20, and two widenings 8960 to 11040.
    const double step = (hi - lo) / 100;
    EXPECT_TRUE(pane->OnLButtonDown(MK_LBUTTON, at.x, at.y, &view));
    EXPECT_EQ(1, Main()->axisPressed) << "the press is the axis'";
    EXPECT_TRUE(view.shownMenus.empty()) << "a left press opens no menu";
    // dy counts from the press point, not from the previous move, so 20 and 40 go down while 30
    // and 10 come back up. Each move is worth one step whatever its length, and widenings is the
    // net count after it.
    const struct {
        int dy;
        int widenings;
    } moves[] = {{20, 1}, {40, 2}, {30, 1}, {10, 0}};
    for (const auto& move : moves) {
        pane->OnMouseMove(MK_LBUTTON, at.x, at.y + move.dy, &view);
        SCOPED_TRACE(move.dy);
        // At a net count of zero the fixed bounds are not the starting range but 0 and 0, which
        // stands for the automatic range.
        if (move.widenings == 0) {
            EXPECT_EQ(0, Main()->fixedMin) << "narrowed past the bars: automatic again";
            EXPECT_EQ(0, Main()->fixedMax);
        } else {
            EXPECT_NEAR(lo - move.widenings * step, Main()->fixedMin, 1e-6 * hi);
            EXPECT_NEAR(hi + move.widenings * step, Main()->fixedMax, 1e-6 * hi);
        }
        EXPECT_EQ(Main()->fixedMin, Member(2)->fixedMin) << "the main chart's indicator follows";
        EXPECT_EQ(Main()->fixedMax, Member(2)->fixedMax);
    }
    pane->OnLButtonUp(0, at.x, at.y + 10, &view);
    EXPECT_EQ(0, Main()->axisPressed);
    pane->OnMouseMove(0, at.x, at.y + 60, &view);
    EXPECT_EQ(0, Main()->fixedMax) << "after the release moves zoom nothing";
}

TEST_F(KLineTipsTest, ThePointRecord) {
    MakePane();
    ChartPointRecord record{};
    record.asker[0] = 0x5A;
    // The tip text is set before the call because the record's value is expected to be this text
    // read as a number.
    pane->m_tip.vertical = "10.25";
    EXPECT_TRUE(pane->GetPointInfo(0, 0, 100, &record));
    EXPECT_EQ(0x5A, record.asker[0]) << "the first four bytes are the asker's";
    EXPECT_EQ(0, std::memcmp(record.code, &stock->code, sizeof(record.code)));
    EXPECT_EQ(0, std::memcmp(record.name, stock->name, sizeof(record.name)));
    EXPECT_FLOAT_EQ(10.25f, record.value);
    EXPECT_EQ(6, record.period);
    const BYTE none[40] = {};
    EXPECT_EQ(0, std::memcmp(none, record.bar, sizeof(none))) << "x = 0 names no bar";
    const int bar = BarCount() - 3;
    const CPoint at(static_cast<int>(Main()->GetBarX(bar)),
                    Main()->GetGraphics()->GetChartRect().CenterPoint().y);
    EXPECT_TRUE(pane->GetPointInfo(0, at.x, at.y, &record));
    EXPECT_EQ(0, std::memcmp(&Bar(bar), record.bar, sizeof(record.bar)));
    // The offset is pinned because a change to the fields before the bar would shift it for a
    // reader that goes by position.
    EXPECT_EQ(static_cast<size_t>(56), offsetof(ChartPointRecord, bar));
}

TEST_F(KLineTipsTest, AdjustedBarsAreForDayPeriodsForwardWithTheAutomaticOptionBackwardWithBoth) {
    MakePane();
    // With both option bits (0xC0000) periods 6 and 9 adjust backward; with 0x40000 alone periods
    // 6 and 8 adjust forward; 0x80000 alone adjusts nothing. The mode column has its own values:
    // 0x40000 there means backward, not the option bit.
    struct Case {
        int period;
        DWORD options;
        BOOL forward;
        BOOL backward;
        DWORD mode;
    } cases[] = {
        {6, 0xC0000, FALSE, TRUE, 0x40000}, {9, 0xC0000, FALSE, TRUE, 0x40000},
        {5, 0xC0000, FALSE, FALSE, 0},      {6, 0x40000, TRUE, FALSE, 0x20000},
        {8, 0x40000, TRUE, FALSE, 0x20000}, {2, 0x40000, FALSE, FALSE, 0},
        {7, 0x80000, FALSE, FALSE, 0},      {7, 0, FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        pane->m_nPeriod = c.period;
        // Clearing first keeps one case's bits out of the next: 0x40000 left from the sixth case
        // would turn the seventh's 0x80000 into 0xC0000.
        GetPublicData()->ClearOptionBits(0xC0000, 0);
        GetPublicData()->SetOptionBits(c.options, 0);
        EXPECT_EQ(c.forward, pane->WantsAdjustedBars()) << c.period << " " << c.options;
        EXPECT_EQ(c.backward, pane->WantsAdjustedBars2()) << c.period << " " << c.options;
        EXPECT_EQ(c.mode, pane->ExRightsMode()) << c.period << " " << c.options;
    }
    // The options live in the public data and not in the pane, so they are cleared again for
    // whatever runs next.
    GetPublicData()->ClearOptionBits(0xC0000, 0);
}

TEST_F(KLineTipsTest, TheRightMarginTheAnnouncementAndTheLocateReset) {
    MakePane();
    EXPECT_EQ(3, pane->SetRightMargin(4));
    for (CUODrawObj* figure : pane->m_arFigures) {
        // The group is asked before the unchecked cast, since a figure outside it need not be a
        // K-line.
        if (pane->m_arGroups[0]->ContainsID(figure->GetObjectID()) || figure == Main()) {
            EXPECT_EQ(4, static_cast<CDrawTechKLine*>(figure)->rightBlankBars);
        }
    }
    pane->SetRightMargin(0);
    pane->AnnounceStock();
    EXPECT_EQ(std::vector<int>{-3}, view.commandEntries);
    pane->m_bSameLocateStock = 1;
    pane->m_keptLocateCode = stock->code;
    pane->ResetLocateState();
    EXPECT_EQ(0, pane->m_bSameLocateStock);
    EXPECT_EQ(0, pane->m_keptLocateCode.market);
}

} // namespace
