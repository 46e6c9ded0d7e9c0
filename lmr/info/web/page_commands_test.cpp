#include "lmr/info/web/page_commands.h"
#include "lmr/info/web/web_test_support.h"

#include "common/config/user_path.h"

#include <gtest/gtest.h>

namespace {

using namespace web_testing;

class PageCommandsTest : public WebViewTest {};

TEST_F(PageCommandsTest, ToolBarWordsRunTheirActions) {
    struct Case {
        const char* address;
        int result;
        size_t sets;
        UINT command;
    };
    const Case cases[] = {
        {"x&工具条&0", 0, 0, 0},         {"x&工具条&abc", 0, 0, 0}, {"x&工具条&-104", 1, 0, 0},
        {"x&工具条&-104&日线", 1, 1, 0}, {"x&工具条&-7", 0, 0, 0},  {"x&工具条&29811", 1, 0, 29811},
    };
    for (const Case& c : cases) {
        frame->pageRequests.clear();
        BOOL cancel = FALSE;
        EXPECT_EQ(HandleAppUrl(nullptr, c.address, &cancel), c.result) << c.address;
        EXPECT_TRUE(cancel) << "three pieces and a frame cancel before the word: " << c.address;
        EXPECT_EQ(frame->pageRequests.size(), c.sets) << c.address;
        if (c.sets != 0) {
            EXPECT_EQ(frame->pageRequests[0].first, kApplyNamedSetRequest);
            EXPECT_STREQ(frame->pageRequests[0].second.name, "日线");
        }
    }
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(nullptr, "x&工具条", &cancel), 0);
    EXPECT_FALSE(cancel) << "two pieces are no command";
}

TEST_F(PageCommandsTest, TheFileWordOpensAPathOfTheProgramFolder) {
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(nullptr, "x&file&Face\\a？b＆c.htm", &cancel), 1);
    RunUntilIdle();
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].second.pageId, 1);
    EXPECT_STREQ(frame->pageRequests[0].second.name, GetAppPath() + "Face\\a?b&c.htm");
}

} // namespace
