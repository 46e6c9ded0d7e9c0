#include "lmr/account/template_text_files.h"

#include "common/config/config_test_support.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class TemplateTextFilesTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    static CString Path() { return GetAppPath() + "template.htm"; }
    static std::string Content() {
        return platform::testing::ReadTestFile(platform::NativePath(static_cast<LPCSTR>(Path())));
    }
};

TEST_F(TemplateTextFilesTest, TemplatesAreReadAsLinesWithoutComments) {
    struct Case {
        const char* content;
        int result;
        INT_PTR lines;
    };
    for (const Case& c : {Case{"a\r\n;comment\r\n；注释\r\n\r\nb\r\n", 1, 3}, Case{";x\r\n；y", 0, 0},
                          Case{"a\nb\n", 1, 1}}) {
        SCOPED_TRACE(c.content);
        platform::testing::WriteTestFile("template.htm", c.content);
        CStringArray lines;
        EXPECT_EQ(c.result, ReadTemplateLines(lines, Path(), "默认"));
        EXPECT_EQ(c.lines, lines.GetSize());
        EXPECT_EQ(c.content, Content()) << "a file that was read is left as it is";
    }
}

TEST_F(TemplateTextFilesTest, AMissingOrEmptyTemplateIsMadeFromItsDefault) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        std::filesystem::remove(platform::NativePath(static_cast<LPCSTR>(Path())));
        if (empty)
            platform::testing::WriteTestFile("template.htm", "");
        CStringArray lines;
        EXPECT_EQ(0, ReadTemplateLines(lines, Path(), "<b>\r\n默认"));
        EXPECT_EQ("<b>\r\n默认", Content());
        EXPECT_EQ(1, ReadTemplateLines(lines, Path(), "<b>\r\n默认"));
        EXPECT_EQ(2, lines.GetSize());
    }
    std::filesystem::remove(platform::NativePath(static_cast<LPCSTR>(Path())));
    CStringArray lines;
    EXPECT_EQ(0, ReadTemplateLines(lines, Path(), ""));
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(Path()))));
}

TEST_F(TemplateTextFilesTest, AReadOnlyFileIsRead) {
    platform::testing::WriteTestFile("template.htm", "abc");
    std::filesystem::permissions(platform::NativePath(static_cast<LPCSTR>(Path())),
                                 std::filesystem::perms::owner_read);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadFileBytes(bytes, Path()));
    EXPECT_EQ(3u, bytes.size());
    EXPECT_FALSE(ReadFileBytes(bytes, ""));
    EXPECT_FALSE(ReadFileBytes(bytes, GetAppPath() + "missing.txt"));
}

} // namespace
