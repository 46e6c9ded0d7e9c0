#include "common/config/config_test_support.h"
#include "common/config/info_favourites.h"
#include "common/config/info_index_records.h"
#include "common/config/info_index_test_support.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using platform::testing::InProgramFolder;
using platform::testing::WriteTestFile;

namespace {

std::vector<std::string> titlesIn(const CString& file) {
    int count = 0;
    std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, file));
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i)
        titles.emplace_back(records[i].info.szTitle, strnlen(records[i].info.szTitle, 64));
    return titles;
}

using Titles = std::vector<std::string>;

// The search shows each file it reads in its status window; this one asks the search to stop as
// soon as the second file is shown.
std::atomic<int>* g_searchStateToStop = nullptr;
int g_filesShown = 0;
LRESULT CALLBACK stopSearchOnStatus(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT && g_searchStateToStop && ++g_filesShown == 2)
        g_searchStateToStop->store(kInfoSearchStopped);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

class InfoFavouritesTest : public ProgramFolderTest {};

TEST_F(InfoFavouritesTest, AppendedOnceWithoutRegardToLetterCase) {
    const CString file = GetFavoritesPath("") + "fav.dat";
    EXPECT_EQ(GetUserPath(10, 0) + "Favorites\\", GetFavoritesPath(nullptr));
    const InfoIndex record = MakeInfoRecord(20260302, 8, "Annual Report");
    CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    EXPECT_EQ(1, AppendFavourite(&record, &code, "%s特色资讯路径", "财经", "", "InfoTree.ini", file));
    const InfoIndex same = MakeInfoRecord(20260302, 8, "ANNUAL report");
    EXPECT_EQ(1, FavouriteExists(&same, file));
    EXPECT_EQ(0, AppendFavourite(&same, nullptr, "", "", "", "", file));
    const InfoIndex other = MakeInfoRecord(20260302, 9, "Annual Report");
    EXPECT_EQ(0, FavouriteExists(&other, file));
    EXPECT_EQ(1, AppendFavourite(&other, nullptr, "", "", "", "", file));
    EXPECT_EQ(0, AppendFavourite(nullptr, nullptr, "", "", "", "", file));
    EXPECT_EQ(0, AppendFavourite(&record, nullptr, "", "", "", "", ""));

    int count = 0;
    std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, file));
    ASSERT_EQ(2, count);
    EXPECT_EQ(0, memcmp(&code, &records[0].code, 8));
    EXPECT_STREQ("%s特色资讯路径;财经; ;InfoTree.ini", records[0].szDescriptor);
    EXPECT_EQ(0, records[1].code.market);
    EXPECT_EQ(2 * 1617u, std::filesystem::file_size(platform::NativePath(file.str())));
}

TEST_F(InfoFavouritesTest, FilesOfTheWrongLengthGiveNothing) {
    WriteTestFile("InfoData\\odd.dat", std::string(1618, 'x'));
    WriteTestFile("InfoData\\empty.dat", "");
    int count = -1;
    EXPECT_EQ(nullptr, ReadFavouriteRecords(count, app + "InfoData\\odd.dat"));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(std::filesystem::exists(InProgramFolder("InfoData/odd.dat")));
    EXPECT_EQ(nullptr, ReadFavouriteRecords(count, app + "InfoData\\empty.dat"));
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("InfoData/empty.dat")));
    EXPECT_EQ(nullptr, ReadFavouriteRecords(count, app + "InfoData\\missing.dat"));
}

TEST_F(InfoFavouritesTest, SmallHelpers) {
    WriteTestFile("cut.dat", "content");
    EXPECT_EQ(1, RemoveFileSafe(app + "cut.dat", FALSE));
    EXPECT_EQ(0u, std::filesystem::file_size(InProgramFolder("cut.dat")));
    EXPECT_EQ(1, RemoveFileSafe(app + "cut.dat", TRUE));
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("cut.dat")));
    EXPECT_EQ(1, RemoveFileSafe(app + "cut.dat", TRUE));
    EXPECT_EQ(0, RemoveFileSafe("", TRUE));
    EXPECT_EQ(0, RemoveFileSafe(app + "NoFolder\\x.dat", FALSE));

    CMapStringToString set;
    set.SetAt("stale", "");
    const char text[] = "a\r\nb c\r\n\r\nd";
    EXPECT_NE(0, FillStringSet(text, sizeof(text) - 1, &set));
    CString value;
    EXPECT_EQ(4, set.GetCount());
    EXPECT_TRUE(set.Lookup("b c", value));
    EXPECT_TRUE(set.Lookup("", value));
    EXPECT_TRUE(set.Lookup("d", value));
    EXPECT_FALSE(set.Lookup("stale", value));
    EXPECT_EQ(0, FillStringSet(nullptr, 3, &set));
    EXPECT_EQ(0, FillStringSet("a", 0, &set));
    EXPECT_EQ(0, FillStringSet("a", 1, nullptr));

    for (const char* name : {"添加主菜单", "添加资料子菜单x", "_系统信息_1", "$$$$$$abc"})
        EXPECT_EQ(1, IsReservedMenuName(name)) << name;
    for (const char* name : {"添加", "$$$$$", "资讯", ""})
        EXPECT_EQ(0, IsReservedMenuName(name)) << name;
    EXPECT_EQ(0, IsReservedMenuName(nullptr));
    EXPECT_EQ(GetUserPath(10, 0) + "Search\\", GetSearchPath());
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("InfoData/Search")));
}

