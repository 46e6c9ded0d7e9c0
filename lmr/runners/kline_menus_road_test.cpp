// The K-line page's menus as a user works them in the running program, offline over the demo
// market's store: the value axis's menu opened by a right click on the axis, the chart menu's 返回
// and moving-average sets, and the analysis menu's cross cursor. Each item is chosen from the menu
// the page shows, so its command travels the road the menu sends it on, and the page the user sees
// must change with it.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/tables/command_ids.h"

#include "platform/testing/modal_answer.h"
#include "platform/testing/window_pixels.h"
#include "platform/window/menu.h"
#include "platform/window/paint_api.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;
using runners_testing::ShownPage;

constexpr DWORD kBackwardAdjustOption = 0x80000;

class KLineMenusRoadTest : public runners_testing::DemoKLineRoadTest {
protected:
    void SetUp() override {
        DemoKLineRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        PumpAsTheProgram();
    }
    static CCutTechAnalysis* Chart() { return runners_testing::ShownKLine(); }
    static CGraphics* MainAxis() { return Chart()->m_pMainFigure->GetGraphics(); }

    // The middle of the main chart's value axis on the side the user reads it, in the page's
    // client coordinates.
    static POINT ValueAxisPoint() {
        const bool right = GetPublicData()->TestOptionBits(CCutBase::kRightAxisLabels, 0) != 0;
        const CRect axis = MainAxis()->GetAxisRect(right ? CGraphics::kRightArea : CGraphics::kLeftArea);
        POINT at = axis.CenterPoint();
        ShownPage()->LogicalToDevicePoint(&at);
        return at;
    }
    static POINT ChartPoint() {
        CRect client;
        ShownPage()->GetClientRect(&client);
        return client.CenterPoint();
    }

    // The items of the menu a right click at the point brings up, by caption (accelerator cut).
    static std::map<std::string, UINT> MenuAt(POINT at) {
        std::map<std::string, UINT> items;
        ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Menu,
            [&](HWND popup) {
                const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
                Collect(menu, &items);
            },
            0);
        RightClick(at);
        return items;
    }
    // A right click at the point, and the item of that caption chosen from the menu it shows.
    static void Choose(POINT at, const std::string& caption) {
        const std::map<std::string, UINT> items = MenuAt(at);
        std::string listed;
        for (const auto& item : items)
            listed += item.first + ";";
        const auto item = items.find(caption);
        ASSERT_NE(item, items.end()) << caption << " is on the menu: " << listed;
        ModalAnswers answers;
        answers.Return(platform::ModalKind::Menu, static_cast<INT_PTR>(item->second));
        RightClick(at);
    }
    // The value axis opens its menu on the press, and the user lets the button go over the menu;
    // the chart's menu comes with the release.
    static void RightClick(POINT at) {
        if (at.x == ValueAxisPoint().x && at.y == ValueAxisPoint().y)
            ShownPage()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        else
            platform::testing::Click(ShownPage()->m_hWnd, at, WM_RBUTTONDOWN);
        PumpAsTheProgram();
    }
    static void Collect(HMENU menu, std::map<std::string, UINT>* items) {
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            std::string name = platform::MenuItemName(menu, static_cast<UINT>(i));
            name = name.substr(0, name.find('\t'));
            if (HMENU sub = ::GetSubMenu(menu, i))
                Collect(sub, items);
            else if (!name.empty())
                (*items)[name] = ::GetMenuItemID(menu, i);
        }
    }

    // What the main window shows once what is waiting to be painted is painted, as a user sees it.
    static std::vector<uint32_t> Shown() {
        const HWND main = ::GetAncestor(ShownPage()->m_hWnd, GA_ROOT);
        ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return platform::testing::WindowPixels(main);
    }
};

