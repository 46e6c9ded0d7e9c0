/*
 * Opens the emoji picker by its button, checks its place and its rows, and follows a pick into the
 * input box.
 */
#include "lmr/chat/ex_pression.h"

#include "lmr/chat/chat_test_support.h"

#include <gtest/gtest.h>

using namespace chat_testing;

TEST_F(ChatWindowTest, TheEmojiPickerShowsRowsOfTenAndAPickGoesIntoTheInput) {
    OpenFilled(1);
    const RECT button = [&] {
        RECT pos = Control("Expression")->GetPos();
        ::MapWindowPoints(dialog->GetPageWindow(), nullptr, reinterpret_cast<POINT*>(&pos), 2);
        return pos;
    }();
    platform::testing::Click(dialog->GetPageWindow(), CentreOf("Expression"));
    CExPression* picker = dialog->GetEmojiPicker();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(picker->IsShown());
    // The offset of -170 and the width of 340 put the right edge at left + 170; the height of 420
    // brings the lower edge to the button's top.
    EXPECT_EQ(RectText(button.left - 170, button.top - 420, button.left + 170, button.top),
              WindowRect(*picker));

    // The 25 placed emoji: two full rows and one of five.
    auto* rows = static_cast<DuiLib::CListUI*>(picker->GetManager().FindControl("EmojiList"));
    ASSERT_EQ(3, rows->GetCount());
    const auto cell = [&](int row, int i) {
        return rows->GetItemAt(row)->FindSubControl(("emojiGif" + std::to_string(i)).c_str());
    };
    EXPECT_EQ(CString("emoji1F60A"), cell(1, 0)->GetText());
    EXPECT_TRUE(cell(2, 4)->IsVisible());
    // Row 2, cell 4 is the last of the 25 names, so the cell after it must stay hidden.
    EXPECT_EQ(CString("emoji1F618"), cell(2, 4)->GetUserData());
    EXPECT_FALSE(cell(2, 5)->IsVisible());

    // Cell 1 of row 0 holds the second name, which the input shows in square brackets.
    platform::testing::Click(*picker, CentreIn(picker->GetManager(), cell(0, 1)));
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(CString("[emoji1F601]"), Control("InputBox")->GetText());
}
