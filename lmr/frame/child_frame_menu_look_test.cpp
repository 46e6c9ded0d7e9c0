// The page frame's menus in the program's look: a menu the frame owns is converted when it opens
// and painted with the light gutter, read from the pop-up's pixels.
#include "lmr/frame/child_frame.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/views/views_test_support.h"

#include "common/controls/flat_look.h"
#include "common/controls/menu_xp.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/menu.h"
#include "platform/window/paint_api.h"

namespace {

using ClosingFrame = views_testing::MenuClosing<CChildFrame>;

using ChildFrameMenuLookTest = frame_testing::PageFrameTest<CMDIFrameWnd, ClosingFrame>;

TEST_F(ChildFrameMenuLookTest, TheFramesMenusTakeTheProgramsLook) {
    EXPECT_TRUE(CMenuXP::IsXPLook(frame->m_hWnd));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 30009, "返回\tEsc");
    menu.TrackPopupMenu(TPM_RETURNCMD, 30, 30, frame);
    EXPECT_TRUE(CMenuXP::IsOwnerDrawMenu(menu.GetSafeHmenu()));
    EXPECT_EQ(AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0), frame->gutter) << "the light gutter";
}

} // namespace
