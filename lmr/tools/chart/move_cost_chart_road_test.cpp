// The chip settings as a user meets them on a day K-line of the demo market: "平均分布" in the
// settings dialog changes the right panel's chip picture at once, through the page's K-line.
#include "lmr/tools/chart/move_cost_dlg.h"

#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/kline/kline_demo_test_support.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/views/views_test_support.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"

using namespace kline_demo;

namespace {

// The page the frame shows: its K-line pane is the demo pane.
class ChipPage : public CViewCutPage {
public:
    void ShowKLinePane(CUODrawObj* pane) { SetCut(kCutKLine, pane); }
};

class MoveCostChartRoadTest : public KLineDemoTest {
protected:
    void SetUp() override {
        KLineDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        saved = *GetMoveCostGlobal();
        GetPublicData()->ClearOptionBits(0x3800000, 0);
        // The chips shown beside the chart, in the flame form whose shape the algorithm decides.
        GetPublicData()->SetOptionBits(kMoveCostShown | kChipFlameForm, 0);
        InitMoveCostParams();
    }
    // The page frame the program shows the pane in, active once the pane has its bars (the pane's
    // requests go to the demo market, not to this frame).
    void ShowInPageFrame() {
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        frame = new views_testing::RecordingFrame;
        ASSERT_TRUE(
            frame->Create(nullptr, "页面", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), main));
        page = new ChipPage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 400, 300), frame, 0xE900, nullptr));
        frame->currentPage = page;
        page->ShowKLinePane(pane.get());
        SetLastActiveChildFrame(frame);
    }
    void TearDown() override {
        SetLastActiveChildFrame(nullptr);
        if (page != nullptr)
            page->ShowKLinePane(nullptr);
        if (main != nullptr && ::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        *GetMoveCostGlobal() = saved;
        GetPublicData()->ClearOptionBits(0x3800000 | kMoveCostShown, 0);
        view.costFigure = nullptr;
        KLineDemoTest::TearDown();
    }
    // The chip tab's picture, one character a pixel, after the K-line figure drew and handed the tab
    // its place and price scale.
    std::string ChipPicture(CDrawTechKLine& chips) {
        ChartCanvas chart(800, 600, kPaper);
        pane->GetFigure(-1)->Draw(&chart.dc, &view);
        ChartCanvas canvas(800, 600, kPaper);
        chips.Draw(&canvas.dc, &view);
        return canvas.Ink(CRect(0, 0, 800, 600));
    }

    static constexpr int kPanelWidth = 240, kPanelHeight = 700;
    static constexpr COLORREF kPaper = RGB(1, 2, 3);
    MoveCostData saved{};
    CMDIFrameWnd* main = nullptr;
    views_testing::RecordingFrame* frame = nullptr;
    ChipPage* page = nullptr;
};

TEST_F(MoveCostChartRoadTest, TheEvenFormChosenInTheDialogRepaintsTheRightPanelsChipTab) {
    CCutRBottom panel(RECT{0, 0, kPanelWidth, kPanelHeight}, stock, &view);
    panel.SetMode(3);
    panel.SetRect(RECT{0, 0, kPanelWidth, kPanelHeight}, &view);
    panel.SetTab(40008);
    auto* chips = dynamic_cast<CDrawTechKLine*>(panel.GetTabFigure(40008));
    ASSERT_NE(nullptr, chips);
    view.costFigure = chips;
    MakePane();
    ASSERT_GT(pane->m_pMainData->GetCount(), 0);
    ShowInPageFrame();
    GetMoveCostGlobal()->mode = 1;
    pane->RefreshCostDistribution(nullptr, -1);
    const std::string triangle = ChipPicture(*chips);
    chips->SetStockData(nullptr);

    // The dialog hands the new form to the page's K-line, which gives the chip tab its bars.
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [](HWND dialog) {
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CMoveCostDlg::kEvenRadio, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CMoveCostDlg::kEvenRadio)));
            ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CMoveCostDlg::kTemplateId);
    CMoveCostDlg dialog;
    dialog.DoModal();
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(2, GetMoveCostGlobal()->mode);
    ASSERT_EQ(pane->m_pMainData, chips->stockData) << "the dialog refreshed the distribution";
    EXPECT_EQ(pane->m_pMainData->GetCount() - 1, chips->cursorIndex) << "the newest day";
    // The tab belongs to no K-line pane of its own: the day chart whose bars it holds lets it draw
    // the chips rather than its note that they show on day charts only.
    const std::string even = ChipPicture(*chips);
    EXPECT_NE(std::string::npos, even.find('#'));
    size_t changed = 0;
    for (size_t i = 0; i < std::min(triangle.size(), even.size()); ++i)
        changed += triangle[i] != even[i] ? 1 : 0;
    EXPECT_GT(changed, 50u) << "平均分布 spreads each day's volume over its range";
    ForgetPane();
}

} // namespace
