#include "lmr/settings/login_reply_test_support.h"

#include "common/config/channel_queries.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"

#include <cstring>

namespace {

CString CommunicationIni() {
    return SettingFile("Communication.ini");
}

bool ReadServer(const char* name, ServerRecord& record) {
    CUOConfigBase config;
    std::memset(&record, 0, sizeof(record));
    return config.ReadServerRecord(name, record, CUOConfigBase::kAnyChannel, CommunicationIni()) != 0 &&
           record.szAddress[0] != '\0';
}

CString DefaultServer(int channel) {
    CUOConfigBase config;
    SiteRecord site;
    ResetSitePublicInfo(site);
    config.ReadSitePublicInfo(site, CommunicationIni());
    return CString(site.szCurServer[channel - 1]);
}

TEST_F(LoginReplyTest, QuoteServerValuesMakeRecordsAndChannelDefaults) {
    struct Case {
        const char* key;
        const char* value;
        bool written;
        int channel;
        bool madeDefault;
    };
    const Case cases[] = {
        {"行情-主站", "1.2.3.4", false, 1, false},
        {"行情-主站", "1.2.3.4:8000,1", true, 1, true},
        {"行情-备站", "1.2.3.4:8000,0", true, 1, false},
        {"行情主站", "1.2.3.4:8000,1", false, 1, false},
        {"期货-甲", "5.6.7.8:81,1,用户,口令", true, 2, true},
        {"外盘-乙", "5.6.7.8:82,2", true, 6, true},
        {"股票-丙", "5.6.7.8:83,1", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string("=") + c.value);
        DeleteFile(CommunicationIni());
        ASSERT_EQ(1, Apply(258, std::string("[行情服务器地址]\r\n") + c.key + "=" + c.value + "\r\n"));
        ServerRecord record;
        ASSERT_EQ(c.written, ReadServer(c.key, record));
        EXPECT_EQ(c.madeDefault ? CString(c.key) : CString(), DefaultServer(c.channel));
        if (!c.written)
            continue;
        EXPECT_STREQ(c.key, record.szName);
        EXPECT_EQ(1, LONG{record.nVersion});
    }
}

TEST_F(LoginReplyTest, TheThirdAndFourthItemsOfAServerAreStoredWithIt) {
    ASSERT_EQ(1, Apply(258, "[行情服务器地址]\r\n期货-甲=5.6.7.8:81,1,用户,口令\r\n"));
    ServerRecord withItems;
    ASSERT_TRUE(ReadServer("期货-甲", withItems));
    EXPECT_STREQ("5.6.7.8", withItems.szAddress);
    EXPECT_STREQ("用户", withItems.szUser);
    EXPECT_STREQ("口令", withItems.szPassword);
    EXPECT_EQ(81, WORD{withItems.wPort});
}

TEST_F(LoginReplyTest, TheSynchronisationKeyKeepsOnlyTheSiteRecordBeforeTheNewServers) {
    ASSERT_EQ(1, Apply(258, "[行情服务器地址]\r\n行情-旧站=9.9.9.9:1,1\r\n"));
    ASSERT_EQ(CString("行情-旧站"), DefaultServer(1));
    ASSERT_EQ(
        1, Apply(258, "[行情服务器地址]\r\n行情-新站=1.2.3.4:8000\r\n行情-客户端所有地址和服务器同步=1\r\n"));
    ServerRecord record;
    EXPECT_FALSE(ReadServer("行情-旧站", record));
    EXPECT_TRUE(ReadServer("行情-新站", record));
    EXPECT_EQ(CString("行情-旧站"), DefaultServer(1)) << "the site record survives";
    EXPECT_FALSE(TestFileExists(CommunicationIni() + ".new"));
}

TEST_F(LoginReplyTest, AServerNameIsCutToItsField) {
    const std::string name = "行情-" + std::string(200, 'a');
    ASSERT_EQ(1, Apply(258, "[行情服务器地址]\r\n" + name + "=1.2.3.4:8000,1\r\n"));
    const CString cut(name.substr(0, sizeof(ServerRecord::szName) - 1).c_str());
    ServerRecord record;
    EXPECT_TRUE(ReadServer(cut, record));
    EXPECT_EQ(cut, DefaultServer(1));
}

} // namespace
