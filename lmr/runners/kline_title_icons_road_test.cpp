// The icon row in a K-line figure's title as a user meets it in the running program, offline over the
// demo market's store: painted in the value axis' top cell, and pressed through the page's window.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "platform/window/paint_api.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

class KLineTitleIconsRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadShippedToolPictures());
        ASSERT_TRUE(RunProgramUntil([] {
            return Volume() != nullptr && Volume()->GetVisibleEnd() > 10 &&
                   !Volume()->GetGraphics()->GetAxisTopRect(2).IsRectNull();
        })) << "the volume chart below the K-line";
    }
    static CCutTechAnalysis* Chart() { return runners_testing::ShownKLine(); }
    static CDrawTechKLine* Volume() {
        if (Chart() == nullptr)
            return nullptr;
        for (CUODrawObj* object : Chart()->m_arFigures)
            if (object->GetObjectID() == CCutTechAnalysis::kVolumeFigureId)
                return dynamic_cast<CDrawTechKLine*>(object);
        return nullptr;
    }
    // The icon cell at the head of the figure's icon row, in the page window's pixels.
    static CRect IconCell(const CDrawTechKLine* figure) {
        CRect cell = figure->GetGraphics()->GetAxisTopRect(2);
        cell.right = cell.left + 16;
        cell.bottom = cell.top + 14;
        ShownPage()->LogicalToDeviceRect(&cell);
        return cell;
    }
    // The screen's pixels in the rectangle of the page once the page has painted again.
    static std::vector<uint32_t> Shown(const CRect& area) {
        const HWND root = ::GetAncestor(ShownPage()->m_hWnd, GA_ROOT);
        ShownPage()->Invalidate(FALSE);
        ::RedrawWindow(root, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return runners_testing::ScreenPixels(ShownPage()->m_hWnd, area.TopLeft(), area.BottomRight());
    }
};

// A chart below the K-line shows the close icon at the head of its value axis; a click on it closes
// that chart and leaves the K-line.
TEST_F(KLineTitleIconsRoadTest, TheCloseIconIsPaintedAtTheAxisHeadAndAClickOnItClosesTheChart) {
    CDrawTechKLine* volume = Volume();
    EXPECT_NE(volume->figureType & CUOMinuteFigure::kCloseIcon, 0) << "the chart below has its close icon";
    EXPECT_EQ(Chart()->m_pMainFigure->figureType & CUOMinuteFigure::kCloseIcon, 0)
        << "the K-line itself stays";
    const CRect cell = IconCell(volume);
    const std::vector<uint32_t> withIcon = Shown(cell);
    volume->figureType &= ~CUOMinuteFigure::kCloseIcon;
    const std::vector<uint32_t> without = Shown(cell);
    volume->figureType |= CUOMinuteFigure::kCloseIcon;
    ASSERT_FALSE(withIcon.empty());
    EXPECT_NE(withIcon, without) << "the icon is painted in the cell";

    const size_t figures = Chart()->m_arFigures.size();
    platform::testing::Click(ShownPage()->m_hWnd, cell.CenterPoint());
    PumpAsTheProgram();
    EXPECT_EQ(Volume(), nullptr) << "the click closed the volume chart";
    EXPECT_EQ(Chart()->m_arFigures.size(), figures - 1);
    EXPECT_NE(Chart()->m_pMainFigure, nullptr);
}

} // namespace
