// The real-time commentary the server pushes half a minute into a live session comes up in its small
// window in the corner of the screen, and the keyboard stays where the user works: a code typed
// over the chart still opens the keyboard sprite and its instrument.
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using desktop_testing::DesktopProgram;
using desktop_testing::NewPopupInFront;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

// The commentary window: the one framed window with no caption text.
std::optional<DesktopWindow> CommentaryWindow(const DesktopSession& desktop, const DesktopWindow& main) {
    for (const DesktopWindow& window : desktop.Windows())
        if (window.managed && window.id != main.id && window.title.empty() &&
            window.rect.right > window.rect.left + 1)
            return window;
    return std::nullopt;
}

TEST(CommentaryFocusOwnProcess, TheCommentaryOfALiveSessionLeavesTheKeyboardToTheChart) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    DesktopProgram lmr(desktop);
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    const std::optional<DesktopWindow> main = lmr.MainWindow();
    ASSERT_TRUE(main) << lmr.Output();
    // The user puts the start's notices away; the commentary comes during that or after it.
    ASSERT_TRUE(lmr.SettleStart());
    ASSERT_TRUE(desktop.WaitUntil([&] { return CommentaryWindow(desktop, *main).has_value(); },
                                  desktop_testing::kStartWaitMs))
        << "the commentary comes";
    const std::string first = lmr.MainWindow()->title;
    const std::vector<DesktopWindow> before = desktop.Windows();

    desktop.Type("600000");
    ASSERT_TRUE(desktop.WaitUntil([&] { return NewPopupInFront(desktop, before).has_value(); }))
        << "the keys reach the chart, whose keyboard sprite comes up";
    desktop.Keys("Return");
    EXPECT_TRUE(desktop.WaitUntil([&] {
        const auto now = lmr.MainWindow();
        return now && now->title != first;
    })) << "and Enter opens the instrument";
}

} // namespace
