/*
 * Checks the version scan against files written with hand-made records, against built modules and
 * against the running test program. The fixture holds the list that a scan fills, and Found turns
 * it into name and version pairs that compare by value. The two tests that write files use
 * separate folders, so the files of one do not show up in the results of the other.
 */
#include "common/controls/module_version.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/base/file_functions.h"
#include "platform/testing/test_environment.h"

namespace {

using platform::testing::WriteTestFile;

std::string fullMarker() {
    return std::string(module_version::kMarkerHead) + '"' + module_version::kMarkerTail;
}

// Lays out a record as a module holds it, but without the 128-byte limit of MakeBlock, so
// over-long fields can be written too. The zeros are appended as single characters because a C
// string would end at them.
std::string recordBytes(const std::string& description, const std::string& version) {
    return fullMarker() + '\0' + description + '\0' + version + '\0' + std::string(20, '\0');
}

class ModuleVersionScanTest : public ::testing::Test {
protected:
    // ScanFileVersions leaves its entries to the caller, so they are deleted here, also after a
    // failed assertion.
    void TearDown() override {
        for (int i = 0; i < versions.GetSize(); ++i)
            delete versions[i];
    }
    // The Windows form of a folder of the test's program folder, with its trailing backslash.
    static std::string Folder(const std::string& relative) {
        const std::string native = WriteTestFile(relative + "/.keep", "");
        return platform::WindowsPathFromNative(native.substr(0, native.size() - 5)) + "\\";
    }
    std::vector<std::pair<std::string, std::string>> Found() {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < versions.GetSize(); ++i)
            out.emplace_back(static_cast<LPCSTR>(versions[i]->fileName), versions[i]->version);
        return out;
    }
    CArray<ZovFileVersion*, ZovFileVersion*> versions;
};

TEST(ModuleVersionRecordTest, TheMarkerIsFoundOnlyWholeInsideTheBuffer) {
    const char buffer[] = "xxabcab";
    EXPECT_EQ(FindStringInBuffer(buffer, 7, "abc", 3), buffer + 2);
    EXPECT_EQ(FindStringInBuffer(buffer, 7, "abd", 3), nullptr);
    EXPECT_EQ(FindStringInBuffer(buffer, 7, "abx", 3), nullptr);
    // "cab" occupies indexes 4 to 6, and a length of 6 ends the buffer at index 5.
    EXPECT_EQ(FindStringInBuffer(buffer, 6, "cab", 3), nullptr) << "the text past the end is not read";
    EXPECT_EQ(FindStringInBuffer(buffer, 2, "xxabc", 5), nullptr);
    const module_version::Block block = module_version::MakeBlock("公式管理动态库", "D014.00.03.10");
    // The marker takes bytes 0 to 50, its zero byte 51, and the description starts at 52.
    EXPECT_EQ(std::string(block.bytes, 51), fullMarker());
    EXPECT_EQ(block.bytes[51], '\0');
    EXPECT_STREQ(block.bytes + 52, "公式管理动态库");
}

TEST_F(ModuleVersionScanTest, EveryFileWithARecordIsListedWithItsOwnVersion) {
    const std::string folder = Folder("scan1");
    // 30 of the marker's 51 bytes fall into the first read and 21 into the second.
    const std::string filler(64 * 1024 - 30, 'z'); // the marker straddles the first piece's end
    WriteTestFile("scan1/a.so", "head" + recordBytes("通讯管理动态库", "D014.00.03.11"));
    WriteTestFile("scan1/b.so", recordBytes("", ""));
    // Both fields are too long for ModuleVersionRecord: 80 characters are cut to 63 and 19 to 15,
    // each leaving room for the zero.
    WriteTestFile("scan1/c.so", filler + recordBytes(std::string(80, 'd'), "V0123456789ABCDEFGH"));
    WriteTestFile("scan1/d.so", "no record here");
    WriteTestFile("scan1/e.so", "");
    WriteTestFile("scan1/f.so", fullMarker().substr(0, 40)); // cut short by the end of the file
    WriteTestFile("scan1/g.so", recordBytes("说明", ""));
    ::mkdir((platform::testing::TestProgramFolder() + "scan1/h.so").c_str(), 0755);
    ::mkfifo((platform::testing::TestProgramFolder() + "scan1/i.so").c_str(), 0644);
    // The directory h.so and the pipe i.so match the pattern as well; the scan must pass over both
    // without waiting on the pipe.
    ASSERT_EQ(ScanFileVersions((folder + "*.dll").c_str(), versions), 1);
    // b.so and g.so are listed with an empty version, as finding the marker is enough. The
    // comparison also fixes the order of the entries.
    EXPECT_EQ(Found(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"a.so", "D014.00.03.11"}, {"b.so", ""}, {"c.so", "V0123456789ABCD"}, {"g.so", ""}}))
        << "a record without a version reports none, not the previous file's";
    ModuleVersionRecord record{};
    EXPECT_EQ(ReadModuleVersionRecord((folder + "c.so").c_str(), record), 1);
    EXPECT_EQ(std::string(record.description), std::string(63, 'd'));
    EXPECT_EQ(ReadModuleVersionRecord((folder + "missing.so").c_str(), record), 0);
}

