// The status bar's code box as the user meets it: its hint, the formula library's code entry that a
// focus opens under it, the keys it keeps and the border that follows the mouse.
#include "lmr/frame/ac_edit.h"

#include "lmr/frame/api_compile.h"
#include "lmr/frame/code_entry_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/keyboard_order.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

using frame_testing::OpenCodeEntry;

// Puts the box in a bare popup window, so its window corner is at (100 + 10, 500 + 5) on the
// screen.
class ACEditTest : public frame_testing::FormulaSpritePageTest {
protected:
    void SetUp() override {
        FormulaSpritePageTest::SetUp();
        ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 500, 300, 30,
                                    nullptr, nullptr));
        ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(10, 5, 110, 25),
                               &holder, 88888));
        // The kind must be set before Init, which shows the hint: with the kind still 0 the box
        // would start without text.
        box.SetHintKind(CACEdit::kHintNameCodeIndicator);
        box.Init();
    }
    void TearDown() override {
        box.DestroyWindow();
        holder.DestroyWindow();
        FormulaSpritePageTest::TearDown();
    }
    std::string Text() {
        CString text;
        box.GetWindowText(text);
        return std::string(text);
    }
    // Reads the top left corner of the whole window, a pixel that DrawBorder paints.
    COLORREF BorderPixel() {
        CWindowDC dc(&box);
        return dc.GetPixel(0, 0);
    }

    CWnd holder;
    CACEdit box;
};

TEST_F(ACEditTest, TheHintShowsUntilTheFocusWhichOpensTheCodeEntryUnderTheBox) {
    EXPECT_EQ(Text(), "名称/代码/指标");
    // No entry is open beforehand, so the one found later comes from the focus.
    EXPECT_EQ(OpenCodeEntry(), nullptr);
    box.SetFocus();
    // Lets the messages that the focus change has queued run before the entry is looked for.
    RunUntilIdle();
    const HWND entry = OpenCodeEntry();
    ASSERT_NE(entry, nullptr) << "the focus opened the library's code entry";
    CRect at;
    CRect under;
    ::GetWindowRect(entry, &at);
    box.GetWindowRect(&under);
    EXPECT_EQ(at.left, under.left) << "under the box, from its left edge";
    // The typing goes on in the entry, which took the focus: the box shows its hint again.
    EXPECT_TRUE(::GetFocus() == entry || ::IsChild(entry, ::GetFocus()));
    EXPECT_EQ(Text(), "名称/代码/指标");
    // Losing the focus to the entry has cleared the hot state that gaining it had set.
    EXPECT_FALSE(box.IsHot());
}

TEST_F(ACEditTest, TheBoxKeepsEscapeAndEnterAndMovesInATextItHolds) {
    EXPECT_EQ(box.GetMode(), 17) << "a mode of 16 is kept as 17";
    const struct {
        const char* text;
        UINT key;
        const char* after;
        int caret;
    } cases[] = {
        {"600", VK_RETURN, "", 0},
        {"600", VK_ESCAPE, "600", 0},
        {"600", VK_END, "600", 3},
        {"", VK_DOWN, "", 0},
    };
    for (const auto& c : cases) {
        box.SetWindowText(c.text);
        // The caret starts at 0, so End has a visible effect: in "600" it moves to 3, which shows
        // that the key reached the base edit.
        box.SetSel(0, 0);
        // The key is sent straight to the box without giving it the focus, which would clear the
        // text under test and open the code entry.
        box.SendMessage(WM_KEYDOWN, c.key, 0);
        int start = -1;
        int end = -1;
        box.GetSel(start, end);
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
        EXPECT_EQ(Text(), c.after);
        // With nothing selected, the end of the selection is the caret.
        EXPECT_EQ(end, c.caret);
    }
}

TEST_F(ACEditTest, TheBorderTurnsBlueUnderTheMouseAndBackWhenItLeaves) {
    // Pending paints run first, so that the pixel shows the idle border.
    RunUntilIdle();
    EXPECT_EQ(BorderPixel(), CACEdit::kBackground);
    box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(box.IsHot());
    // No message loop is needed in between: SetHot draws the border within the sent message.
    EXPECT_EQ(BorderPixel(), CACEdit::kHotBorder);
    box.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(box.IsHot());
    EXPECT_EQ(BorderPixel(), CACEdit::kBackground);
}

} // namespace
