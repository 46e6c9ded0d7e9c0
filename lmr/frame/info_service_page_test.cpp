// The left information page built from the user's service list: the page from its templates, the
// tree entries, the tables by name, and a list that has not changed leaving all as it was.
#include "lmr/frame/info_service_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace platform::testing;

namespace {

// The service list as the account service sends it: groups have a one-letter site, services the
// group's letter and more.
struct Row {
    // Every field is text, as the reply carries it; the colour is a decimal Windows colour value,
    // so "255" is pure red.
    const char* number;
    const char* name;
    const char* colour;
    const char* site;
};

// Turns the rows into the reply's columns: the values at one index of the five service columns
// make one service or group. The checksum column holds a single value however many rows there are.
AccountFieldMap Reply(const std::vector<Row>& rows, const char* checksum = "77") {
    AccountFieldMap reply;
    // Naming a column creates it, so a reply without rows still has all five service columns.
    for (const char* column : {"l_service_no", "vc_service_name", "l_color", "l_title", "vc_service_site"})
        reply[column];
    reply["l_crc_zx"].push_back(checksum);
    // Each row adds one value to each of the five columns, which keeps their indexes in step.
    for (const Row& row : rows) {
        reply["l_service_no"].push_back(row.number);
        reply["vc_service_name"].push_back(row.name);
        reply["l_color"].push_back(row.colour);
        reply["l_title"].push_back("1");
        reply["vc_service_site"].push_back(row.site);
    }
    return reply;
}

class InfoServicePageTest : public ::testing::Test {
protected:
    // Writes four small templates in which nearly all the text is markers, so a page shows
    // directly which value went where. They go to "Setting" of the test folder, which has to be
    // the folder the page builder is given.
    void SetUp() override {
        // File names are appended to this path as it is, so it has to end with a separator.
        folder = GetUserPath(kUserPathSettings, 0);
        WriteTestFile("Setting\\Main.txt", "<body>@@@Body@@@</body>");
        WriteTestFile("Setting\\Body.txt", "[@@@Key@@@:@@@Item@@@|@@@SubItem@@@]");
        WriteTestFile("Setting\\Item.txt", "<@@@Item@@@>");
        WriteTestFile("Setting\\SubItem.txt",
                      "(@@@SubItem@@@ @@@SubItemID@@@ @@@FontColor@@@ @@@ShowType@@@ @@@Reservation@@@ "
                      "@@@LinkURL@@@ @@@ShowTitle@@@ @@@Key@@@)");
    }
    // The service and group tables are process-wide and a reply only adds to them; without a reset
    // between tests, the checks for an empty table would depend on the order of the tests.
    void TearDown() override { platform::BringStatesToRest(); }

    InfoPageOutcome Build(const AccountFieldMap& reply, const char* grade = "2") {
        return BuildInfoPageFiles(reply, grade, folder, profile());
    }
    std::string Page(const char* grade = "2") const {
        return ReadTestFile(platform::NativePath(std::string(folder + InfoPageFileName(grade))));
    }
    // The default is empty, so an empty result stands for a name that has no entry in the tree
    // file.
    CString TreeEntry(const char* name) const {
        return ReadIniStringDefault(kInfoServiceSection, name, "", folder + "InfoTree.ini");
    }
    CString profile() const { return folder + "Quillmere.ini"; }

