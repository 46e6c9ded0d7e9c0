#include "lmr/views/frame_sub_title.h"

#include "lmr/views/page_frame_base.h"

#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FrameSubTitleTest, ThePageNameLeadsUnlessTheProfileSaysOtherwise) {
    CWinApp app{"测试"};
    CPageFrameBase frame;
    SetLastActiveChildFrame(&frame);
    struct Case {
        const char* pageName;
        int withoutName;
        const char* text;
        int keepGiven;
        const char* subTitle;
    } cases[] = {
        {"技术分析", 0, "平安银行", 0, "技术分析-平安银行"},
        {"", 0, "平安银行", 0, "平安银行"},
        {"技术分析", 1, "平安银行", 0, "平安银行"},
        {"技术分析", 0, "", 1, ""},
        // No page to name: an empty text stays empty.
        {"技术分析", 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        frame.GetPageDefinition().name = c.pageName;
        app.WriteProfileInt("system", "子标题不显示页面名称", c.withoutName);
        frame.SetSubTitle("旧的");
        UpdateFrameSubTitle(c.text, c.keepGiven);
        EXPECT_EQ(std::string(c.subTitle), frame.GetSubTitle().GetString())
            << c.pageName << " " << c.withoutName << " " << c.text << " " << c.keepGiven;
    }
    SetLastActiveChildFrame(nullptr);
}

} // namespace
