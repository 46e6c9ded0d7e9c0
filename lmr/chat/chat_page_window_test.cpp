/*
 * Makes the chat window the way the page does and checks that sizing, the hide message and
 * destruction through the outer CWnd reach the skinned window inside.
 */
#include "lmr/chat/chat_page_window.h"

#include "lmr/chat/chat_test_support.h"
#include "lmr/chat/ex_pression.h"

#include <gtest/gtest.h>

using namespace chat_testing;

TEST_F(ChatWindowTest, ThePageHoldsTheChatWindowAndHidesItsPopUpsWhenAnotherViewIsActive) {
    std::unique_ptr<CWnd> window = CChatPageWindow::Make(&page, RECT{0, 0, 800, 600});
    ASSERT_NE(nullptr, window);
    auto& chat = static_cast<CChatPageWindow&>(*window).Dialog();
    ASSERT_TRUE(Until([&] { return room.JoinedConnections() == 1; }));
    window->MoveWindow(0, 0, 700, 500);
    RECT client{};
    ::GetClientRect(chat.GetPageWindow(), &client);
    EXPECT_EQ(700, client.right);

    // The button's place is read straight from the control, so the layout has to catch up with the
    // new size before the click is aimed.
    chat.GetManager().UpdateLayout();
    const RECT button = chat.GetManager().FindControl("Expression")->GetPos();
    platform::testing::Click(window->m_hWnd,
                             POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    ASSERT_NE(nullptr, chat.GetEmojiPicker());
    EXPECT_TRUE(chat.GetEmojiPicker()->IsShown());
    window->SendMessage(chat::kHidePopupsMessage, 0, 0);
    EXPECT_FALSE(chat.GetEmojiPicker()->IsShown());

    window->DestroyWindow();
    // The wrapper is attached to the dialog's own handle, so destroying one ends the other.
    EXPECT_FALSE(::IsWindow(chat.GetPageWindow()));
}
