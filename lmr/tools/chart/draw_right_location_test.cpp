// The anchor dialog over a K-line figure of seeded bars: which anchor it takes, what its buttons and
// steps do to the line, and how it shows dates.
#include "lmr/tools/chart/draw_right_location.h"

#include "lmr/chart/drawing/lines/anchor_point_dialog.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_regression.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <functional>
#include <string>

namespace {

using platform::ModalKind;

// Builds lines on the seeded bars and drives the real dialog through window messages, so the
// message map is tested along with Apply. The modal answer must be queued before the dialog opens,
// because DoModal does not return until the dialog closes.
class DrawRightLocationTest : public line_testing::LineFigureTest {
protected:
    // A line of the tool with its anchors on two bars at the prices given.
    CDrawLine* AddLine(int tool, int firstBar, double firstPrice, int secondBar, double secondPrice) {
        CDrawLine* line = CreateLine(host, tool, RECT{100, 100, 200, 150});
        EXPECT_NE(line, nullptr);
        // The dialog chooses its rules by the line's name, so the line gets the name of its tool.
        if (const LineToolInfo* info = FindLineTool(tool))
            line->SetToolName(info->name);
        // Replaces the anchors the creation rectangle gave. The time is the bar's own date, which
        // lets Apply find the bar by an exact match.
        line->anchors.first = CDoublePoint{static_cast<double>(Date(firstBar)), firstPrice};
        line->anchors.second = CDoublePoint{static_cast<double>(Date(secondBar)), secondPrice};
        // With the same period as the host, AnchorDate leaves the anchors alone, and the tests can
        // compare them with the values set here.
        line->anchorPeriod = host->GetPeriod();
        host->AppendLine(line);
        return line;
    }
    DWORD Date(int bar) const { return figure.GetBars()[Bar(bar)].date; }
    const StockDay& BarAt(int bar) const { return figure.GetBars()[Bar(bar)]; }
    // Runs the dialog for a click at the point; act works it; then it closes with its caption box.
    void Run(CDrawLine* line, POINT click, const std::function<void(CDrawRightLocation& dialog)>& act) {
        modals.Act(ModalKind::Dialog, [&](HWND window) {
            // An ASSERT inside this lambda ends the lambda and not the test, so a test that must
            // know the action ran has to record it itself.
            auto* dialog = dynamic_cast<CDrawRightLocation*>(CWnd::FromHandle(window));
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        ShowAnchorPointDialog(&lineView, line, click, host);
    }
    POINT Pixel(const CDoublePoint& anchor) const { return host->DataToPixel(anchor); }
    static std::string Text(CDrawRightLocation& dialog, UINT id) {
        return platform::testing::DialogItemText(dialog.m_hWnd, static_cast<int>(id));
    }
    // Sends the notification an up-down control would send. A delta of 1 asks for the previous bar
    // and -1 for the next.
    static void Step(CDrawRightLocation& dialog, int delta) {
        NMUPDOWN step{};
        step.hdr.hwndFrom = dialog.GetDlgItem(CDrawRightLocation::kStep)->m_hWnd;
        step.hdr.idFrom = CDrawRightLocation::kStep;
        step.hdr.code = UDN_DELTAPOS;
        step.iDelta = delta;
        dialog.SendMessage(WM_NOTIFY, CDrawRightLocation::kStep, reinterpret_cast<LPARAM>(&step));
    }
    // Sends the click as WM_COMMAND, so it reaches OnSnap through the range entry of the message
    // map.
    static void Press(CDrawRightLocation& dialog, UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }

    platform::testing::ModalAnswers modals;
};

// The second case unpacks as 35 + 1990 = 2025, month 01, day 05, 09:31. The third shows that a
// full hour prints its minutes as a single 0.
TEST(DrawRightLocationDates, DayAndMinuteFormsShowWithoutLeadingZeros) {
    const struct {
        DWORD date;
        const char* text;
    } cases[] = {{20250105, "2025-1-5"}, {3501050931u, "2025-1-5 9:31"}, {3512311500u, "2025-12-31 15:0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CDrawRightLocation::FormatDate(c.date), c.text);
}

TEST_F(DrawRightLocationTest, TheClickChoosesTheAnchorAndTheDialogShowsItsDateAndPrice) {
    // The first click is 3 pixels from the second anchor in x, just within reach, though 40 away
    // in y. The next is 2 pixels from the first anchor both ways. The last is near neither, so the
    // default second anchor stays.
    CDrawLine* line = AddLine(30134, 2, 10000, 6, 12000);
    const POINT first = Pixel(line->anchors.first), second = Pixel(line->anchors.second);
    const struct {
        POINT click;
        int second;
    } cases[] = {{{second.x + 3, second.y + 40}, 1},
                 {{first.x - 2, first.y + 2}, 0},
                 {{first.x + 20, first.y + 30}, 1}};
    for (const auto& c : cases) {
        int chosen = -1;
        std::string date, price;
        Run(line, c.click, [&](CDrawRightLocation& dialog) {
            chosen = dialog.IsSecondAnchor();
            date = Text(dialog, CDrawRightLocation::kDate);
            price = Text(dialog, CDrawRightLocation::kPrice);
        });
        EXPECT_EQ(chosen, c.second) << c.click.x << "," << c.click.y;
        // The expected date follows the anchor the dialog reported, so a wrong choice fails in the
        // comparison above and not here as well.
        const DWORD shown = Date(chosen == 1 ? 6 : 2);
        EXPECT_EQ(date, CDrawRightLocation::FormatDate(shown).GetString());
        EXPECT_EQ(price, chosen == 1 ? "12.00" : "10.00");
    }
}

// Checks that a snap is remembered across a step. The segment is not in the level group, so its
// other anchor must not follow.
TEST_F(DrawRightLocationTest, HighSnapsToTheBarAndAStepBackKeepsTheHighOfTheNewBar) {
    CDrawLine* line = AddLine(30134, 2, 10000, 6, 12000);
    const POINT second = Pixel(line->anchors.second);
    Run(line, second, [&](CDrawRightLocation& dialog) {
        Press(dialog, CDrawRightLocation::kHigh);
        // Checked while the dialog is still open: the press alone has to change the line, without
        // OK.
        EXPECT_DOUBLE_EQ(line->anchors.second.y, BarAt(6).high);
        Step(dialog, 1);
    });
    EXPECT_DOUBLE_EQ(line->anchors.second.x, Date(5));
    EXPECT_DOUBLE_EQ(line->anchors.second.y, BarAt(5).high);
    EXPECT_DOUBLE_EQ(line->anchors.first.x, Date(2)) << "the other anchor stays";
}

// The first anchor is on bar 3 and the second on bar 4. A step forward aims at bar 4, finds it
// taken and goes on to bar 5.
TEST_F(DrawRightLocationTest, ALevelLinesStepSkipsTheOtherAnchorsBar) {
    CDrawLine* line = AddLine(30151, 3, 10000, 4, 10000);
    const POINT first = Pixel(line->anchors.first);
    Run(line, first, [&](CDrawRightLocation& dialog) {
        // The click is exactly on the first anchor, inside the box a level line asks for. If the
        // second were chosen, the step would start from bar 4 and prove nothing about the skip.
        ASSERT_EQ(dialog.IsSecondAnchor(), 0);
        Step(dialog, -1);
    });
    EXPECT_DOUBLE_EQ(line->anchors.first.x, Date(5)) << "over the second anchor's bar";
}

// Covers both sides of OK: an edited price is scaled, stored and shared with the first anchor,
// while an untouched one returns early.
TEST_F(DrawRightLocationTest, AVerticalLinesSecondAnchorCarriesTheFirstAndAnUnchangedPriceTouchesNothing) {
    CDrawLine* line = AddLine(30158, 2, 10000, 6, 12000);
    Run(line, Pixel(line->anchors.second), [&](CDrawRightLocation& dialog) {
        ASSERT_EQ(dialog.IsSecondAnchor(), 1);
        // 11.5 times the price unit of 1000 gives the 11500 expected below.
        dialog.SetDlgItemText(CDrawRightLocation::kPrice, "11.5");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_DOUBLE_EQ(line->anchors.second.y, 11500);
    EXPECT_DOUBLE_EQ(line->anchors.first.y, 11500);
    // The second anchor was edited, so the first takes over its time as well as its price.
    EXPECT_DOUBLE_EQ(line->anchors.first.x, line->anchors.second.x);
    const DrawLineAnchors before = line->anchors;
    // The box still holds the text the dialog put there, so Apply returns before it writes to the
    // anchors.
    Run(line, Pixel(line->anchors.second),
        [&](CDrawRightLocation& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    EXPECT_DOUBLE_EQ(line->anchors.second.y, before.second.y);
    EXPECT_DOUBLE_EQ(line->anchors.first.x, before.first.x);
}

// The dialog as the program opens it: a right click on the selected line of the figure, near an
// anchor.
TEST_F(DrawRightLocationTest, ARightClickOnARegressionBandsAnchorBarOpensItAndTheFitFollowsTheStep) {
    // The figure opens the dialog through this service, so the real function is put in it for the
    // test.
    const ServiceHandle dialog = AnchorPointDialog.Fill(&ShowAnchorPointDialog);
    auto* band = dynamic_cast<CDrawLRecursiveStrip*>(AddLine(30141, 2, 10000, 8, 12000));
    ASSERT_NE(band, nullptr);
    // Fits the band once by hand, because its anchors were set directly; the click then meets
    // lines that match the anchors.
    band->UpdateRegression();
    host->selLine = band;
    // Over the second anchor's bar, well away from its price: the band's lines stand off the fit.
    const POINT second = Pixel(band->anchors.second);
    // Shows that the action really ran. Without it, a right click that opened no dialog would skip
    // the checks inside the lambda.
    bool opened = false;
    modals.Act(ModalKind::Dialog, [&](HWND window) {
        auto* shown = dynamic_cast<CDrawRightLocation*>(CWnd::FromHandle(window));
        ASSERT_NE(shown, nullptr);
        opened = true;
        EXPECT_EQ(shown->IsSecondAnchor(), 1);
        Step(*shown, 1);
    });
    // The click is 30 pixels below the anchor, beyond the reach in y, so the second anchor has to
    // be chosen by its x alone.
    EXPECT_TRUE(figure.OnContextMenu(0, second.x, second.y + 30, &lineView, nullptr));
    ASSERT_TRUE(opened);
    EXPECT_DOUBLE_EQ(band->anchors.second.x, Date(7));
    EXPECT_DOUBLE_EQ(band->fitted.second.x, Date(7)) << "the fit ends on the anchor's new bar";
    EXPECT_DOUBLE_EQ(band->lower.second.x, Date(7)) << "and the band's lines with it";
    // The refit also moves the anchor: its price ends up on the band's lower line and not at the
    // 12000 it was given.
    EXPECT_DOUBLE_EQ(band->anchors.second.y, band->lower.second.y);
}

} // namespace
