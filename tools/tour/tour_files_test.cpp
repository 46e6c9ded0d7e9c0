/*
 * Runs a FolderWatch over two real folders below the test root, first learning a log that changes
 * by itself, then checking what a mixed set of edits reports.
 */
#include "tools/tour/tour_files.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Replaces the whole file, creating its parent folders first.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FolderWatchTest, ChangesAreNamedByFolderWithTheirKindAndCachesAndThoseThatChangeOnTheirOwnAreLeftOut) {
    const fs::path root = platform::testing::TestRootFolder();
    const fs::path program = root / "watched-program";
    const fs::path registry = root / "watched-registry";
    Write(program / "Setting/Quillmere.ini", "[system]\r\n");
    Write(program / "Block/自选商品.blk", "600000");
    Write(program / "HqLog/today.log", "a");
    Write(registry / "HKEY_CURRENT_USER.reg", "x");
    Write(program / "data/day/600000.day", "1");
    FolderWatch watch({{"program", program.string(), {"data"}}, {"registry", registry.string()}});
    EXPECT_EQ(watch.CachesLeftOut(), std::vector<std::string>{"program/data"});

    // The log grows while nothing is asked of the program.
    FolderWatch::Snapshot quiet = watch.Take();
    // From one byte to two: the size alone tells the snapshots apart, however coarse the file
    // system's times are. The other rewrites here change the length too.
    Write(program / "HqLog/today.log", "ab");
    watch.LearnOwnChanges(quiet, watch.Take());
    EXPECT_EQ(watch.ChangingOnTheirOwn(), std::set<std::string>{"program/HqLog/today.log"});

    // Taken after the learning, so the log's next growth, from two bytes to three, is a real
    // difference that only own_ keeps out.
    const FolderWatch::Snapshot before = watch.Take();
    Write(program / "Setting/Quillmere.ini", "[system]\r\n风格=1\r\n");
    Write(program / "Setting/UserSeting/UserSeting.ini", "[弹窗]\r\n");
    fs::remove(program / "Block/自选商品.blk");
    Write(registry / "HKEY_CURRENT_USER.reg", "xy");
    Write(program / "HqLog/today.log", "abc");
    // The market's data the program caches is no stored state.
    Write(program / "data/day/600000.day", "12");
    // A new file in the cache would show as added if the folder were entered.
    Write(program / "data/day/600001.day", "1");
    // The order is part of the check: changed and added names sorted together without their marks,
    // the removed one last.
    EXPECT_EQ(watch.Changes(before, watch.Take()),
              (std::vector<std::string>{"program/Setting/Quillmere.ini",
                                        "+program/Setting/UserSeting/UserSeting.ini",
                                        "registry/HKEY_CURRENT_USER.reg", "-program/Block/自选商品.blk"}));
    EXPECT_TRUE(watch.Changes(before, before).empty());
}

} // namespace
