/*
 * Opens the menu through the chat window with mouse moves and clicks, then checks the clipboard
 * after copying and the input box after answering.
 */
#include "lmr/chat/chat_msg_dlg.h"

#include "lmr/chat/chat_test_support.h"

#include "platform/base/global_memory.h"
#include "platform/window/clipboard_api.h"

#include <gtest/gtest.h>

using namespace chat_testing;

namespace {

std::string clipboardText() {
    std::string text;
    if (!::OpenClipboard(nullptr))
        return text;
    // The text is copied while the memory is locked, since the pointer holds only until the
    // unlock; with no text on the clipboard the result is empty.
    if (HANDLE memory = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(memory));
        ::GlobalUnlock(memory);
    }
    ::CloseClipboard();
    return text;
}

} // namespace

TEST_F(ChatWindowTest, TheMessageMenuCopiesWithoutEmojiAndAnswersTheSender) {
    OpenFilled(0);
    room.Say("u-9", Utf8("看") + " \xF0\x9F\x98\x80\xC2\xA9\xE2\x98\xBB ok");
    room.Say("u-9", "second");
    DuiLib::CListUI* chat = List("ChatList");
    // Items are fetched by index below, so both messages have to be in the list first.
    ASSERT_TRUE(Until([&] { return chat->GetCount() == 2; }));
    // The mouse moves onto the item before the click because the button has to be visible to be
    // hit. Later calls ignore the result and go on with the menu from the first one.
    const auto openMenuOf = [&](int index) {
        DuiLib::CControlUI* item = chat->GetItemAt(index);
        platform::testing::MoveMouse(dialog->GetPageWindow(), CentreIn(dialog->GetManager(), item));
        DuiLib::CControlUI* button = item->FindSubControl("operation_friend");
        EXPECT_TRUE(button->IsVisible());
        platform::testing::Click(dialog->GetPageWindow(), CentreIn(dialog->GetManager(), button));
        return dialog->GetMessageMenu();
    };
    CChatMsgDlg* menu = openMenuOf(0);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->IsShown());
    auto& manager = menu->GetManager();
    // The first time the text is copied as it stands; U+1F600 and U+00A9 stay behind, U+263B goes along.
    platform::testing::Click(*menu, CentreIn(manager, manager.FindControl("chatmsgdlcopy")));
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ("看 \x81\x37\xA8\x33 ok", clipboardText()) << "U+263B in its four-byte form";

    openMenuOf(1);
    ASSERT_TRUE(menu->IsShown());
    platform::testing::Click(*menu, CentreIn(manager, manager.FindControl("chatmsgdlcopy")));
    // The trailing blank comes from SetMessage, which finds the list already built at this
    // opening.
    EXPECT_EQ("second ", clipboardText());

    openMenuOf(1);
    platform::testing::Click(*menu, CentreIn(manager, manager.FindControl("chatmsgdlgreply")));
    EXPECT_EQ(CString("@分析师 "), Control("InputBox")->GetText());
}
