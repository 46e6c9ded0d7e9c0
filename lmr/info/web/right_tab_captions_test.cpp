#include "lmr/info/web/right_tab_captions.h"

#include "lmr/info/web/web_test_support.h"

#include "common/config/user_path.h"

#include <gtest/gtest.h>

namespace {

TEST(RightTabCaptionsTest, CommandsGiveTheirFullOrShortCaption) {
    const struct {
        UINT command;
        const char* full;
        const char* brief;
    } cases[] = {
        {40000, "报价", "报"}, {40001, "分笔明细", "笔"},   {40010, "分笔明细", "笔"}, {40005, "", ""},
        {40049, "ETF", "ETF"}, {40050, "标题", "标题"},     {40056, "解", "解"},       {40057, "", ""},
        {39999, "", ""},       {40028, "多空统计表", "多"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GetRightTabCaption(c.command, FALSE), c.full) << c.command;
        EXPECT_STREQ(GetRightTabCaption(c.command, TRUE), c.brief) << c.command;
    }
}

class RightTabFileTest : public web_testing::WebViewTest {};

TEST_F(RightTabFileTest, TheTabFileLiesInTheSettingsFolder) {
    EXPECT_EQ(RightTabFilePath(), GetUserPath(kUserPathSettings, 0) + "RightTabFile.cfg");
}

} // namespace
