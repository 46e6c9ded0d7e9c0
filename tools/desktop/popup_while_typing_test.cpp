// A pop-up that comes while the user types leaves the keyboard where the user works: on a live
// start the corner pop-ups come on the server's and the settings' schedule, and a code typed into
// the keyboard sprite meanwhile reaches the sprite whole, while the pop-up shows beside it.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop_testing::CornerPopUpKind;
using desktop_testing::CornerPopUpKindOf;
using desktop_testing::DesktopProgram;
using desktop_testing::kStartWaitMs;
using desktop_testing::NewPopUpInFront;
using platform::testing::DesktopSession;
using platform::testing::DesktopWindow;

const CornerPopUpKind* NewCornerPopUp(const DesktopSession& desktop,
                                      const std::vector<DesktopWindow>& before) {
    for (const DesktopWindow& window : desktop.Windows()) {
        const bool seen = std::any_of(before.begin(), before.end(),
                                      [&](const DesktopWindow& old) { return old.id == window.id; });
        if (!seen)
            if (const CornerPopUpKind* kind = CornerPopUpKindOf(window))
                return kind;
    }
    return nullptr;
}

class PopUpWhileTypingOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(PopUpWhileTypingOwnProcess, APopUpComingWhileACodeIsTypedLeavesTheKeyboardWithTheSprite) {
    // The titled notices and the modal tip of the day go first; the corner pop-ups keep coming
    // (the advert only minutes after the start).
    ASSERT_NO_FATAL_FAILURE(StartSettled(DesktopProgram::Options{}));
    // The user types once the main window has the keyboard: a news flash that slid in as the start
    // ended holds it until it goes by itself.
    ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.HasKeyboard(main); }, kStartWaitMs))
        << "the main window has the keyboard after the start; it is with " << desktop.KeyboardHolder();

    const std::vector<DesktopWindow> beforeSprite = desktop.Windows();
    desktop.Type("6");
    std::optional<DesktopWindow> sprite;
    ASSERT_TRUE(desktop.WaitUntil([&] {
        return (sprite = NewPopUpInFront(desktop, beforeSprite)).has_value();
    })) << "the keyboard sprite is up in front; the keyboard is with "
        << desktop.KeyboardHolder();
    // The sprite is a pop-up the manager leaves alone: the keyboard stays with the main window,
    // which hands the keys on to it.
    ASSERT_TRUE(desktop.WaitUntil([&] { return desktop.HasKeyboard(main); }))
        << "the main window keeps the keyboard; it is with " << desktop.KeyboardHolder();

    // The user keeps typing, a key at a time, as the next corner pop-up of the schedule comes.
    const std::vector<DesktopWindow> withSprite = desktop.Windows();
    const CornerPopUpKind* arrived = nullptr;
    ASSERT_TRUE(desktop.WaitUntil(
        [&] {
            desktop.Type("0");
            desktop.Keys("BackSpace");
            arrived = NewCornerPopUp(desktop, withSprite);
            return arrived != nullptr;
        },
        kStartWaitMs))
        << "a corner pop-up came while the code was typed";
    EXPECT_TRUE(desktop.HasKeyboard(main)) << "the main window keeps the keyboard when the " << arrived->what
                                           << " comes; it is with " << desktop.KeyboardHolder();

    desktop.Type("00000");
    desktop.Keys("Return");
    EXPECT_TRUE(CaptionLeaves(main.title))
        << "the code typed across the pop-up's coming opens its instrument";
}

} // namespace
