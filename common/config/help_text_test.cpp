#include "common/config/help_text.h"

#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

// The second byte of 乕 is '[' and that of 乚 is ']'.
const char kHelpFile[] = "[100]\r\n第一条说明\r\n[200]\r\n\r\nsecond line one\r\nline two\r\n[300]\r\n[400]"
                         "[500]乕乚说明";

TEST(ReadHelpTextTest, TextOfTheKeysEntry) {
    std::string file = WriteTestFile("Setting\\HelpID.cfg", kHelpFile);
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"[100]", "第一条说明\r\n"}, {"[200]", "second line one\r\nline two\r\n"},
        {"[300]", "这是什么?"},                             // an entry without text
        {"[400]", "这是什么?"},      {"[500]", "乕乚说明"}, // the last entry, at the very end of the file
        {"", "这是什么?"},
    };
    for (const Case& c : cases)
        EXPECT_GBK_EQ(c.text, ReadHelpText(file.c_str(), c.key)) << c.key;
    EXPECT_EQ(std::string(kHelpFile), ReadTestFile(file)) << "keys that are present add nothing";
}

TEST(ReadHelpTextTest, MissingKeyIsAppendedOnALineOfItsOwn) {
    std::string file = WriteTestFile("Setting\\HelpID.cfg", kHelpFile);
    EXPECT_GBK_EQ("这是什么?", ReadHelpText(file.c_str(), "[999]"));
    EXPECT_EQ(std::string(kHelpFile) + "\r\n[999]\r\n", ReadTestFile(file));
    EXPECT_GBK_EQ("这是什么?", ReadHelpText(file.c_str(), "[999]"));
    EXPECT_EQ(std::string(kHelpFile) + "\r\n[999]\r\n", ReadTestFile(file)) << "appended once";
}

TEST(ReadHelpTextTest, MissingFileIsNotCreated) {
    std::string file = InProgramFolder("HelpID.cfg");
    EXPECT_GBK_EQ("这是什么?", ReadHelpText(file.c_str(), "[100]"));
    EXPECT_GBK_EQ("这是什么?", ReadHelpText(nullptr, "[100]"));
    EXPECT_TRUE(ReadTestFile(file).empty());
}

TEST(ReadHelpTextTest, EmptyFileCollectsTheKey) {
    std::string file = WriteTestFile("HelpID.cfg", "");
    EXPECT_GBK_EQ("这是什么?", ReadHelpText(file.c_str(), "[7]"));
    EXPECT_EQ("\r\n[7]\r\n", ReadTestFile(file));
}

} // namespace
