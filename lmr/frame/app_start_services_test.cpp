// The start's small services in the test's own program folder and registry store.
#include "lmr/frame/app_start_services.h"
#include "lmr/frame/company_registry.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/base/threads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::testing::InProgramFolder;

// The user settings folder is made here, before a test writes FileOperation.ini into it.
class AppStartServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        fs::create_directories(InProgramFolder("Setting/UserSeting"));
    }
    static CString SettingsFile() { return GetUserPath(kUserPathSettings, 0) + "Quillmere.ini"; }
    static CString OperationsFile() { return GetUserPath(kUserPathUserSettings, 0) + "FileOperation.ini"; }
    // The default is empty, so a missing key and an empty value read alike; the cases use "" for
    // an answer never written.
    static CString Read(LPCTSTR section, LPCTSTR key, const CString& file) {
        CString value;
        ReadIniString(section, key, value, file, "");
        return value;
    }
};

TEST_F(AppStartServicesTest, TheLiveHandShakeAnswersOnlyWhatWasAskedForWithTheProcessId) {
    CString pid;
    pid.Format("%lu", static_cast<unsigned long>(GetCurrentProcessId()));
    struct Case {
        const char* click;
        const char* start;
        const char* processId;
        const char* processNew;
    };
    // The pointers taken from pid stay good because pid is not changed after this.
    const Case cases[] = {
        {"1", "0", pid, ""},
        {"0", "1", "", pid},
        {"1", "1", pid, pid},
        {"2", "yes", "", ""},
    };
    for (const Case& c : cases) {
        // A null key removes the whole section. Without it the answers of the case before would
        // remain, and the second case would find a ProcessId where it expects none.
        WritePrivateProfileString("Live", nullptr, nullptr, SettingsFile());
        WriteIniString("Live", "Click", c.click, SettingsFile());
        WriteIniString("Live", "Start", c.start, SettingsFile());
        StartEmbeddedBrowser();
        SCOPED_TRACE(std::string(c.click) + "/" + c.start);
        EXPECT_EQ(Read("Live", "ProcessId", SettingsFile()), c.processId);
        EXPECT_EQ(Read("Live", "ProcessNew", SettingsFile()), c.processNew);
        // A non-empty expected answer means the request was taken, so its key must read "0";
        // otherwise it keeps what was written. In the last case "2" and "yes" are no requests and
        // stay as they are.
        EXPECT_EQ(Read("Live", "Click", SettingsFile()), c.processId[0] != '\0' ? "0" : c.click);
        EXPECT_EQ(Read("Live", "Start", SettingsFile()), c.processNew[0] != '\0' ? "0" : c.start);
    }
}

TEST_F(AppStartServicesTest, ADrawLineDeletionAskedForWithOneDeletesTheLineFilesOnlyAndIsReset) {
    const fs::path lines = InProgramFolder("SaveDrawInfo");
    // The round with "1" deletes the files and the round with "2" must leave them, so they are
    // written anew each time; the folder survives both.
    for (const char* value : {"1", "2"}) {
        fs::create_directories(lines / "sub.dawline");
        // The mark counts anywhere in the name: "000001.dawline.bak" goes, while "notes.txt" has
        // no mark and stays.
        for (const char* name : {"600000.dawline", "000001.dawline.bak", "notes.txt"})
            std::ofstream(lines / name) << "lines";
        WriteIniString("Line", "delete", value, OperationsFile());
        ApplyDrawLineDeletion();
        const bool asked = value[0] == '1';
        SCOPED_TRACE(value);
        EXPECT_EQ(fs::exists(lines / "600000.dawline"), !asked);
        EXPECT_EQ(fs::exists(lines / "000001.dawline.bak"), !asked);
        EXPECT_TRUE(fs::exists(lines / "notes.txt"));
        EXPECT_TRUE(fs::is_directory(lines / "sub.dawline")) << "folders are no line files";
        // Only a deletion that was carried out resets the key; "2" is still there afterwards.
        EXPECT_EQ(Read("Line", "delete", OperationsFile()), CString(asked ? "0" : value));
    }
}

TEST_F(AppStartServicesTest, TheProgramsPathIsKeptUnderTheCompanyKey) {
    RegisterProgramPath();
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileName(nullptr, path, MAX_PATH), 0u);
    EXPECT_EQ(ReadCompanyValue("Vesmark", "UOMarvane", "FilePath", "FileFullPath", ""), path);
}

TEST(CompanyRegistry, ValuesAreWrittenReadDeletedAndTheirKeyRemoved) {
    EXPECT_EQ(ReadCompanyValue("Acme", "Tool", "Topic", "Name", "none"), "none");
    EXPECT_TRUE(WriteCompanyValue("Acme", "Tool", "Topic", "Name", "值"));
    EXPECT_EQ(ReadCompanyValue("Acme", "Tool", "Topic", "Name", "none"), "值");
    // A null value deletes the named entry, after which the default is read again.
    EXPECT_TRUE(WriteCompanyValue("Acme", "Tool", "Topic", "Name", nullptr));
    EXPECT_EQ(ReadCompanyValue("Acme", "Tool", "Topic", "Name", "none"), "none");
    // Puts a value into the sub-key first, so that the null name below has to remove a key that is
    // not empty.
    EXPECT_TRUE(WriteCompanyValue("Acme", "Tool", "Topic", "Other", "x"));
    EXPECT_TRUE(WriteCompanyValue("Acme", "Tool", "Topic", nullptr, nullptr));
    HKEY product = OpenCompanyKey("Acme", "Tool");
    ASSERT_NE(product, nullptr);
    HKEY topic = nullptr;
    EXPECT_NE(RegOpenKeyEx(product, "Topic", 0, KEY_READ, &topic), ERROR_SUCCESS) << "the sub-key went";
    RegCloseKey(product);
}

} // namespace
