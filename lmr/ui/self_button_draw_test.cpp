// A group painted as the user sees it: the skin's pictures at their cells, the hot picture or a red
// frame under the mouse, shortened captions, and the code-drawn ramps in their colours.
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_button_test_support.h"

#include "common/controls/gbk_text_cut.h"

#include <gtest/gtest.h>

namespace {

using namespace self_button_testing;

constexpr COLORREF kHotFrameRed = RGB(255, 0, 0);

// Google Test builds a new fixture for every test, so the cell sizes, flags and selection that one
// test sets on the group do not reach the next.
class SelfButtonDrawTest : public SelfButtonTest {
protected:
    // A group of plain command buttons, each with its own picture colour.
    void LoadGroup(const std::vector<uint32_t>& colours, int width = 40) {
        // Two colours give the lines "0=b0,0,1" and "1=b1,0,2" under "[A]". The colours are
        // 0xRRGGBB, the reverse byte order of COLORREF, so 0x0000FF shows up as RGB(0, 0, 255).
        std::string lines = "[A]\n";
        for (size_t i = 0; i < colours.size(); ++i) {
            const std::string name = "b" + std::to_string(i);
            // Only the first button is given a hot colour, green. The others pass 0, which stands
            // for no hot picture, so one group covers both ways of showing the mouse.
            WriteButtonPictures(name, colours[i], i == 0 ? 0x00FF00 : 0, width, 20);
            lines += std::to_string(i) + "=" + name + ",0," + std::to_string(i + 1) + "\n";
        }
        WriteSettingFile("TopTitleButton.cfg", lines);
        // A failed ASSERT leaves only this helper; the calling test goes on with whatever the
        // group holds.
        ASSERT_EQ(static_cast<int>(colours.size()), group.Load("A", "TopTitleButton.cfg", nullptr, 0));
    }
    SelfButtonGroup group;
};

TEST_F(SelfButtonDrawTest, EachPictureIsCopiedAtItsCellAndTheHotOneReplacesItUnderTheMouse) {
    LoadGroup({0x0000FF, 0x000080});
    group.cellWidth = 40;
    group.cellHeight = 20;
    group.gap = 2;
    Canvas canvas(200, 30);
    group.PaintLeftToRight(&canvas.dc, 0, 0, 200, 30, nullptr);
    EXPECT_EQ(CRect(0, 0, 40, 20), group.At(0)->rect);
    // The second cell starts at 0 + 40 + 2 = 42, which leaves columns 40 and 41 to the gap.
    EXPECT_EQ(CRect(42, 0, 82, 20), group.At(1)->rect);
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(1, 1));
    EXPECT_EQ(RGB(0, 0, 128), canvas.At(43, 1));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(41, 1)) << "the gap stays as it was";

    // Both buttons are marked hot by hand, without a mouse message, so that a single repaint shows
    // the picture case and the frame case.
    group.At(0)->flags |= kSelfButtonHot;
    group.At(1)->flags |= kSelfButtonHot;
    group.PaintLeftToRight(&canvas.dc, 0, 0, 200, 30, nullptr);
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(1, 1)) << "the hot picture";
    EXPECT_EQ(kHotFrameRed, canvas.At(42, 0)) << "no hot picture: a red frame around the normal one";
    // CRect leaves out its right and bottom edges, so (81, 19) is the last pixel inside the cell
    // (42, 0, 82, 20).
    EXPECT_EQ(kHotFrameRed, canvas.At(81, 19));
    EXPECT_NE(kHotFrameRed, canvas.At(0, 0));
}

