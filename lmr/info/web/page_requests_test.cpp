#include "lmr/info/web/page_requests.h"

#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class PageRequestsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
};

std::string EntryText(const std::vector<BYTE>& record, size_t entry) {
    const char* at =
        reinterpret_cast<const char*>(record.data() + kExpressHeadSize + kExpressEntrySize * entry);
    return std::string(at, strnlen(at, kExpressEntrySize));
}

DWORD CountOf(const std::vector<BYTE>& record) {
    DWORD count = 0;
    std::memcpy(&count, record.data() + 16, sizeof(count));
    return count;
}

TEST_F(PageRequestsTest, ExpressTokensFillEntriesInOrderAndEmptyOnesCountButFillNothing) {
    const std::vector<BYTE> record = BuildExpressCommandRequest("BGCGDG&&BGCGDG");
    ASSERT_EQ(record.size(), 280u + 3 * 260u);
    EXPECT_EQ(record[0] | record[1] << 8, kExpressRequestType);
    EXPECT_EQ(record[2], 0) << "the express request takes the serial, then moves it on";
    EXPECT_EQ(CountOf(record), 3u);
    EXPECT_EQ(EntryText(record, 0), "abc");
    EXPECT_EQ(EntryText(record, 1), "abc");
    EXPECT_EQ(EntryText(record, 2), "");
    EXPECT_EQ(EntryText(record, 3), "");
    EXPECT_EQ(BuildExpressCommandRequest("BG")[2], 1);
    EXPECT_TRUE(BuildExpressCommandRequest("").empty());
}

TEST_F(PageRequestsTest, ALongTokenFillsItsEntryWithoutATerminator) {
    std::string letters;
    for (int i = 0; i < 300; ++i)
        letters += "BA"; // the byte 0x01
    const std::vector<BYTE> record = BuildExpressCommandRequest("ZovExpressCommand" + letters + "&BGCGDG");
    ASSERT_EQ(record.size(), 280u + 2 * 260u);
    EXPECT_EQ(EntryText(record, 0), std::string(260, '\x01'));
    EXPECT_EQ(EntryText(record, 1), "abc");
}

TEST_F(PageRequestsTest, TooManyTokensSendNothing) {
    std::string sixtyFour = "BG";
    for (int i = 1; i < 64; ++i)
        sixtyFour += "&BG";
    EXPECT_EQ(BuildExpressCommandRequest(sixtyFour).size(), 280u + 64 * 260u);
    EXPECT_TRUE(BuildExpressCommandRequest(sixtyFour + "&BG").empty());
}

TEST_F(PageRequestsTest, AddUserRecordTakesItsValuesAsTheyStand) {
    struct Case {
        const char* parameters;
        BYTE branch;
        const char* user;
        const char* password;
        BYTE limit;
        BYTE overtime;
        const char* comment;
    };
    const Case cases[] = {
        {"ZovAddUsrCommand=3&user=zhang&password=p%41ss&limit=2&overtime=30&comment=备注", 3, "zhang",
         "p%41ss", 2, 30, "备注"},
        {"ZovAddUsrCommand&limit&overtime&user=abcdefghijklmnopqrst", 255, "abcdefghijklmnop", "", 1, 5, ""},
        {"user=u", 0, "u", "", 0, 0, ""},
        {"ZovAddUsrCommand=x&limit=258", 0, "", "", 2, 0, ""},
    };
    BYTE serial = 0;
    for (const Case& c : cases) {
        const std::vector<BYTE> record = BuildAddUserRequest(c.parameters);
        ASSERT_EQ(record.size(), kAddUserRequestSize) << c.parameters;
        EXPECT_EQ(record[0] | record[1] << 8, kAddUserRequestType);
        EXPECT_EQ(record[2], ++serial) << "the add-user request moves the serial on first";
        EXPECT_EQ(record[16], 1);
        EXPECT_EQ(record[18], c.branch) << c.parameters;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[23]),
                              strnlen(reinterpret_cast<const char*>(&record[23]), 16)),
                  c.user);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[39]),
                              strnlen(reinterpret_cast<const char*>(&record[39]), 16)),
                  c.password);
        EXPECT_EQ(record[55], 0);
        EXPECT_EQ(record[56], c.limit) << c.parameters;
        EXPECT_EQ(record[57], c.overtime) << c.parameters;
        EXPECT_STREQ(reinterpret_cast<const char*>(&record[62]), c.comment);
    }
    EXPECT_TRUE(BuildAddUserRequest("").empty());
}

TEST_F(PageRequestsTest, TheSerialWrapsFrom255ToZero) {
    for (int i = 0; i < 255; ++i)
        NextPageRequestSerial();
    EXPECT_EQ(TakeExpressSerial(), 255);
    EXPECT_EQ(NextPageRequestSerial(), 1);
}

} // namespace
