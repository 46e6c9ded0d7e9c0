#pragma once
// Test support of the roads that start the program over the demo market's store: the store in the
// program folder, the page the program opens first, as the start-page choice leaves them, and the
// page, K-line and instrument the user then sees, and a point of its chart.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/backend/headless_testing.h"

namespace runners_testing {

// The current page of the page frame the user is in.
inline CViewCutPage* ShownPage() {
    return GetActiveChildFrame() != nullptr ? GetActiveChildFrame()->GetCurrentPage() : nullptr;
}

// The K-line pane of the shown page; null while the page shows another pane.
inline CCutTechAnalysis* ShownKLine() {
    return ShownPage() != nullptr ? dynamic_cast<CCutTechAnalysis*>(ShownPage()->GetCurrentCut()) : nullptr;
}

// The instrument of the shown page's pane; null while there is none.
inline StockUserInfo* ShownStock() {
    CUODrawObj* pane = ShownPage() != nullptr ? ShownPage()->GetCurrentCut() : nullptr;
    return pane != nullptr ? pane->GetStock() : nullptr;
}

// A right click in the middle of the shown page, as a user opens its menu; on the K-line page the
// middle lies away from the candles' figure menus and from the lines drawn there.
inline void RightClickShownPage() {
    CRect client;
    ShownPage()->GetClientRect(&client);
    platform::testing::Click(ShownPage()->m_hWnd, client.CenterPoint(), WM_RBUTTONDOWN);
    platform::testing::RunUntilIdle();
}

// The drawn lines of the shown K-line's main figure.
inline DrawLineHost* MainLines() {
    return ShownKLine()->m_pMainFigure->GetLineHost();
}

// A point of the main figure's chart, as shares of its width and height.
inline POINT InChart(double across, double down) {
    const CRect chart = MainLines()->GetChartRect();
    return POINT{chart.left + static_cast<int>(chart.Width() * across),
                 chart.top + static_cast<int>(chart.Height() * down)};
}

// A road from the page the program opens first, over the demo market's store, with the commands'
// runners the test registers. Each test ends the program, its runners and the settings its start
// read, which otherwise stay the process's.
class StartPageRoadTest : public frame_testing::ProgramRoadTest {
protected:
    void StartOn(const char* page, void (*registerRunners)(CommandRunnerSet& runners)) {
        frame_testing::PrepareDemoStart(page);
        registerRunners(runners);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override {
        Stop();
        runners.Clear();
        ProgramRoadTest::TearDown();
        ResetPublicData();
    }

    CommandRunnerSet runners;
};

} // namespace runners_testing
