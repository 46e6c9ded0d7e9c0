#include "lmr/info/publish/info_key_list.h"

#include "lmr/chart/framework/login_account.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class InfoKeyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        ClearLoginAccount();
    }
    void TearDown() override { ClearLoginAccount(); }
};

TEST_F(InfoKeyListTest, AKeyIsAppendedOnceAndTheLastLineNeedsNoLineBreak) {
    ASSERT_FALSE(GetInfoListFolder(7, "zhangsan").IsEmpty());
    platform::testing::WriteTestFile("Temp\\zhangsan\\7\\7.dat", "a\r\nb");
    InfoKeyMap keys;
    EXPECT_EQ(LoadKeyList(keys, 7, "zhangsan"), 2);
    EXPECT_EQ(AppendKeyToList("a", 7, "zhangsan"), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Temp/zhangsan/7/7.dat")),
              "a\r\nb");
    EXPECT_EQ(AppendKeyToList("c", 8, "zhangsan"), 1);
    EXPECT_EQ(AppendKeyToList("d", 8, "zhangsan"), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Temp/zhangsan/8/8.dat")),
              "c\r\nd\r\n");
    EXPECT_EQ(LoadKeyList(keys, 8, "zhangsan"), 2);
}

// Without a name the lists are those of the user logged in to the information service, and each user
// keeps his own.
TEST_F(InfoKeyListTest, EachUserKeepsHisOwnListsAndNoNameMeansTheLoggedInUser) {
    GetLoginAccount().userName = "lisi";
    EXPECT_EQ(AppendKeyToList("read", 5, CString()), 1);
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("Temp/lisi/5/5.dat")),
              "read\r\n");
    InfoKeyMap keys;
    EXPECT_EQ(LoadKeyList(keys, 5, "wangwu"), -1) << "another user has read nothing";
    GetLoginAccount().userName = "wangwu";
    EXPECT_EQ(LoadKeyList(keys, 5, CString()), -1);
    GetLoginAccount().userName = "lisi";
    EXPECT_EQ(LoadKeyList(keys, 5, CString()), 1);
    // A Chinese name whose second byte reads as a backslash on its own is still one folder's name.
    EXPECT_EQ(AppendKeyToList("read", 5, "刓刓"), 1);
    EXPECT_EQ(LoadKeyList(keys, 5, "刓刓"), 1);
}

TEST_F(InfoKeyListTest, NoIdNoUsableNameAndNoFileGiveMinusOne) {
    InfoKeyMap keys;
    keys.SetAt("x", 1);
    const struct {
        int id;
        CString name;
        int load;
        int append;
    } cases[] = {
        {0, "lisi", -1, -1},
        // Nobody logged in.
        {3, CString(), -1, -1},
        // A name from the server that would lead out of the user's folder.
        {3, "..", -1, -1},
        {3, "..\\..\\Setting", -1, -1},
        {3, "a/b", -1, -1},
        {9, "lisi", -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadKeyList(keys, c.id, c.name), c.load) << c.id << " " << c.name.GetString();
        EXPECT_EQ(keys.GetCount(), 0);
        EXPECT_EQ(AppendKeyToList("k", c.id, c.name), c.append) << c.id << " " << c.name.GetString();
    }
    EXPECT_EQ(AppendKeyToList("", 9, "lisi"), 0);
    EXPECT_TRUE(GetInfoListFolder(0, "lisi").IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(platform::testing::InProgramFolder("Temp/lisi/0")))
        << "an id of 0 makes no folder";
}

} // namespace