    CString folder;
};

TEST(InfoServiceTextTest, BytesAndColoursAreWrittenAsThePageNeedsThem) {
    EXPECT_STREQ(HexEncodeText("AB&1"), "41422631");
    EXPECT_STREQ(HexEncodeText(""), "");
    EXPECT_STREQ(HexEncodeText("资"), "D7CA") << "each GBK byte alone";
    // The low byte is red: 0x123456 holds red 56, green 34 and blue 12, giving "#563412". The last
    // case shows that the top byte, 7F, is dropped.
    const struct {
        long colour;
        const char* html;
    } colours[] = {{255, "#FF0000"}, {0, "#000000"}, {0x123456, "#563412"}, {0x7F00FF00, "#00FF00"}};
    for (const auto& each : colours)
        EXPECT_STREQ(HtmlColourOf(each.colour), each.html) << each.colour;
}

// B takes KeyId0 although A's group row comes first, because the first service in the list, 21,
// belongs to B. A follows with KeyId1 and gathers 12 and 13. C has no service and uses up no key,
// and D1 finds no group row D.
TEST_F(InfoServicePageTest, GroupsFollowTheirFirstServiceAndOnlyGroupsWithServicesTakeAKey) {
    const AccountFieldMap reply = Reply({{"1", "财经", "0", "A"},
                                         {"2", "期货", "0", "B"},
                                         {"3", "空组", "0", "C"},
                                         {"21", "期货快讯", "0", "B1"},
                                         {"12", "要闻", "255", "A1"},
                                         {"13", "评论", "0", "A2"},
                                         {"99", "无组", "0", "D1"}});
    ASSERT_EQ(Build(reply), InfoPageOutcome::Built);
    // Each service's text ends with a line break inside its group's brackets, and each group's
    // block ends with another. Colour 255 comes out as "#FF0000" and 0 as "#000000".
    EXPECT_EQ(Page(), "<body>[KeyId0:<期货>|(期货快讯 21 #000000 1 0 about:blank 1 KeyId0)\r\n]\r\n"
                      "[KeyId1:<财经>|(要闻 12 #FF0000 1 0 about:blank 1 KeyId1)\r\n"
                      "(评论 13 #000000 1 0 about:blank 1 KeyId1)\r\n]\r\n</body>");
    // Without the C++ escapes the stored value is 12\12;12\%s, the "%s" being literal text in the
    // file.
    EXPECT_STREQ(TreeEntry("要闻"), "12\\12;12\\%s");
    EXPECT_STREQ(TreeEntry("无组"), "") << "a service of no known group is left out";
    // The stamp's key is the page's file name, so each grade keeps a checksum of its own.
    EXPECT_STREQ(ReadIniStringDefault(kInfoPageStampSection, "2leftinfo.htm", "", profile()), "77");
    // This has to be asserted before the lookups below, since operator[] would itself add a
    // missing service to the table.
    ASSERT_TRUE(InfoServiceTable().contains("要闻"));
    EXPECT_EQ(InfoServiceTable()["要闻"].serviceNo, 12);
    EXPECT_STREQ(InfoServiceTable()["要闻"].link, "about:blank");
    EXPECT_FALSE(InfoServiceTable().contains("无组"));
    EXPECT_TRUE(InfoGroupTable().contains("空组")) << "a group row names its group even without services";
}

// The second reply carries a service the first did not have, so its name would show up in the tree
// if the rows were used despite the checksum "-1".
TEST_F(InfoServicePageTest, AnUnchangedListLeavesPageTreeAndTablesAsTheyWere) {
    ASSERT_EQ(Build(Reply({{"1", "财经", "0", "A"}, {"12", "要闻", "0", "A1"}})), InfoPageOutcome::Built);
    const std::string page = Page();
    // Emptied on purpose: a table still empty after the second call proves that the call did not
    // fill it again.
    InfoServiceTable().clear();
    EXPECT_EQ(Build(Reply({{"1", "财经", "0", "A"}, {"14", "其他", "0", "A1"}}, "-1")),
              InfoPageOutcome::Unchanged);
    EXPECT_EQ(Page(), page);
    EXPECT_STREQ(TreeEntry("其他"), "");
    EXPECT_TRUE(InfoServiceTable().empty());
    // The "-1" is not stored as a stamp; the 77 of the first reply stays.
    EXPECT_STREQ(ReadIniStringDefault(kInfoPageStampSection, "2leftinfo.htm", "", profile()), "77");
}

// The first reply has the checksum as its only column and gives an empty "leftinfo.htm". The
// second has rows but lacks "l_title": its checksum 9 is kept, while no page file appears and no
// service reaches the table.
TEST_F(InfoServicePageTest, AShortOrIncompleteReplyWritesAnEmptyPageOrOnlyTheStamp) {
    AccountFieldMap one;
    one["l_crc_zx"].push_back("5");
    EXPECT_EQ(Build(one, ""), InfoPageOutcome::EmptyPage);
    EXPECT_TRUE(std::filesystem::exists(platform::NativePath(std::string(folder + "leftinfo.htm"))));
    EXPECT_EQ(Page(""), "");

    AccountFieldMap lacking = Reply({{"1", "财经", "0", "A"}, {"12", "要闻", "0", "A1"}}, "9");
    lacking.erase("l_title");
    EXPECT_EQ(Build(lacking), InfoPageOutcome::StampOnly);
    EXPECT_STREQ(ReadIniStringDefault(kInfoPageStampSection, "2leftinfo.htm", "", profile()), "9");
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(std::string(folder + "2leftinfo.htm"))));
    EXPECT_TRUE(InfoServiceTable().empty());
}

// Brackets, the equals sign and line breaks have a meaning in an ini file. They are taken out of
// the name, so "[坏]=名" with its line break becomes the one key "坏名".
TEST_F(InfoServicePageTest, AServerNameCannotBreakTheTreeFile) {
    ASSERT_EQ(Build(Reply({{"1", "财经", "0", "A"}, {"12", "[坏]=名\r\n", "0", "A1"}})),
              InfoPageOutcome::Built);
    CStringArray keys;
    ReadIniKeyNames(kInfoServiceSection, keys, folder + "InfoTree.ini");
    ASSERT_EQ(keys.GetSize(), 1);
    EXPECT_STREQ(keys[0], "坏名");
    EXPECT_STREQ(TreeEntry("坏名"), "12\\12;12\\%s");
}

TEST_F(InfoServicePageTest, MissingTemplatesGiveAnEmptyPageAndShortItemLinesAreSkipped) {
    // Without the outer template the expansion is empty, and so is the page, yet the outcome is
    // still Built.
    std::filesystem::remove(platform::NativePath(std::string(folder + "Main.txt")));
    ASSERT_EQ(Build(Reply({{"1", "财经", "0", "A"}, {"12", "要闻", "0", "A1"}})), InfoPageOutcome::Built);
    EXPECT_EQ(Page(), "");
    // Six fields are one short of the seven needed, so the item is dropped while its group's block
    // remains. Position 3 gives "KeyId3".
    EXPECT_STREQ(BuildInfoGroupHtml("财经", {"要闻|12|#FF0000|1|0|about:blank"}, folder, 3),
                 "[KeyId3:<财经>|]");
    // Six bars make seven fields, the last five empty, which is enough for the item to be kept.
    EXPECT_STREQ(BuildInfoGroupHtml("财经", {"要闻|12|||||"}, folder, 0),
                 "[KeyId0:<财经>|(要闻 12 #000000 1 0 about:blank 1 KeyId0)\r\n]")
        << "empty fields take their defaults";
}

} // namespace
