// The installed and released file lists, written as files and read back.
#include "lmr/frame/update/update_file_lists.h"

#include "platform/base/profile.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

CString WriteList(const char* name, const std::string& content) {
    const std::string path = platform::testing::InProgramFolder(name);
    std::ofstream(path, std::ios::binary) << content;
    return path.c_str();
}

TEST(UpdateFileListsTest, KeysUpToTheFirstEmptyOneAndShortValuesSkipped) {
    const CString local = WriteList("LocalTable.ini", "[FileConfig]\r\nfile1=lmr.exe,803\r\nfile2=short\r\n"
                                                      "file3=Formix.dll,12\r\nfile5=after.dll,1\r\n");
    const CString server = WriteList("UpdateConfig.ini", "[FileConfig]\r\nfile1=lmr.exe,804,a\r\n"
                                                         "file2=Formix.dll,12\r\nfile3=Recv.dll,3,b\r\n");
    UpdateFileLists lists;
    lists.local.push_back({"kept.dll", 1});
    LoadUpdateFileLists(local, server, lists);
    ASSERT_EQ(3u, lists.local.size()) << "appended, not emptied first";
    EXPECT_GBK_EQ("lmr.exe", lists.local[1].name);
    EXPECT_EQ(803, lists.local[1].version);
    EXPECT_GBK_EQ("Formix.dll", lists.local[2].name);
    ASSERT_EQ(2u, lists.server.size()) << "a release record needs its three fields";
    EXPECT_GBK_EQ("Recv.dll", lists.server[1].name);
    EXPECT_GBK_EQ("b", lists.server[1].text);
}

TEST(UpdateFileListsTest, NamesThatLeaveTheProgramFolderAreNoRecords) {
    const CString server = WriteList("UpdateConfig.ini", "[FileConfig]\r\nfile1=../lmr.exe,1,a\r\n"
                                                         "file2=/etc/passwd,1,a\r\nfile3=x\\y.dll,1,a\r\n"
                                                         "file4=C:lmr.exe,1,a\r\nfile5=ok.dll,1,a\r\n");
    UpdateFileLists lists;
    LoadUpdateFileLists(WriteList("LocalTable.ini", ""), server, lists);
    ASSERT_EQ(1u, lists.server.size());
    EXPECT_GBK_EQ("ok.dll", lists.server[0].name);
    EXPECT_FALSE(NamesOnlyPlainFiles(server));
    EXPECT_TRUE(NamesOnlyPlainFiles(WriteList("Plain.ini", "[FileConfig]\r\nfile1=ok.dll,1,a\r\n")));
}

TEST(UpdateFileListsTest, AFileNeedsAnUpdateWhenMissingOrOfAnotherVersion) {
    UpdateFileLists lists;
    lists.local = {{"lmr.exe", 803}, {"LMR.EXE", 900}, {"Recv.dll", 3}};
    const struct {
        const char* name;
        int version;
        bool needsUpdate;
        int index;
    } cases[] = {
        {"Lmr.Exe", 803, false, 0}, // names without regard to case, the first match only
        {"lmr.exe", 900, true, 0},
        {"recv.dll", 3, false, 2},
        {"Formix.dll", 1, true, -1},
    };
    for (const auto& c : cases) {
        const LocalFileMatch match = FindLocalFileRecord(lists, {c.name, c.version, "", ""});
        EXPECT_EQ(c.needsUpdate, match.needsUpdate) << c.name;
        EXPECT_EQ(c.index, match.index) << c.name;
    }
    lists.server = {{"lmr.exe", 803, "", ""}, {"recv.dll", 3, "", ""}};
    EXPECT_FALSE(NeedsFileUpdate(lists));
    lists.server.push_back({"Formix.dll", 1, "", ""});
    EXPECT_TRUE(NeedsFileUpdate(lists));
    lists.local.clear();
    lists.server = {{"lmr.exe", 803, "", ""}};
    EXPECT_TRUE(NeedsFileUpdate(lists)) << "without \"file1\" every file is missing";
}

TEST(UpdateFileListsTest, AnEmptyFileConfigSectionHasNoEntries) {
    EXPECT_FALSE(HasFileConfigEntries(WriteList("Empty.ini", "[FileConfig]\r\n[Other]\r\na=1\r\n")));
    EXPECT_FALSE(HasFileConfigEntries(WriteList("Missing.ini", "[Other]\r\na=1\r\n")));
    EXPECT_TRUE(HasFileConfigEntries(WriteList("One.ini", "[FileConfig]\r\nfile1=a,1,b\r\n")));
}

} // namespace
