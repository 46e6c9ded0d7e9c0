// A push button of the program's dialogs on a real desktop: its shaded face lightens under the
// pointer and comes back when the pointer leaves; held down, the pushed look follows the pointer on
// and off the button, and a release off it does not press it.
#include "tools/desktop/desktop_fixture.h"

#include <gtest/gtest.h>

namespace {

using desktop_testing::Market;
using platform::testing::DesktopPicture;
using platform::testing::DesktopWindow;

class DialogButtonOwnProcess : public desktop_testing::DesktopTest {};

TEST_F(DialogButtonOwnProcess, TheShadedFaceFollowsThePointerAndAReleaseOffTheButtonPressesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartSettled(Market::kStored));
    DesktopWindow dialog;
    ASSERT_NO_FATAL_FAILURE(
        OpenFromMenu(POINT{311, 15}, POINT{340, 151}, "设置预警", dialog)); // 预警 > 价格预警
    ASSERT_TRUE(desktop.WaitForKeyboard("设置预警"));
    const RECT& d = dialog.rect;
    const POINT cancel{d.left + 254, d.top + 191}; // 取消
    const POINT aside{d.left + 20, d.top + 191};   // the dialog's face, below its group
    const RECT face{cancel.x - 12, cancel.y - 4, cancel.x + 12, cancel.y + 4};
    auto differs = [&](const DesktopPicture& from) {
        return desktop.WaitUntil([&] { return desktop.Picture(face).Differences(from, face) > 20; });
    };
    auto equals = [&](const DesktopPicture& to) {
        return desktop.WaitUntil([&] { return desktop.Picture(face).Differences(to, face) == 0; });
    };

    desktop.MoveTo(aside);
    const DesktopPicture resting = desktop.PictureAtRest(face);
    desktop.MoveTo(cancel);
    ASSERT_TRUE(differs(resting)) << "the face lightens under the pointer";
    const DesktopPicture hovered = desktop.PictureAtRest(face);
    desktop.MoveTo(aside);
    EXPECT_TRUE(equals(resting)) << "the face is as it was once the pointer left";

    desktop.Press(cancel);
    ASSERT_TRUE(differs(hovered)) << "the face is pushed in";
    const DesktopPicture pushed = desktop.PictureAtRest(face);
    desktop.MoveTo(aside);
    EXPECT_TRUE(differs(pushed)) << "off the button, the pushed look goes";
    desktop.MoveTo(cancel);
    EXPECT_TRUE(equals(pushed)) << "back on it, the pushed look comes back";
    desktop.MoveTo(aside);
    ASSERT_TRUE(differs(pushed));
    const DesktopPicture released = desktop.PictureAtRest(face);
    desktop.Release(aside);

    // The program has taken the release once the pointer lights the button again.
    desktop.MoveTo(cancel);
    ASSERT_TRUE(differs(released)) << "the button lights under the pointer after the release";
    EXPECT_TRUE(desktop.FindWindow("设置预警")) << "the release off 取消 did not press it";
    desktop.Click(cancel);
    EXPECT_TRUE(desktop.WaitForWindowGone("设置预警")) << "a click on 取消 does";
}

} // namespace
