/*
 * Builds small archives with minizip's writer in a test program folder, unpacks them into its Out
 * folder and compares what is found there. The refusal tests put a harmless entry ahead of the bad
 * one, so an empty Out proves that names are checked before the first write. SetUp prepares the
 * folders for each test.
 */
#include "common/config/config_test_support.h"
#include "common/config/zov_zip_api.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;

namespace {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Writes an archive of the entries (a name ending in "/" is a folder) into the program folder.
void writeArchive(const std::string& relative, const ZipEntries& entries, unsigned long flags = 0) {
    // Creates the file anew, so a loop can reuse one archive name. A failed ASSERT leaves only
    // this helper, not the test that called it.
    zipFile zip = zipOpen64(InProgramFolder(relative).c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(nullptr, zip);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        // The last argument goes into the entry's general flags; with bit 11 set the name is
        // marked as UTF-8.
        ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip4(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                               Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                               DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags));
        if (!content.empty())
            zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Counts folders as well as files, at any depth, so 0 means that nothing at all was created. A
// folder that cannot be opened also gives 0, because the iterator then starts at its end.
size_t filesBelow(const std::string& relative) {
    size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(InProgramFolder(relative), error);
         it != std::filesystem::recursive_directory_iterator(); ++it)
        ++count;
    return count;
}

} // namespace

class ZovZipApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = UseTestProgramFolder();
        std::filesystem::create_directories(InProgramFolder("Out"));
    }
    CString app;
};

TEST_F(ZovZipApiTest, ArchiveWithNestedFoldersExtractsWhole) {
    // Takes more than one read: three chunks of 65536 bytes make 196608 and leave 3392 for a
    // fourth.
    const std::string big(200000, 'z');
    // The last name is raw GBK without the UTF-8 flag, so its bytes must come through unconverted
    // while its slash still becomes a folder step.
    writeArchive("pack.zip", {{"top.txt", "top"},
                              {"a/b/c.txt", "deep"},
                              {"a/empty/", ""},
                              {"\xCA\xFD\xBE\xDD/\xD0\xD0\xC7\xE9.dat", big}});
    CZovZipApi api;
    EXPECT_EQ(1, api.Bind());
    EXPECT_NE(0, api.UnZip(app + "pack.zip", app + "Out"));
    EXPECT_EQ("top", ReadTestFile(InProgramFolder("Out/top.txt")));
    EXPECT_EQ("deep", ReadTestFile(InProgramFolder("Out/a/b/c.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(InProgramFolder("Out/a/empty")));
    EXPECT_EQ(big, ReadTestFile(InProgramFolder("Out/") + platform::NativePath("数据\\行情.dat")));
}

TEST_F(ZovZipApiTest, UnicodeNamesBecomeTheMachineCodePage) {
    // The six escaped bytes are the UTF-8 form of the two characters in the path expected below.
    writeArchive("utf8.zip", {{"\xE8\xA1\x8C\xE6\x83\x85.txt", "utf8"}}, 1u << 11);
    CZovZipApi api;
    api.Bind();
    // This target already ends in a separator, so none is added.
    EXPECT_NE(0, api.UnZip(app + "utf8.zip", app + "Out\\"));
    EXPECT_EQ("utf8", ReadTestFile(InProgramFolder("Out/") + platform::NativePath("行情.txt")));
}

TEST_F(ZovZipApiTest, EntriesThatLeaveTheTargetFailTheArchiveAndWriteNothing) {
    // Covers both separators, a leading one, a drive, and ".." behind a folder: a/../../evil.txt
    // goes down one step and up two.
    const std::vector<std::string> escapes = {"../evil.txt", "/abs.txt",         "\\abs.txt",
                                              "C:/evil.txt", "a/../../evil.txt", "a\\..\\..\\evil.txt"};
    for (const std::string& name : escapes) {
        SCOPED_TRACE(name);
        writeArchive("bad.zip", {{"first.txt", "written first?"}, {name, "evil"}});
        CZovZipApi api;
        api.Bind();
        EXPECT_EQ(0, api.UnZip(app + "bad.zip", app + "Out"));
        EXPECT_EQ(0u, filesBelow("Out"));
        // From Out, "../evil.txt" would land here, one level up in the program folder.
        EXPECT_FALSE(std::filesystem::exists(InProgramFolder("evil.txt")));
    }
}

TEST_F(ZovZipApiTest, UnreadableArchivesFail) {
    // Only the first two letters look like a zip; there is no directory of entries to open.
    platform::testing::WriteTestFile("junk.zip", "PK not really");
    CZovZipApi api;
    api.Bind();
    EXPECT_EQ(0, api.UnZip(app + "junk.zip", app + "Out"));
    EXPECT_EQ(0, api.UnZip(app + "missing.zip", app + "Out"));
}

TEST_F(ZovZipApiTest, MissingLibraryLeavesEveryUnZipAtZero) {
    writeArchive("pack.zip", {{"top.txt", "top"}});
    // Given the default extraction but never bound, so that extraction is not called.
    CZovZipApi unbound;
    EXPECT_EQ(0, unbound.UnZip(app + "pack.zip", app + "Out"));
    CZovZipApi missing(nullptr);
    EXPECT_EQ(0, missing.Bind());
    EXPECT_EQ(0, missing.UnZip(app + "pack.zip", app + "Out"));
    EXPECT_EQ(0u, filesBelow("Out"));
}

TEST_F(ZovZipApiTest, ABoundedArchiveStopsAtTheByteThatWouldPassItsLimit) {
    writeArchive("two.zip", {{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}});
    // Of 1199 bytes a.txt takes 600 and leaves 599, too few for the 600 of b.txt. With 1200
    // exactly 600 are left, and using up the whole limit is allowed.
    EXPECT_EQ(0, ExtractZipArchiveBounded(app + "two.zip", app + "Out", 1199));
    EXPECT_EQ(1, ExtractZipArchiveBounded(app + "two.zip", app + "Out", 1200));
    EXPECT_EQ(std::string(600, 'b'), ReadTestFile(InProgramFolder("Out/b.txt")));
}

TEST_F(ZovZipApiTest, AReceivedArchiveHoldingALibraryOrAPageIsRefusedWhole) {
    // A library, a page, and a library with a version behind its suffix; two of them lie in
    // folders.
    for (const char* name : {"lib/plugin.so", "Face/1/menu.htm", "x.so.2"}) {
        SCOPED_TRACE(name);
        writeArchive("sent.zip", {{"first.txt", "written first?"}, {name, "planted"}});
        EXPECT_EQ(0, ExtractReceivedArchive(app + "sent.zip", app + "Out", ~0ull));
        EXPECT_EQ(0u, filesBelow("Out"));
        EXPECT_NE(0, ExtractZipArchiveBounded(app + "sent.zip", app + "Out", ~0ull))
            << "the program's own may";
        // The unpacking just above filled Out, so it is emptied before the next name expects a
        // count of 0.
        std::filesystem::remove_all(InProgramFolder("Out"));
        std::filesystem::create_directories(InProgramFolder("Out"));
    }
    // Folders skip the name test, so one called "so" does not refuse the archive.
    writeArchive("sent.zip", {{"blocks/a.blk", "600000"}, {"so/", ""}});
    EXPECT_NE(0, ExtractReceivedArchive(app + "sent.zip", app + "Out", ~0ull));
    EXPECT_EQ("600000", ReadTestFile(InProgramFolder("Out/blocks/a.blk")));
}
