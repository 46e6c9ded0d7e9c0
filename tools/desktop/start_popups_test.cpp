// The pop-ups in the screen's corners after a live start on a real desktop: the strategy reminder at
// the top right, the pushed item, the system message, the real-time commentary and, three minutes
// after the start as the shipped settings time it, the advert at the bottom right. Each goes with a
// click on its close cross, as a user closes it, and does not come back.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using desktop_testing::CaptionCrossOf;
using desktop_testing::CornerPopUpKind;
using desktop_testing::CornerPopUpKindOf;
using desktop_testing::DesktopProgram;
using desktop_testing::kCornerPopUpKinds;
using desktop_testing::kStartWaitMs;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

std::vector<DesktopWindow> CornerPopUpsUp(const DesktopSession& desktop) {
    std::vector<DesktopWindow> up;
    for (const DesktopWindow& window : desktop.Windows())
        if (CornerPopUpKindOf(window) != nullptr)
            up.push_back(window);
    return up;
}

bool EveryKindUp(const DesktopSession& desktop) {
    const std::vector<DesktopWindow> up = CornerPopUpsUp(desktop);
    return std::all_of(
        std::begin(kCornerPopUpKinds), std::end(kCornerPopUpKinds), [&](const CornerPopUpKind& kind) {
            return std::any_of(up.begin(), up.end(),
                               [&](const DesktopWindow& w) { return CornerPopUpKindOf(w) == &kind; });
        });
}

// A corner pop-up whose cross nothing covers, as the user finds the next one to close.
std::optional<DesktopWindow> UncoveredPopUp(const DesktopSession& desktop) {
    for (const DesktopWindow& window : CornerPopUpsUp(desktop)) {
        const std::optional<DesktopWindow> top = desktop.WindowAt(CaptionCrossOf(window.rect));
        if (top && top->id == window.id)
            return window;
    }
    return std::nullopt;
}

bool IsUp(const DesktopSession& desktop, unsigned long id) {
    const std::vector<DesktopWindow> windows = desktop.Windows();
    return std::any_of(windows.begin(), windows.end(), [&](const DesktopWindow& w) { return w.id == id; });
}

class StartPopupsOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(StartPopupsOwnProcess, EachCornerPopUpClosesWithAClickOnItsCrossAndStaysClosed) {
    // The titled notices and the modal tip of the day go first: while the tip is up, the windows the
    // main window owns take no clicks.
    ASSERT_NO_FATAL_FAILURE(StartSettled(DesktopProgram::Options{}));
    ASSERT_TRUE(desktop.WaitUntil([&] { return EveryKindUp(desktop); }, kStartWaitMs))
        << "every corner pop-up came";

    std::set<unsigned long> closed;
    while (!CornerPopUpsUp(desktop).empty()) {
        std::optional<DesktopWindow> next;
        ASSERT_TRUE(desktop.WaitUntil([&] { return (next = UncoveredPopUp(desktop)).has_value(); }))
            << "a corner pop-up's cross is uncovered";
        desktop.Click(CaptionCrossOf(next->rect));
        ASSERT_TRUE(desktop.WaitUntil([&] { return !IsUp(desktop, next->id); }))
            << "the " << CornerPopUpKindOf(*next)->what << " closes with a click on its cross";
        closed.insert(next->id);
    }

    // Once the start is quiet again, none of the closed pop-ups is back.
    ASSERT_TRUE(lmr->SettleStart()) << lmr->Output();
    std::string back;
    for (const DesktopWindow& window : desktop.Windows())
        if (closed.count(window.id) != 0)
            back += std::string(CornerPopUpKindOf(window) != nullptr ? CornerPopUpKindOf(window)->what
                                                                     : window.title.c_str()) +
                    " ";
    EXPECT_EQ(back, "") << "closed pop-ups that came back";
    EXPECT_TRUE(lmr->Running());
}

} // namespace
