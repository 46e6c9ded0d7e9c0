#include "lmr/info/web/html_dialog_answer.h"

#include "common/config/config_test_support.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::ReadTestFile;
using platform::testing::WriteTestFile;

struct Entry {
    std::string name;
    std::string data;
};

// An answer packet: the type in the first word, the count at 16, the entries from 20, each its name
// in 260 bytes, its length, its data and a zero.
std::vector<BYTE> Answer(WORD type, const std::vector<Entry>& entries, int count = -1) {
    std::vector<BYTE> packet(kAnswerEntriesOffset, 0);
    std::memcpy(packet.data(), &type, sizeof type);
    const int stated = count >= 0 ? count : static_cast<int>(entries.size());
    std::memcpy(packet.data() + kAnswerCountOffset, &stated, sizeof stated);
    for (const Entry& entry : entries) {
        std::vector<BYTE> head(kAnswerDataOffset, 0);
        std::memcpy(head.data(), entry.name.data(), std::min<size_t>(entry.name.size(), kAnswerNameSize));
        const int length = static_cast<int>(entry.data.size());
        std::memcpy(head.data() + kAnswerLengthOffset, &length, sizeof length);
        packet.insert(packet.end(), head.begin(), head.end());
        packet.insert(packet.end(), entry.data.begin(), entry.data.end());
        packet.push_back(0);
    }
    return packet;
}

// A file of the program folder named the Windows way.
std::string Read(const char* relative) {
    return ReadTestFile(platform::NativePath(std::string(GetAppPath()) + relative));
}

std::vector<std::string> Names(const HtmlDialogAnswer& answer) {
    std::vector<std::string> names;
    for (const HtmlDialogAnswerEntry& entry : answer.entries)
        names.push_back(std::string(entry.name) + "=" +
                        std::string(reinterpret_cast<const char*>(entry.data), entry.length));
    return names;
}

class HtmlDialogAnswerTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
};

TEST_F(HtmlDialogAnswerTest, EntriesAreWalkedInsideThePacketAsFarAsItsCountSays) {
    const std::string longName(300, 'n');
    struct Case {
        const char* what;
        std::vector<BYTE> packet;
        std::vector<std::string> expected;
    };
    std::vector<BYTE> shortened = Answer(9, {{"a", "xy"}, {"b", "zzzz"}});
    shortened.resize(shortened.size() - 3);
    std::vector<BYTE> negative = Answer(9, {{"a", "1"}, {"b", "2"}});
    const int minusOne = -1;
    std::memcpy(negative.data() + kAnswerEntriesOffset + kAnswerDataOffset + 1 + 1 + kAnswerLengthOffset,
                &minusOne, sizeof minusOne);
    const Case cases[] = {
        {"two entries, the second after the first's data and its zero",
         Answer(0x39, {{"a", "xy"}, {"b", ""}}),
         {"a=xy", "b="}},
        {"the count stops the walk", Answer(9, {{"a", "1"}, {"b", "2"}}, 1), {"a=1"}},
        {"a count past the data stops at the end", Answer(9, {{"a", "1"}}, 1000), {"a=1"}},
        {"an entry whose data runs past the end is left out", shortened, {"a=xy"}},
        {"a negative length ends the walk", negative, {"a=1"}},
        {"a name is cut at its 260 bytes", Answer(9, {{longName, "d"}}), {std::string(260, 'n') + "=d"}},
        {"no entries", Answer(8, {}), {}},
    };
    for (const Case& c : cases) {
        HtmlDialogAnswer answer;
        ASSERT_TRUE(ReadHtmlDialogAnswer(c.packet.data(), static_cast<int>(c.packet.size()), &answer))
            << c.what;
        EXPECT_EQ(Names(answer), c.expected) << c.what;
    }
    HtmlDialogAnswer answer;
    const std::vector<BYTE> first = Answer(0x39, {});
    ASSERT_TRUE(ReadHtmlDialogAnswer(first.data(), static_cast<int>(first.size()), &answer));
    EXPECT_EQ(answer.type, 9) << "the type is the low four bits";
    EXPECT_FALSE(ReadHtmlDialogAnswer(first.data(), kAnswerEntriesOffset - 1, &answer));
}

TEST_F(HtmlDialogAnswerTest, ProgramFilesAreWrittenOnlyWhereAPageCannotTakeOverTheProgram) {
    WriteTestFile("Setting\\old.txt", "old");
    WriteTestFile("Rorovozi", "binary");
    ASSERT_EQ(0, ::chmod(InProgramFolder("Rorovozi").c_str(), 0755));
    WriteTestFile("Face\\1\\page.htm", "trusted");
    std::filesystem::create_directories(InProgramFolder("Data"));
    const std::string outside = InProgramFolder("../outside-html-answer.txt");
    std::filesystem::create_symlink(std::filesystem::path(outside).parent_path(),
                                    InProgramFolder("Data/link"));
    const std::vector<BYTE> packet = Answer(9, {{"Setting\\old.txt", "new"},
                                                {"Setting\\fresh.txt", "fresh"},
                                                {"..\\outside-html-answer.txt", "escaped"},
                                                {"Data\\link\\outside-html-answer.txt", "through a link"},
                                                {"Setting\\..\\..\\outside-html-answer.txt", "dots"},
                                                {"Rorovozi", "replaced"},
                                                {"Formix.so", "library"},
                                                {"lmr.exe", "program"},
                                                {"Face\\1\\page.htm", "taken over"},
                                                {"selfmenu\\webmenu.htm", "taken over"},
                                                {"res\\10045.htm", "taken over"},
                                                {"Setting", "a folder"}});
    HtmlDialogAnswer answer;
    ASSERT_TRUE(ReadHtmlDialogAnswer(packet.data(), static_cast<int>(packet.size()), &answer));
    EXPECT_EQ(WriteProgramFiles(answer), 2);
    EXPECT_EQ(Read("Setting\\old.txt"), "new");
    EXPECT_EQ(Read("Setting\\fresh.txt"), "fresh");
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(Read("Rorovozi"), "binary");
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("Formix.so")));
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("lmr.exe")));
    EXPECT_EQ(Read("Face\\1\\page.htm"), "trusted");
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("SelfMenu/webmenu.htm")));
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("res/10045.htm")));
    // Nothing of the temporary files stays behind.
    int files = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(InProgramFolder("Setting")))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(HtmlDialogAnswerTest, ShownFilesGoToTheTemporaryFolderUnderNewSafeNames) {
    WriteTestFile("SelfTemp\\page.htm", "earlier");
    const std::vector<BYTE> packet =
        Answer(8, {{"page.htm", "one"}, {"..\\x.htm", "two"}, {"page.htm", "three"}});
    HtmlDialogAnswer answer;
    ASSERT_TRUE(ReadHtmlDialogAnswer(packet.data(), static_cast<int>(packet.size()), &answer));
    const CString first = WriteShownFiles(answer);
    EXPECT_EQ(std::string(first), std::string(GetAppPath()) + "SelfTemp\\page1.htm");
    EXPECT_EQ(Read("SelfTemp\\page.htm"), "earlier");
    EXPECT_EQ(Read("SelfTemp\\page1.htm"), "one");
    EXPECT_EQ(Read("SelfTemp\\临时.tmp"), "two");
    EXPECT_EQ(Read("SelfTemp\\page2.htm"), "three");
}

} // namespace
