// The program on a real desktop worked from the keyboard: a code typed over a page comes up in the
// keyboard sprite in front of everything, and Enter opens its instrument.
#include "tools/desktop/desktop_program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using desktop_testing::DesktopProgram;
using desktop_testing::Market;
using desktop_testing::NewPopUpInFront;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

TEST(KeyboardOwnProcess, ACodeTypedOnTheChartComesUpInFrontAndEnterOpensIt) {
    DesktopSession desktop;
    if (!desktop.Ready())
        GTEST_SKIP() << desktop.Failure();
    // Offline, from the local store: the only pop-up that comes is the sprite.
    DesktopProgram lmr(desktop, {.arguments = {}, .market = Market::kStored});
    ASSERT_TRUE(lmr.Started()) << lmr.Failure();
    ASSERT_TRUE(lmr.SettleStart());
    const std::string first = lmr.MainWindow()->title;
    const std::vector<DesktopWindow> before = desktop.Windows();

    // Typed at once, at speed: the digits after the first reach the sprite the first one opened.
    desktop.Type("600000");
    std::optional<DesktopWindow> sprite;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (sprite = NewPopUpInFront(desktop, before)).has_value(); }))
        << "the keyboard sprite is up in front";
    desktop.Keys("Return");
    EXPECT_TRUE(desktop.WaitUntil([&] {
        const auto now = lmr.MainWindow();
        return now && now->title != first;
    })) << "the main window's caption names the instrument opened";
    EXPECT_TRUE(desktop.WaitUntil([&] {
        const auto top = desktop.WindowAt(platform::testing::Centre(sprite->rect));
        return !top || top->id != sprite->id;
    })) << "the sprite is gone";
}

} // namespace
