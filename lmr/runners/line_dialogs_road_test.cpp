// The line dialogs as the program installs them, met through a chart view's own commands: "属性" on
// a placed segment opens the real sheet whose pen page redraws the line wider and stores it, and
// "画线列表" lists the placed lines with the pen colours they are drawn in.
#include "lmr/runners/chart_runners.h"

#include "lmr/tools/chart/dlg_draw_obj_list.h"
#include "lmr/tools/chart/dlg_set_ltype.h"
#include "lmr/views/view_lines_test_support.h"

#include "platform/controls/property_sheet.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace view_lines_testing;

namespace {

// Adds the chart runners and a pixel count to the line-view fixture. The runners are registered
// after the base SetUp and cleared before its TearDown, so they are in place only while the base
// fixture is set up.
class LineDialogsRoadTest : public ViewLinesTest {
protected:
    // How many pixels of the view, painted afresh, have the segment's colour around the segment.
    int SegmentPixels() {
        // RDW_UPDATENOW paints within the call and the idle run handles what is still queued, so
        // the count reflects the pen as it is now.
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        platform::testing::RunUntilIdle();
        const POINT a = At(20, 0.3), b = At(60, 0.7);
        int count = 0;
        // The segment may rise or fall, so min and max order its ends, and four extra pixels on
        // each side leave room for a wider pen. Ends at (100, 80) and (160, 40) scan x from 96 to
        // 164 and y from 36 to 84.
        for (int y = std::min(a.y, b.y) - 4; y <= std::max(a.y, b.y) + 4; ++y)
            for (int x = std::min(a.x, b.x) - 4; x <= std::max(a.x, b.x) + 4; ++x)
                count += platform::WindowPixel(view->m_hWnd, POINT{x, y}) == kSegmentColour;
        return count;
    }
    void SetUp() override {
        ViewLinesTest::SetUp();
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting/UserSeting"));
        RegisterChartRunners(runners);
    }
    void TearDown() override {
        runners.Clear();
        ViewLinesTest::TearDown();
    }
    CommandRunnerSet runners;
};

TEST_F(LineDialogsRoadTest, ThePropertiesOfASegmentDrawItThreePixelsWideAndStoreIt) {
    CDrawLine* line = PlaceSegment();
    ASSERT_NE(line, nullptr);
    // The segment is selected directly instead of by a click. The lines file is deleted next, so
    // finding it filled at the end proves that it was written after this point.
    lines->selLine = line;
    ::DeleteFile(LinesFile());
    const int thin = SegmentPixels();
    // A count of zero would let the width comparison at the end pass with nothing drawn.
    ASSERT_GT(thin, 0);
    bool styleGreyed = false;
    // The answer is set up before the command because the sheet is modal: the handler has to run
    // while the command is still waiting for the sheet to close.
    answers.Act(platform::ModalKind::PropertySheet, [&](HWND sheet) {
        auto* owner = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        ASSERT_NE(owner, nullptr);
        auto* page = dynamic_cast<CLinePenPage*>(owner->GetActivePage());
        ASSERT_NE(page, nullptr);
        page->WidthList().SelectByValue(3);
        // Selecting a combo box entry from code does not notify its parent in Win32, so the change
        // message a user's choice would cause is sent by hand.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(page->WidthList().GetDlgCtrlID(), CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(page->WidthList().m_hWnd));
        // Read while the page still exists; the expectation is checked after the sheet has closed.
        styleGreyed = !page->StyleList().IsWindowEnabled();
        owner->PressButton(PSBTN_OK);
        platform::testing::RunUntilIdle();
    });
    Command(30219);
    EXPECT_TRUE(styleGreyed) << "a wide pen is drawn solid";
    EXPECT_EQ(line->pen.lopnWidth.x, 3);
    EXPECT_EQ(line->pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_FALSE(FileBytes(LinesFile()).empty()) << "the figure's lines are stored again";
    // Integer arithmetic rounds the bound down: 41 thin pixels ask for at least 205 / 2 = 102.
    EXPECT_GE(SegmentPixels(), thin * 5 / 2) << "drawn three pixels wide";
}

TEST_F(LineDialogsRoadTest, TheLineListShowsThePlacedLinesAndDeletesTheChosenOne) {
    CDrawLine* first = PlaceSegment();
    ASSERT_NE(first, nullptr);
    // A colour of its own tells this line from the second one, which keeps kSegmentColour. RGB(0,
    // 0, 255) is the number 16711680, and that is how the expected row ends.
    first->pen.lopnColor = RGB(0, 0, 255);
    const std::string firstRow = std::string(first->GetToolName()) + " " + std::to_string(RGB(0, 0, 255));
    ASSERT_NE(PlaceSegment(), nullptr);
    ASSERT_EQ(lines->lines.size(), 2u);
    std::vector<std::string> rows;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            auto* dialog = dynamic_cast<CDlgDrawObjList*>(CWnd::FromHandle(window));
            ASSERT_NE(dialog, nullptr);
            // The rows are copied out before the deletion, so they show both lines and remain
            // usable once the dialog is gone.
            for (int i = 0; i < dialog->List().GetCount(); ++i) {
                const CUOListBox::ListData* record = dialog->List().GetRecord(i);
                rows.push_back(std::string(record->text.GetString()) + " " + std::to_string(record->value1));
            }
            dialog->List().SetCurSel(0);
            dialog->SendMessage(
                WM_COMMAND, MAKEWPARAM(CDlgDrawObjList::kDeleteButton, BN_CLICKED),
                reinterpret_cast<LPARAM>(dialog->GetDlgItem(CDlgDrawObjList::kDeleteButton)->m_hWnd));
            // The deletion has already taken effect, so leaving with IDCANCEL does not bring the
            // line back.
            dialog->EndDialog(IDCANCEL);
        },
        IDCANCEL, CDlgDrawObjList::kTemplateId);
    // The page's "画线列表" opens it over the view for the figure whose lines the view shows.
    RunLineListDialog(view, &figure);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], firstRow);
    ASSERT_EQ(lines->lines.size(), 1u) << "the first line deleted";
    EXPECT_EQ(lines->lines[0]->pen.lopnColor, kSegmentColour);
}

TEST_F(LineDialogsRoadTest, DeletingAllLinesFromTheListTakesTheAlertLineToo) {
    ASSERT_NE(PlaceSegment(), nullptr);
    // The alert line is built and appended by hand with an empty rectangle, since only its
    // presence in the list matters here.
    auto* alert = new CDrawLWarning(RECT{0, 0, 0, 0}, lines);
    alert->SetToolName(CDrawLWarning::kToolName);
    lines->lines.push_back(alert);
    int listed = 0;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND window) {
            auto* dialog = dynamic_cast<CDlgDrawObjList*>(CWnd::FromHandle(window));
            ASSERT_NE(dialog, nullptr);
            // Counted before the button is pressed: the segment and the alert line must both be
            // listed, which makes two.
            listed = dialog->List().GetCount();
            dialog->SendMessage(
                WM_COMMAND, MAKEWPARAM(CDlgDrawObjList::kDeleteAllButton, BN_CLICKED),
                reinterpret_cast<LPARAM>(dialog->GetDlgItem(CDlgDrawObjList::kDeleteAllButton)->m_hWnd));
            dialog->EndDialog(IDCANCEL);
        },
        IDCANCEL, CDlgDrawObjList::kTemplateId);
    RunLineListDialog(view, &figure);
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(lines->lines.empty());
}

} // namespace
