/*
 * Writes small broker.ini files into the test program folder and checks which brokers and
 * four-character seats CUOHKBrokerTable makes of them. The first two tests load tables of their
 * own and leave the process-wide one alone. The last two go through FindBroker, whose first lookup
 * loads the shared table, and check what ReleaseBrokerTable and a changed program folder do to
 * later lookups.
 */
#include "common/config/config_test_support.h"
#include "common/config/hk_broker_table.h"
#include "platform/base/program_folder.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::testing::WriteTestFile;

namespace {

// A null broker gives an empty list, so a failed lookup shows up as a mismatch instead of a crash.
// Four characters are taken from each seat, whatever follows them in memory.
std::vector<std::string> seatsOf(const UOHKBroker* broker) {
    std::vector<std::string> seats;
    for (int i = 0; broker && i < broker->seatCount; ++i)
        seats.emplace_back(broker->Seat(i), 4);
    return seats;
}

using Seats = std::vector<std::string>;

} // namespace

class HkBrokerTableTest : public ProgramFolderTest {};

TEST_F(HkBrokerTableTest, SeatsFromRangesAndLists) {
    WriteTestFile("Setting\\broker.ini",
                  "[BROKER]\r\nNUM=7\r\n[DETAIL]\r\n"
                  "NC0=高盛\r\nNE0=Goldman\r\nCS0=1000\r\nCE0=1002\r\nCO0=2001,2002\r\nTEL0=28781000\r\n"
                  "NC1=摩根\r\nNE1=Morgan\r\nCS1=9\r\nCE1=9\r\nCO1=123456\r\n"
                  "NC2=汇丰\r\nNE2=HSBC\r\nCO2=3001\r\n"
                  "NC3=太多\r\nNE3=Many\r\nCS3=1\r\nCE3=300\r\n"
                  "NC4=高盛\r\nNE4=Again\r\nCS4=5000\r\nCE4=5000\r\n"
                  "NC5=倒序\r\nNE5=Goldman\r\nCS5=10\r\nCE5=5\r\nCO5=4001,4002\r\n"
                  "NC6=无座\r\nNE6=None\r\nCS6=10\r\nCE6=5\r\n");
    CUOHKBrokerTable table;
    // Brokers 0, 1, 2 and 5 make the four: 3 spans 300 seats, 4 repeats the name of 0, and 6 has a
    // reversed range and no list.
    ASSERT_EQ(4, table.LoadBrokers(nullptr));

    const UOHKBroker* goldman = table.Lookup("高盛");
    ASSERT_NE(nullptr, goldman);
    EXPECT_EQ((Seats{"1000", "1001", "1002", "2001", "2002"}), seatsOf(goldman));
    EXPECT_STREQ("28781000", goldman->telephone);
    EXPECT_EQ(goldman, table.Lookup("1001"));
    EXPECT_EQ(goldman, table.Lookup("2002"));

    // The number 9 is padded to 0009, and the listed 123456 is cut to its first four characters.
    EXPECT_EQ((Seats{"0009", "1234"}), seatsOf(table.Lookup("摩根")));
    // Broker 2 has no CS or CE key; its range counts as 0 to 0, which still holds one seat.
    EXPECT_EQ((Seats{"0000", "3001"}), seatsOf(table.Lookup("HSBC")));
    EXPECT_EQ(nullptr, table.Lookup("Many"));
    EXPECT_EQ(nullptr, table.Lookup("Again"));
    // A range ending before its start holds no seats, so only the listed ones are written.
    const UOHKBroker* reversed = table.Lookup("倒序");
    EXPECT_EQ((Seats{"4001", "4002"}), seatsOf(reversed));
    // The same English name resolves to the broker loaded later.
    EXPECT_EQ(reversed, table.Lookup("Goldman"));
    EXPECT_EQ(nullptr, table.Lookup("无座"));
    EXPECT_EQ(nullptr, table.Lookup(""));
    EXPECT_EQ(nullptr, table.Lookup(nullptr));

    table.ClearBrokers();
    EXPECT_EQ(nullptr, table.Lookup("1001"));
    EXPECT_EQ(0, table.GetCount());
}

TEST_F(HkBrokerTableTest, CountsThatLieAndMissingFiles) {
    CUOHKBrokerTable table;
    EXPECT_EQ(-1, table.LoadBrokers(nullptr));
    WriteTestFile("Setting\\broker.ini", "[BROKER]\r\nNUM=0\r\n[DETAIL]\r\nNC0=x\r\nCS0=1\r\nCE0=1\r\n");
    EXPECT_EQ(0, table.LoadBrokers(nullptr));
    // A count far beyond the keys written is cut to their number: three keys, three brokers (those
    // without keys of their own get the seat 0000).
    WriteTestFile("Setting\\broker.ini",
                  "[BROKER]\r\nNUM=2000000000\r\n[DETAIL]\r\nNC0=x\r\nCS0=1\r\nCE0=1\r\n");
    EXPECT_EQ(3, table.LoadBrokers(nullptr));
    WriteTestFile(
        "Setting\\broker.ini",
        "[BROKER]\r\nNUM=1\r\n[DETAIL]\r\nNC0=y\r\nCS0=-9223372036854775808\r\nCE0=9223372036854775807\r\n");
    // The range spans all signed 64-bit values, so its length does not fit in that type; the
    // expected result is no broker at all.
    CUOHKBrokerTable huge;
    EXPECT_EQ(0, huge.LoadBrokers(nullptr));
}

TEST_F(HkBrokerTableTest, ProcessWideTableIsLoadedOnFirstUseAndReleased) {
    WriteTestFile("Setting\\broker.ini",
                  "[BROKER]\r\nNUM=1\r\n[DETAIL]\r\nNC0=高盛\r\nNE0=GS\r\nCS0=7\r\nCE0=7\r\n");
    ASSERT_NE(nullptr, FindBroker("0007"));
    // After a release with 0 a lookup finds nothing and does not load the file again; after a
    // release with 1 the next lookup does.
    ReleaseBrokerTable(0);
    EXPECT_EQ(nullptr, FindBroker("0007"));
    ReleaseBrokerTable(1);
    EXPECT_NE(nullptr, FindBroker("GS"));
}

TEST_F(HkBrokerTableTest, TheProcessWideTableIsReadAgainOnceTheProgramFolderMoved) {
    WriteTestFile("Setting\\broker.ini",
                  "[BROKER]\r\nNUM=1\r\n[DETAIL]\r\nNC0=高盛\r\nNE0=GS\r\nCS0=7\r\nCE0=7\r\n");
    WriteTestFile("moved\\Setting\\broker.ini",
                  "[BROKER]\r\nNUM=1\r\n[DETAIL]\r\nNC0=汇丰\r\nNE0=HSBC\r\nCS0=8\r\nCE0=8\r\n");
    // This lookup fills the table from the first folder, so the null for 0007 further down proves
    // that the old content is gone.
    ASSERT_NE(nullptr, FindBroker("0007"));
    platform::SetProgramFolderOverride(platform::testing::InProgramFolder("moved/"));
    ResetUserPathCaches();
    SetAppPath(app + "moved\\");
    EXPECT_EQ(nullptr, FindBroker("0007"));
    EXPECT_NE(nullptr, FindBroker("0008"));
    // The checks after the override are EXPECTs, which do not leave the test when they fail, so
    // the folder is put back either way.
    platform::SetProgramFolderOverride(platform::testing::TestProgramFolder());
    UseTestProgramFolder();
}
