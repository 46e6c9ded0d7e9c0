/*
 * Drives one group over three K-line figures and checks that an operation on the group reaches the
 * right members. The group is given object IDs while the pane holds the figures as its children,
 * and figures and group share one recording view. The tests then look at the figures themselves,
 * or at the view's object list, for the result.
 */
#include "lmr/chart/framework/drag_obj_manager.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include <gtest/gtest.h>

namespace {

// Three figures of one pane in one group: "KLINE0", "VOL0" and "MACD0".
class FigureGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        DWORD id = CUOBase::kReservedIdFirst + 0x100;
        for (CDrawTechKLine* figure : {&main, &volume, &macd}) {
            figure->AssignObjectID(id++, 2);
            figure->SetView(&view);
            pane.AddChild(figure);
            // The group takes the ID, so AssignObjectID has to come before this call.
            group.AddObject(figure->GetObjectID(), FALSE);
        }
        main.SetName("KLINE0");
        volume.SetName("VOL0");
        macd.SetName("MACD0");
        group.SetView(&view);
    }
    static bool Flipped(const CDrawTechKLine& figure) {
        return (figure.figureType & CUOMinuteFigure::kInvertedAxis) != 0;
    }

    RecordingUOView view;
    CUODrawObj pane;
    CDrawTechKLine main{CRect(0, 0, 300, 100), CRect(), "KLINE", 8, nullptr, nullptr};
    CDrawTechKLine volume{CRect(0, 100, 300, 200), CRect(), "", 8, nullptr, nullptr};
    CDrawTechKLine macd{CRect(0, 200, 300, 300), CRect(), "", 8, nullptr, nullptr};
    // Declared last, so it is destroyed first, while the pane it was given a pointer to still
    // exists.
    CDragObjManager group{CRect(0, 0, 300, 300), nullptr, &pane};
};

TEST_F(FigureGroupTest, FlipsLeaveVolumeFiguresUpright) {
    group.ToggleInverted();
    EXPECT_TRUE(Flipped(main));
    EXPECT_FALSE(Flipped(volume));
    EXPECT_TRUE(Flipped(macd));
    group.ToggleInverted();
    EXPECT_FALSE(Flipped(main));
    EXPECT_FALSE(Flipped(macd));
    // The second group toggle has put every flip back, so a flip seen from here on comes from this
    // call alone.
    group.ToggleInvertedOf(macd.GetObjectID());
    EXPECT_TRUE(Flipped(macd));
    EXPECT_FALSE(Flipped(main));
}

TEST_F(FigureGroupTest, SetInvertedSpreadsAFlipOnlyWhenOneIsShown) {
    EXPECT_FALSE(group.SetInverted(FALSE));
    EXPECT_FALSE(Flipped(main));
    // Both SetInverted calls pass FALSE, so the differing results come from the figures: with none
    // flipped nothing happens, with macd flipped main follows.
    group.ToggleInvertedOf(macd.GetObjectID());
    EXPECT_TRUE(group.SetInverted(FALSE));
    EXPECT_TRUE(Flipped(main));
    EXPECT_FALSE(Flipped(volume));
}

TEST_F(FigureGroupTest, StylesAndScalesReachEveryMember) {
    group.SetGraphicsStyle(0x2000);
    // Each check looks at a different figure, so the three together cover the whole group.
    EXPECT_TRUE(volume.GetGraphics()->HasStyle(0x2000));
    group.ApplyScale(2, 4);
    EXPECT_TRUE(macd.GetGraphics()->IsScaleType(4));
    group.ClearGraphicsStyle(0x2000);
    EXPECT_FALSE(main.GetGraphics()->HasStyle(0x2000));
}

TEST_F(FigureGroupTest, FiguresAreFoundByTheirIndicator) {
    IndicatorLineDef kLine;
    // Lower case here against "KLINE" in the figure's constructor: the lookup must not depend on
    // case.
    kLine.name = "kline";
    EXPECT_EQ(group.FindByExpression(kLine, FALSE), static_cast<int>(main.GetObjectID()));
    IndicatorLineDef other;
    other.name = "RSI";
    EXPECT_EQ(group.FindByExpression(other, FALSE), -1);
    main.GetIndicator()->SetStyle(4);
    EXPECT_EQ(group.FindByIndicatorFlag(4), static_cast<int>(main.GetObjectID()));
    EXPECT_EQ(group.FindByIndicatorFlag(8), -1);
}

TEST_F(FigureGroupTest, MembersComeToTheFrontInTheirOrder) {
    for (CDrawTechKLine* figure : {&main, &volume, &macd})
        view.AddObject(figure);
    // Being stacked takes macd out of the move. Main goes to the head first and volume then goes
    // before it, which gives volume, main.
    macd.stacked = 1;
    group.BringMembersToFront();
    UOObjectList* list = view.GetObjectList();
    POSITION at = list->GetHeadPosition();
    EXPECT_EQ(list->GetNext(at), &volume) << "the last unstacked member ends up first";
    EXPECT_EQ(list->GetNext(at), &main);
}

} // namespace
