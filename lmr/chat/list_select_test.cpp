/*
 * Drives the mention list through a real chat window: a click on "@" opens it, typing in its
 * search box filters the rows, and a click on a row puts the name into the input box. Clicks and
 * keys go through the windows, while the results are read back from the controls.
 */
#include "lmr/chat/list_select.h"

#include "lmr/chat/chat_test_support.h"

#include "platform/skin/edit.h"

#include <gtest/gtest.h>

using namespace chat_testing;

TEST_F(ChatWindowTest, TheMentionListFiltersTheUsersAndAPickMentionsOne) {
    OpenFilled(1);
    platform::testing::Click(dialog->GetPageWindow(), CentreOf("@"));
    CListSelect* mentions = dialog->GetMentionList();
    ASSERT_NE(nullptr, mentions);
    ASSERT_TRUE(mentions->IsShown());
    auto& manager = mentions->GetManager();
    auto* list = static_cast<DuiLib::CListUI*>(manager.FindControl("listSelect"));
    // Reads the rows afresh at each call, so one helper serves before and after filtering.
    const auto names = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < list->GetCount(); ++i)
            shown.push_back(list->GetItemAt(i)->FindSubControl("ListSelectName")->GetText().GetString());
        return shown;
    };
    EXPECT_EQ((std::vector<std::string>{"分析师", "小明"}), names());

    platform::testing::Click(*mentions, CentreIn(manager, manager.FindControl("listEdit")));
    platform::testing::TypeText("张");
    EXPECT_EQ((std::vector<std::string>{"暂无搜素内容"}), names());
    platform::testing::Click(*mentions,
                             CentreIn(manager, list->GetItemAt(0)->FindSubControl("ListSelectName")));
    EXPECT_TRUE(mentions->IsShown()) << "the placeholder mentions nobody";

    platform::testing::Click(*mentions, CentreIn(manager, manager.FindControl("listEdit")));
    // Removes the "张" typed earlier; otherwise the search text would be "张分".
    platform::testing::PressKey(VK_BACK);
    platform::testing::TypeText("分");
    ASSERT_EQ((std::vector<std::string>{"分析师"}), names());
    platform::testing::Click(*mentions,
                             CentreIn(manager, list->GetItemAt(0)->FindSubControl("ListSelectName")));
    EXPECT_FALSE(mentions->IsShown());
    // The mention ends with a space, which separates it from whatever is typed next.
    EXPECT_EQ(CString("@分析师 "), Control("InputBox")->GetText());
}
