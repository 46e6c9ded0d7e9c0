// What dialogs read back from a static control: its text as it was set, its image only for the kind
// it was set as, and what enabling tells the parent and redraws.
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/static_control.h"
#include "platform/gdi/icon.h"

namespace {

using namespace platform::testing;

class StaticAnswersTest : public ControlParentTest {};

TEST_F(StaticAnswersTest, TextReadsBackAsSetAndNewTextIsRedrawn) {
    // Make leaves nothing waiting to be painted, which the next check confirms, so the update
    // region seen after WM_SETTEXT can only come from the new text.
    HWND label = Make("STATIC", "代码", SS_LEFT, {10, 10, 110, 30}, 1);
    EXPECT_FALSE(GetUpdateRect(label, nullptr, FALSE));
    EXPECT_EQ(Send(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("上海市场")), TRUE);
    EXPECT_TRUE(GetUpdateRect(label, nullptr, FALSE));
    char text[32]{};
    // The count is in bytes without the terminator: four Chinese characters at two GBK bytes each
    // make 8.
    EXPECT_EQ(GetWindowText(label, text, sizeof text), 8);
    EXPECT_STREQ(text, "上海市场");
    EXPECT_EQ(Send(label, WM_GETTEXTLENGTH), 8);
}

TEST_F(StaticAnswersTest, AnImageIsHandedBackOnlyAsTheKindItWasSetAs) {
    HWND picture = Make("STATIC", "", SS_BITMAP, {10, 10, 60, 60}, 1);
    HBITMAP first = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, first};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    {
        CStatic control;
        control.Attach(picture);
        // Nothing was set before, so there is no earlier bitmap to hand back.
        EXPECT_EQ(control.SetBitmap(first), nullptr);
        // Lets the first bitmap's repaint finish; otherwise the update region checked below could
        // be left over from it.
        RunUntilIdle();
        EXPECT_EQ(control.SetBitmap(second), first);
        EXPECT_TRUE(GetUpdateRect(picture, nullptr, FALSE));
        EXPECT_EQ(control.GetBitmap(), second);
        EXPECT_EQ(control.GetIcon(), nullptr);
        EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);

        // An icon takes the bitmap's place; the bitmap, of another kind, is not handed back.
        EXPECT_EQ(control.SetIcon(icon), nullptr);
        EXPECT_EQ(control.GetBitmap(), nullptr);
        EXPECT_EQ(control.GetIcon(), icon);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(picture, STM_GETIMAGE, IMAGE_ICON, 0)), icon);
        // Setting a null icon hands back the icon held and leaves the control without an image.
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(picture, STM_SETIMAGE, IMAGE_ICON, 0)), icon);
        EXPECT_EQ(control.GetIcon(), nullptr);
        // Lets go of the handle before the wrapper's scope ends, so the window is still there for
        // DestroyWindow below.
        control.Detach();
    }
    // The control goes before the images it was given. CreateIconIndirect copies its bitmaps, so
    // the mask and the first bitmap are still the test's to delete.
    DestroyWindow(picture);
    DestroyIcon(icon);
    DeleteObject(first);
    DeleteObject(second);
    DeleteObject(mask);
}

TEST_F(StaticAnswersTest, EnablingRedrawsAndOnlyAnSsNotifyStaticTellsTheParent) {
    HWND quiet = Make("STATIC", "q", SS_LEFT, {10, 10, 100, 30}, 1);
    HWND loud = Make("STATIC", "l", SS_LEFT | SS_NOTIFY, {10, 40, 100, 60}, 2);
    EnableWindow(quiet, FALSE);
    EnableWindow(loud, FALSE);
    EXPECT_TRUE(GetUpdateRect(quiet, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(loud, nullptr, FALSE));
    // Clears the update regions left by disabling, so the next check sees only what enabling does.
    RunUntilIdle();
    EnableWindow(quiet, TRUE);
    EnableWindow(loud, TRUE);
    EXPECT_TRUE(GetUpdateRect(quiet, nullptr, FALSE));
    // The whole list is compared, so this also proves that the static with id 1 sent no command.
    EXPECT_EQ(Log().commands,
              (std::vector<ParentLog::Command>{{2, STN_DISABLE, loud}, {2, STN_ENABLE, loud}}));
}

TEST_F(StaticAnswersTest, ADisabledOwnerDrawnStaticIsAskedToDrawItselfDisabled) {
    HWND owner = Make("STATIC", "", SS_OWNERDRAW, {10, 10, 60, 30}, 4);
    EnableWindow(owner, FALSE);
    // Drops what creating and disabling logged; the counts below then belong to a single paint.
    Log().Clear();
    Paint(owner);
    ASSERT_EQ(Log().draws.size(), 1u);
    // Compared for equality, not as a bit test: no other state bit may come along.
    EXPECT_EQ(Log().draws[0].itemState, static_cast<UINT>(ODS_DISABLED));
    EXPECT_EQ(Log().draws[0].hwndItem, owner);
    EXPECT_EQ(Log().colorMessages, std::vector<UINT>{WM_CTLCOLORSTATIC});
}

} // namespace
