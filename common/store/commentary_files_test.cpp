#include "common/store/commentary_files.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/info_favourites.h"
#include "common/config/user_path.h"
#include "common/store/data_manager_base.h"
#include "common/store/store_test_support.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr char kCommentarySettings[] = "[实时解盘-258]\r\n5=行情解盘;x\r\n7=  收评 ;y\r\n"
                                       "[实时解盘-263]\r\n5= 港股解盘 ;z\r\n9=..\\\\外面\r\n";

std::string CommentaryItemBytes(LONG day, LONG second, const std::string& title, WORD kind,
                                const std::string& text) {
    std::string item = ValueBytes(day) + ValueBytes(second) + title;
    item.resize(72, '\0');
    item += ValueBytes(kind) + ValueBytes(static_cast<WORD>(text.size())) + text;
    return text.empty() ? item + std::string(1, '\0') : item;
}

std::string CommentaryAnswer(WORD category, WORD count, const std::string& items) {
    std::string answer(16, '\0');
    const WORD type = 0x0A08;
    std::memcpy(answer.data(), &type, 2);
    return answer + ValueBytes(category) + ValueBytes(count) + items;
}

class CommentaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        folder = std::string(GetFavoritesPath("实时解盘"));
    }
    std::string ReadCommentaryFile(const std::string& relative) {
        return platform::testing::ReadTestFile(platform::NativePath(folder + relative));
    }
    std::vector<InfoFavouriteRecord> Favourites(const char* category) {
        int count = 0;
        std::unique_ptr<InfoFavouriteRecord[]> records(
            ReadFavouriteRecords(count, (folder + category + ".fav").c_str()));
        return std::vector<InfoFavouriteRecord>(records.get(), records.get() + count);
    }

    std::string folder;
};

TEST_F(CommentaryFilesTest, CategoriesByServerKindInTheirOrder) {
    CString name = "old";
    int kind = 0;
    EXPECT_EQ(CString(), CDataManagerBase::ReadServerSetting(name, 5, nullptr, &kind)) << "no settings file";
    EXPECT_EQ(-1, kind);
    platform::testing::WriteTestFile("Setting\\serversetting.ini", kCommentarySettings);
    CStringArray names;
    EXPECT_EQ(CString("港股解盘"), CDataManagerBase::ReadServerSetting(name, 5, &names, &kind));
    EXPECT_EQ(CString("港股解盘"), name);
    EXPECT_EQ(263, kind);
    ASSERT_EQ(4, names.GetSize());
    EXPECT_EQ(CString("港股解盘"), names[0]);
    EXPECT_EQ(CString("收评"), names[3]);
    EXPECT_EQ(CString("收评"), CDataManagerBase::ReadServerSetting(name, 7, nullptr, &kind));
    EXPECT_EQ(258, kind);
    EXPECT_EQ(CString(), CDataManagerBase::ReadServerSetting(name, 8, nullptr, &kind));
    EXPECT_EQ(-1, kind);
}

TEST_F(CommentaryFilesTest, ItemsOfOneDayListedOnceEach) {
    platform::testing::WriteTestFile("Setting\\serversetting.ini", kCommentarySettings);
    const std::string opening = CommentaryItemBytes(20240105, 1, "早盘", 0, "abc");
    const std::string untitled = CommentaryItemBytes(20240105, 12, "", 0, std::string(70, 'x'));
    const std::string reference = CommentaryItemBytes(20240105, 3, "链接", 1, std::string(90, 'h'));
    StoreAnswerBytes(CommentaryAnswer(5, 3, opening + untitled + reference));
    const std::string category = "港股解盘\\";
    EXPECT_EQ("abc", ReadCommentaryFile(category + "202401051.cnt"));
    EXPECT_EQ(std::string(70, 'x'), ReadCommentaryFile(category + "2024010512.cnt"));
    EXPECT_EQ("", ReadCommentaryFile(category + "202401053.cnt")) << "a reference has no text file";
    std::vector<InfoFavouriteRecord> listed = Favourites("港股解盘");
    ASSERT_EQ(3u, listed.size());
    EXPECT_EQ(20240105, listed[0].info.lGroupKey);
    EXPECT_EQ(std::string("早盘"), std::string(listed[0].info.szTitle));
    EXPECT_EQ(std::string("202401051.cnt"), std::string(listed[0].info.szPath));
    EXPECT_EQ(7, listed[0].info.cServerKindLow) << "the low byte of 263";
    EXPECT_EQ(std::string(64, 'x'), std::string(listed[1].info.szTitle, 64));
    EXPECT_EQ(std::string(80, 'h'), std::string(listed[2].info.szPath, 80));
    EXPECT_EQ(1, reinterpret_cast<const BYTE*>(&listed[2].info)[1226]);
    EXPECT_EQ(std::string("%sF10资讯路径;实时解盘;港股解盘; "), std::string(listed[0].szDescriptor));

    // The same item again adds nothing; the next day's first item empties the list.
    StoreAnswerBytes(CommentaryAnswer(5, 1, opening));
    EXPECT_EQ(3u, Favourites("港股解盘").size());
    StoreAnswerBytes(CommentaryAnswer(5, 1, CommentaryItemBytes(20240108, 1, "新", 0, "d")));
    listed = Favourites("港股解盘");
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(20240108, listed[0].info.lGroupKey);
}

TEST_F(CommentaryFilesTest, AnUntitledItemsTitleEndsOnAWholeCharacter) {
    platform::testing::WriteTestFile("Setting\\serversetting.ini", kCommentarySettings);
    // "a" then 40 two-byte characters: the 64th byte would be the first half of one.
    std::string text = "a";
    for (int i = 0; i < 40; ++i)
        text += "盘";
    StoreAnswerBytes(CommentaryAnswer(5, 1, CommentaryItemBytes(20240105, 4, "", 0, text)));
    const std::vector<InfoFavouriteRecord> listed = Favourites("港股解盘");
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(text.substr(0, 63), std::string(listed[0].info.szTitle, strnlen(listed[0].info.szTitle, 64)));
}

TEST_F(CommentaryFilesTest, ItemsOnlyWithinTheAnswerAndItsSafeCategory) {
    platform::testing::WriteTestFile("Setting\\serversetting.ini", kCommentarySettings);
    // An empty item takes one byte more; the third item's text runs past the answer.
    const std::string empty = CommentaryItemBytes(20240105, 1, "空", 0, "");
    const std::string after = CommentaryItemBytes(20240105, 2, "后", 0, "ok");
    std::string cut = CommentaryItemBytes(20240105, 3, "断", 0, "longer text");
    cut.resize(cut.size() - 4);
    StoreAnswerBytes(CommentaryAnswer(7, 40, empty + after + cut));
    EXPECT_EQ("ok", ReadCommentaryFile("收评\\202401052.cnt"));
    EXPECT_EQ(2u, Favourites("收评").size());

    StoreAnswerBytes(CommentaryAnswer(9, 1, after));
    EXPECT_FALSE(std::filesystem::exists(
        platform::NativePath(std::string(GetUserPath(kUserPathInfoData, 0)) + "外面")))
        << "a category leaving its folder";
    // An unknown category files under "none".
    StoreAnswerBytes(CommentaryAnswer(99, 1, after));
    EXPECT_EQ("ok", ReadCommentaryFile("none\\202401052.cnt"));
}

} // namespace
