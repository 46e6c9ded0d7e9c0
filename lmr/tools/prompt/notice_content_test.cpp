/*
 * Pins down the rules for telling notice texts apart, reading an address with its size and title,
 * and recognising the notice's own page titles. The parsing cases need no setup, while the file
 * case writes into a test program folder and reads the bytes back.
 */
#include "lmr/tools/prompt/notice_content.h"

#include "lmr/tools/prompt/prompt_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prompt_testing::TextBytes;

TEST(NoticeContentTest, AddressesHtmlAndPlainTextAreToldApart) {
    // The rows cover leading blanks, upper case, "html" without brackets and line breaks; the last
    // one shows that hover mode overrides what the text looks like.
    const struct {
        const char* text;
        bool hover;
        NoticeKind kind;
    } cases[] = {
        {"  http://127.0.0.1/n.htm", false, NoticeKind::WebAddress},
        {"WWW.example.test", false, NoticeKind::WebAddress},
        {"<p>见 html 页</p>", false, NoticeKind::HtmlText},
        {"html without brackets", false, NoticeKind::PlainText},
        {"第一行\r\n第二行", false, NoticeKind::PlainText},
        {"第一行", true, NoticeKind::WebAddress},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyNotice(c.text, c.hover), c.kind) << c.text;
}

TEST(NoticeContentTest, AnAddressTakesItsSizeAndTitleOnlyFromThreeFieldsOn) {
    const NoticeAddress full = ParseNoticeAddress("http://127.0.0.1/n.htm;600;400;T");
    EXPECT_EQ(TextBytes(full.address), "http://127.0.0.1/n.htm");
    EXPECT_EQ(full.width, 600);
    EXPECT_EQ(full.height, 400);
    EXPECT_EQ(TextBytes(full.title), "T");
    // Two fields are too few, so the ";600" stays part of the address and the width keeps its
    // default of -1.
    const NoticeAddress shortOne = ParseNoticeAddress("http://127.0.0.1/n.htm;600");
    EXPECT_EQ(TextBytes(shortOne.address), "http://127.0.0.1/n.htm;600");
    EXPECT_EQ(shortOne.width, -1);
    EXPECT_EQ(ParseNoticeAddress("http://127.0.0.1/;x;y").width, 0) << "not a number reads 0";
}

TEST(NoticeContentTest, HtmlTextIsKeptInTheNoticeFileWhosePathIsNoCaption) {
    UseTestProgramFolder();
    ::CreateDirectory(GetUserPath(4, 0), nullptr);
    // The settings folder has to exist first, since WriteNoticeFile creates the file but not its
    // folder.
    const CString path = WriteNoticeFile("<html>通知</html>");
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Setting/Notice.cfg")),
              "<html>通知</html>");
    EXPECT_TRUE(IsOwnNoticeTitle(path));
    EXPECT_TRUE(IsOwnNoticeTitle("NOTICE.CFG"));
    EXPECT_FALSE(IsOwnNoticeTitle("公告"));
}

} // namespace
