#include "common/config/child_process_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/process_finder.h"
#include "common/config/program_utilities.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

class ProgramUtilitiesTest : public ProgramFolderTest {};

TEST_F(ProgramUtilitiesTest, ValidFileNamesAreCutAtTheFirstForbiddenCharacter) {
    const struct {
        const char* path;
        const char* valid;
    } cases[] = {
        {"C:\\data\\a?bc.txt", "C:\\data\\a.txt"},
        {"C:\\data\\report*2026.csv", "C:\\data\\report.csv"},
        {"D:\\x\\name.dat", "D:\\x\\name.dat"},
        {"\\x\\n\"q.ini", "\\x\\n.ini"},
        // Second bytes 0x5C and 0x7C belong to their characters.
        {"C:\\\xD5\x5C\\\xB0\x7C|x.txt", "C:\\\xD5\x5C\\\xB0\x7C.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CString path = c.path;
        EXPECT_EQ(1, MakeValidFileName(path));
        EXPECT_EQ(CString(c.valid), path);
    }
    CString longName = "C:\\" + CString(std::string(300, 'n')) + ".txt";
    MakeValidFileName(longName);
    EXPECT_EQ(3 + 255 + 4, longName.GetLength());
    // A two-byte character that would straddle the limit is left out whole.
    CString wide = "C:\\" + CString(std::string(300, '\xB0')) + ".txt";
    MakeValidFileName(wide);
    EXPECT_EQ(3 + 254 + 4, wide.GetLength());
}

TEST_F(ProgramUtilitiesTest, NumberedNamesColoursDatesAndSettings) {
    for (const char* name : {"1.txt", "2.txt", "10.dat", "abc.txt", "7x.txt"})
        WriteTestFile(std::string("Numbered\\") + name, "x");
    EXPECT_EQ(app + "Numbered\\11", NextNumberedName(app + "Numbered\\"));
    std::filesystem::create_directories(InProgramFolder("Empty"));
    EXPECT_EQ(app + "Empty\\1", NextNumberedName(app + "Empty\\"));

    EXPECT_EQ(255u, ParseColourText("255,0", 7));
    EXPECT_EQ(RGB(1, 2, 3), ParseColourText("1,2,3", 7));
    EXPECT_EQ(RGB(44, 0, 255), ParseColourText("300,,511", 7));
    EXPECT_EQ(7u, ParseColourText("", 7));
    EXPECT_EQ(7u, ParseColourText(nullptr, 7));

    WriteTestFile("dated.txt", "x");
    struct timespec times[2] = {{0, UTIME_OMIT}, {1772415000, 0}}; // 2026-03-02 09:30 in Shanghai
    ASSERT_EQ(0, utimensat(AT_FDCWD, InProgramFolder("dated.txt").c_str(), times, 0));
    EXPECT_EQ(20260302, GetFileDate(app + "dated.txt"));
    EXPECT_EQ(0, GetFileDate(app + "missing.txt"));
    EXPECT_EQ(GetUserPath(4, 0) + "AdvanceFile.cfg", GetAdvanceFileCfgPath());
}

TEST_F(ProgramUtilitiesTest, TrimMenuItemsDeletesFromTheEnd) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT id = 1; id <= 5; ++id)
        menu.AppendMenu(MF_STRING, id, "item");
    EXPECT_EQ(3, TrimMenuItems(&menu, 2));
    EXPECT_EQ(2u, menu.GetMenuItemCount());
    EXPECT_EQ(0, TrimMenuItems(&menu, 5));
    EXPECT_EQ(0, TrimMenuItems(nullptr, 0));
}

TEST_F(ProgramUtilitiesTest, ProcessesAreFoundByPathWordAndFileName) {
    Child child("Glossmark");
    ASSERT_NE(0u, child.pid());
    CStringArray words, paths;
    CDWordArray ids;
    words.Add("nothing-like-this");
    words.Add("Glossmark");
    EXPECT_GE(ListProcessesMatching(words, &paths, &ids), 1);
    bool found = false;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        found = found || (ids[i] == child.pid() && paths[i] == child.windowsPath());
    EXPECT_TRUE(found);
    EXPECT_EQ(0, ListProcessesMatching(words, nullptr, &ids));

    CProcessFinder finder;
    EXPECT_EQ(child.pid(), finder.FindProcessByFile("glossmark.exe", 0));
    EXPECT_EQ(0u, finder.FindProcessByFile("NoSuchProgram.exe", 0));
    // The child shows no window this process can reach.
    EXPECT_EQ(nullptr, finder.FindProcessMainWindow(child.pid(), 0, nullptr));
}

TEST_F(ProgramUtilitiesTest, MainWindowOfThisProcess) {
    HWND window = CreateWindowEx(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    CProcessFinder finder;
    EXPECT_EQ(window, finder.FindProcessMainWindow(static_cast<DWORD>(getpid()), 0, nullptr));
    DestroyWindow(window);
}

TEST_F(ProgramUtilitiesTest, GlossmarkMissingIsReported) {
    platform::testing::ModalAnswers answers;
    OpenInGlossmark("C:\\a.txt", nullptr);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("Glossmark.exe 程序不存在，请和软件供应商联系获取。"), answers.Requests()[0].text);
}

TEST_F(ProgramUtilitiesTest, GlossmarkIsStartedWithTheFileAsOneArgument) {
    const std::string received = InProgramFolder("received.txt");
    WriteTestFile("Glossmark", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + received +
                                   ".part'\nmv '" + received + ".part' '" + received + "'\n");
    chmod(InProgramFolder("Glossmark").c_str(), 0755);
    OpenInGlossmark("D:\\my files\\a b.txt\" /evil", reinterpret_cast<HWND>(1234));
    platform::testing::PollUntil([&] { return std::filesystem::exists(received); });
    EXPECT_EQ("/file:D:\\my files\\a b.txt\" /evil\n/HWND:1234\n", ReadTestFile(received));
}

TEST(QuoteArgumentTest, WindowsQuotingRules) {
    EXPECT_EQ(CString("\"a b\""), QuoteArgument("a b"));
    EXPECT_EQ(CString("\"C:\\dir\\\\\""), QuoteArgument("C:\\dir\\"));
    EXPECT_EQ(CString("\"say \\\"hi\\\"\""), QuoteArgument("say \"hi\""));
    EXPECT_EQ(CString("\"a\\\\\\\"b\""), QuoteArgument("a\\\"b"));
}
