#include "lmr/info/publish/info_key_list.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

namespace {

class InfoKeyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = UseTestProgramFolder() + "Temp\\";
        ::CreateDirectory(folder, nullptr);
    }
    CString folder;
};

TEST_F(InfoKeyListTest, AKeyIsAppendedOnceAndTheLastLineNeedsNoLineBreak) {
    platform::testing::WriteTestFile("Temp\\7.dat", "a\r\nb");
    InfoKeyMap keys;
    EXPECT_EQ(LoadKeyList(keys, 7, folder), 2);
    EXPECT_EQ(AppendKeyToList("a", 7, folder), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Temp/7.dat")), "a\r\nb");
    EXPECT_EQ(AppendKeyToList("c", 8, folder), 1);
    EXPECT_EQ(AppendKeyToList("d", 8, folder), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Temp/8.dat")),
              "c\r\nd\r\n");
    EXPECT_EQ(LoadKeyList(keys, 8, folder), 2);
}

TEST_F(InfoKeyListTest, NoIdNoFolderAndNoFileGiveMinusOne) {
    InfoKeyMap keys;
    keys.SetAt("x", 1);
    const struct {
        int id;
        CString folder;
        int load;
        int append;
    } cases[] = {{0, folder, -1, -1}, {3, CString(), -1, -1}, {9, folder, -1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(LoadKeyList(keys, c.id, c.folder), c.load) << c.id;
        EXPECT_EQ(keys.GetCount(), 0);
        EXPECT_EQ(AppendKeyToList("k", c.id, c.folder), c.append) << c.id;
    }
    EXPECT_EQ(AppendKeyToList("", 9, folder), 0);
}

} // namespace