TEST_F(InfoFavouritesTest, FolderSearchAppendsEveryNewHitOnce) {
    WriteTestFile("Idx\\a.IDX",
                  MakeInfoBlock({MakeInfoRecord(1, 1, "年报公告"), MakeInfoRecord(2, 2, "其他")}, "uoinfo"));
    WriteTestFile("Idx\\sub\\b.idx",
                  MakeInfoBlock({MakeInfoRecord(3, 3, "年报摘要"), MakeInfoRecord(1, 1, "年报公告")}));
    WriteTestFile("Idx\\c.txt", MakeInfoBlock({MakeInfoRecord(4, 4, "年报不算")}));
    WriteTestFile("Idx\\broken.idx", "not records");
    WriteTestFile("Outside\\d.idx", MakeInfoBlock({MakeInfoRecord(5, 5, "年报外面")}));
    ASSERT_EQ(0, symlink(InProgramFolder("Outside").c_str(), InProgramFolder("Idx/link").c_str()));
    ASSERT_EQ(0, symlink(InProgramFolder("Idx").c_str(), InProgramFolder("Idx/sub/loop").c_str()));
    const CString result = GetSearchPath() + "result.dat";
    CStringArray words;
    words.Add("年报");
    std::atomic<int> state{0};
    std::thread worker([&] {
        SearchInfoFolder(app + "Idx", words, 0, 0, "财经", "k", "InfoTree.ini", result, ".idx", nullptr,
                         &state);
    });
    worker.join();
    EXPECT_EQ((Titles{"年报公告", "年报摘要"}), titlesIn(result));

    // A second search finds nothing new; a range search adds what it finds.
    SearchInfoFolder(app + "Idx/", words, 0, 0, "", "", "", result, ".idx", nullptr, &state);
    EXPECT_EQ(2u, titlesIn(result).size());
    SearchInfoFolder(app + "Idx", CStringArray(), 2, 2, "", "", "", result, ".IDX", nullptr, &state);
    EXPECT_EQ((Titles{"年报公告", "年报摘要", "其他"}), titlesIn(result));
}

TEST_F(InfoFavouritesTest, FolderSearchStopsWhenCancelled) {
    WriteTestFile("Idx\\a.idx", MakeInfoBlock({MakeInfoRecord(1, 1, "年报")}));
    const CString result = app + "result.dat";
    CStringArray words;
    words.Add("年报");
    for (int stop : {kInfoSearchStopped, kInfoSearchClosed}) {
        std::atomic<int> state{stop};
        SearchInfoFolder(app + "Idx", words, 0, 0, "", "", "", result, ".idx", nullptr, &state);
        EXPECT_FALSE(std::filesystem::exists(InProgramFolder("result.dat")));
    }

    // Stopped when the second file is reached: the first file's hits are in, the second's are not.
    WriteTestFile("Idx\\b.idx", MakeInfoBlock({MakeInfoRecord(2, 2, "年报二")}));
    HWND status = platform::testing::CreateHiddenLoggingWindow("SearchStatusStopper", stopSearchOnStatus);
    ASSERT_NE(nullptr, status);
    std::atomic<int> running{0};
    g_filesShown = 0;
    g_searchStateToStop = &running;
    SearchInfoFolder(app + "Idx", words, 0, 0, "", "", "", result, ".idx", status, &running);
    g_searchStateToStop = nullptr;
    DestroyWindow(status);
    EXPECT_EQ((Titles{"年报"}), titlesIn(result));
    RemoveFileSafe(result, TRUE);

    SearchInfoFolder(app + "Missing", words, 0, 0, "", "", "", result, ".idx", nullptr, nullptr);
    SearchInfoFolder(app + "Idx", CStringArray(), 0, 0, "", "", "", result, ".idx", nullptr, nullptr);
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("result.dat")));
}