TEST_F(SelfButtonDrawTest, ARowRunningOutOfRoomLeavesItsFirstButtonsWhereTheyWere) {
    LoadGroup({0x0000FF, 0x00FF00, 0xFF0000});
    group.cellWidth = 40;
    group.cellHeight = 20;
    // A marker rectangle that no painter would produce here. If it survives the paint, the button
    // was never drawn, because drawing records a new place.
    group.At(0)->rect = CRect(5, 5, 6, 6);
    Canvas canvas(200, 30);
    group.PaintRightToLeft(&canvas.dc, 100, 0, 190, 30, nullptr);
    EXPECT_EQ(CRect(150, 0, 190, 20), group.At(2)->rect);
    EXPECT_EQ(CRect(109, 0, 149, 20), group.At(1)->rect);
    EXPECT_EQ(CRect(5, 5, 6, 6), group.At(0)->rect);
}

// With both cell sizes left at 0, the 40 by 20 picture alone decides the room a button takes. The
// last button ends exactly at 190, and the default gap of 1 puts the next one at 109 to 149.
TEST_F(SelfButtonDrawTest, ARowFromTheFarEndKeepsItsLastPictureInsideWhereNoCellWidthIsSet) {
    LoadGroup({0x0000FF, 0x00FF00});
    Canvas canvas(200, 30);
    group.PaintRightToLeft(&canvas.dc, 0, 0, 190, 30, nullptr);
    EXPECT_EQ(CRect(150, 0, 190, 20), group.At(1)->rect);
    EXPECT_EQ(CRect(109, 0, 149, 20), group.At(0)->rect);
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(189, 1));
}

TEST_F(SelfButtonDrawTest, ARowFromTheFarEndDrawsNoPictureThatWouldReachPastItsLeftEdge) {
    // Pictures wider than the cells: the room left for the next one is measured by its picture.
    LoadGroup({0x0000FF, 0x00FF00});
    group.cellWidth = 10;
    group.At(0)->rect = CRect(5, 5, 6, 6);
    Canvas canvas(200, 30);
    // After the last button the edge is 149. A cell of 10 would still fit, since 139 is not below
    // 120, but the picture needs 40 and would start at 109, so the row ends there.
    group.PaintRightToLeft(&canvas.dc, 120, 0, 190, 30, nullptr);
    EXPECT_EQ(CRect(150, 0, 190, 20), group.At(1)->rect);
    EXPECT_EQ(CRect(5, 5, 6, 6), group.At(0)->rect) << "the first button is not placed";
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(115, 1)) << "what lies left of the area stays as it was";
}

// The limit counts bytes, and a Chinese character takes two in GBK. Five characters make 10 bytes
// and stay whole; six make 12 and are cut to four characters, 8 bytes, plus the two dots. Eleven
// letters likewise keep eight, so a shortened caption is again 10 bytes long.
TEST_F(SelfButtonDrawTest, SkinnedCaptionsLongerThanTenBytesAreShortened) {
    struct Case {
        const char* caption;
        const char* shown;
    } cases[] = {{"一二三四五", "一二三四五"},
                 {"一二三四五六", "一二三四.."},
                 {"abcdefghijk", "abcdefgh.."},
                 {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.shown), ShortButtonCaption(c.caption)) << c.caption;
}

