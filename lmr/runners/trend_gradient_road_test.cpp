// The intraday trend's gradient in the running program, offline over the demo market's store: with
// the option on, the trend under the price line fills with the line's colour fading to the background.
#include "lmr/runners/demo_program_road_test_support.h"

#include "platform/testing/window_pixels.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownPage;
using runners_testing::ShownTrend;

// "分时图，渐变色".
constexpr DWORD kTrendGradientOption = 0x80000000;

class TrendGradientRoadTest : public runners_testing::DemoTrendRoadTest {
protected:
    static bool GradientOn() { return GetPublicData()->TestOptionBits(kTrendGradientOption, 0) != 0; }
    // What the main window shows once the page has painted again.
    static std::vector<uint32_t> Shown() {
        const HWND main = ::GetAncestor(ShownPage()->m_hWnd, GA_ROOT);
        ShownPage()->Invalidate(FALSE);
        ::RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return platform::testing::WindowPixels(main);
    }
};

// The option as the style page's row sets and clears it in the settings.
TEST_F(TrendGradientRoadTest, TheGradientOptionFillsTheTrendUnderItsPriceLineAndItsClearingTakesItAway) {
    GetPublicData()->ClearOptionBits(kTrendGradientOption, 0);
    const std::vector<uint32_t> plain = Shown();
    GetPublicData()->SetOptionBits(kTrendGradientOption, 0);
    std::vector<uint32_t> filled;
    EXPECT_TRUE(RunProgramUntil([&] {
        filled = Shown();
        return filled != plain;
    })) << "the trend shows the fill";
    // The fill adds colours the plain trend does not have: the shades between the line and the paper.
    const std::set<uint32_t> before(plain.begin(), plain.end());
    const auto added =
        std::count_if(filled.begin(), filled.end(), [&](uint32_t p) { return !before.count(p); });
    EXPECT_GT(added, 100) << "shades of the fill";
    GetPublicData()->ClearOptionBits(kTrendGradientOption, 0);
    EXPECT_TRUE(RunProgramUntil([&] { return Shown() == plain; })) << "and the plain trend is back";
}

} // namespace
