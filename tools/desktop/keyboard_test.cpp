// The program on a real desktop worked from the keyboard: a code typed over a page comes up in the
// keyboard sprite in front of everything, and Enter opens its instrument.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using desktop_testing::Market;
using desktop_testing::NewPopUpInFront;
using platform::testing::DesktopWindow;

class KeyboardOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(KeyboardOwnProcess, ACodeTypedOnTheChartComesUpInFrontAndEnterOpensIt) {
    // Offline, from the local store: the only pop-up that comes is the sprite.
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    const std::vector<DesktopWindow> before = desktop.Windows();

    // Typed at once, at speed: the digits after the first reach the sprite the first one opened.
    desktop.Type("600000");
    std::optional<DesktopWindow> sprite;
    ASSERT_TRUE(desktop.WaitUntil([&] { return (sprite = NewPopUpInFront(desktop, before)).has_value(); }))
        << "the keyboard sprite is up in front";
    desktop.Keys("Return");
    EXPECT_TRUE(CaptionLeaves(main.title)) << "the main window's caption names the instrument opened";
    EXPECT_TRUE(desktop.WaitUntil([&] {
        const auto top = desktop.WindowAt(platform::testing::Centre(sprite->rect));
        return !top || top->id != sprite->id;
    })) << "the sprite is gone";
}

} // namespace