TEST_F(KLineMenusRoadTest, EachItemOfTheValueAxisMenuChangesTheAxisAndThePage) {
    const auto scaleIs = [](int type) { return [type] { return MainAxis()->IsScaleType(type) != 0; }; };
    const auto prices = [] { return MainAxis()->HasStyle(CCutTechAnalysis::kPriceScaleStyle) != 0; };
    const auto flipped = [] {
        return (Chart()->m_pMainFigure->figureType & CUOMinuteFigure::kInvertedAxis) != 0;
    };
    const auto rightSide = [] { return GetPublicData()->TestOptionBits(CCutBase::kRightAxisLabels, 0) != 0; };
    const bool startedRight = rightSide();
    struct Case {
        std::string caption;
        std::function<bool()> holds;
        // The side of the axis moves the cursor's value label: the user sees it with the cursor up.
        bool withCursor = false;
    };
    // In an order where each item changes what the one before left.
    const std::vector<Case> cases = {
        {"对数坐标", scaleIs(4)},
        {"四等分坐标", scaleIs(8)},
        {"等比坐标", scaleIs(5)},
        {"黄金分割坐标", scaleIs(7)},
        {"普通坐标", [&] { return prices() && scaleIs(0)(); }},
        {"百分比坐标", [&] { return !prices(); }},
        {"坐标翻转", flipped},
        {"后复权", [] { return GetPublicData()->TestOptionBits(kBackwardAdjustOption, 0) != 0; }},
        {startedRight ? "纵坐标在左边" : "纵坐标在右边", [&] { return rightSide() != startedRight; }, true},
        {startedRight ? "纵坐标在右边" : "纵坐标在左边", [&] { return rightSide() == startedRight; }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.caption);
        if (each.withCursor && Chart()->GetCursorMode() == 0) {
            ShownPage()->SetFocus();
            Tap(VK_LEFT);
        }
        const std::vector<uint32_t> before = Shown();
        ASSERT_NO_FATAL_FAILURE(Choose(ValueAxisPoint(), each.caption));
        EXPECT_TRUE(RunProgramUntil(each.holds)) << "the axis follows the item";
        // The side of the axis shows in the cursor's labels, which follow the cursor's next move.
        if (!each.withCursor) {
            EXPECT_NE(Shown(), before) << "and the page shows it";
        }
    }
}

TEST_F(KLineMenusRoadTest, AfterF10AndBackTheValueAxisMenuWorksTheChartClicked) {
    // F10 shows the information page, which keeps a page frame of its own behind the chart's; Esc
    // brings the K-line back.
    CViewCutPage* chart = ShownPage();
    chart->SetFocus();
    Tap(VK_F10);
    ASSERT_TRUE(RunProgramUntil([&] { return ShownPage() != chart; })) << "the information page";
    ::SetFocus(GetActiveChildFrame()->GetActiveView()->m_hWnd);
    Tap(VK_ESCAPE);
    ASSERT_TRUE(RunProgramUntil([&] { return ShownPage() == chart && Chart() != nullptr; })) << "the K-line";
    // What asks for the current main frame without a view of its own reaches the frame the user works
    // in again, not the information page's left behind.
    EXPECT_EQ(GetCurrentMainFrame(), static_cast<CUOBaseMainFrame*>(GetActiveChildFrame()));

    // The axis menu's command goes to the frame of the chart clicked, not to the frame made last.
    ASSERT_NO_FATAL_FAILURE(Choose(ValueAxisPoint(), "对数坐标"));
    EXPECT_TRUE(RunProgramUntil([] { return MainAxis()->IsScaleType(4) != 0; })) << "the clicked chart's axis";
    ASSERT_NO_FATAL_FAILURE(Choose(ValueAxisPoint(), "坐标翻转"));
    EXPECT_TRUE(RunProgramUntil(
        [] { return (Chart()->m_pMainFigure->figureType & CUOMinuteFigure::kInvertedAxis) != 0; }));
}

TEST_F(KLineMenusRoadTest, TheCrossCursorOfTheAnalysisMenuShowsTheCursorAndTakesItAway) {
    const std::vector<uint32_t> before = Shown();
    Command(kCrossCursorCommand);
    EXPECT_NE(Chart()->GetCursorMode(), 0) << "the cursor is shown";
    // The cross is drawn with the page's next paint, which the program may take a turn to come to.
    EXPECT_TRUE(RunProgramUntil([&] { return Shown() != before; })) << "and drawn";
    Command(kCrossCursorCommand);
    EXPECT_EQ(Chart()->GetCursorMode(), 0) << "and the second time it goes";
    EXPECT_EQ(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0), 0u);
}

TEST_F(KLineMenusRoadTest, BackOfTheChartMenuTakesTheCrossCursorAwayAsEscDoes) {
    // The chart's menu, from a right click above the bars, holds the item; it sends its command to
    // the main window, its owner, as the main menu does.
    const CRect chart = MainAxis()->GetChartRect();
    bool listed = false;
    for (int x = chart.left + chart.Width() / 8; x < chart.right && !listed; x += chart.Width() / 8) {
        POINT at{x, chart.top + 3};
        ShownPage()->LogicalToDevicePoint(&at);
        for (const auto& [name, id] : MenuAt(at))
            listed = listed || id == kEscapeCommand;
    }
    ASSERT_TRUE(listed) << "返回 is on the chart's menu";
    ShownPage()->SetFocus();
    Tap(VK_LEFT);
    ASSERT_NE(Chart()->GetCursorMode(), 0) << "Left shows the cursor";
    Command(kEscapeCommand);
    EXPECT_EQ(Chart()->GetCursorMode(), 0);
}

} // namespace