TEST_F(ModuleVersionScanTest, ProgramsAreTheExecutablesWithoutSuffixAndABarePatternFindsNothing) {
    const std::string folder = Folder("scan2");
    const std::string program = WriteTestFile("scan2/prog", recordBytes("客户端主程序", "E014.00.03.20"));
    ::chmod(program.c_str(), 0755);
    // Has a record but is not given the execute bit here, while tool.sh is executable but has a
    // dot in its name, so each fails a different condition of isProgram.
    WriteTestFile("scan2/notes", recordBytes("x", "y"));
    const std::string dotted = WriteTestFile("scan2/tool.sh", recordBytes("x", "y"));
    ::chmod(dotted.c_str(), 0755);
    ASSERT_EQ(ScanFileVersions((folder + "*.exe").c_str(), versions), 1);
    EXPECT_EQ(Found(), (std::vector<std::pair<std::string, std::string>>{{"prog", "E014.00.03.20"}}));
    EXPECT_EQ(ScanFileVersions((folder + "*.none").c_str(), versions), 0);
    EXPECT_EQ(ScanFileVersions("*.dll", versions), 0);
}

TEST_F(ModuleVersionScanTest, TheBuiltCommunicationLibraryCarriesItsRecord) {
    const std::string module = RECV_MODULE_PATH;
    const std::string folder = platform::WindowsPathFromNative(module.substr(0, module.rfind('/'))) + "\\";
    ASSERT_EQ(ScanFileVersions((folder + "*.dll").c_str(), versions), 1);
    // Other libraries may lie in the same folder, so the loop picks one name; the flag makes the
    // test fail when that library is not listed at all.
    bool found = false;
    for (const auto& [name, version] : Found())
        if (name == "Recv.so") {
            found = true;
            EXPECT_EQ(version, "D014.00.03.11");
        }
    EXPECT_TRUE(found);
}

TEST(ModuleVersionRecordTest, TheProgramAndTheFormulaLibraryCarryTheirRecords) {
    const struct {
        const char* file;
        const char* description;
        const char* version;
    } cases[] = {{LMR_VERSION_OBJECT, "客户端主程序", "E014.00.03.20"},
                 {FORMIX_VERSION_OBJECT, "公式管理动态库", "D014.00.03.10"}};
    for (const auto& c : cases) {
        ModuleVersionRecord record{};
        // ASSERT stops here when no record is found, so the texts below are not compared with an
        // empty record.
        ASSERT_EQ(ReadModuleVersionRecord(platform::WindowsPathFromNative(c.file).c_str(), record), 1)
            << c.file;
        EXPECT_STREQ(record.description, c.description);
        EXPECT_STREQ(record.version, c.version);
    }
}

// The test program links the program's record.
TEST(ModuleVersionRecordTest, TheProductVersionComesFromTheProgramsOwnRecord) {
    // The letter and the leading zeros drop out, leaving 14, 0, 3 and 20.
    EXPECT_EQ(GetProductVersionText(), "14.0.3.20");
}

} // namespace
