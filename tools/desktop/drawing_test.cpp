// Drawing on the K-line at a real desktop: Ctrl+X brings up the drawing palette, its trend line is
// picked with a click, and a press, a drag and a release on the candles leave a line there, placed
// at the release as the second click of a click-move-click places it.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using desktop_testing::DesktopProgram;
using platform::testing::DesktopPicture;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

class DrawingOwnProcess : public desktop_testing::StillStoreTest {
protected:
    void Started() override {
        chart = RECT{main.rect.left + 175, main.rect.top + 112, main.rect.left + 1565, main.rect.top + 650};
    }
    // The picture of the part once it has stayed unchanged for a while.
    DesktopPicture StillFor(const RECT& part) {
        bool still = false;
        DesktopPicture picture = desktop.PictureAtRest(part, &still);
        EXPECT_TRUE(still);
        return picture;
    }
    // The pointer on the status bar, away from every pane, and the chart unchanged for a while.
    DesktopPicture AtRest() {
        desktop.MoveTo(POINT{main.rect.left + 900, main.rect.bottom - 10});
        return StillFor(chart);
    }
    // The palette up and its trend line picked, as a hand does: Ctrl+X over the chart, then a click
    // on the palette's first button.
    void PickTrendLine() {
        desktop.Click(POINT{main.rect.left + 920, main.rect.top + 150});
        desktop.Keys("ctrl+x");
        const std::optional<DesktopWindow> palette = desktop.WaitForWindow("画线工具");
        ASSERT_TRUE(palette) << "Ctrl+X brings up the drawing palette";
        desktop.Click(POINT{palette->rect.left + 12, palette->rect.top + 14});
        paletteRect = palette->rect;
    }
    // How many of the points a third, a half and two thirds of the way along the segment have a
    // pixel that changed within two pixels of them.
    static int ChangedAlong(const DesktopPicture& before, const DesktopPicture& after, POINT from, POINT to) {
        int changed = 0;
        for (const double share : {1.0 / 3, 0.5, 2.0 / 3}) {
            const POINT on{from.x + static_cast<LONG>((to.x - from.x) * share),
                           from.y + static_cast<LONG>((to.y - from.y) * share)};
            const RECT near{on.x - 2, on.y - 2, on.x + 3, on.y + 3};
            changed += after.Differences(before, near) > 0 ? 1 : 0;
        }
        return changed;
    }

    RECT chart{};
    RECT paletteRect{};
};

TEST_F(DrawingOwnProcess, APressDragAndReleaseOnTheCandlesLeavesATrendLine) {
    const DesktopPicture before = AtRest();
    ASSERT_NO_FATAL_FAILURE(PickTrendLine());
    // Below the palette, which floats over the top of the chart.
    const LONG top = std::max(paletteRect.bottom + 40, main.rect.top + 250);
    const POINT from{main.rect.left + 600, top};
    const POINT to{main.rect.left + 1000, top + 150};
    // The hand goes to the candles once the palette took the click, as the eye sees it.
    desktop.MoveTo(from);
    StillFor(paletteRect);
    desktop.Drag(from, to, 16);
    // Placed at the release: the pointer moved on over the candles leaves the line where it is.
    desktop.MoveTo(POINT{main.rect.left + 1300, top - 100});
    const DesktopPicture after = AtRest();
    EXPECT_EQ(ChangedAlong(before, after, from, to), 3) << "the line stands between the two points";
}

} // namespace
