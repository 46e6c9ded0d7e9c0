#include "common/config/site_record.h"

#include "common/config/ini_file.h"
#include "common/config/send_descriptor.h"
#include "platform/testing/test_environment.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SiteDefaultChannelTest, SumOfTheSixSignedBytes) {
    struct Case {
        signed char parts[6];
        signed char result;
        signed char firstAfter;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 1, 1},     // nothing set: channel 1, stored
        {{0, 0, 3, 0, 0, 0}, 3, 0},     // one byte names the channel
        {{2, 0, 0, 0, 0, 3}, 5, 2},     // the bytes add up
        {{-1, 0, 0, 0, 0, 0}, 1, 1},    // below zero
        {{5, -5, 0, 0, 0, 0}, 1, 1},    // zero again
        {{100, 100, 0, 0, 0, 0}, 1, 1}, // 200 kept in a signed byte is negative
        {{127, 127, 127, 0, 0, 0}, 125, 127},
    };
    for (const Case& c : cases) {
        SiteRecord site{};
        memcpy(site.cDefaultChannel, c.parts, sizeof(c.parts));
        EXPECT_EQ(c.result, GetSiteDefaultChannel(site)) << static_cast<int>(c.result);
        EXPECT_EQ(c.firstAfter, site.cDefaultChannel[0]);
        EXPECT_EQ(0, memcmp(site.cDefaultChannel + 1, c.parts + 1, 5)) << "the other bytes stay";
    }
}

TEST(SiteDefaultChannelTest, FieldsSitAtTheirStoredOffsets) {
    // A record stored by the settings file, read through the letter-pair form.
    BYTE bytes[sizeof(SiteRecord)] = {};
    memcpy(bytes, "行情主站", 8);
    bytes[769] = 1;
    bytes[776] = 0;
    bytes[779] = 4;
    bytes[1210] = 1;
    memcpy(bytes + 1478, "交易站", 6);
    std::string file = platform::testing::InProgramFolder("Communication.ini");
    WriteIniRecord("站点公共信息", "站点公共信息", bytes, sizeof(bytes), file.c_str());

    SiteRecord& site = GetSharedSiteRecord();
    EXPECT_EQ(2 * 1606, ReadIniRecord("站点公共信息", "站点公共信息", &site, sizeof(site), file.c_str()));
    EXPECT_STREQ("行情主站", site.szCurServer[0]);
    EXPECT_EQ(1, site.bUseSiteAccount);
    LONG version = site.nVersion;
    EXPECT_EQ(1, version);
    EXPECT_STREQ("交易站", site.szCurServer7);
    EXPECT_EQ(4, GetSiteDefaultChannel(GetSharedSiteRecord()));
    platform::BringStatesToRest();
}

TEST(InitSendRecordTest, ZeroFilledWithSizeFifteen) {
    SendDescriptor record;
    memset(&record, 0xCC, sizeof(record));
    SendDescriptor& same = InitSendRecord(record);
    EXPECT_EQ(&record, &same);
    EXPECT_EQ(15u, record.dwSize);
    EXPECT_EQ(nullptr, record.pData);
    EXPECT_EQ(0u, record.dwLength);
    for (BYTE b : record.byReserved)
        EXPECT_EQ(0, b);
}

} // namespace
