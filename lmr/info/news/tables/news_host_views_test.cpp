/*
 * Checks the title width arithmetic and the keys a news view withholds. Plain keys are tested by
 * handing a built message straight to the key check. Ctrl combinations depend on keyboard state,
 * so they are injected into a real window, which puts the same question as each key arrives.
 */
#include "lmr/info/news/tables/news_host_views.h"

#include "platform/window/input_injection.h"
#include "platform/window/win_messages.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

TEST(NewsHostViews, TitleWidthsComeFromTheRoomLeft) {
    // 103 pixels over 7.5 is 13.73, rounded to 14.
    EXPECT_EQ(14, TitleWidthForRoom(250 - 147, 3));
    // The room is -2 here, so the old width 3 stays.
    EXPECT_EQ(3, TitleWidthForRoom(145 - 147, 3));
    EXPECT_EQ(3, TitleWidthForRoom(0, 3));
    EXPECT_EQ(20, TitleWidthForRoom(332 - 182, -1));
}

namespace {
// A window that asks, as each key comes down, whether a news view would keep it.
class KeyAsker : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Ctrl's own key down is left out, as it would add an entry to `kept` ahead of the
        // letters.
        if (message == WM_KEYDOWN && wParam != VK_CONTROL) {
            MSG msg{};
            msg.message = message;
            msg.wParam = wParam;
            kept.push_back(IsBrowserWithheldKeyDown(&msg));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<bool> kept;
};
} // namespace

class NewsKeysTest : public platform::testing::WindowTest {};

TEST_F(NewsKeysTest, TheViewsKeepNavigationAndShortcutKeysToThemselves) {
    const auto swallowed = [](UINT key) {
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return IsBrowserWithheldKeyDown(&msg);
    };
    for (UINT key : {VK_F1, VK_F12, VK_RETURN, VK_DELETE, VK_TAB, VK_SPACE, VK_PRIOR, VK_NEXT, VK_END,
                     VK_HOME, VK_LEFT, VK_DOWN, VK_SHIFT, VK_CONTROL, VK_MENU})
        EXPECT_TRUE(swallowed(key)) << key;
    for (UINT key : {UINT('S'), UINT('A'), UINT('1'), UINT(VK_ESCAPE), UINT(VK_BACK)})
        EXPECT_FALSE(swallowed(key)) << key;
    // The same F1 that is withheld on its way down passes on its way up.
    MSG up{};
    up.message = WM_KEYUP;
    up.wParam = VK_F1;
    EXPECT_FALSE(IsBrowserWithheldKeyDown(&up));

    KeyAsker asker;
    ASSERT_TRUE(asker.CreateEx(0, AfxRegisterWndClass(0), "keys", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50),
                               nullptr, 0));
    // Injected keys go to the focused window, so the focus must be set before the first one.
    asker.SetFocus();
    // Ctrl stays down around all three letters; S and A without it were let through above.
    platform::InjectKey(VK_CONTROL, true);
    for (UINT key : {UINT('S'), UINT('F'), UINT('A')}) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
    }
    platform::InjectKey(VK_CONTROL, false);
    // Pending key messages must be handled before `kept` is compared.
    platform::testing::RunUntilIdle();
    EXPECT_EQ((std::vector<bool>{true, true, false}), asker.kept)
        << "Ctrl+S and Ctrl+F do nothing, Ctrl+A goes on";
    asker.DestroyWindow();
}