TEST_F(SelfButtonDrawTest, CodeDrawnButtonsAreRampsCentredAcrossTheBar) {
    SelfDrawBarSettings settings;
    settings.advanced = 1;
    for (int i = 0; i < 3; ++i)
        AppendButton(group, i + 1, i == 2 ? kSelfButtonMoreQuotes : 0);
    group.cellWidth = 56;
    group.cellHeight = 28;
    // The cell height has to be set before this call, as the offset comes from it: (30 - 28) / 2 =
    // 1.
    group.SetArea(CRect(0, 0, 300, 30), 1);
    EXPECT_EQ(1, group.crossOffset);
    group.At(1)->flags |= kSelfButtonHot;
    Canvas canvas(300, 32);
    group.PaintLeftToRight(&canvas.dc, 0, 0, 300, 30, &settings);
    // The painter passes the cell (0, 1, 56, 28), already shifted by the cross offset; the second
    // pixel down and the bottom of 29 come from the button's own drawing.
    EXPECT_EQ(CRect(0, 2, 56, 29), group.At(0)->rect) << "the cell moved down one pixel";
    // A button at rest starts its ramp from selBegin and the hot one from bkBegin, which is the
    // other way round from what the names suggest.
    EXPECT_EQ(settings.selBegin, canvas.At(2, 2));
    EXPECT_NE(settings.selBegin, canvas.At(2, 27));
    const int hot = group.At(1)->rect.left + 2;
    EXPECT_EQ(settings.bkBegin, canvas.At(hot, 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(group.At(2)->rect.left + 2, 4)) << "a more button is not filled";
}

TEST_F(SelfButtonDrawTest, ASelectedLayoutButtonShowsItsCloseBox) {
    SelfDrawBarSettings settings;
    settings.advanced = 1;
    for (int i = 0; i < 2; ++i)
        AppendButton(group, i + 1, kSelfButtonLayout)->caption = "版面";
    group.cellWidth = 60;
    group.cellHeight = 24;
    group.selectedIndex = 0;
    Canvas canvas(200, 30);
    group.PaintLeftToRight(&canvas.dc, 0, 0, 200, 30, &settings);
    // The box is 14 wide and ends 3 before the right edge of the 60 wide cell.
    EXPECT_EQ(CRect(43, 3, 57, 24), group.At(0)->closeRect);
    EXPECT_TRUE(group.At(1)->closeRect.IsRectEmpty());
    group.selectedIndex = 1;
    group.PaintLeftToRight(&canvas.dc, 0, 0, 200, 30, &settings);
    // Painting a button that is no longer selected must empty its close box, or the old place
    // would remain recorded after the selection has moved on.
    EXPECT_TRUE(group.At(0)->closeRect.IsRectEmpty());
}

// The buttons are drawn 65 by 25, larger than their 60 by 20 cells. Kind 12 puts three of the five
// in the first row, so the fourth starts the second row at 25 + 1 = 26. Kind 11 keeps one row,
// where the fourth starts at 3 * 66 = 198. The extent is reckoned from the cells instead, 61 for
// each button of the first row.
TEST_F(SelfButtonDrawTest, TwoRowKindsPutTheFirstHalfAboveTheRest) {
    for (int i = 0; i < 5; ++i)
        AppendButton(group, i + 1);
    struct Case {
        int kind;
        CRect fourth;
        int extent;
    } cases[] = {{12, CRect(0, 26, 65, 51), 3 * 61}, {11, CRect(198, 0, 263, 25), 5 * 61}};
    for (const Case& c : cases) {
        // The same group is painted again for the second kind; each paint overwrites the places of
        // the one before.
        group.kind = c.kind;
        group.cellWidth = 60;
        group.cellHeight = 20;
        Canvas canvas(400, 60);
        group.PaintRows(&canvas.dc, 0, 0, 400, 60, nullptr);
        EXPECT_EQ(c.fourth, group.At(3)->rect) << c.kind;
        EXPECT_EQ(c.extent, group.GetExtent().Width()) << c.kind;
    }
}

TEST_F(SelfButtonDrawTest, EqualColoursFillPlainly) {
    Canvas canvas(20, 20);
    const CRect all(0, 0, 20, 20);
    DrawGradientRect(&canvas.dc, &all, RGB(10, 20, 30), RGB(10, 20, 30), FALSE);
    EXPECT_EQ(RGB(10, 20, 30), canvas.At(19, 19));
    DrawGradientRect(&canvas.dc, &all, RGB(0, 0, 0), RGB(255, 255, 255), TRUE);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(0, 10));
    // The ramp runs from left to right here, and column 18 of 20 should be near 229. The test asks
    // for more than 200 so that it does not depend on how the ramp is divided into steps.
    EXPECT_GT(GetRValue(canvas.At(18, 10)), 200);
}

} // namespace
