/*
 * Runs a profile over an INI file in the test's program folder and checks both the values read
 * back and the text of the file. The profile is given a relative name with a backslash while
 * file() builds the path with a slash, so the tests also cover how the name is resolved.
 */
#include "platform/base/app_profile.h"

#include "platform/base/profile.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

namespace {

class AppProfileTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(InProgramFolder("Setting")); }
    CWinAppProfile profile{"Setting\\Quillmere.ini"};
    std::string file() const { return InProgramFolder("Setting/Quillmere.ini"); }
};

TEST_F(AppProfileTest, StringsAndIntegersGoToTheNamedFileInTheProgramFolder) {
    EXPECT_GBK_EQ("默认", profile.GetProfileString("Main", "Title", "默认"));
    EXPECT_EQ(std::string(profile.GetProfileString("Main", "Title")), "");
    EXPECT_EQ(profile.GetProfileInt("Main", "Count", 7), 7u);

    ASSERT_TRUE(profile.WriteProfileString("Main", "Title", "行情"));
    ASSERT_TRUE(profile.WriteProfileInt("Main", "Count", -12));
    // Section and entry names are found whatever their case.
    EXPECT_GBK_EQ("行情", profile.GetProfileString("main", "title", "默认"));
    // The value comes back as an unsigned number; the cast restores the sign.
    EXPECT_EQ(static_cast<int>(profile.GetProfileInt("MAIN", "COUNT", 7)), -12);
    EXPECT_EQ(ReadTestFile(file()), "[Main]\r\nTitle=行情\r\nCount=-12\r\n");

    ASSERT_TRUE(profile.WriteProfileString("Main", "Title", nullptr));
    // The default tells a deleted entry from one that is merely empty.
    EXPECT_EQ(std::string(profile.GetProfileString("Main", "Title", "gone")), "gone");
    ASSERT_TRUE(profile.WriteProfileString("Main", nullptr, nullptr));
    EXPECT_EQ(profile.GetProfileInt("Main", "Count", 7), 7u);
}

TEST_F(AppProfileTest, LongStringsAreReadWhole) {
    // With its ending the value has 9003 characters, so the reader's buffer has to grow twice,
    // from 4096 to 8192 to 16384.
    std::string value(9000, 'v');
    value += "end";
    ASSERT_TRUE(profile.WriteProfileString("S", "Long", value.c_str()));
    EXPECT_EQ(std::string(profile.GetProfileString("S", "Long")), value);
}

TEST_F(AppProfileTest, BinaryIsStoredAsLetterPairsLowNibbleFirst) {
    BYTE data[] = {0x00, 0x1F, 0xA5, 0xFF};
    ASSERT_TRUE(profile.WriteProfileBinary("Bin", "Data", data, sizeof(data)));
    // 0x1F becomes 'A' + 15 and 'A' + 1, "PB"; 0xA5 becomes 'A' + 5 and 'A' + 10, "FK".
    EXPECT_EQ(ReadTestFile(file()), "[Bin]\r\nData=AAPBFKPP\r\n");

    BYTE* back = nullptr;
    UINT size = 0;
    ASSERT_TRUE(profile.GetProfileBinary("Bin", "Data", &back, &size));
    // Takes the block before the next assertion can leave the test.
    std::unique_ptr<BYTE[]> owned(back);
    ASSERT_EQ(size, sizeof(data));
    EXPECT_EQ(0, memcmp(back, data, sizeof(data)));
}

TEST_F(AppProfileTest, BinaryThatIsAbsentOrDamagedIsRefused) {
    ASSERT_TRUE(profile.WriteProfileString("Bin", "Empty", ""));
    ASSERT_TRUE(profile.WriteProfileString("Bin", "Foreign", "AAZZ"));
    ASSERT_TRUE(profile.WriteProfileString("Bin", "Lower", "aa"));
    for (const char* entry : {"Absent", "Empty", "Foreign", "Lower"}) {
        // Both outputs start with values other than null and zero, so the checks show that a
        // refusal clears them. "Foreign" holds letters beyond 'P', "Lower" letters in the wrong
        // case.
        BYTE* data = reinterpret_cast<BYTE*>(&data);
        UINT size = 99;
        EXPECT_FALSE(profile.GetProfileBinary("Bin", entry, &data, &size)) << entry;
        EXPECT_EQ(data, nullptr) << entry;
        EXPECT_EQ(size, 0u) << entry;
    }
}

} // namespace
